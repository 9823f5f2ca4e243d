using VantleEngine;

// The game's widget base; until the widgets are built, only the per-frame step.
public abstract class UIWidget : MonoBehaviour
{
    public abstract void UpdateWidget();

    public virtual void Update()
    {
        UpdateWidget();
    }
}
