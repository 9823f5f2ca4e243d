using System;
using System.Collections.Generic;
using VantleEngine;

public delegate void TransitionCompleteHandler(YQTransition transition);

// The link between a transition and one tween it started; moves between the transition's running and
// spare lists and is never freed.
public class TransitionNode : IYQLinkedListItem<TransitionNode>
{
    public YQAnimation tween;
    public YQTransition transition;
    private TransitionNode m_Prev, m_Next;

    public TransitionNode prev
    {
        get { return m_Prev; }
        set { m_Prev = value; }
    }

    public TransitionNode next
    {
        get { return m_Next; }
        set { m_Next = value; }
    }
}

// Field drawing supplied by the editor for the element inspector.
public interface IGUIFieldHelper
{
    Enum EnumField(string label, Enum value);
    Color ColorField(string label, Color value);
    Vector3 Vector3Field(string label, Vector3 value);
    float FloatField(string label, float value);
    string TextField(string label, string value);
}

// The parameters of one tween of a transition.
[Serializable]
public class TransitionElement
{
    [NonSerialized] public YQTransition owner;
    public string clipName = "";
    public ANIM_MODE mode = ANIM_MODE.To;
    public float delay;
    public float duration;
    public bool pingPong;
    public bool restartOnRepeat;
    public bool repeatDelay;
    public EASING_TYPE easing = EASING_TYPE.Linear;
    public Color color1 = Color.white;
    public Color color2 = Color.white;
    public Vector3 vector1;
    public Vector3 vector2;
    public Vector3 vector3;
    public float float1;
    public float float2;

    private const string kNoPlacement = "Transition element: no ScreenPlacement on ";
    private static readonly GUILayoutOption[] kNoOptions = new GUILayoutOption[0];

    // For the settings reader, which makes elements before it knows their transition.
    public TransitionElement()
    {
    }

    public TransitionElement(YQTransition owner)
    {
        this.owner = owner;
    }

    public YQTransition Owner
    {
        get { return owner; }
        set { owner = value; }
    }

    public void CopyFrom(TransitionElement other)
    {
        clipName = other.clipName;
        mode = other.mode;
        delay = other.delay;
        duration = other.duration;
        pingPong = other.pingPong;
        restartOnRepeat = other.restartOnRepeat;
        repeatDelay = other.repeatDelay;
        easing = other.easing;
        color1 = other.color1;
        color2 = other.color2;
        vector1 = other.vector1;
        vector2 = other.vector2;
        vector3 = other.vector3;
        float1 = other.float1;
        float2 = other.float2;
    }

    internal static bool HasMode(YQAnimation.ANIM_TYPE kind)
    {
        switch (kind)
        {
            case YQAnimation.ANIM_TYPE.SpriteColor:
            case YQAnimation.ANIM_TYPE.MaterialColor:
            case YQAnimation.ANIM_TYPE.TextColor:
            case YQAnimation.ANIM_TYPE.Position:
            case YQAnimation.ANIM_TYPE.Scale:
            case YQAnimation.ANIM_TYPE.Rotation:
            case YQAnimation.ANIM_TYPE.AudioVolume:
            case YQAnimation.ANIM_TYPE.AudioPitch:
            case YQAnimation.ANIM_TYPE.ScreenPosition:
                return true;
            default:
                return false;
        }
    }

