using VantleEngine;

// What the 2D and the 3D push button keep apart but handle alike.
internal interface IPushButtonState
{
    ButtonState Current { get; }
    YQTransition Running { get; set; }
    YQTransition Queued { get; set; }
    bool ChangeQueued { get; set; }
    ButtonState QueuedState { get; set; }
    bool Gone { get; }
    void SetButtonState(ButtonState state);
}

// The push buttons' one home for their pointer handling and the state change's wait for the pressed
// transition: the reaction to an event, the firing, the admission of a change and the change queued behind
// the pressed transition.
internal static class PushButtonCore
{
    // The state the event leaves the button in; a first move over it plays the hover sound.
    public static void React(IPushButtonState b, ref POINTER_INFO pointer, Collider own, AudioSource hoverSound)
    {
        ButtonState next;
        bool hover;
        if (!ControlPointer.ButtonStateFor(ControlPointer.LookOf(ref pointer, own), b.Current, out next, out hover))
            return;
        b.SetButtonState(next);
        if (hover && hoverSound != null)
            hoverSound.PlayOneShot(hoverSound.clip);
    }

    // Whether the button fired; then its click (on the invoking event only) and its target's method.
    public static bool Fire(ref POINTER_INFO pointer, ButtonState state, bool repeatWhileHeld, PointerEvent invokeOn,
                            AudioSource clickSound, MonoBehaviour targetScript, string targetMethod, float invokeDelay)
    {
        if (!ControlPointer.Fires(ref pointer, state, repeatWhileHeld, invokeOn))
            return false;
        ControlPointer.Act(pointer.@event == invokeOn ? clickSound : null, targetScript, targetMethod, invokeDelay);
        return true;
    }

    // Whether a change to the state goes ahead now: not for a state out of range or the current one, nor while
    // the pressed transition holds it (then, unless the transition is skipped, it waits behind it).
    public static bool Admit(IPushButtonState b, Object control, ButtonState state, bool skipTransition,
                             bool waitForPressTransition, TransitionList[] lists, TransitionCompleteHandler onEnd)
    {
        if ((int)state < 0 || (int)state > 3)
        {
            Debug.LogError("Button \"" + control.name + "\" has no state " + (int)state + ".");
            return false;
        }
        if (state == b.Current)
            return false;
        if (!ButtonTransitions.WaitsForPress(waitForPressTransition, b.Running, lists))
            return true;
        if (!skipTransition && !b.Gone)
        {
            b.Queued = ButtonTransitions.Pick(lists, (int)state, 2);
            b.QueuedState = state;
            if (!b.ChangeQueued)
            {
                b.Running.AddCompletedHandler(onEnd);
                b.ChangeQueued = true;
            }
        }
        return false;
    }

    // The pressed transition ended: the change that waited is made.
    public static void QueuedTransitionEnded(IPushButtonState b, YQTransition finished, TransitionCompleteHandler onEnd)
    {
        finished.RemoveCompletedHandler(onEnd);
        b.Running = null;
        b.Queued = null;
        b.ChangeQueued = false;
        b.SetButtonState(b.QueuedState);
    }

    // A disabled button forgets the change that waited.
    public static void DropQueued(IPushButtonState b, TransitionCompleteHandler onEnd)
    {
        if (b.ChangeQueued && b.Queued != null)
            b.Queued.RemoveCompletedHandler(onEnd);
        if (b.ChangeQueued && b.Running != null)
            b.Running.RemoveCompletedHandler(onEnd);
        b.ChangeQueued = false;
    }
}
