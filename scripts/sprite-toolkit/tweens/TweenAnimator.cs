using System.Collections;
using System.Collections.Generic;
using VantleEngine;

// Owns every tween: one pool per kind, the running list, and one coroutine that steps the running tweens
// once per frame on real time, leaving out time the application spent paused. Survives level loads.
public class TweenAnimator : MonoBehaviour
{
    private const string kObjectName = "TweenAnimator";

    private static TweenAnimator s_Instance;
    private static Dictionary<YQAnimation.ANIM_TYPE, YQLinkedList<YQAnimation>> pools =
        new Dictionary<YQAnimation.ANIM_TYPE, YQLinkedList<YQAnimation>>();
    private static YQLinkedList<YQAnimation> runningList = new YQLinkedList<YQAnimation>();
    private static bool loopRequested;
    private static bool loopEnded = true;
    private static float lastFrameTime;
    private static float pauseTime;
    private static float now;
    private static float frameDelta;

    public static TweenAnimator instance
    {
        get
        {
            if (s_Instance == null)
            {
                GameObject go = new GameObject(kObjectName);
                s_Instance = (TweenAnimator)go.AddComponent(typeof(TweenAnimator));
            }
            return s_Instance;
        }
    }

    // Never creates the animator, so clean-up during shutdown can ask.
    public static bool Exists() { return s_Instance != null; }

    public YQAnimation GetAnimation(YQAnimation.ANIM_TYPE type)
    {
        YQLinkedList<YQAnimation> pool;
        if (pools.TryGetValue(type, out pool) && pool.Head != null)
        {
            YQAnimation a = pool.Head;
            pool.Remove(a);
            return a;
        }
        return CreateAnimation(type);
    }

    // Null for a kind this toolkit does not have.
    public YQAnimation CreateAnimation(YQAnimation.ANIM_TYPE type)
    {
        switch (type)
        {
            case YQAnimation.ANIM_TYPE.PlayClip: return new YQClipAnimation();
            case YQAnimation.ANIM_TYPE.SpriteColor: return new YQSpriteColorAnimation();
            case YQAnimation.ANIM_TYPE.MaterialColor: return new YQMaterialColorAnimation();
            case YQAnimation.ANIM_TYPE.TextColor: return new YQTextColorAnimation();
            case YQAnimation.ANIM_TYPE.Position: return new YQPositionAnimation();
            case YQAnimation.ANIM_TYPE.Scale: return new YQScaleAnimation();
            case YQAnimation.ANIM_TYPE.Rotation: return new YQRotationAnimation();
            case YQAnimation.ANIM_TYPE.PulsePosition: return new YQPulsePositionAnimation();
            case YQAnimation.ANIM_TYPE.JitterPosition: return new YQJitterPositionAnimation();
            case YQAnimation.ANIM_TYPE.WobblePosition: return new YQWobblePositionAnimation();
            case YQAnimation.ANIM_TYPE.SwayPosition: return new YQSwayPositionAnimation();
            case YQAnimation.ANIM_TYPE.PulseScale: return new YQPulseScaleAnimation();
            case YQAnimation.ANIM_TYPE.PulseRotation: return new YQPulseRotationAnimation();
            case YQAnimation.ANIM_TYPE.SwayRotation: return new YQSwayRotationAnimation();
            case YQAnimation.ANIM_TYPE.WobbleRotation: return new YQWobbleRotationAnimation();
            case YQAnimation.ANIM_TYPE.AudioVolume: return new YQVolumeAnimation();
            case YQAnimation.ANIM_TYPE.AudioPitch: return new YQPitchAnimation();
            case YQAnimation.ANIM_TYPE.ScreenPosition: return new YQScreenPositionAnimation();
            default: return null;
        }
    }

    // Only the delegates and data are cleared; each start overwrites what it uses.
    public void ReturnToPool(YQAnimation a)
    {
        a.ClearDelegates();
        YQLinkedList<YQAnimation> pool;
        if (!pools.TryGetValue(a.type, out pool))
        {
            pool = new YQLinkedList<YQAnimation>();
            pools[a.type] = pool;
        }
        pool.Add(a);
    }

    // A tween restarted from its own completed delegate is still listed: it is not added twice.
    public void AddAnimation(YQAnimation a)
    {
        if (!a.listed)
        {
            runningList.Add(a);
            a.listed = true;
        }
        a.running = true;
        StartAnimating();
    }

    private void StartAnimating()
    {
        if (!loopRequested && gameObject.active)
        {
            loopRequested = true;
            StartCoroutine(WaitToRun());
        }
    }

    public IEnumerator WaitToRun()
    {
        while (!loopEnded)
            yield return null;
        StartCoroutine(RunAnimations());
    }

    public IEnumerator RunAnimations()
    {
        YQLinkedListIterator<YQAnimation> it = runningList.Begin();
        lastFrameTime = Time.realtimeSinceStartup;
        loopEnded = false;
        while (loopRequested)
        {
            now = Time.realtimeSinceStartup;
            frameDelta = now - lastFrameTime;
            lastFrameTime = now;
            StepAll(it, frameDelta);
            yield return null;
        }
        it.End();
        loopEnded = true;
    }

    private void StepAll(YQLinkedListIterator<YQAnimation> it, float delta)
    {
        it.Begin(runningList);
        while (!it.Done)
        {
            YQAnimation a = it.Current;
            if (a != null && !a.Step(delta))
                Retire(a);
            it.NextNoRemove();
        }
    }

