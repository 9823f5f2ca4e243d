using System;
using VantleEngine;

// The push button for a control drawn by a model: the same states, transitions, labels, sounds and
// invoke, with no sprite, layers or hidden test.
public class UIPushButton3D : UIControl3DBase, IPushButtonState
{
    public string[] stateNames = (string[])ControlLiterals.ButtonStateNames.Clone();
    public TransitionList[] stateTransitions = ButtonTransitions.Defaults();
    [NonSerialized] public YQTransition currentTransition;
    public string[] stateTexts = ButtonTransitions.DefaultTexts();
    public MonoBehaviour targetScript;
    public string targetMethod = "";
    public AudioSource hoverSound;
    public AudioSource clickSound;
    [NonSerialized] public YQTransition queuedTransition;
    [NonSerialized] public ButtonState buttonState = ButtonState.Normal;
    public PointerEvent invokeOn = PointerEvent.Tap;
    public float invokeDelay;
    public bool repeatWhileHeld;
    public bool waitForPressTransition;
    [NonSerialized] public bool stateChangeQueued;
    [NonSerialized] public ButtonState queuedState;
    [NonSerialized] public bool started;
    [NonSerialized] private TransitionCompleteHandler queuedEndHandler;

    ButtonState IPushButtonState.Current { get { return buttonState; } }
    YQTransition IPushButtonState.Running { get { return currentTransition; } set { currentTransition = value; } }
    YQTransition IPushButtonState.Queued { get { return queuedTransition; } set { queuedTransition = value; } }
    bool IPushButtonState.ChangeQueued { get { return stateChangeQueued; } set { stateChangeQueued = value; } }
    ButtonState IPushButtonState.QueuedState { get { return queuedState; } set { queuedState = value; } }
    bool IPushButtonState.Gone { get { return destroying; } }

    public static UIPushButton3D Create(string name, Vector3 position)
    {
        return Create(name, position, Quaternion.identity);
    }

    public static UIPushButton3D Create(string name, Vector3 position, Quaternion rotation)
    {
        return ControlFactory.Make<UIPushButton3D>(name, position, rotation);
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
        base.CopyFrom(source, flags);
        UIPushButton3D b = source as UIPushButton3D;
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

    // Always re-applies Normal or Disabled.
    public override bool InputEnabled
    {
        get { return inputEnabled; }
        set
        {
            inputEnabled = value;
            SetButtonState(value ? ButtonState.Normal : ButtonState.Disabled);
        }
    }

    public override string[] StateNameList { get { return stateNames; } }

    public override void OnDisable()
    {
        base.OnDisable();
        PushButtonCore.DropQueued(this, QueuedEndHandler);
        if (TweenAnimator.Exists() && !destroying)
            ButtonTransitions.EndRunning(ref waitForPressTransition, currentTransition);
        currentTransition = null;
    }

    public override void OnEnable()
    {
        // Made before the first press, which may come in a race frame.
        if (queuedEndHandler == null)
            queuedEndHandler = OnQueuedTransitionEnd;
        if (!Application.isPlaying || !started)
            return;
        buttonState = (ButtonState)(-1);
        SetButtonState(InputEnabled ? ButtonState.Normal : ButtonState.Disabled, true);
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (destroying || !AdmitPointer(ref pointer))
            return;
        PushButtonCore.React(this, ref pointer, collider, hoverSound);
        base.OnPointer(ref pointer);
        if (!PushButtonCore.Fire(ref pointer, buttonState, repeatWhileHeld, invokeOn, clickSound, targetScript,
                                 targetMethod, invokeDelay))
            return;
        if (changeCallback != null)
            changeCallback(this);
    }

    public override void Start()
    {
        if (started)
            return;
        started = true;
        base.Start();
        if (!Application.isPlaying)
            return;
        TransitionSubjects.Bind(stateTransitions, gameObject, textObject);
        if (collider == null)
            AttachCollider();
    }

    public virtual void SetButtonState(ButtonState state, bool skipTransition)
    {
        if (!PushButtonCore.Admit(this, this, state, skipTransition, waitForPressTransition, stateTransitions,
                                  QueuedEndHandler))
            return;
        int old = (int)buttonState;
        buttonState = state;
        ApplyStateLabel((int)state);
        inputEnabled = state != ButtonState.Disabled;
        if (skipTransition)
            return;
        if (currentTransition != null)
            currentTransition.Stop();
        currentTransition = ButtonTransitions.PickPlayable(stateTransitions, (int)state, old);
        if (currentTransition != null)
            currentTransition.Start();
    }

    public virtual void SetButtonState(ButtonState state)
    {
        SetButtonState(state, false);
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
}