    // The inspector's drawing of the element; a change marks the owner customized.
    public virtual void DrawGUI(YQAnimation.ANIM_TYPE kind, GameObject subject, IGUIFieldHelper fields, bool compact)
    {
        bool wasChanged = GUI.changed;
        GUI.changed = false;

        delay = fields.FloatField("Delay", delay);
        if (!compact)
            GUILayout.Space(0f);
        duration = fields.FloatField("Duration", duration);

        bool moded = HasMode(kind);
        if (duration < 0f)
        {
            repeatDelay = GUILayout.Toggle(repeatDelay, new GUIContent("Repeat delay",
                "Wait the delay again before each repetition"), kNoOptions);
            if (moded)
                pingPong = GUILayout.Toggle(pingPong, new GUIContent("Ping-pong",
                    "Reverse at each end instead of starting over"), kNoOptions);
        }
        if (moded)
        {
            easing = (EASING_TYPE)fields.EnumField("Easing", easing);
            mode = (ANIM_MODE)fields.EnumField("Mode", mode);
            if (duration < 0f)
                restartOnRepeat = GUILayout.Toggle(restartOnRepeat, new GUIContent("Restart on repeat",
                    "Each repetition of a By tween starts again from its first start"), kNoOptions);
        }

        switch (kind)
        {
            case YQAnimation.ANIM_TYPE.SpriteColor:
            case YQAnimation.ANIM_TYPE.MaterialColor:
            case YQAnimation.ANIM_TYPE.TextColor:
                if (mode == ANIM_MODE.FromTo)
                {
                    color1 = fields.ColorField("Start colour", color1);
                    color2 = fields.ColorField("End colour", color2);
                }
                else
                    color1 = fields.ColorField("Colour", color1);
                break;
            case YQAnimation.ANIM_TYPE.Position:
            case YQAnimation.ANIM_TYPE.Rotation:
            case YQAnimation.ANIM_TYPE.Scale:
                DrawVectors(kind, subject, fields, null);
                break;
            case YQAnimation.ANIM_TYPE.ScreenPosition:
            {
                ScreenPlacement placement =
                    subject != null ? (ScreenPlacement)subject.GetComponent(typeof(ScreenPlacement)) : null;
                if (placement == null)
                    Debug.LogError(kNoPlacement + (subject != null ? subject.name : "(none)") +
                                   "; its screen position cannot be shown.");
                DrawVectors(kind, subject, fields, placement);
                break;
            }
            case YQAnimation.ANIM_TYPE.PulsePosition:
            case YQAnimation.ANIM_TYPE.PulseScale:
            case YQAnimation.ANIM_TYPE.PulseRotation:
            case YQAnimation.ANIM_TYPE.JitterPosition:
                vector1 = fields.Vector3Field("Magnitude", vector1);
                break;
            case YQAnimation.ANIM_TYPE.SwayPosition:
            case YQAnimation.ANIM_TYPE.SwayRotation:
                vector1 = fields.Vector3Field("Magnitude", vector1);
                float1 = fields.FloatField("Oscillations", float1);
                break;
            case YQAnimation.ANIM_TYPE.WobblePosition:
            case YQAnimation.ANIM_TYPE.WobbleRotation:
                vector1 = fields.Vector3Field("Magnitude", vector1);
                vector2 = fields.Vector3Field("Oscillations", vector2);
                break;
            case YQAnimation.ANIM_TYPE.PlayClip:
                clipName = fields.TextField("Clip", clipName);
                float1 = Mathf.Clamp01(fields.FloatField("Blend weight", float1));
                if (!compact)
                    float1 = GUILayout.HorizontalSlider(float1, 0f, 1f, kNoOptions);
                break;
            case YQAnimation.ANIM_TYPE.AudioVolume:
            case YQAnimation.ANIM_TYPE.AudioPitch:
            {
                string what = kind == YQAnimation.ANIM_TYPE.AudioVolume ? "volume" : "pitch";
                if (mode == ANIM_MODE.FromTo)
                {
                    float1 = fields.FloatField("Start " + what, float1);
                    float2 = fields.FloatField("End " + what, float2);
                }
                else
                    float1 = fields.FloatField(mode == ANIM_MODE.By ? "Change of " + what : "End " + what, float1);
                break;
            }
        }

        if (GUI.changed && owner != null)
            owner.customized = true;
        GUI.changed = wasChanged || GUI.changed;
    }

