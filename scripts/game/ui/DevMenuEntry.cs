// An entry of the developer menu: bound to a strip button, a tap asks for the action, which runs at the
// next Tick. Until the developer menu is built, only what the strip row and the save restore screen use.
public abstract class DevMenuEntry
{
    public LabelButton button;
    public bool pressed;

    private InputCallback m_OnInput;

    public abstract void Execute();

    public abstract void ApplyLabel();

    public virtual void Bind(LabelButton b)
    {
        button = b;
        if (m_OnInput == null)
            m_OnInput = OnInput;
        if (b != null && b.control != null)
            b.control.AddInputCallback(m_OnInput);
        pressed = false;
        ApplyLabel();
    }

    public virtual void Unbind()
    {
        if (button != null && button.control != null && m_OnInput != null)
            button.control.RemoveInputCallback(m_OnInput);
    }

    public void OnInput(ref POINTER_INFO p)
    {
        if (p.@event == PointerEvent.Tap)
            pressed = true;
    }

    public void Tick()
    {
        if (!pressed)
            return;
        pressed = false;
        Execute();
    }
}
