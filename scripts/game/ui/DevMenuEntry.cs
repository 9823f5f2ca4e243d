// An entry of the developer menu: bound to a strip button, a tap only asks for the action, which runs at
// the next tick on the main thread, once however many taps came before it. The base stays in every build
// because the strip row binds to it; the entries themselves are development-build only.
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
        UIPushButton control = b != null ? b.GetControl() : null;
        if (control != null)
            control.AddInputCallback(InputHandler());
        pressed = false;
        ApplyLabel();
    }

    public virtual void Unbind()
    {
        UIPushButton control = button != null ? button.GetControl() : null;
        if (control != null && m_OnInput != null)
            control.RemoveInputCallback(m_OnInput);
#if DEVELOPMENT_BUILD
        DiagnosticsEntry.RemoveBubble();
#endif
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

    // Writes the label into the bound button, upper-cased and not looked up; nothing before binding.
    public void SetLabel(string text)
    {
        if (button != null)
            button.SetLabel(text, true, true);
    }

    private InputCallback InputHandler()
    {
        if (m_OnInput == null)
            m_OnInput = OnInput;
        return m_OnInput;
    }
}
