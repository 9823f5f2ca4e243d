using VantleEngine;

// A cell that builds a styled button from its prefab on first use; until the widget spawners are built, the
// prefab is the resource named by the fixed prefix and the style name, and only the text is passed on.
public class StyledButtonSpawner : MonoBehaviour
{
    public const string PrefabPrefix = "ui/buttons/";

    public string styleName = "";
    public GameObject built;

    public string GetStyleName()
    {
        return styleName;
    }

    // Builds once; a missing prefab is logged and leaves nothing built.
    public void Build()
    {
        if (built != null)
            return;
        GameObject prefab = Resources.Load(PrefabPrefix + GetStyleName()) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("StyledButtonSpawner: no button prefab " + PrefabPrefix + GetStyleName());
            return;
        }
        built = (GameObject)Object.Instantiate(prefab, transform.position, transform.rotation);
        built.transform.parent = transform;
    }

    // The built button, hidden or not.
    public ButtonWidget GetButton()
    {
        return Part(typeof(ButtonWidget)) as ButtonWidget;
    }

    private Component Part(System.Type type)
    {
        if (built == null)
            return null;
        Component part = built.GetComponent(type);
        return part != null ? part : built.GetComponentInChildren(type);
    }

    public void SetText(string text, bool literal, bool upper)
    {
        LabelButton label = Part(typeof(LabelButton)) as LabelButton;
        if (label != null)
            label.SetLabel(text, literal, upper);
    }
}
