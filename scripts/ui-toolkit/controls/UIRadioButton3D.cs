using System;
using VantleEngine;

// The radio button for a control drawn by a model: value, group, label texts and transitions; no layers.
public class UIRadioButton3D : UIControl3DBase, IRadioButton
{
    [NonSerialized] public RadioButtonGroup group;
    public string[] stateNames = (string[])ControlLiterals.RadioStateNames.Clone();
    public TransitionList[] stateTransitions = RadioButtonGroup.DefaultTransitions();
    [NonSerialized] public YQTransition currentTransition;
    public string[] stateTexts = { UIPackage.KeepText, UIPackage.KeepText, UIPackage.KeepText };
    public MonoBehaviour targetScript;
    public string targetMethod = "";
    public AudioSource clickSound;
    [NonSerialized] public int state;
    [NonSerialized] public bool currentValue;
    public bool groupByParent = true;
    public int groupId;
    public bool defaultValue;
    [NonSerialized] public bool stateUpdatePending;
    public PointerEvent invokeOn = PointerEvent.Tap;
    public float invokeDelay;

    public static UIRadioButton3D Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIRadioButton3D Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIRadioButton3D>(name, position, rotation);
    }

    public override void EditorPairHook(object tool, object unused)
    {
        targetScript = EditTimeHooks.PickTarget(tool, targetScript, ref targetMethod);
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

    public override void CopyFrom(object source)
    {
        CopyFrom(source, CopyParts.CopyAll);
    }

    public override void CopyFrom(object source, int flags)
    {
        UIRadioButton3D b = source as UIRadioButton3D;
        if (b == null)
            return;
        base.CopyFrom(source, flags);
        if ((flags & CopyParts.CopyOptions) != 0)
        {
            group = b.group;
            defaultValue = b.defaultValue;
        }
        if ((flags & CopyParts.CopyStatus) != 0)
        {
            currentTransition = b.currentTransition;
            if (Application.isPlaying)
                Value = b.currentValue;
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

    public override string[] StateNameList { get { return stateNames; } }

    public override void OnDestroy()
    {
        base.OnDestroy();
        RadioButtonGroup.Leave(this, ref group);
    }

    public override void OnEnable()
    {
        if (!stateUpdatePending)
            return;
        UpdateState();
        stateUpdatePending = false;
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (destroying || !AdmitPointer(ref pointer))
            return;
        if (pointer.@event == invokeOn)
        {
            Value = true;
            ControlPointer.Act(clickSound, targetScript, targetMethod, invokeDelay);
        }
        base.OnPointer(ref pointer);
    }

    public override void Start()
    {
        base.Start();
        state = InputEnabled ? (currentValue ? UIRadioButton.True : UIRadioButton.False) : UIRadioButton.Disabled;
        if (Application.isPlaying)
        {
            TransitionSubjects.Bind(stateTransitions, gameObject, textObject);
            if (collider == null)
                AttachCollider();
        }
        Value = currentValue;
        if (groupByParent && transform.parent != null)
            SetGroup(transform.parent.GetHashCode());
        else
            SetGroup(groupId);
    }

    public override void Awake()
    {
        base.Awake();
        currentValue = defaultValue;
    }

    public new virtual string name
    {
        get { return base.name; }
        set { base.name = value; }
    }

    public bool Value
    {
        get { return currentValue; }
        set
        {
            bool previous = currentValue;
            currentValue = value;
            if (value && group != null)
                group.TurnOffOthers(this);
            UpdateState();
            if (currentValue != previous && changeCallback != null)
                changeCallback(this);
        }
    }

    public void SetGroup(GameObject go) { SetGroup(go.transform.GetHashCode()); }

    public void SetGroup(int id)
    {
        groupId = id;
        RadioButtonGroup.Join(this, ref group, id, currentValue);
    }

    public virtual void UpdateState()
    {
        int previous = state;
        state = InputEnabled ? (currentValue ? UIRadioButton.True : UIRadioButton.False) : UIRadioButton.Disabled;
        if (!gameObject.active)
        {
            stateUpdatePending = true;
            return;
        }
        ApplyStateLabel(state);
        if (currentTransition != null)
            currentTransition.Stop();
        StartStateTransition(state, previous);
    }

    private void StartStateTransition(int next, int previous)
    {
        YQTransition t = RadioButtonGroup.Pick(stateTransitions, next, previous, name);
        if (t == null)
            return;
        currentTransition = t;
        t.Start();
    }

    public void SetDisabledState()
    {
        ApplyStateLabel(stateNames.Length - 1);
        if (currentTransition != null)
            currentTransition.Stop();
        StartStateTransition(UIRadioButton.Disabled, state);
        state = UIRadioButton.Disabled;
    }
}
