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

    public ButtonWidget GetButton()
    {
        return built != null ? built.GetComponentInChildren(typeof(ButtonWidget)) as ButtonWidget : null;
    }

    public void SetText(string text, bool literal, bool upper)
    {
        LabelButton label = built != null ? built.GetComponentInChildren(typeof(LabelButton)) as LabelButton : null;
        if (label != null)
            label.SetLabel(text, literal, upper);
    }
}
