using System;
using System.Collections.Generic;
using VantleEngine;

public delegate void TransitionCompleteHandler(YQTransition transition);

// A named set of tweens a control or panel runs on a change (a shell: it holds no tweens yet, so every
// start completes at once).
[Serializable]
public class YQTransition
{
    public string name;
    [NonSerialized] public GameObject mainSubject;
    [NonSerialized] public List<GameObject> subSubjects = new List<GameObject>();
    [NonSerialized] public TransitionCompleteHandler completedHandler;
    public bool customized;

    public YQTransition(string name)
    {
        this.name = name;
    }

    public GameObject MainSubject
    {
        get { return mainSubject; }
        set { mainSubject = value; }
    }

    public List<GameObject> SubSubjects { get { return subSubjects; } }

    public bool IsRunning() { return false; }

    public void Start()
    {
        if (mainSubject == null && (subSubjects == null || subSubjects.Count == 0))
            return;
        if (completedHandler != null)
            completedHandler(this);
    }

    public void Stop() { }

    public void End() { }

    public void AddSubSubject(GameObject subject)
    {
        if (subSubjects == null)
            subSubjects = new List<GameObject>();
        subSubjects.Add(subject);
    }

    public void RemoveSubSubject(GameObject subject)
    {
        if (subSubjects != null)
            subSubjects.Remove(subject);
    }

    public void AddCompletedHandler(TransitionCompleteHandler handler) { completedHandler += handler; }

    public void RemoveCompletedHandler(TransitionCompleteHandler handler) { completedHandler -= handler; }

    public void CopyFrom(YQTransition other) { customized = false; }
}

// One transition per state a control can come from.
[Serializable]
public class TransitionList
{
    public YQTransition[] list = new YQTransition[0];

    public TransitionList() { }

    public TransitionList(YQTransition[] transitions) { list = transitions; }

    public void CopyTo(TransitionList other) { CopyTo(other, false); }

    public void CopyTo(TransitionList other, bool copyCustomized)
    {
        if (other == null || other.list == null || list == null)
            return;
        for (int i = 0; i < list.Length && i < other.list.Length; ++i)
        {
            if (other.list[i] == null || list[i] == null)
                continue;
            other.list[i].CopyFrom(list[i]);
            if (copyCustomized)
                other.list[i].customized = list[i].customized;
        }
    }

    public void CloneTo(TransitionList other) { CloneTo(other, false); }

    public void CloneTo(TransitionList other, bool copyCustomized)
    {
        if (other == null || other.list == null || list == null)
            return;
        other.list = new YQTransition[list.Length];
        for (int i = 0; i < list.Length; ++i)
            other.list[i] = new YQTransition(list[i] != null ? list[i].name : null);
        CopyTo(other, copyCustomized);
    }
}
