using System;
using VantleEngine;

// A sprite that plays frame animations through the sprite animator; subclasses hold the animations.
public abstract class SpriteBase : SpriteRoot, ISpriteAnimatable
{
    [NonSerialized] public SpriteAnimDoneHandler animDoneHandler;
    [NonSerialized] public SpriteAnimFrameHandler animFrameHandler;
    public bool playOnStart;
    public bool blendFrames;
    public int defaultAnimIndex;
    [NonSerialized] public int currentAnimIndex;
    [NonSerialized] public float timeSinceLastFrame;
    [NonSerialized] public float secondsPerFrame;
    [NonSerialized] public float pendingFrames;
    [NonSerialized] public bool animating;
    [NonSerialized] public SPRITE_FRAME nextFrame = SPRITE_FRAME.Create(0f);

    public abstract void PauseAnim();
    public abstract void UnpauseAnim();

    public virtual void DoAnimFinished()
    {
    }

    public virtual void PlayAnimInReverse(int index)
    {
    }

    public virtual void PlayAnimByName(string name)
    {
    }

    public virtual void PlayAnim(int index)
    {
    }

    public virtual void PlayAnimInReverseByName(string name)
    {
    }

    public virtual bool StepAnim(float time)
    {
        return false;
    }

    public void StopAnim()
    {
        if (animating)
            PauseAnim();
    }

    public void RevertToStatic()
    {
        if (animating)
            DoAnimFinished();
        ResetUVRect();
        SetUVInset(uvInset);
        if (keepTexelDensity || matchScreenPixels)
            ResizeFromFrame();
    }

    public bool IsAnimating()
    {
        return animating;
    }

    public bool Animating
    {
        get { return animating; }
        set
        {
            if (value)
                PlayAnim(currentAnimIndex);
        }
    }

    public int CurrentAnimIndex
    {
        get { return currentAnimIndex; }
        set { currentAnimIndex = value; }
    }

    public void SetFramerate(float fps)
    {
        secondsPerFrame = 1f / fps;
    }

    public void SetAnimCompleteDelegate(SpriteAnimDoneHandler handler)
    {
        animDoneHandler = handler;
    }

    public void SetAnimFrameDelegate(SpriteAnimFrameHandler handler)
    {
        animFrameHandler = handler;
    }

    public void SetSpriteResizedDelegate(SpriteResizedHandler handler)
    {
        resizedHandler = handler;
    }

    public void AddSpriteResizedDelegate(SpriteResizedHandler handler)
    {
        resizedHandler += handler;
    }

    public void RemoveSpriteResizedDelegate(SpriteResizedHandler handler)
    {
        resizedHandler -= handler;
    }

    public override void Start()
    {
        base.Start();
        if (spriteMesh != null)
            spriteMesh.WritesSecondUVs = blendFrames;
    }

    public override void ResetToDefaults()
    {
        base.ResetToDefaults();
        animDoneHandler = null;
    }

    public override void CopyFrom(SpriteRoot s)
    {
        base.CopyFrom(s);
        SpriteBase other = s as SpriteBase;
        if (other != null)
        {
            defaultAnimIndex = other.defaultAnimIndex;
            playOnStart = other.playOnStart;
        }
    }

    public override void Hide(bool hide)
    {
        base.Hide(hide);
        if (hide)
            StopAnim();
    }

    // A disabled sprite only pauses: it keeps its animating flag and resumes on enable.
    public override void OnDisable()
    {
        base.OnDisable();
        if (animating)
        {
            PauseAnim();
            animating = true;
        }
    }

    public override void OnEnable()
    {
        base.OnEnable();
        if (Application.isPlaying && animating)
        {
            animating = false;
            UnpauseAnim();
        }
    }

    public override void DestroyMesh()
    {
        if (animating)
        {
            PauseAnim();
            animating = true;
        }
        base.DestroyMesh();
    }

    // The animator's registration, shared by the concrete sprites.
    protected void LeaveAnimator()
    {
        SpriteAnimator.Remove(this);
        animating = false;
    }

    protected void JoinAnimator()
    {
        if (animating || !Application.isPlaying || !gameObject.active)
            return;
        animating = true;
        SpriteAnimator.Add(this);
    }
}
