using System;
using System.Collections;
using System.Collections.Generic;
using VantleEngine;

// A control with a boolean value that shares a group with others; at most one of a group is on.
public interface IRadioButton
{
    bool Value { get; set; }
    string name { get; set; }
}

// The buttons of one group id, in joining order; every group ever made stays in the registry.
public class RadioButtonGroup
{
    public ArrayList members;
    public int groupId;
    public static List<RadioButtonGroup> registry;

    static RadioButtonGroup()
    {
        registry = new List<RadioButtonGroup>();
    }

    private RadioButtonGroup(int id)
    {
        members = new ArrayList();
        groupId = id;
        registry.Add(this);
    }

    public static RadioButtonGroup GetOrCreate(int id)
    {
        foreach (RadioButtonGroup g in registry)
            if (g.groupId == id)
                return g;
        return new RadioButtonGroup(id);
    }

    public static IRadioButton GetSelected(int id)
    {
        foreach (RadioButtonGroup g in registry)
            if (g.groupId == id)
            {
                foreach (object member in g.members)
                {
                    IRadioButton b = member as IRadioButton;
                    if (b != null && b.Value)
                        return b;
                }
                return null;
            }
        return null;
    }

    public static IRadioButton GetSelected(GameObject go)
    {
        return GetSelected(go.transform.GetHashCode());
    }

    // Every other member goes off through its own value setter; the count is read anew each time.
    public void TurnOffOthers(object self)
    {
        for (int i = 0; i < members.Count; ++i)
        {
            IRadioButton b = members[i] as IRadioButton;
            if (b == null || ReferenceEquals(b, self))
                continue;
            VantleEngine.Object o = b as VantleEngine.Object;
            if (o != null && !o)
                continue;
            b.Value = false;
        }
    }

    // The button leaves the group it is in (when any) and joins the group of the id; a button that is on
    // turns the group's others off.
    public static void Join(IRadioButton button, ref RadioButtonGroup group, int id, bool on)
    {
        Leave(button, ref group);
        group = GetOrCreate(id);
        group.members.Add(button);
        if (on)
            group.TurnOffOthers(button);
    }

    public static void Leave(IRadioButton button, ref RadioButtonGroup group)
    {
        if (group == null)
            return;
        group.members.Remove(button);
        group = null;
    }

    // The transition index for a change between the True (0), False (1) and Disabled (2) states.
    public static int TransitionIndexFor(int next, int previous)
    {
        switch (next)
        {
        case 0:
            return previous == 1 ? 0 : previous == 2 ? 1 : 0;
        case 1:
            return previous == 0 ? 0 : previous == 2 ? 1 : 0;
        case 2:
            return previous == 0 ? 0 : previous == 1 ? 1 : 0;
        default:
            return 0;
        }
    }

    public static TransitionList[] DefaultTransitions()
    {
        return new[] {
            Pair(ControlLiterals.FromOff, ControlLiterals.FromDisabled),
            Pair(ControlLiterals.FromOn, ControlLiterals.FromDisabled),
            Pair(ControlLiterals.FromOn, ControlLiterals.FromOff),
        };
    }

    private static TransitionList Pair(string a, string b)
    {
        return new TransitionList(new[] { new YQTransition(a), new YQTransition(b) });
    }

    // The transition of a state list for the change, or null (logged) when the list lacks it.
    public static YQTransition Pick(TransitionList[] lists, int next, int previous, string owner)
    {
        int index = TransitionIndexFor(next, previous);
        if (next < 0 || next >= lists.Length || lists[next] == null || lists[next].list.Length <= index)
        {
            Debug.LogError("Radio button \"" + owner + "\" has no transition " + index + " into state " + next + ".");
            return null;
        }
        return lists[next].list[index];
    }
}

public class UIRadioButton : UIControlBase, IRadioButton
{
    public const int True = 0, False = 1, Disabled = 2, HoverColumn = 3, PressedColumn = 4;

    [NonSerialized] public RadioButtonGroup group;
    public StateAnimSource[] stateAnims = {
        new StateAnimSource(ControlLiterals.RadioStateNames[0]),
        new StateAnimSource(ControlLiterals.RadioStateNames[1]),
        new StateAnimSource(ControlLiterals.RadioStateNames[2]),
    };
    public string[] stateTexts = { UIPackage.KeepText, UIPackage.KeepText, UIPackage.KeepText };
    public TransitionList[] stateTransitions = RadioButtonGroup.DefaultTransitions();
    [NonSerialized] public YQTransition currentTransition;
    public SpriteRoot[] layers = new SpriteRoot[0];
    public MonoBehaviour targetScript;
    public string targetMethod = "";
    public AudioSource clickSound;
    [NonSerialized] public int[,] layerStateIndex;
    [NonSerialized] public int state;
    [NonSerialized] public int layerState;
    [NonSerialized] public bool currentValue;
    public bool groupByParent = true;
    public int groupId;
    public bool defaultValue;
    [NonSerialized] public bool stateUpdatePending;
    public PointerEvent invokeOn = PointerEvent.Tap;
    public float invokeDelay;

