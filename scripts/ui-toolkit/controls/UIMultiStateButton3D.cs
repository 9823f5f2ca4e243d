using System;
using VantleEngine;

// The multi-state button for a control drawn by a model: states by name, label texts and transitions only.
public class UIMultiStateButton3D : UIControl3DBase
{
    public string[] stateNames = (string[])ControlLiterals.ToggleStateNames.Clone();
    public TransitionList[] stateTransitions = {
        new TransitionList(new[] { new YQTransition(ControlLiterals.IntoFirstState) }),
        new TransitionList(new[] { new YQTransition(ControlLiterals.IntoDisabledState) }),
    };
    [NonSerialized] public YQTransition currentTransition;
    public string[] stateTexts = ButtonTransitions.DefaultTexts();
    public MonoBehaviour targetScript;
    public string targetMethod = "";
    public AudioSource toggleSound;
    [NonSerialized] public int state;
    public int defaultState;
    public PointerEvent invokeOn = PointerEvent.Tap;
    public float invokeDelay;

    public static UIMultiStateButton3D Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIMultiStateButton3D Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIMultiStateButton3D>(name, position, rotation);
    }

    public int StateNum { get { return state; } }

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
        base.CopyFrom(source, flags);
        UIMultiStateButton3D b = source as UIMultiStateButton3D;
        if (b == null)
            return;
        if ((flags & CopyParts.CopyOptions) != 0)
            defaultState = b.defaultState;
        if ((flags & CopyParts.CopyStatus) != 0)
        {
            currentTransition = b.currentTransition;
            if (Application.isPlaying)
                SetToggleState(b.state);
        }
        if ((flags & CopyParts.CopyResponders) != 0)
        {
            targetScript = b.targetScript;
            targetMethod = b.targetMethod;
            invokeOn = b.invokeOn;
            invokeDelay = b.invokeDelay;
        }
        if ((flags & CopyParts.CopyAudio) != 0)
            toggleSound = b.toggleSound;
    }

    public override TransitionList GetStateTransitions(int index)
    {
        if (index < 0 || index >= stateTransitions.Length)
            return null;
        return stateTransitions[index];
    }

    public override TransitionList[] StateTransitions
    {
        get { return stateTransitions; }
        set { stateTransitions = value; }
    }

    public override string StateLabelAt(int index)
    {
        return index >= 0 && index < stateTexts.Length ? stateTexts[index] : UIPackage.KeepText;
    }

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
                SetToggleState(state);
            else
                DisableMe();
        }
    }

    public override string[] StateNameList { get { return stateNames; } }

    public override void EditorPairHook(object tool, object unused)
    {
        targetScript = EditTimeHooks.PickTarget(tool, targetScript, ref targetMethod);
    }

    public override int EditorStateHook(int selected, bool inspector)
    {
        bool add, delete;
        EditTimeHooks.DrawStatePanel(stateNames.Length, selected, inspector, out add, out delete);
        if (add)
            AddStateBeforeLast();
        else if (delete)
            DeleteState(selected);
        return EditTimeHooks.StatePanelResult;
    }

    public override int EditorIndexHook(int selected)
    {
        if (selected < 0 || selected >= stateNames.Length)
            return EditTimeHooks.NamePanelResult;
        RenameState(selected, EditTimeHooks.DrawNamePanel(stateNames[selected]));
        return EditTimeHooks.NamePanelResult;
    }

    public void AddStateBeforeLast()
    {
        EditTimeHooks.AddStateBeforeLast(ref stateNames, ref stateTransitions, ref stateTexts,
                                         EditTimeHooks.NewStateName(stateNames.Length));
    }

    public void DeleteState(int selected)
    {
        EditTimeHooks.DeleteState(ref stateNames, ref stateTransitions, ref stateTexts, ref defaultState, selected);
    }

    public void RenameState(int selected, string name)
    {
        if (EditTimeHooks.CanRename(stateNames.Length, selected))
            stateNames[selected] = name;
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (destroying || !AdmitPointer(ref pointer))
            return;
        if (pointer.@event == PointerEvent.Tap)
        {
            ToggleState();
            if (toggleSound != null)
                toggleSound.PlayOneShot(toggleSound.clip);
        }
        if (pointer.@event == invokeOn && targetScript != null)
            targetScript.Invoke(targetMethod, invokeDelay);
        base.OnPointer(ref pointer);
    }

    public override void Start()
    {
        base.Start();
        if (!Application.isPlaying)
            return;
        foreach (TransitionList states in stateTransitions)
            if (states != null && states.list.Length > 0)
            {
                states.list[0].MainSubject = gameObject;
                if (textObject != null)
                    states.list[0].AddSubSubject(textObject.gameObject);
            }
        if (collider == null)
            AttachCollider();
    }

    public override void Awake()
    {
        base.Awake();
        state = defaultState;
    }

    private YQTransition FirstTransition(int index)
    {
        if (index < 0 || index >= stateTransitions.Length || stateTransitions[index] == null ||
            stateTransitions[index].list.Length == 0)
            return null;
        return stateTransitions[index].list[0];
    }

    public virtual void SetToggleState(string stateName)
    {
        for (int i = 0; i < stateNames.Length; ++i)
            if (string.Equals(stateNames[i], stateName, StringComparison.Ordinal))
            {
                SetToggleState(i);
                return;
            }
    }

    public virtual void SetToggleState(int index)
    {
        int next = UIMultiStateButton.StateFor(index, stateNames.Length);
        if (next < 0)
        {
            Debug.LogError("Multi-state button \"" + name + "\" cannot show state " + index + " of " +
                           stateNames.Length + ".");
            return;
        }
        state = next;
        ApplyStateLabel(state);
        if (currentTransition != null)
            currentTransition.Stop();
        currentTransition = FirstTransition(state);
        if (currentTransition != null)
            currentTransition.Start();
    }

    public int ToggleState()
    {
        SetToggleState(state + 1);
        if (changeCallback != null)
            changeCallback(this);
        return state;
    }

    public void DisableMe()
    {
        int last = stateNames.Length - 1;
        if (last < 1)
        {
            Debug.LogError("Multi-state button \"" + name + "\" has no disabled state.");
            return;
        }
        ApplyStateLabel(last);
        if (currentTransition != null)
            currentTransition.Stop();
        currentTransition = FirstTransition(last);
        if (currentTransition != null)
            currentTransition.Start();
    }
}