    // One pass of the frame loop over the running tweens, outside it.
    internal void StepRunning(float delta)
    {
        YQLinkedListIterator<YQAnimation> it = runningList.Begin();
        StepAll(it, delta);
        it.End();
    }

    // Takes a finished tween off the list and pools it, unless its completed delegate started it again.
    private void Retire(YQAnimation a)
    {
        if (a.running || !a.listed)
            return;
        runningList.Remove(a);
        a.listed = false;
        ReturnToPool(a);
    }

    // One tween per element on the main subject; colour elements also on every sub-subject. Elements past
    // the end of a short element array are left out with an error line.
    public void RunTransition(YQTransition t)
    {
        if (t.animTypes == null)
            return;
        int count = t.animTypes.Length;
        int given = t.elements != null ? t.elements.Length : 0;
        if (given < count)
        {
            Debug.LogError("Transition \"" + t.name + "\" has " + count + " tween kinds but " + given +
                           " elements; only the first " + given + " run.");
            count = given;
        }
        for (int i = 0; i < count; ++i)
        {
            YQAnimation.ANIM_TYPE kind = t.animTypes[i];
            TransitionElement e = t.elements[i];
            if (e == null)
                continue;
            if (kind == YQAnimation.ANIM_TYPE.SpriteColor || kind == YQAnimation.ANIM_TYPE.TextColor ||
                kind == YQAnimation.ANIM_TYPE.MaterialColor)
            {
                YQLinkedList<YQLinkedListCell<GameObject>> subs = t.SubSubjects;
                for (YQLinkedListCell<GameObject> cell = subs != null ? subs.Head : null; cell != null; cell = cell.next)
                    StartElement(t, kind, e, cell.value);
            }
            if (t.MainSubject != null)
                StartElement(t, kind, e, t.MainSubject);
        }
    }

    private void StartElement(YQTransition t, YQAnimation.ANIM_TYPE kind, TransitionElement e, GameObject o)
    {
        YQAnimation a = GetAnimation(kind);
        if (a == null)
            return;
        e.owner = t;
        if (!a.Start(o, e))
        {
            ReturnToPool(a);
            return;
        }
        if (a.running)
        {
            TransitionNode n = t.AddRunningNode();
            n.tween = a;
            a.Data = n;
        }
    }

    public bool StopAnimation(YQAnimation a)
    {
        return StopAnimation(a, false);
    }

    public bool StopAnimation(YQAnimation a, bool end)
    {
        if (!a.running)
            return false;
        if (end)
            a.End();
        else
            a.Finish();
        Retire(a);
        return runningList.Empty;
    }

    public void Stop(object subject)
    {
        Stop(subject, false);
    }

    public void Stop(object subject, bool end)
    {
        StopWhere(subject, false, YQAnimation.ANIM_TYPE.PlayClip, end);
    }

    public void Stop(object subject, YQAnimation.ANIM_TYPE type, bool end)
    {
        StopWhere(subject, true, type, end);
    }

    public void End(object subject)
    {
        Stop(subject, true);
    }

    private void StopWhere(object subject, bool byType, YQAnimation.ANIM_TYPE type, bool end)
    {
        YQLinkedListIterator<YQAnimation> it = runningList.Begin();
        while (!it.Done)
        {
            YQAnimation a = it.Current;
            if (a != null && a.running && ReferenceEquals(a.GetSubject(), subject) && (!byType || a.type == type))
                StopAnimation(a, end);
            it.NextNoRemove();
        }
        it.End();
    }

    public void EndAll()
    {
        YQLinkedListIterator<YQAnimation> it = runningList.Begin();
        while (!it.Done)
        {
            if (it.Current != null)
                it.Current.EndNow();
            it.NextNoRemove();
        }
        it.End();
    }

    public void StopAll()
    {
        YQLinkedListIterator<YQAnimation> it = runningList.Begin();
        while (!it.Done)
        {
            if (it.Current != null)
                it.Current.Stop();
            it.NextNoRemove();
        }
        it.End();
    }

    public void PauseAll() { SetPaused(true); }
    public void UnpauseAll() { SetPaused(false); }

    private static void SetPaused(bool paused)
    {
        for (YQAnimation a = runningList.Head; a != null; a = a.next)
            a.Paused = paused;
    }

    public int GetNumAnimations() { return runningList.Count; }

    public void Awake()
    {
        DontDestroyOnLoad(this);
    }

    // The loop's coroutines die with the object, so the loop flags are reset: the next start runs it again.
    public void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
        loopRequested = false;
        loopEnded = true;
    }

    // Every running tween goes back to its pool silently: no delegate, no end value. A transition's node lets
    // go of its tween, so the transition never stops or ends the tween in its next use.
    public void OnLevelWasLoaded(int level)
    {
        YQLinkedListIterator<YQAnimation> it = runningList.Begin();
        while (!it.Done)
        {
            YQAnimation a = it.Current;
            if (a != null)
            {
                var node = a.Data as TransitionNode;
                if (node != null && node.transition != null && ReferenceEquals(node.tween, a))
                    node.transition.Detach(node);
                a.Clear();
                runningList.Remove(a);
                a.listed = false;
                ReturnToPool(a);
            }
            it.NextNoRemove();
        }
        it.End();
    }

    public void OnApplicationPause(bool paused)
    {
        if (paused)
            pauseTime = Time.realtimeSinceStartup;
        else
            lastFrameTime += Time.realtimeSinceStartup - pauseTime;
    }
}
