using System;
using VantleEngine;

// The push button for a control drawn by a model: the same states, transitions, labels, sounds and
// invoke, with no sprite, layers or hidden test.
public class UIPushButton3D : UIControl3DBase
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
        if (stateChangeQueued && queuedTransition != null)
            queuedTransition.RemoveCompletedHandler(OnQueuedTransitionEnd);
        if (stateChangeQueued && currentTransition != null)
            currentTransition.RemoveCompletedHandler(OnQueuedTransitionEnd);
        stateChangeQueued = false;
        if (TweenAnimator.Exists() && !destroying)
            ButtonTransitions.EndRunning(ref waitForPressTransition, currentTransition);
        currentTransition = null;
    }

    public override void OnEnable()
    {
        if (!Application.isPlaying || !started)
            return;
        buttonState = (ButtonState)(-1);
        SetButtonState(InputEnabled ? ButtonState.Normal : ButtonState.Disabled, true);
    }

    public override void OnPointer(ref POINTER_INFO pointer)
    {
        if (destroying || !AdmitPointer(ref pointer))
            return;
        ReactTo(ref pointer);
        base.OnPointer(ref pointer);
        if (!ControlPointer.Fires(ref pointer, buttonState, repeatWhileHeld, invokeOn))
            return;
        ControlPointer.Act(pointer.@event == invokeOn ? clickSound : null, targetScript, targetMethod, invokeDelay);
        if (changeCallback != null)
            changeCallback(this);
    }

    // The state a pointer event leaves the button in.
    private void ReactTo(ref POINTER_INFO pointer)
    {
        ButtonState next;
        bool hover;
        if (!ControlPointer.ButtonStateFor(ControlPointer.LookOf(ref pointer, collider), buttonState, out next,
                                          out hover))
            return;
        SetButtonState(next);
        if (hover && hoverSound != null)
            hoverSound.PlayOneShot(hoverSound.clip);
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
        if ((int)state < 0 || (int)state > 3)
        {
            Debug.LogError("Button \"" + name + "\" has no state " + (int)state + ".");
            return;
        }
        if (state == buttonState)
            return;
        if (ButtonTransitions.WaitsForPress(waitForPressTransition, currentTransition, stateTransitions))
        {
            if (!skipTransition)
                QueueStateAfterPress(state);
            return;
        }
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

    private void QueueStateAfterPress(ButtonState state)
    {
        if (destroying)
            return;
        queuedTransition = ButtonTransitions.Pick(stateTransitions, (int)state, 2);
        queuedState = state;
        if (stateChangeQueued)
            return;
        currentTransition.AddCompletedHandler(OnQueuedTransitionEnd);
        stateChangeQueued = true;
    }

    private void OnQueuedTransitionEnd(YQTransition finished)
    {
        finished.RemoveCompletedHandler(OnQueuedTransitionEnd);
        currentTransition = null;
        queuedTransition = null;
        stateChangeQueued = false;
        SetButtonState(queuedState);
    }
}
