using System.Collections.Generic;
using VantleEngine;

// A list row that is a strip of styled buttons, one per data item; each item is bound to its button and
// reacts to it itself.
public class WidgetStripListItem : ListItem
{
    public const string ButtonText = "";
    public const float ButtonSize = 1.28f;
    public const ButtonStyle Style = ButtonStyle.Style8;

    public GameObject[] children = new GameObject[0];
    public List<DevMenuEntry> items = new List<DevMenuEntry>();
    public float stripWidth;
    public float stripHeight;

    public void Setup(List<DevMenuEntry> entries, float width, float height)
    {
        fireWithoutPress = true;
        stripWidth = width;
        stripHeight = height;
        items = entries ?? new List<DevMenuEntry>();
        for (int i = 0; i < items.Count; ++i)
        {
            GameObject child = i < children.Length ? children[i] : null;
            var spawner = child != null ? (StyledButtonSpawner)child.GetComponent(typeof(StyledButtonSpawner)) : null;
            if (spawner == null)
            {
                Debug.LogWarning("WidgetStripListItem '" + name + "': no button for entry " + i);
                continue;
            }
            spawner.text = ButtonText;
            spawner.size = ButtonSize;
            spawner.style = Style;
            spawner.Build();
            LabelButton button = spawner.GetLabelButton();
            if (button != null && items[i] != null)
                items[i].Bind(button);
        }
    }

    public override void Release()
    {
        for (int i = 0; i < items.Count; ++i)
        {
            if (items[i] != null)
                items[i].Unbind();
            items[i] = null;
        }
        items.Clear();
    }

    public override void SetEmphasis(float fraction)
    {
    }
}
