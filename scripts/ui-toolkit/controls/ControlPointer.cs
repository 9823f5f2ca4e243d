using VantleEngine;

// The pointer decisions the toolkit's 2D and 3D buttons share.
public static class ControlPointer
{
    // The look the event gives a control with the collider: presses and drags press it, a release or tap
    // over it by a mouse-like pointer shows it hovered (else off), a move is over it, leaving is off.
    public static PointerLook LookOf(ref POINTER_INFO pointer, Collider own)
    {
        switch (pointer.@event)
        {
        case PointerEvent.Press:
        case PointerEvent.Drag:
            return PointerLook.Pressed;
        case PointerEvent.Release:
        case PointerEvent.Tap:
            return pointer.source != PointerKind.Touch && pointer.hit.collider != null && own != null &&
                           pointer.hit.collider == own
                       ? PointerLook.Over
                       : PointerLook.Off;
        case PointerEvent.Move:
            return PointerLook.Moved;
        case PointerEvent.Leave:
        case PointerEvent.ReleaseOutside:
            return PointerLook.Off;
        default:
            return PointerLook.None;
        }
    }

    // The push button's state after the look (false when the look leaves it alone); a move onto a button
    // not yet hovered also asks for the hover sound.
    public static bool ButtonStateFor(PointerLook look, ButtonState current, out ButtonState next,
                                      out bool hoverSound)
    {
        hoverSound = false;
        next = current;
        switch (look)
        {
        case PointerLook.Pressed:
            next = ButtonState.Pressed;
            return true;
        case PointerLook.Over:
            next = ButtonState.Hover;
            return true;
        case PointerLook.Off:
            next = ButtonState.Normal;
            return true;
        case PointerLook.Moved:
            if (current == ButtonState.Hover)
                return false;
            next = ButtonState.Hover;
            hoverSound = true;
            return true;
        default:
            return false;
        }
    }

    // The layer column a toggle's look shows: the pressed or over column, else its state's (false when the
    // look leaves the layers alone).
    public static bool LayerColumnFor(PointerLook look, int pressedColumn, int overColumn, int stateColumn,
                                      out int column)
    {
        switch (look)
        {
        case PointerLook.Pressed:
            column = pressedColumn;
            return true;
        case PointerLook.Over:
        case PointerLook.Moved:
            column = overColumn;
            return true;
        case PointerLook.Off:
            column = stateColumn;
            return true;
        default:
            column = stateColumn;
            return false;
        }
    }

    // Whether a push button fires: each event while held in repeat mode, else the invoking event.
    public static bool Fires(ref POINTER_INFO pointer, ButtonState state, bool repeatWhileHeld,
                             PointerEvent invokeOn)
    {
        return repeatWhileHeld ? state == ButtonState.Pressed : pointer.@event == invokeOn;
    }

    // The sound played once (when there is one) and the target's method invoked after the delay (when there
    // is a target).
    public static void Act(AudioSource sound, MonoBehaviour targetScript, string targetMethod, float delay)
    {
        if (sound != null)
            sound.PlayOneShot(sound.clip);
        if (targetScript != null)
            targetScript.Invoke(targetMethod, delay);
    }
}
