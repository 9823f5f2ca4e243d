using System;
using VantleEngine;

// The toolkit's push button: four states with their animations, label texts and transitions, layer
// sprites that follow them, hover and click sounds, and a script method invoked by name when it fires.
public class UIPushButton : UIControlBase, IPushButtonState
{
    public StateAnimSource[] stateAnims = ButtonTransitions.DefaultAnims();
    public TransitionList[] stateTransitions = ButtonTransitions.Defaults();
    [NonSerialized] public YQTransition currentTransition;
    public string[] stateTexts = ButtonTransitions.DefaultTexts();
    public new SpriteRoot[] layerSprites = new SpriteRoot[0];
    public MonoBehaviour targetScript;
    public string targetMethod = "";
    public AudioSource hoverSound;
    public AudioSource clickSound;
    [NonSerialized] public YQTransition queuedTransition;
    [NonSerialized] public int[,] layerStateIndex;
    [NonSerialized] public ButtonState buttonState = ButtonState.Normal;
    public PointerEvent invokeOn = PointerEvent.Tap;
    public float invokeDelay;
    public bool repeatWhileHeld;
    public bool waitForPressTransition;
    [NonSerialized] public bool stateChangeQueued;
    [NonSerialized] public ButtonState queuedState;
    [NonSerialized] private TransitionCompleteHandler queuedEndHandler;

    ButtonState IPushButtonState.Current { get { return buttonState; } }
    YQTransition IPushButtonState.Running { get { return currentTransition; } set { currentTransition = value; } }
    YQTransition IPushButtonState.Queued { get { return queuedTransition; } set { queuedTransition = value; } }
    bool IPushButtonState.ChangeQueued { get { return stateChangeQueued; } set { stateChangeQueued = value; } }
    ButtonState IPushButtonState.QueuedState { get { return queuedState; } set { queuedState = value; } }
    bool IPushButtonState.Gone { get { return deleted; } }

