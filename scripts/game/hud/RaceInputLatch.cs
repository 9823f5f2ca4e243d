using VantleEngine;

// The five race inputs as the race reads them: shift up, shift down, throttle, boost, skip.
public class RaceInputFlags
{
    public bool input0;
    public bool input1;
    public bool input2;
    public bool input3;
    public bool input4;

    public void Clear()
    {
        input0 = input1 = input2 = input3 = input4 = false;
    }
}

// Holds the race controls' inputs (their messages call PressInput0 to PressInput4 by name) until the race
// collects them once per frame; inputs that arrive while the player has the race paused are dropped.
public class RaceInputLatch : MonoBehaviour
{
    public RaceInputFlags flags = new RaceInputFlags();
    public bool pending0;
    public bool pending1;
    public bool pending2;
    public bool pending3;
    public bool pending4;

    public void PressInput0() { pending0 = true; }
    public void PressInput1() { pending1 = true; }
    public void PressInput2() { pending2 = true; }
    public void PressInput3() { pending3 = true; }
    public void PressInput4() { pending4 = true; }

    public RaceInputFlags GetFlags()
    {
        return flags;
    }

    public void ResetFlags()
    {
        flags.Clear();
    }

    public static bool FrozenByPlayer()
    {
        return TimeScaleGuard.Paused && TimeScaleGuard.PauseScreenShown;
    }

    // Adds the inputs received since the last transfer to the flags (never clears one), then forgets them.
    public void Transfer()
    {
        if (!FrozenByPlayer())
        {
            flags.input0 |= pending0;
            flags.input1 |= pending1;
            flags.input2 |= pending2;
            flags.input3 |= pending3;
            flags.input4 |= pending4;
        }
        ClearPending();
    }

    public void ClearPending()
    {
        pending0 = pending1 = pending2 = pending3 = pending4 = false;
    }

    // The player's pause: freezes the race and opens the pause screen.
    public void PauseRace()
    {
        TimeScaleGuard.Pause(true);
    }
}

// Gives a race control a pressed look while it is held: swaps two objects, or nudges or shrinks one.
public class PressOffsetVisual : MonoBehaviour
{
    public UIPushButton control;
    public GameObject pressedLook;
    public GameObject target;
    public bool offsetLeft;
    public bool offsetRight;
    public bool shrink;
    public bool pressedShown;
    public bool releasedShown;
    public Vector3 basePosition;
    public Vector3 pressedPosition;
    public Vector3 baseScale;
    public Vector3 pressedScale;

    private bool OffsetMode { get { return offsetLeft || offsetRight; } }

    public void Start()
    {
        if (OffsetMode)
        {
            if (target != null)
            {
                target.active = true;
                basePosition = target.transform.localPosition;
            }
            pressedPosition = basePosition + new Vector3(offsetLeft ? -0.025f : 0.025f, -0.05f, 0f);
        }
        else if (shrink)
        {
            if (target != null)
            {
                target.active = true;
                baseScale = target.transform.localScale;
            }
            pressedScale = baseScale - new Vector3(0.1f, 0.1f, 0f);
        }
        else
        {
            if (pressedLook != null)
                pressedLook.active = false;
            if (target != null)
                target.active = false;
        }
        Refresh();
    }

    public void Update()
    {
        Refresh();
    }

    public bool IsPressed()
    {
        return control != null && control.buttonState == ButtonState.Pressed && pressedLook != null;
    }

    public void Refresh()
    {
        if (RaceInputLatch.FrozenByPlayer())
            return;
        bool pressed = IsPressed();
        bool released = !pressed;
        if (pressed != pressedShown)
        {
            pressedShown = pressed;
            Apply(pressed);
        }
        if (released != releasedShown)
        {
            releasedShown = released;
            Apply(!released, true);
        }
    }

    private void Apply(bool pressed)
    {
        Apply(pressed, false);
    }

    // The pressed step sets the pressed look in swap mode; the released step sets the target.
    private void Apply(bool pressed, bool releasedStep)
    {
        if (target != null && OffsetMode)
            target.transform.localPosition = pressed ? pressedPosition : basePosition;
        else if (target != null && shrink)
            target.transform.localScale = pressed ? pressedScale : baseScale;
        else if (!OffsetMode && !shrink)
        {
            if (!releasedStep && pressedLook != null)
                pressedLook.active = pressed;
            if (releasedStep && target != null)
                target.active = !pressed;
        }
    }
}
