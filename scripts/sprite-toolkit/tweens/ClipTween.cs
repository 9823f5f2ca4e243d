using VantleEngine;

// Plays or blends in a clip of the object's Animation and lasts while the clip plays. Its duration holds
// the fade length.
public class YQClipAnimation : YQAnimation
{
    protected GameObject subject;
    protected string clipName;
    protected bool started;
    protected float weight;

    public YQClipAnimation()
    {
        type = ANIM_TYPE.PlayClip;
        pingPong = false;
    }

    public static YQClipAnimation Do(GameObject g, string clipName, float weight, float fadeLength, float delay,
        AnimDelegate startDel, AnimDelegate completedDel)
    {
        var a = (YQClipAnimation)TweenAnimator.instance.GetAnimation(ANIM_TYPE.PlayClip);
        a.Start(g, clipName, weight, fadeLength, delay, startDel, completedDel);
        return a;
    }

    public void Start(GameObject g, string clipName, float weight, float fadeLength, float delay, AnimDelegate startDel,
        AnimDelegate completedDel)
    {
        if (g == null || g.animation == null)
            return;
        started = false;
        subject = g;
        this.clipName = clipName;
        this.weight = weight;
        duration = fadeLength;
        this.delay = delay;
        startDelegate = startDel;
        completedDelegate = completedDel;
        Begin();
        TweenAnimator.instance.AddAnimation(this);
    }

    public override bool Start(GameObject g, TransitionElement e)
    {
        if (g == null || g.animation == null)
            return false;
        Start(g, e.clipName, e.float1, e.duration, e.delay, null, TakeElement(e));
        return true;
    }

    public override object GetSubject() { return subject; }

    // Its own step: no pause, no start delegate after the delay; ends once the clip stops playing.
    public override bool Step(float delta)
    {
        if (wait > 0f)
        {
            wait -= delta;
            if (wait >= 0f)
                return true;
        }
        Animation anim = subject != null ? subject.animation : null;
        if (anim == null)
        {
            Finish();
            return false;
        }
        if (!started)
        {
            if (duration == 0f && weight == 0f)
                anim.Play(clipName);
            else
                anim.Blend(clipName, weight, duration);
            started = true;
            return true;
        }
        if (anim.IsPlaying(clipName))
            return true;
        End();
        return false;
    }

    protected override void Apply() {}
}