    public static UIPushButton Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIPushButton Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIPushButton>(name, position, rotation);
    }

    public override void EditorPairHook(object tool, object unused)
    {
        targetScript = EditTimeHooks.PickTarget(tool, targetScript, ref targetMethod);
    }

    public override void OnDisable()
    {
        base.OnDisable();
        PushButtonCore.DropQueued(this, QueuedEndHandler);
        if (TweenAnimator.Exists() && !deleted)
            ButtonTransitions.EndRunning(ref waitForPressTransition, currentTransition);
        currentTransition = null;
    }

    public override void OnEnable()
    {
        base.OnEnable();
        // Made before the first press, which may come in a race frame.
        if (queuedEndHandler == null)
            queuedEndHandler = OnQueuedTransitionEnd;
        if (!Application.isPlaying || !started)
            return;
        buttonState = (ButtonState)(-1);
        SetButtonState(InputEnabled ? ButtonState.Normal : ButtonState.Disabled, true);
    }

    public override void ResetUVRect()
    {
        if (stateAnims != null && stateAnims.Length > 0 && stateAnims[0] != null && stateAnims[0].frames != null &&
            stateAnims[0].frames.Length > 0)
            frame.uvArea = stateAnims[0].frames[0].uvArea;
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
        if (Application.isPlaying)
        {
            base.layerSprites = new SpriteRoot[][] { layerSprites };
            TransitionSubjects.Bind(stateTransitions, gameObject, textObject);
            layerStateIndex = new int[layerSprites.Length, 4];
            for (int i = 0; i < layerSprites.Length; ++i)
            {
                SpriteRoot layer = layerSprites[i];
                if (layer == null)
                {
                    Debug.LogError(ControlLiterals.MissingLayerStart + name + ControlLiterals.MissingLayerEnd);
                    continue;
                }
                for (int state = 0; state < 4; ++state)
                {
                    layerStateIndex[i, state] = layer.GetStateIndex(ControlLiterals.ButtonLayerStateNames[state]);
                    if (layerStateIndex[i, state] != -1)
                        foreach (YQTransition t in stateTransitions[state].list)
                            t.AddSubSubject(layer.gameObject);
                }
                int current = (int)buttonState;
                if (current >= 0 && current < 4 && layerStateIndex[i, current] != -1)
                    layer.SetState(layerStateIndex[i, current]);
                else
                    layer.Hide(true);
            }
            if (collider == null)
                AttachCollider();
            SetState((int)buttonState);
        }
        if (managed && hidden)
            Hide(true);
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

    public override string StateLabelAt(int index) { return stateTexts[index]; }

    public override void AssignStateLabel(int index, string label)
    {
        stateTexts[index] = label;
        if (index == (int)buttonState)
            ApplyStateLabel(index);
    }

    public override bool InputEnabled
    {
        get { return inputEnabled; }
        set
        {
            bool was = inputEnabled;
            inputEnabled = value;
            if (!value)
                SetButtonState(ButtonState.Disabled);
            else if (!was)
                SetButtonState(ButtonState.Normal);
        }
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (deleted || !AdmitPointer(ref pointer))
            return;
        PushButtonCore.React(this, ref pointer, collider, hoverSound);
        base.OnPointer(ref pointer);
        if (!PushButtonCore.Fire(ref pointer, buttonState, repeatWhileHeld, invokeOn, clickSound, targetScript,
                                 targetMethod, invokeDelay))
            return;
        if (changeCallback != null)
            changeCallback(this);
    }

    public virtual void SetButtonState(ButtonState state, bool skipTransition)
    {
        if (!PushButtonCore.Admit(this, this, state, skipTransition, waitForPressTransition, stateTransitions,
                                  QueuedEndHandler))
            return;
        int old = (int)buttonState;
        buttonState = state;
        int index = (int)state;
        if (animations != null && index < animations.Length && animations[index] != null &&
            animations[index].frames.Length > 0)
            SetState(index);
        ApplyStateLabel(index);
        inputEnabled = state != ButtonState.Disabled;
        RefreshCollider();
        if (layerStateIndex != null)
            for (int i = 0; i < layerSprites.Length && i < layerStateIndex.GetLength(0); ++i)
            {
                SpriteRoot layer = layerSprites[i];
                if (layer == null)
                    continue;
                if (layerStateIndex[i, index] != -1)
                {
                    layer.Hide(hidden);
                    layer.SetState(layerStateIndex[i, index]);
                }
                else
                    layer.Hide(true);
            }
        if (skipTransition)
            return;
        if (currentTransition != null)
            currentTransition.Stop();
        StartStateTransition(index, old);
    }

    public virtual void SetButtonState(ButtonState state)
    {
        SetButtonState(state, false);
    }

    private void StartStateTransition(int state, int old)
    {
        currentTransition = ButtonTransitions.PickPlayable(stateTransitions, state, old);
        if (currentTransition != null)
            currentTransition.Start();
    }

    // The handler of the change queued behind the pressed transition, made once: a state change allocates nothing.
    private TransitionCompleteHandler QueuedEndHandler
    {
        get { return queuedEndHandler ?? (queuedEndHandler = OnQueuedTransitionEnd); }
    }

    private void OnQueuedTransitionEnd(YQTransition finished)
    {
        PushButtonCore.QueuedTransitionEnded(this, finished, QueuedEndHandler);
    }

    public override void CopyFrom(SpriteRoot s, int flags)
    {
        base.CopyFrom(s, flags);
        UIPushButton b = s as UIPushButton;
        if (b == null)
            return;
        if ((flags & CopyParts.CopyStatus) != 0)
        {
            currentTransition = b.currentTransition;
            if (Application.isPlaying)
                SetButtonState(b.buttonState);
        }
        if ((flags & CopyParts.CopyResponders) != 0)
        {
            targetScript = b.targetScript;
            targetMethod = b.targetMethod;
            invokeOn = b.invokeOn;
            invokeDelay = b.invokeDelay;
        }
        if ((flags & CopyParts.CopyAudio) != 0)
        {
            hoverSound = b.hoverSound;
            clickSound = b.clickSound;
        }
        if ((flags & CopyParts.CopyOptions) != 0)
            repeatWhileHeld = b.repeatWhileHeld;
    }
}

// The controls' Create factories: a new game object with the name and transform and the control on it.
public static class ControlFactory
{
    public static T Make<T>(string name, Vector3 position, Quaternion rotation) where T : Component
    {
        GameObject go = new GameObject(name);
        go.transform.position = position;
        go.transform.rotation = rotation;
        return (T)go.AddComponent(typeof(T));
    }
}
