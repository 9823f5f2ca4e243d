using VantleEngine;

// The logging target of the controls level (Content/tests/uikit/levels/Controls.json). A secure field's
// commit is logged by its length only.
public class UIKitControlsTarget : MonoBehaviour
{
    public UITextField plainField;
    public UITextField secureField;
    public UIScrollList list;

    public void OnButton() { Debug.Log("uikit controls invoked Button"); }

    public void OnButton3D() { Debug.Log("uikit controls invoked Button 3D"); }

    public void OnListItem()
    {
        IUIListObject item = list != null ? list.LastClickedControl : null;
        Debug.Log("uikit controls list item " + (item != null ? item.GetName() : "none"));
    }

    public void OnPlainCommit()
    {
        Debug.Log("uikit controls plain commit " + (plainField != null ? plainField.Text : ""));
    }

    public void OnSecureCommit()
    {
        int length = secureField != null && secureField.Text != null ? secureField.Text.Length : 0;
        Debug.Log("uikit controls secure commit of length " + length);
    }
}
