using VantleEngine;

// The logging target of the controls level (Content/tests/uikit/levels/Controls.json). It finds the
// controls it reports on by name, as they point at it. A secure field's commit is logged by its length only.
public class UIKitControlsTarget : MonoBehaviour
{
    public string plainFieldName = "Plain Field";
    public string secureFieldName = "Secure Field";
    public string listName = "List";

    private T Named<T>(string objectName) where T : Component
    {
        GameObject go = GameObject.Find(objectName);
        return go != null ? go.GetComponent(typeof(T)) as T : null;
    }

    public void OnButton() { Debug.Log("uikit controls invoked Button"); }

    public void OnButton3D() { Debug.Log("uikit controls invoked Button 3D"); }

    public void OnListItem()
    {
        UIScrollList list = Named<UIScrollList>(listName);
        IUIListObject item = list != null ? list.LastClickedControl : null;
        Debug.Log("uikit controls list item " + (item != null ? item.GetName() : "none"));
    }

    public void OnPlainCommit()
    {
        UITextField field = Named<UITextField>(plainFieldName);
        Debug.Log("uikit controls plain commit " + (field != null ? field.Text : "none"));
    }

    public void OnSecureCommit()
    {
        UITextField field = Named<UITextField>(secureFieldName);
        int length = field != null && field.Text != null ? field.Text.Length : 0;
        Debug.Log("uikit controls secure commit of length " + length);
    }
}
