using System.Collections.Generic;
using VantleEngine;

// One lamp of a shift-light bar: steady, blinking or dark; its renderer is touched only on a change.
public class ShiftLightSegment : MonoBehaviour
{
    public bool replacesPrevious;
    public bool on;
    public bool blink;
    public float blinkInterval;
    public bool blinking;
    public float blinkTimer;
    public bool visible;

    public void Reset()
    {
        blinking = false;
        visible = false;
        blinkTimer = 0f;
        Renderer drawer = GetComponent(typeof(Renderer)) as Renderer;
        if (drawer != null)
            drawer.enabled = false;
    }

    public void Update()
    {
        Renderer drawer = GetComponent(typeof(Renderer)) as Renderer;
        bool enabled = drawer != null && drawer.enabled;
        bool wanted = Step(Time.deltaTime, enabled);
        if (drawer != null && wanted != enabled)
            drawer.enabled = wanted;
    }

    // Advances the lamp by a frame; returns whether its renderer is to be on.
    public bool Step(float frameTime, bool rendererEnabled)
    {
        if (!on)
        {
            if (rendererEnabled)
            {
                blinking = false;
                visible = false;
            }
            return false;
        }
        if (blink)
        {
            if (!blinking)
                blinking = true;
        }
        else
        {
            visible = true;
            blinking = false;
            blinkTimer = 0f;
        }
        if (blinking)
        {
            blinkTimer += frameTime;
            if (blinkTimer > blinkInterval)
            {
                blinkTimer = 0f;
                visible = !visible;
            }
        }
        return visible;
    }
}

// A row of lamps that rises with the gear-change logic's level: lampCount rising lamps, then the shift
// lamp (above the rise end, blinking inside the blink window) and the over-limit lamp.
public class ShiftLightBar : MonoBehaviour
{
    public List<ShiftLightSegment> lamps = new List<ShiftLightSegment>();
    public GearChangeLogic.OutputState outputState;
    public float engineSpeed;
    public int lampCount;
    public int litCount;
    public bool blinkShiftLamp;

    public void Clear(bool keepActive)
    {
        litCount = 0;
        engineSpeed = 0f;
        for (int i = 0; i < lamps.Count; ++i)
            if (lamps[i] != null)
                lamps[i].Reset();
        if (!keepActive)
            gameObject.SetActiveRecursively(false);
    }

    public void Update()
    {
        litCount = 0;
        blinkShiftLamp = false;
        ComputeLitCount();
        ApplyLamps();
    }

    public void ComputeLitCount()
    {
        blinkShiftLamp = false;
        litCount = LitCount(ref outputState, lampCount, out blinkShiftLamp);
    }

    // Strict comparisons: a level equal to a threshold falls to the lower case; NaN lights nothing.
    public static int LitCount(ref GearChangeLogic.OutputState state, int lampCount, out bool blink)
    {
        blink = false;
        float v = state.normalisedRpm;
        if (v < 0f)
            return 0;
        if (v > state.overRevLimit)
            return lampCount + 2;
        if (v > state.goodLimit)
        {
            blink = state.perfectLow <= v && v <= state.perfectHigh && !state.inNeutral;
            return lampCount + 1;
        }
        if (v > state.earlyLimit)
        {
            float step = (state.goodLimit - state.earlyLimit) / lampCount;
            return (int)System.Math.Ceiling((v - state.earlyLimit) / step);
        }
        return 0;
    }

    public void ApplyLamps()
    {
        for (int i = 0; i < lamps.Count; ++i)
        {
            ShiftLightSegment lamp = lamps[i];
            if (lamp == null)
                continue;
            if (i >= litCount)
            {
                lamp.on = false;
                continue;
            }
            lamp.on = true;
            if (i == lampCount)
                lamp.blink = blinkShiftLamp;
            if (lamp.replacesPrevious && i > 0 && lamps[i - 1] != null)
                lamps[i - 1].on = false;
        }
    }
}
