using VantleEngine;

// How a tween's start and end are given.
public enum ANIM_MODE
{
    By,
    To,
    FromTo
}

public delegate void AnimDelegate(YQAnimation anim);

// The base of every tween: timing, repetition, delegates and the list links.
public abstract partial class YQAnimation : IYQLinkedListItem<YQAnimation>
{
    // The kind of a tween and the key of its pool.
    public enum ANIM_TYPE
    {
        PlayClip,
        SpriteColor,
        MaterialColor,
        TextColor,
        Position,
        PulsePosition,
        JitterPosition,
        WobblePosition,
        SwayPosition,
        Scale,
        PulseScale,
        Rotation,
        PulseRotation,
        SwayRotation,
        WobbleRotation,
        AudioVolume,
        AudioPitch,
        ScreenPosition
    }

    protected object data;
    protected AnimDelegate completedDelegate;
    protected AnimDelegate startDelegate;
    protected EasingFunction easing;
    protected YQAnimation m_prev;
    protected YQAnimation m_next;
    public ANIM_TYPE type;
    public bool pingPong = true;
    public bool repeatDelay;
    public bool restartOnRepeat;
    public bool running;
    // In the animator's running list: a tween restarted from its completed delegate is still there.
    internal bool listed;
    protected bool paused;
    protected ANIM_MODE mode;
    protected float direction = 1f;
    protected float elapsed;
    protected float wait;
    protected float delay;
    protected float duration;
    protected float cycleLength;

    public YQAnimation prev
    {
        get { return m_prev; }
        set { m_prev = value; }
    }

    public YQAnimation next
    {
        get { return m_next; }
        set { m_next = value; }
    }

    public object Data
    {
        get { return data; }
        set { data = value; }
    }

    public float Duration { get { return duration; } }
    public float Wait { get { return wait; } }
    public ANIM_MODE Mode { get { return mode; } }

    // Only a running tween can be paused.
    public bool Paused
    {
        get { return paused; }
        set { paused = running && value; }
    }

    public AnimDelegate CompletedDelegate
    {
        get { return completedDelegate; }
        set { completedDelegate = value; }
    }

    public AnimDelegate StartDelegate
    {
        get { return startDelegate; }
        set { startDelegate = value; }
    }

    protected virtual void DelayElapsed() {}

    public abstract object GetSubject();

    protected virtual void LoopRestarted() {}

    // Kinds write their end value first.
    public virtual void End()
    {
        Finish();
    }

    public virtual void Stop()
    {
        TweenAnimator.instance.StopAnimation(this);
    }

    // Advances by delta seconds; false once the tween has ended.
    public virtual bool Step(float delta)
    {
        if (paused)
            return true;
        if (wait > 0f)
        {
            wait -= delta;
            if (wait > 0f)
                return true;
            if (startDelegate != null)
                startDelegate(this);
            delta = -wait;
            DelayElapsed();
        }

        elapsed += delta * direction;
        if (elapsed >= cycleLength || elapsed < 0f)
        {
            if (duration >= 0f)
            {
                End();
                return false;
            }
            if (pingPong)
            {
                if (elapsed >= cycleLength)
                    direction = -1f;
                else
                {
                    NewCycle();
                    direction = 1f;
                }
            }
            else
            {
                NewCycle();
                LoopRestarted();
                elapsed -= cycleLength;
            }
        }

        Apply();
        return running;
    }

    private void NewCycle()
    {
        if (repeatDelay)
            wait = delay;
        else if (startDelegate != null)
            startDelegate(this);
    }

    protected abstract void Apply();

    // Starts from a transition element; false when the object lacks what the kind needs.
    public abstract bool Start(GameObject g, TransitionElement e);

    // What every start from an element shares: the three repeat flags, and the completed delegate that
    // reports to the element's transition.
    protected AnimDelegate TakeElement(TransitionElement e)
    {
        pingPong = e.pingPong;
        restartOnRepeat = e.restartOnRepeat;
        repeatDelay = e.repeatDelay;
        return e.owner != null ? new AnimDelegate(e.owner.OnElementDone) : null;
    }

    public void ClearDelegates()
    {
        completedDelegate = null;
        startDelegate = null;
        data = null;
    }

    // The start step every kind runs after storing its values, duration, delay and delegates.
    protected void Begin()
    {
        wait = delay;
        if (wait == 0f && startDelegate != null)
            startDelegate(this);
        cycleLength = Mathf.Abs(duration);
        direction = 1f;
        elapsed = 0f;
        Paused = false;
    }

    public void Finish()
    {
        running = false;
        Paused = false;
        if (completedDelegate != null)
            completedDelegate(this);
    }

    public void EndNow()
    {
        TweenAnimator.instance.StopAnimation(this, true);
    }

    // Taken out of the running list without a word: no delegate, no value written.
    public void Clear()
    {
        running = false;
        ClearDelegates();
    }
}
