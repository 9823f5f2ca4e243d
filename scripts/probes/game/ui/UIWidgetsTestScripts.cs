using System.Collections.Generic;
using VantleEngine;

// A coloured row of the widget tests: a sprite child, the emphasis the paged list gave it last.
public class UITestRow : ListItem
{
    public SpriteRoot face;
    public float emphasis;
    public int released;

    public override void Release()
    {
        ++released;
    }

    public override void SetEmphasis(float value)
    {
        emphasis = value;
    }

    public void SetColour(Color colour)
    {
        if (face != null)
            face.SetColor(colour);
    }
}

// The widget test level's rig (Content/tests/ui/widgets): fills a paged list with 10 coloured rows and a
// scroll list with 20, sets up two buttons and the value widgets, and reports what they do in the log.
public class UIWidgetsTestRig : MonoBehaviour
{
    public PagedList paged;
    public ScrollList scroll;
    public GameObject rowPrefab;
    public GameObject scrollRowPrefab;
    public StyledButtonSpawner buttonA;
    public StyledButtonSpawner buttonB;
    public ButtonSpawner stepper;
    public IconSpawner selector;
    public KeyboardEntry keyboard;
    public int clicksA;
    public int clicksB;
    private ListItemHandler m_Current;

    public static Color RowColour(int i)
    {
        // Ten hues far enough apart to be told from each other in a 16-bit frame.
        Color[] colours = {
            new Color(1f, 0f, 0f, 1f), new Color(0f, 1f, 0f, 1f), new Color(0f, 0f, 1f, 1f),
            new Color(1f, 1f, 0f, 1f), new Color(0f, 1f, 1f, 1f), new Color(1f, 0f, 1f, 1f),
            new Color(1f, 0.5f, 0f, 1f), new Color(0.5f, 0f, 1f, 1f), new Color(0f, 0.5f, 0f, 1f),
            new Color(0.5f, 0.5f, 0.5f, 1f),
        };
        return colours[i % colours.Length];
    }

    public void Start()
    {
        if (UIObjectPool.Instance == null)
            UIObjectPool.CreateFromPrefab();
        foreach (StyledButtonSpawner button in new[] { buttonA, buttonB })
            if (button != null)
                button.target = this;
        // Set here: the level's references back to the rig would make a cycle.
        if (stepper != null)
            stepper.textObject = this;
        foreach (PrefabWidgetHolder holder in new PrefabWidgetHolder[] { buttonA, buttonB, stepper, selector })
            if (holder != null)
                holder.Build();
        if (selector != null && selector.widget != null)
            selector.widget.Setup(this, "OnSelectorChanged", 1.2f, new List<string> { "LOW", "MID", "HIGH" });
    }

    // The lists wait in the level switched off and are shown on the first frame, once the touch dispatcher
    // they subscribe to has started, as a screen's lists are.
    public void Update()
    {
        if (m_Current != null || paged == null)
            return;
        paged.gameObject.SetActiveRecursively(true);
        if (scroll != null)
            scroll.gameObject.SetActiveRecursively(true);
        Fill(paged, rowPrefab, 10, "Paged Row ");
        Fill(scroll, scrollRowPrefab, 20, "Scroll Row ");
        m_Current = OnCurrentChanged;
        paged.CurrentChanged += m_Current;
        paged.SetCurrentIndex(0);
    }

    public void OnDestroy()
    {
        if (paged != null && m_Current != null)
            paged.CurrentChanged -= m_Current;
    }

    public static void Fill(ListContainer list, GameObject prefab, int count, string prefix)
    {
        if (list == null || prefab == null)
            return;
        for (int i = 0; i < count; ++i)
        {
            var o = (GameObject)Object.Instantiate(prefab);
            o.name = prefix + i;
            o.SetActiveRecursively(true);
            var row = (UITestRow)o.GetComponent(typeof(UITestRow));
            row.SetColour(RowColour(i));
            list.AddItem(row);
        }
        list.Layout();
    }

    private void OnCurrentChanged(ListItem item)
    {
        Debug.Log("ui-widgets current " + (item != null ? item.name : "none"));
    }

    public void OnButtonA()
    {
        ++clicksA;
        Debug.Log("ui-widgets click A");
    }

    public void OnButtonB()
    {
        ++clicksB;
        Debug.Log("ui-widgets click B");
    }

    public void OnStepperChanged()
    {
        Debug.Log("ui-widgets stepper " + stepper.widget.GetValue());
    }

    public void OnSelectorChanged()
    {
        Debug.Log("ui-widgets selector " + selector.widget.GetIndex());
    }
}
