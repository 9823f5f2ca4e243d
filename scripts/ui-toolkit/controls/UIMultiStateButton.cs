using System;
using VantleEngine;

// A button that steps through a list of named states on each activation; the last state is the disabled
// look and is never stepped to.
public class UIMultiStateButton : UIControlBase
{
    public StateAnimSource[] stateAnims = {
        new StateAnimSource(ControlLiterals.ToggleStateNames[0]),
        new StateAnimSource(ControlLiterals.ToggleStateNames[1]),
    };
    public string[] stateTexts = ButtonTransitions.DefaultTexts();
    public TransitionList[] stateTransitions = {
        new TransitionList(new[] { new YQTransition(ControlLiterals.IntoFirstState) }),
        new TransitionList(new[] { new YQTransition(ControlLiterals.IntoDisabledState) }),
    };
    [NonSerialized] public YQTransition currentTransition;
    public new SpriteRoot[] layerSprites = new SpriteRoot[0];
    public MonoBehaviour targetScript;
    public string targetMethod = "";
    public AudioSource toggleSound;
    [NonSerialized] public int[,] layerStateIndex;
    [NonSerialized] public int state;
    [NonSerialized] public bool changePending;
    public int defaultState;
    public PointerEvent invokeOn = PointerEvent.Tap;
    public float invokeDelay;
    [NonSerialized] public int overLayerState;
    [NonSerialized] public int activeLayerState;
    [NonSerialized] public int shownLayerState;

