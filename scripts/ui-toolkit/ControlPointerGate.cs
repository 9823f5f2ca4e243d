// What a control does with a pointer event it leaves to its host.
public static class ControlPointerGate
{
    // The event is marked passed on and handed to the host (when the control has one).
    public static void PassOn(IUIHost host, ref POINTER_INFO pointer)
    {
        if (host == null)
            return;
        pointer.passedOn = true;
        host.HandleInput(pointer);
    }
}
