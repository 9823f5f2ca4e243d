// An entry of the developer menu; until the developer menu is built, only the binding to a strip button
// that its list row makes.
public abstract class DevMenuEntry
{
    public LabelButton button;
    public bool pressed;

    public virtual void Bind(LabelButton b)
    {
        button = b;
        pressed = false;
    }

    public virtual void Unbind()
    {
    }
}