    public static UIRadioButton Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIRadioButton Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIRadioButton>(name, position, rotation);
    }

    public override void EditorPairHook(object tool, object unused)
    {
        targetScript = EditTimeHooks.PickTarget(tool, targetScript, ref targetMethod);
    }

    public override void OnDestroy()
    {
        base.OnDestroy();
        RadioButtonGroup.Leave(this, ref group);
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (!stateUpdatePending)
            return;
        UpdateState();
        stateUpdatePending = false;
    }

    public override void ResetUVRect()
    {
        int d = !inputEnabled ? stateAnims.Length - 1 : defaultValue ? True : False;
        if (d >= 0 && d < stateAnims.Length && stateAnims[d] != null && stateAnims[d].frames.Length > 0)
            frame = SPRITE_FRAME.FromData(stateAnims[d].frames[0]);
        base.ResetUVRect();
    }

    public override void CopyFrom(SpriteRoot s)
    {
        CopyFrom(s, CopyParts.CopyAll);
    }

    public override void Start()
    {
        if (started)
            return;
        base.Start();
        layerSprites = new SpriteRoot[][] { layers };
        state = InputEnabled ? (currentValue ? True : False) : Disabled;
        if (Application.isPlaying)
        {
            TransitionSubjects.Bind(stateTransitions, gameObject, textObject);
            layerStateIndex = new int[layers.Length, 5];
            int s = inputEnabled ? (currentValue ? True : False) : Disabled;
            for (int i = 0; i < layers.Length; ++i)
            {
                SpriteRoot layer = layers[i];
                if (layer == null)
                {
                    Debug.LogError(ControlLiterals.MissingLayerStart + name + ControlLiterals.MissingLayerEnd);
                    continue;
                }
                for (int c = 0; c < 5; ++c)
                    layerStateIndex[i, c] = layer.GetStateIndex(ControlLiterals.RadioLayerStateNames[c]);
                for (int c = 0; c < 3; ++c)
                    if (layerStateIndex[i, c] != -1 && c < stateTransitions.Length)
                        for (int k = 0; k < 2 && k < stateTransitions[c].list.Length; ++k)
                            stateTransitions[c].list[k].AddSubSubject(layer.gameObject);
                if (layerStateIndex[i, s] != -1)
                    layer.SetState(layerStateIndex[i, s]);
                else
                    layer.Hide(true);
            }
            if (collider == null)
                AttachCollider();
            SetValue(currentValue, true);
            if (groupByParent && transform.parent != null)
                SetGroup(transform.parent.GetHashCode());
            else
                SetGroup(groupId);
        }
        if (managed && hidden)
            Hide(true);
    }

    public override void Awake()
    {
        base.Awake();
        currentValue = defaultValue;
    }

    public override StateAnimSource DefaultAnimSource()
    {
        StateAnimSource[] sources = AnimSources;
        int d = currentValue ? True : False;
        return sources != null && d < sources.Length ? sources[d] : null;
    }

    public override SpriteFrameData DefaultFrame
    {
        get
        {
            StateAnimSource s = DefaultAnimSource();
            return s != null && s.frames != null && s.frames.Length > 0 ? s.frames[0] : null;
        }
    }

    public override StateAnimSource[] AnimSources
    {
        get { return stateAnims; }
        set { stateAnims = value; }
    }

    public override string Text
    {
        get { return base.Text; }
        set
        {
            bool hadLabel = textObject != null;
            base.Text = value;
            TransitionSubjects.AddNewLabel(stateTransitions, hadLabel, textObject);
        }
    }

    public override TransitionList GetStateTransitions(int index)
    {
        return index >= 0 && index < stateTransitions.Length ? stateTransitions[index] : null;
    }

    public override TransitionList[] StateTransitions
    {
        get { return stateTransitions; }
        set { stateTransitions = value; }
    }

    public override string StateLabelAt(int index) { return stateTexts[index]; }

    public override void AssignStateLabel(int index, string label)
    {
        stateTexts[index] = label;
        if (index == state)
            ApplyStateLabel(index);
    }

    public override bool InputEnabled
    {
        get { return inputEnabled; }
        set
        {
            inputEnabled = value;
            if (value)
                UpdateState();
            else
                SetDisabledState();
        }
    }

    public new virtual string name
    {
        get { return base.name; }
        set { base.name = value; }
    }

    public virtual bool Value
    {
        get { return currentValue; }
        set { SetValue(value); }
    }

    public virtual void SetValue(bool v)
    {
        SetValue(v, false);
    }

    public virtual void SetValue(bool v, bool suppressTransition)
    {
        bool previous = currentValue;
        currentValue = v;
        if (v)
            TurnOffOtherMembers();
        UpdateState(suppressTransition);
        if (currentValue != previous && changeCallback != null)
            changeCallback(this);
    }

    public void SetGroup(GameObject go) { SetGroup(go.transform.GetHashCode()); }
    public void SetGroup(Transform t) { SetGroup(t.GetHashCode()); }

    public void SetGroup(int id)
    {
        groupId = id;
        RadioButtonGroup.Join(this, ref group, id, currentValue);
    }

    public void TurnOffOtherMembers()
    {
        if (group != null)
            group.TurnOffOthers(this);
    }

    public virtual void UpdateState()
    {
        UpdateState(false);
    }

    public virtual void UpdateState(bool suppressTransition)
    {
        if (spriteMesh == null || !started)
            return;
        int previous = state;
        state = InputEnabled ? (currentValue ? True : False) : Disabled;
        if (!gameObject.active)
        {
            stateUpdatePending = true;
            return;
        }
        SetState(state);
        ApplyStateLabel(state);
        RefreshCollider();
        SetLayerState(state);
        if (suppressTransition)
            return;
        if (currentTransition != null)
            currentTransition.Stop();
        StartStateTransition(state, previous);
    }

    public void SetLayerState(int column)
    {
        if (column == layerState)
            return;
        layerState = column;
        if (layerStateIndex == null)
            return;
        for (int i = 0; i < layers.Length && i < layerStateIndex.GetLength(0); ++i)
        {
            if (layers[i] == null)
                continue;
            if (layerStateIndex[i, column] != -1)
            {
                layers[i].Hide(hidden);
                layers[i].SetState(layerStateIndex[i, column]);
            }
            else
                layers[i].Hide(true);
        }
    }

    public void StartStateTransition(int next, int previous)
    {
        YQTransition t = RadioButtonGroup.Pick(stateTransitions, next, previous, name);
        if (t == null)
            return;
        currentTransition = t;
        t.Start();
    }

    public void SetDisabledState()
    {
        int d = stateAnims.Length - 1;
        if (animations != null && d >= 0 && d < animations.Length)
            SetState(d);
        ApplyStateLabel(Disabled);
        if (layerStateIndex != null)
        {
            for (int i = 0; i < layers.Length && i < layerStateIndex.GetLength(0); ++i)
                if (layers[i] != null && layerStateIndex[i, Disabled] != -1)
                    layers[i].SetState(layerStateIndex[i, Disabled]);
            layerState = Disabled;
        }
        if (currentTransition != null)
            currentTransition.Stop();
        StartStateTransition(Disabled, state);
        state = Disabled;
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (deleted || !AdmitPointer(ref pointer))
            return;
        if (pointer.@event == invokeOn)
        {
            Value = true;
            ControlPointer.Act(clickSound, targetScript, targetMethod, invokeDelay);
        }
        int column;
        if (ControlPointer.LayerColumnFor(ControlPointer.LookOf(ref pointer, collider), PressedColumn, HoverColumn,
                                          state, out column))
            SetLayerState(column);
        base.OnPointer(ref pointer);
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UIRadioButton b = s as UIRadioButton;
        if (b == null)
            return;
        if ((flags & CopyParts.CopyStatus) != 0)
        {
            state = b.state;
            currentTransition = b.currentTransition;
            if (Application.isPlaying)
                Value = b.Value;
        }
        if ((flags & CopyParts.CopyOptions) != 0)
        {
            group = b.group;
            defaultValue = b.defaultValue;
        }
        if ((flags & CopyParts.CopyResponders) != 0)
        {
            targetScript = b.targetScript;
            targetMethod = b.targetMethod;
            invokeOn = b.invokeOn;
            invokeDelay = b.invokeDelay;
        }
        if ((flags & CopyParts.CopyAudio) != 0)
            clickSound = b.clickSound;
    }
}
