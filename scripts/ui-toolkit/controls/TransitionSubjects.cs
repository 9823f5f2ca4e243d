using VantleEngine;

// The objects a control's state transitions move: the control's own and its label's.
public static class TransitionSubjects
{
    // Every transition moves the control's object and, when there is one, its label.
    public static void Bind(TransitionList[] lists, GameObject main, SpriteText label)
    {
        foreach (TransitionList states in lists)
            foreach (YQTransition t in states.list)
            {
                t.MainSubject = main;
                if (label != null)
                    t.AddSubSubject(label.gameObject);
            }
    }

    // A label that a text set in play mode has just made joins every transition.
    public static void AddNewLabel(TransitionList[] lists, bool hadLabel, SpriteText label)
    {
        if (hadLabel || label == null || !Application.isPlaying)
            return;
        foreach (TransitionList states in lists)
            foreach (YQTransition t in states.list)
                t.AddSubSubject(label.gameObject);
    }
}