    public static UIMultiStateButton Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIMultiStateButton Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIMultiStateButton>(name, position, rotation);
    }

    public int StateNum { get { return state; } }
    public string StateName { get { return stateAnims[state].name; } }

    public override void EditorPairHook(object tool, object unused)
    {
        targetScript = EditTimeHooks.PickTarget(tool, targetScript, ref targetMethod);
    }

    // --- Edit-time state panels ---------------------------------------------------------------------

    public override int EditorStateHook(int selected, bool inspector)
    {
        bool add, delete;
        EditTimeHooks.DrawStatePanel(stateAnims.Length, selected, inspector, out add, out delete);
        if (add)
            AddStateBeforeLast();
        else if (delete)
            DeleteState(selected);
        return EditTimeHooks.StatePanelResult;
    }

    public override int EditorIndexHook(int selected)
    {
        if (selected < 0 || selected >= stateAnims.Length)
            return EditTimeHooks.NamePanelResult;
        string edited = EditTimeHooks.DrawNamePanel(stateAnims[selected].name);
        RenameState(selected, edited);
        return EditTimeHooks.NamePanelResult;
    }

    public void AddStateBeforeLast()
    {
        EditTimeHooks.AddStateBeforeLast(ref stateAnims, ref stateTransitions, ref stateTexts,
                                         new StateAnimSource(EditTimeHooks.NewStateName(stateAnims.Length)));
    }

    public void DeleteState(int selected)
    {
        EditTimeHooks.DeleteState(ref stateAnims, ref stateTransitions, ref stateTexts, ref defaultState, selected);
    }

    public void RenameState(int selected, string name)
    {
        if (EditTimeHooks.CanRename(stateAnims.Length, selected) && stateAnims[selected] != null)
            stateAnims[selected].name = name;
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (!changePending)
            return;
        SetToggleState(state);
        changePending = false;
    }

    public override void ResetUVRect()
    {
        if (stateAnims != null && defaultState >= 0 && defaultState < stateAnims.Length &&
            stateAnims[defaultState] != null && stateAnims[defaultState].frames.Length > 0)
            frame = SPRITE_FRAME.FromData(stateAnims[defaultState].frames[0]);
        base.ResetUVRect();
    }

    public override void CopyFrom(SpriteRoot s)
    {
        CopyFrom(s, CopyParts.CopyAll);
    }

    public override void Awake()
    {
        base.Awake();
        state = defaultState;
    }

    public override StateAnimSource DefaultAnimSource()
    {
        return stateAnims != null && defaultState >= 0 && defaultState < stateAnims.Length ? stateAnims[defaultState]
                                                                                           : null;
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

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (deleted || !AdmitPointer(ref pointer))
            return;
        if (pointer.@event == invokeOn)
        {
            ToggleState();
            ControlPointer.Act(toggleSound, targetScript, targetMethod, invokeDelay);
        }
        int column;
        if (ControlPointer.LayerColumnFor(ControlPointer.LookOf(ref pointer, collider), activeLayerState,
                                          overLayerState, state, out column))
            SetLayerState(column);
        base.OnPointer(ref pointer);
    }

    public override void Start()
    {
        if (started)
            return;
        base.Start();
        base.layerSprites = new SpriteRoot[][] { layerSprites };
        if (Application.isPlaying)
        {
            int n = stateAnims.Length;
            layerStateIndex = new int[layerSprites.Length, n + 3];
            overLayerState = n + 1;
            activeLayerState = n + 2;
            for (int i = 0; i < n; ++i)
            {
                YQTransition t = FirstTransition(i);
                if (t != null)
                    t.MainSubject = gameObject;
                for (int j = 0; j < layerSprites.Length; ++j)
                {
                    SpriteRoot layer = layerSprites[j];
                    if (layer == null)
                    {
                        Debug.LogError(ControlLiterals.MissingLayerStart + name + ControlLiterals.MissingLayerEnd);
                        continue;
                    }
                    layerStateIndex[j, i] = layer.GetStateIndex(stateAnims[i].name);
                    if (state >= 0 && state < n && layerStateIndex[j, state] != -1)
                        layer.SetState(layerStateIndex[j, state]);
                    else
                        layer.Hide(true);
                    if (layerStateIndex[j, i] != -1 && t != null)
                        t.AddSubSubject(layer.gameObject);
                }
                if (textObject != null && t != null)
                    t.AddSubSubject(textObject.gameObject);
            }
            for (int j = 0; j < layerSprites.Length; ++j)
            {
                if (layerSprites[j] == null)
                    continue;
                layerStateIndex[j, overLayerState] =
                    layerSprites[j].GetStateIndex(ControlLiterals.ButtonLayerStateNames[(int)ButtonState.Hover]);
                layerStateIndex[j, activeLayerState] =
                    layerSprites[j].GetStateIndex(ControlLiterals.ButtonLayerStateNames[(int)ButtonState.Pressed]);
            }
            if (collider == null)
                AttachCollider();
            SetToggleState(state, true);
        }
        if (managed && hidden)
            Hide(true);
    }

    private YQTransition FirstTransition(int index)
    {
        if (index < 0 || index >= stateTransitions.Length || stateTransitions[index] == null ||
            stateTransitions[index].list.Length == 0)
            return null;
        return stateTransitions[index].list[0];
    }

    // The state an index shows: the remainder over the states before the disabled one; -1 when none.
    public static int StateFor(int index, int count)
    {
        if (index < 0 || count < 2)
            return -1;
        return index % (count - 1);
    }

    public virtual void SetToggleState(string stateName, bool skipTransition)
    {
        for (int i = 0; i < stateAnims.Length; ++i)
            if (string.Equals(stateAnims[i].name, stateName, StringComparison.Ordinal))
            {
                SetToggleState(i, skipTransition);
                return;
            }
    }

    public virtual void SetToggleState(string stateName)
    {
        SetToggleState(stateName, false);
    }

    public virtual void SetToggleState(int index, bool skipTransition)
    {
        int next = StateFor(index, stateAnims.Length);
        if (next < 0)
        {
            Debug.LogError("Multi-state button \"" + name + "\" cannot show state " + index + " of " +
                           stateAnims.Length + ".");
            return;
        }
        state = next;
        if (!gameObject.active)
        {
            changePending = true;
            if (changeCallback != null)
                changeCallback(this);
            return;
        }
        if (animations != null && state < animations.Length)
            SetState(state);
        ApplyStateLabel(state);
        RefreshCollider();
        SetLayerState(state);
        if (layerStateIndex != null)
            for (int j = 0; j < layerSprites.Length && j < layerStateIndex.GetLength(0); ++j)
            {
                SpriteRoot layer = layerSprites[j];
                if (layer == null)
                    continue;
                if (layerStateIndex[j, state] == -1)
                    layer.Hide(true);
                else
                {
                    layer.Hide(hidden);
                    layer.SetState(layerStateIndex[j, state]);
                }
            }
        if (currentTransition != null)
            currentTransition.Stop();
        if (!skipTransition)
        {
            currentTransition = FirstTransition(state);
            if (currentTransition != null)
                currentTransition.Start();
        }
        if (changeCallback != null && !changePending)
            changeCallback(this);
    }

    public virtual void SetToggleState(int index)
    {
        SetToggleState(index, false);
    }

    public int ToggleState()
    {
        SetToggleState(state + 1);
        return state;
    }

    public void SetLayerState(int column)
    {
        if (column == shownLayerState)
            return;
        shownLayerState = column;
        if (layerStateIndex == null)
            return;
        for (int j = 0; j < layerSprites.Length && j < layerStateIndex.GetLength(0); ++j)
        {
            SpriteRoot layer = layerSprites[j];
            if (layer == null)
                continue;
            if (layerStateIndex[j, column] == -1)
                layer.Hide(true);
            else
            {
                layer.Hide(false);
                layer.SetState(layerStateIndex[j, column]);
            }
        }
    }

    public void DisableMe()
    {
        int last = stateAnims.Length - 1;
        if (last < 1)
        {
            Debug.LogError("Multi-state button \"" + name + "\" has no disabled state.");
            return;
        }
        if (animations != null && last < animations.Length)
            SetState(last);
        ApplyStateLabel(last);
        if (layerStateIndex != null)
            for (int j = 0; j < layerSprites.Length && j < layerStateIndex.GetLength(0); ++j)
                if (layerSprites[j] != null && layerStateIndex[j, last] != -1)
                    layerSprites[j].SetState(layerStateIndex[j, last]);
        if (currentTransition != null)
            currentTransition.Stop();
        currentTransition = FirstTransition(last);
        if (currentTransition != null)
            currentTransition.Start();
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UIMultiStateButton b = s as UIMultiStateButton;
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
}
