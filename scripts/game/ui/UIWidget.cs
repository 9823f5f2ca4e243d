using VantleEngine;

// The game's widget base; until the widgets are built, the per-frame step and the state number (0 normal,
// 1 pressed, 2 disabled, 3 hidden, 4 selected).
public abstract class UIWidget : MonoBehaviour
{
    public int state;

    public abstract void UpdateWidget();

    public virtual void Update()
    {
        UpdateWidget();
    }

    public virtual void SetState(int newState)
    {
        state = newState;
    }
}