    private void DrawVectors(YQAnimation.ANIM_TYPE kind, GameObject subject, IGUIFieldHelper fields,
        ScreenPlacement placement)
    {
        if (mode == ANIM_MODE.FromTo)
        {
            vector1 = fields.Vector3Field("Start", vector1);
            vector1 = VectorButtons(kind, subject, placement, vector1);
            vector2 = fields.Vector3Field("End", vector2);
            vector2 = VectorButtons(kind, subject, placement, vector2);
        }
        else if (mode == ANIM_MODE.By)
        {
            vector1 = fields.Vector3Field("Change", vector1);
            if (kind == YQAnimation.ANIM_TYPE.Position || kind == YQAnimation.ANIM_TYPE.ScreenPosition)
                vector1 = VectorButtons(kind, subject, placement, vector1);
        }
        else
        {
            vector1 = fields.Vector3Field("End", vector1);
            vector1 = VectorButtons(kind, subject, placement, vector1);
        }
    }

    // One button takes the subject's current value into the vector, the other applies the vector to it.
    private static Vector3 VectorButtons(YQAnimation.ANIM_TYPE kind, GameObject subject, ScreenPlacement placement,
        Vector3 v)
    {
        GUILayout.BeginHorizontal(kNoOptions);
        if (GUILayout.Button(new GUIContent("Take current", "Take the object's current value"), kNoOptions) &&
            subject != null)
        {
            if (kind == YQAnimation.ANIM_TYPE.ScreenPosition)
            {
                if (placement != null)
                    v = placement.screenPos;
            }
            else if (kind == YQAnimation.ANIM_TYPE.Rotation)
                v = subject.transform.localEulerAngles;
            else if (kind == YQAnimation.ANIM_TYPE.Scale)
                v = subject.transform.localScale;
            else
                v = subject.transform.localPosition;
            GUI.changed = true;
        }
        if (GUILayout.Button(new GUIContent("Apply", "Give the object this value"), kNoOptions) && subject != null)
        {
            if (kind == YQAnimation.ANIM_TYPE.ScreenPosition)
            {
                if (placement != null)
                {
                    placement.screenPos = v;
                    placement.PositionOnScreen();
                }
            }
            else if (kind == YQAnimation.ANIM_TYPE.Rotation)
                subject.transform.localEulerAngles = v;
            else if (kind == YQAnimation.ANIM_TYPE.Scale)
                subject.transform.localScale = v;
            else
                subject.transform.localPosition = v;
        }
        GUILayout.EndHorizontal();
        return v;
    }
}

// A set of tweens a control runs on a state change, with one completed handler for all of them.
[Serializable]
public class YQTransition
{
    public string name;
    public YQAnimation.ANIM_TYPE[] animTypes = new YQAnimation.ANIM_TYPE[0];
    public TransitionElement[] elements = new TransitionElement[0];
    [NonSerialized] protected YQLinkedList<TransitionNode> running;
    [NonSerialized] protected YQLinkedList<TransitionNode> spareNodes = new YQLinkedList<TransitionNode>();
    [NonSerialized] protected GameObject mainSubject;
    [NonSerialized] protected YQLinkedList<YQLinkedListCell<GameObject>> subSubjects =
        new YQLinkedList<YQLinkedListCell<GameObject>>();
    [NonSerialized] protected TransitionCompleteHandler completedHandler;
    public bool customized;
    [NonSerialized] protected bool stopping;

    private const string kNameSeparator = " - ";

    // For the settings reader; the name follows from the settings.
    public YQTransition()
    {
    }

    public YQTransition(string name)
    {
        this.name = name;
    }

    public GameObject MainSubject
    {
        get { return mainSubject; }
        set { mainSubject = value; }
    }

    public YQLinkedList<YQLinkedListCell<GameObject>> SubSubjects
    {
        get { return subSubjects; }
    }

    public void Start()
    {
        if (mainSubject == null && (subSubjects == null || subSubjects.Empty))
            return;
        Stop();
        TweenAnimator.instance.RunTransition(this);
        if ((running == null || running.Empty) && !stopping)
            CallCompleted();
    }

