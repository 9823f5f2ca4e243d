using System;
using System.Collections.Generic;
using VantleEngine;

// One piece of the race-event presentation: begun when its phase starts, advanced once a frame while the phase
// is current (also after it reported done), ended when the whole phase is done.
public class EffectStep
{
    public RaceEventPresentation target;
    public float elapsed;

    public EffectStep(RaceEventPresentation panel)
    {
        target = panel;
        elapsed = 0f;
    }

    public virtual void End()
    {
    }

    public virtual bool Advance()
    {
        elapsed += Time.deltaTime;
        return false;
    }

    public virtual void Begin()
    {
    }

    protected static float Clamp01(float x)
    {
        return Mathf.Clamp(x, 0f, 1f);
    }

    // end x v + start x (1 - v), componentwise.
    protected static Vector3 Blend(Vector3 start, Vector3 end, float v)
    {
        return end * v + start * (1f - v);
    }

    protected static float Blend(float start, float end, float v)
    {
        return end * v + start * (1f - v);
    }

    protected static Vector3 Round(Vector3 p)
    {
        return UIUtils.RoundVector3(p.x, p.y, p.z);
    }

    protected static Color White(float alpha)
    {
        return new Color(1f, 1f, 1f, alpha);
    }

    protected float CurveA(float x)
    {
        return target.curveA != null ? target.curveA.Evaluate(x) : x;
    }

    protected float CurveB(float x)
    {
        return target.curveB != null ? target.curveB.Evaluate(x) : x;
    }

    protected GameScreens.EventCard Card(int index)
    {
        return target.cards[index];
    }

    protected CardMessageFrame Frame(int index)
    {
        return target.cards[index].GetMessageFrame();
    }

    protected static void PostSound(string eventName)
    {
        Sonority.AudioEventManager manager = Sonority.AudioEventManager.Instance;
        if (manager != null)
            manager.PostEventAction(eventName, Sonority.EventAction.Play, null, null);
    }

    protected static void SetGlow(GameObject holder, float value)
    {
        if (holder == null)
            return;
        var r = (Renderer)holder.GetComponent(typeof(Renderer));
        if (r == null)
            r = (Renderer)holder.GetComponentInChildren(typeof(Renderer));
        if (r != null)
            r.material.SetFloat(RaceEventPresentation.GlowProperty, value);
    }
}

// Runs the phases of a presentation: the steps of one phase side by side, the phases one after another.
public static class PhaseRunner
{
    // Index 0 and, when there is a phase, Begin of each step of phase 0.
    public static void Start(List<List<EffectStep>> phases, ref int phaseIndex)
    {
        phaseIndex = 0;
        if (phases.Count > 0)
            foreach (EffectStep step in phases[0])
                step.Begin();
    }

    // One frame: advances every step of the current phase; when all are done ends them and begins the next
    // phase. True when the panel runs its own update this frame (no phase ended). An End that leaves the screen
    // stops the runner for good: the index goes past the last phase, so no End runs twice while the navigator
    // finishes the change.
    public static bool Step(List<List<EffectStep>> phases, ref int phaseIndex, Func<bool> stillShown)
    {
        if (phaseIndex >= phases.Count)
            return true;
        List<EffectStep> phase = phases[phaseIndex];
        bool done = true;
        foreach (EffectStep step in phase)
            done &= step.Advance();
        if (!done)
            return true;
        foreach (EffectStep step in phase)
        {
            step.End();
            if (stillShown != null && !stillShown())
            {
                phaseIndex = phases.Count;
                return false;
            }
        }
        ++phaseIndex;
        if (phaseIndex < phases.Count)
            foreach (EffectStep step in phases[phaseIndex])
                step.Begin();
        return false;
    }
}
