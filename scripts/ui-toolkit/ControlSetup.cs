using VantleEngine;

// What the 2D and 3D control bases do alike as they start, are disabled and copy their transitions.
public static class ControlSetup
{
    // The manager's drag defaults for the settings left unset (-1, or NaN for the lift).
    public static void TakeDragDefaults(UIManager manager, ref int returnEasing, ref float returnDuration,
                                        ref float dragLift)
    {
        if (returnEasing == -1)
            returnEasing = manager.defaultReturnEasing;
        if (returnDuration == -1f)
            returnDuration = manager.defaultReturnDuration;
        if (float.IsNaN(dragLift))
            dragLift = manager.defaultDragLift;
    }

    // In play mode: the control's tweens stop and, when asked, the manager lets go of it as a target.
    public static void Disable(MonoBehaviour control, bool releaseTarget)
    {
        if (!Application.isPlaying)
            return;
        if (TweenAnimator.Exists())
        {
            TweenAnimator.instance.Stop(control.gameObject);
            TweenAnimator.instance.Stop(control);
        }
        if (releaseTarget && UIManager.Exists())
            UIManager.instance.ReleaseTarget(control as IUIObject);
    }

    // The source's transitions taken over: with fresh, a clone of every list (returned, for the control to
    // keep); else copied into the control's own lists, pair by pair (null returned).
    public static TransitionList[] CopyTransitions(TransitionList[] theirs, TransitionList[] mine, bool fresh)
    {
        if (theirs == null)
            return null;
        if (fresh)
        {
            var lists = new TransitionList[theirs.Length];
            for (int i = 0; i < lists.Length; ++i)
            {
                lists[i] = new TransitionList();
                if (theirs[i] != null)
                    theirs[i].CloneTo(lists[i], true);
            }
            return lists;
        }
        if (mine != null)
            for (int i = 0; i < theirs.Length && i < mine.Length; ++i)
                if (theirs[i] != null && mine[i] != null)
                    theirs[i].CopyTo(mine[i], true);
        return null;
    }
}