    // Every running tween jumps to its end value.
    public void End()
    {
        Halt(true);
    }

    // By tweens jump to their end value; the others stay where they are.
    public void Stop()
    {
        Halt(false);
    }

    private void Halt(bool end)
    {
        if (running == null || running.Empty)
            return;
        stopping = true;
        TransitionNode node;
        while ((node = running.Head) != null)
        {
            YQAnimation tween = node.tween;
            if (tween != null)
            {
                tween.CompletedDelegate = null;
                TweenAnimator.instance.StopAnimation(tween, end || tween.Mode == ANIM_MODE.By);
            }
            Retire(node);
        }
        stopping = false;
        CallCompleted();
    }

    private void Retire(TransitionNode node)
    {
        node.tween = null;
        running.Remove(node);
        spareNodes.Add(node);
    }

    private void CallCompleted()
    {
        if (completedHandler != null)
            completedHandler(this);
    }

    public bool IsRunning()
    {
        return running != null && !running.Empty;
    }

    public bool IsRunningFinite()
    {
        if (running == null)
            return false;
        for (TransitionNode node = running.Head; node != null; node = node.next)
            if (node.tween != null && node.tween.Duration > 0f)
                return true;
        return false;
    }

    public void PauseAll()
    {
        SetPaused(true);
    }

    public void UnpauseAll()
    {
        SetPaused(false);
    }

    private void SetPaused(bool paused)
    {
        if (running == null)
            return;
        for (TransitionNode node = running.Head; node != null; node = node.next)
            if (node.tween != null)
                node.tween.Paused = paused;
    }

    public void AddSubSubject(GameObject go)
    {
        if (subSubjects == null)
            subSubjects = new YQLinkedList<YQLinkedListCell<GameObject>>();
        subSubjects.Add(new YQLinkedListCell<GameObject>(go));
    }

    public void RemoveSubSubject(GameObject go)
    {
        if (subSubjects == null)
            return;
        for (YQLinkedListCell<GameObject> cell = subSubjects.Head; cell != null; cell = cell.next)
            if (cell.value == go)
            {
                subSubjects.Remove(cell);
                return;
            }
    }

    public void AddCompletedHandler(TransitionCompleteHandler handler)
    {
        completedHandler = (TransitionCompleteHandler)Delegate.Combine(completedHandler, handler);
    }

    public void RemoveCompletedHandler(TransitionCompleteHandler handler)
    {
        completedHandler = (TransitionCompleteHandler)Delegate.Remove(completedHandler, handler);
    }

    // The completed callback of every tween the transition starts.
    public void OnElementDone(YQAnimation tween)
    {
        var node = tween.Data as TransitionNode;
        if (node == null || running == null || !ReferenceEquals(node.tween, tween))
            return;
        Retire(node);
        if (completedHandler == null || stopping)
            return;
        for (TransitionNode n = running.Head; n != null; n = n.next)
            if (n.tween != null && n.tween.Duration > 0f)
                return;
        completedHandler(this);
    }

    public TransitionNode AddRunningNode()
    {
        if (running == null)
            running = new YQLinkedList<TransitionNode>();
        if (spareNodes == null)
            spareNodes = new YQLinkedList<TransitionNode>();
        TransitionNode node = spareNodes.Head;
        if (node != null)
            spareNodes.Remove(node);
        else
            node = new TransitionNode();
        node.transition = this;
        running.Add(node);
        return node;
    }

    // A level load pooled the node's tween: the node lets go of it without a word.
    internal void Detach(TransitionNode node)
    {
        if (running != null && running.Contains(node))
            Retire(node);
        else
            node.tween = null;
    }

    public void CopyFrom(YQTransition other)
    {
        customized = false;
        if (other.animTypes == null)
            return;
        animTypes = (YQAnimation.ANIM_TYPE[])other.animTypes.Clone();
        int count = other.elements != null ? other.elements.Length : 0;
        elements = new TransitionElement[count];
        for (int i = 0; i < count; ++i)
        {
            elements[i] = new TransitionElement(this);
            if (other.elements[i] != null)
                elements[i].CopyFrom(other.elements[i]);
        }
    }

