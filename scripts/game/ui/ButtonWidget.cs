using VantleEngine;

// The game's button; until the button widgets are built, a click (the toolkit control invokes OnClick by
// name) runs the target's method by name, guarded by the input lock, and the state only shows or disables.
public class ButtonWidget : UIWidget
{
    public MonoBehaviour target;
    public string targetMethod = "";
    public bool shown = true;

    public override void UpdateWidget()
    {
    }

    public void SetShown(bool show)
    {
        shown = show;
        gameObject.SetActiveRecursively(show);
    }

    public void OnClick()
    {
        if (state == 2 || state == 3 || target == null || string.IsNullOrEmpty(targetMethod))
            return;
        if (!InputLock.TryLock(targetMethod))
            return;
        target.Invoke(targetMethod, 0f);
    }
}