    public int AddElement()
    {
        customized = true;
        var types = new List<YQAnimation.ANIM_TYPE>(animTypes ?? new YQAnimation.ANIM_TYPE[0]);
        types.Add(YQAnimation.ANIM_TYPE.Position);
        animTypes = types.ToArray();
        var list = new List<TransitionElement>(elements ?? new TransitionElement[0]);
        list.Add(new TransitionElement(this));
        elements = list.ToArray();
        return animTypes.Length - 1;
    }

    public TransitionElement AddElement(YQAnimation.ANIM_TYPE kind)
    {
        int i = AddElement();
        animTypes[i] = kind;
        return elements[i];
    }

    public void RemoveElement(int index)
    {
        customized = true;
        var types = new List<YQAnimation.ANIM_TYPE>(animTypes);
        types.RemoveAt(index);
        animTypes = types.ToArray();
        var list = new List<TransitionElement>(elements);
        list.RemoveAt(index);
        elements = list.ToArray();
    }

    public void SetElementType(int index, YQAnimation.ANIM_TYPE kind)
    {
        if (index >= animTypes.Length)
            return;
        if (animTypes[index] != kind)
            customized = true;
        animTypes[index] = kind;
    }

    public string[] GetElementNames()
    {
        if (animTypes == null)
            return new string[0];
        var names = new string[animTypes.Length];
        for (int i = 0; i < animTypes.Length; ++i)
        {
            if (elements != null && i < elements.Length && elements[i] != null)
                elements[i].owner = this;
            names[i] = i + kNameSeparator + animTypes[i];
        }
        return names;
    }
}

// The transitions of one state of a control, one per state it can come from.
[Serializable]
public class TransitionList
{
    public YQTransition[] list = new YQTransition[0];

    public TransitionList() {}

    public TransitionList(YQTransition[] transitions)
    {
        list = transitions;
    }

    public void CopyToOthers(int index, bool force)
    {
        YQTransition source = list[index];
        if (!force && (source.elements == null || source.elements.Length == 0))
            return;
        for (int i = 0; i < list.Length; ++i)
        {
            if (i == index || list[i] == null)
                continue;
            if (!force && list[i].customized)
                continue;
            list[i].CopyFrom(source);
        }
    }

    public void CopyToOthers(int index)
    {
        CopyToOthers(index, false);
    }

    public void ForceCopyToOthers(int index)
    {
        CopyToOthers(index, true);
    }

    public void MarkAllCustomized()
    {
        for (int i = 0; i < list.Length; ++i)
            if (list[i] != null)
                list[i].customized = true;
    }

    public string[] GetNames()
    {
        if (list == null)
            return null;
        var names = new string[list.Length];
        for (int i = 0; i < list.Length; ++i)
            names[i] = list[i] != null ? list[i].name : null;
        return names;
    }

    public void CopyTo(TransitionList other, bool copyCustomized)
    {
        if (other == null || other.list == null || list == null)
            return;
        int n = Math.Min(list.Length, other.list.Length);
        for (int i = 0; i < n; ++i)
        {
            if (other.list[i] == null || list[i] == null)
                continue;
            other.list[i].CopyFrom(list[i]);
            if (copyCustomized)
                other.list[i].customized = list[i].customized;
        }
    }

    public void CopyTo(TransitionList other)
    {
        CopyTo(other, false);
    }

    public void CloneTo(TransitionList other, bool copyCustomized)
    {
        if (other == null || other.list == null || list == null)
            return;
        other.list = new YQTransition[list.Length];
        for (int i = 0; i < list.Length; ++i)
            other.list[i] = new YQTransition(list[i] != null ? list[i].name : null);
        CopyTo(other, copyCustomized);
    }

    public void CloneTo(TransitionList other)
    {
        CloneTo(other, false);
    }
}
