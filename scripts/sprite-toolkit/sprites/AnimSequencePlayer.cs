using System;
using System.Collections.Generic;
using VantleEngine;

public enum SequenceEndAction
{
    DoNothing = 0,
    PlayDefaultSequence = 1,
    DeactivatePlayer = 2,
    DestroyPlayer = 3
}

public delegate void SequenceCompleteHandler(AnimSequence sequence);
public delegate void SequencePlayerDoneHandler(AnimSequencePlayer player);

// One step of a sequence: a state animation of a state sprite.
[Serializable]
public class AnimSequenceStep
{
    public StateSprite sprite;
    public string animName;
    [NonSerialized] public FrameAnimation anim;

    public void Init()
    {
        if (sprite == null)
            return;
        GameObject go = sprite.gameObject;
        bool activated = !go.active;
        if (activated)
            go.active = true;
        anim = sprite.GetAnim(animName);
        if (anim == null)
            Debug.LogError("The animation sequence step \"" + animName + "\" names no state animation of \"" + go.name +
                           "\"; the step shows nothing.");
        if (activated)
            go.active = false;
    }

    // A step without an animation shows its sprite's static look.
    public void Play()
    {
        if (anim != null)
            sprite.PlayAnim(anim);
    }

    public void PlayInReverse()
    {
        if (anim != null)
            sprite.PlayAnimInReverse(anim);
    }
}

// State animations of several sprites played one after another; only the playing step's sprite shows.
[Serializable]
public class AnimSequence
{
    public string name;
    public AnimSequenceStep[] steps = new AnimSequenceStep[0];
    [NonSerialized] public SequenceCompleteHandler completedHandler;
    [NonSerialized] public int index;
    public int loopCycles;
    public bool pingPong;
    public SequenceEndAction endAction = SequenceEndAction.DoNothing;
    public bool useActivation;
    public bool activateRecursively;
    [NonSerialized] public int curStep;
    [NonSerialized] public int direction = 1;
    [NonSerialized] public int loopsDone;
    [NonSerialized] public bool playing;

    public void Init(int sequenceIndex, SequenceCompleteHandler handler, SpriteAnimFrameHandler frameHandler)
    {
        completedHandler = handler;
        index = sequenceIndex;
        List<AnimSequenceStep> kept = new List<AnimSequenceStep>();
        foreach (AnimSequenceStep step in steps ?? new AnimSequenceStep[0])
        {
            if (step == null || step.sprite == null)
                continue;
            step.Init();
            kept.Add(step);
            if (frameHandler != null)
                step.sprite.animFrameHandler = frameHandler;
            SetStepHidden(step.sprite, true);
        }
        steps = kept.ToArray();
    }

    public void SetFrameHandler(SpriteAnimFrameHandler handler)
    {
        foreach (AnimSequenceStep step in steps)
            if (step != null && step.sprite != null)
                step.sprite.animFrameHandler = handler;
    }

    // The current step, or none (logged) when the sequence has no step there.
    private AnimSequenceStep Current()
    {
        if (curStep >= 0 && curStep < steps.Length)
            return steps[curStep];
        Debug.LogError("The animation sequence \"" + name + "\" has no step " + curStep + ".");
        return null;
    }

    public void Reset()
    {
        Stop();
        curStep = 0;
        direction = 1;
        loopsDone = 0;
        for (int i = 1; i < steps.Length; ++i)
            SetStepHidden(steps[i].sprite, true);
    }

    public void Play()
    {
        playing = true;
        AnimSequenceStep step = Current();
        if (step == null)
            return;
        step.sprite.animDoneHandler = OnStepDone;
        SetStepHidden(step.sprite, false);
        step.Play();
    }

    public void Stop()
    {
        playing = false;
        AnimSequenceStep step = Current();
        if (step == null)
            return;
        step.sprite.DoAnimFinished();
        step.sprite.animDoneHandler = null;
    }

    public void Pause()
    {
        playing = false;
        AnimSequenceStep step = Current();
        if (step != null)
            step.sprite.StopAnim();
    }

    public void Unpause()
    {
        playing = true;
        AnimSequenceStep step = Current();
        if (step != null)
            step.sprite.ResumeCurrentAnim();
    }

    public void OnStepDone(SpriteBase s)
    {
        int n = steps.Length;
        int next = curStep + direction;
        StateSprite sprite = s as StateSprite;
        if (next >= 0 && next < n)
        {
            s.animDoneHandler = null;
            if (sprite != null)
                SetStepHidden(sprite, true);
            curStep = next;
        }
        else
        {
            AnimSequenceStep current = Current();
            if (current == null)
                return;
            if (direction > 0 && pingPong)
            {
                direction = -1;
                if (current.anim != null && sprite != null)
                    sprite.PlayAnimInReverse(current.anim, current.anim.GetFrameCount() - 2);
                return;
            }
            if (loopCycles != -1 && loopsDone + 1 > loopCycles)
            {
                playing = false;
                s.animDoneHandler = null;
                if (completedHandler != null)
                    completedHandler(this);
                return;
            }
            ++loopsDone;
            if (pingPong)
            {
                if (current.anim != null)
                    current.sprite.PlayAnim(current.anim, 1);
                direction = -direction;
                return;
            }
            if (sprite != null)
                SetStepHidden(sprite, true);
            s.animDoneHandler = null;
            curStep = 0;
        }
        AnimSequenceStep step = steps[curStep];
        SetStepHidden(step.sprite, false);
        step.sprite.animDoneHandler = OnStepDone;
        if (direction < 1)
            step.PlayInReverse();
        else
            step.Play();
    }

    public bool IsPlaying()
    {
        return playing;
    }

    public StateSprite CurrentSprite()
    {
        return curStep >= 0 && curStep < steps.Length ? steps[curStep].sprite : null;
    }

    public void SetCurrentHidden(bool hide)
    {
        if (curStep >= 0 && curStep < steps.Length)
            SetStepHidden(steps[curStep].sprite, hide);
    }

    public bool IsCurrentHidden()
    {
        return curStep >= 0 && curStep < steps.Length && steps[curStep].sprite.hidden;
    }

    public void SetStepHidden(StateSprite sprite, bool hide)
    {
        if (!useActivation)
            sprite.Hide(hide);
        else if (activateRecursively)
            sprite.gameObject.SetActiveRecursively(!hide);
        else
            sprite.gameObject.active = !hide;
    }

    public void DestroySprites()
    {
        foreach (AnimSequenceStep step in steps)
            if (step != null && step.sprite != null)
            {
                step.sprite.DestroyMesh();
                VantleEngine.Object.Destroy(step.sprite);
            }
    }
}

// Holds animation sequences, plays one by index or name and applies its end action.
public class AnimSequencePlayer : MonoBehaviour
{
    public AnimSequence[] sequences = new AnimSequence[0];
    [NonSerialized] public AnimSequence currentSequence;
    [NonSerialized] public SequencePlayerDoneHandler doneHandler;
    [NonSerialized] public SpriteAnimFrameHandler frameHandler;
    public bool playOnStart;
    public int defaultSequence;
    [NonSerialized] public bool playing;
    [NonSerialized] public bool initialized;

    public void Start()
    {
        if (initialized)
            return;
        initialized = true;
        for (int i = 0; i < sequences.Length; ++i)
            if (sequences[i] != null)
                sequences[i].Init(i, OnSequenceDone, frameHandler);
        if (playOnStart)
        {
            AnimSequence q = GetSequence(defaultSequence);
            if (q != null)
                PlaySequence(q);
            else
                Debug.LogError("The sequence player \"" + name + "\" has no default sequence " + defaultSequence + ".");
        }
    }

    public void PlaySequence(AnimSequence q)
    {
        if (!initialized)
            Start();
        if (currentSequence != null)
            currentSequence.SetCurrentHidden(true);
        currentSequence = q;
        q.Reset();
        playing = true;
        q.Play();
    }

    public void PlaySequence(int index)
    {
        if (index >= 0 && index < sequences.Length)
            PlaySequence(sequences[index]);
    }

    public void PlaySequence(string sequenceName)
    {
        AnimSequence q = GetSequence(sequenceName);
        if (q != null)
            PlaySequence(q);
    }

    public void DoSequence(AnimSequence q)
    {
        if (q == currentSequence && playing)
            return;
        PlaySequence(q);
    }

    public void DoSequence(int index)
    {
        if (currentSequence != null && currentSequence.index == index && playing)
            return;
        PlaySequence(index);
    }

    public void DoSequence(string sequenceName)
    {
        if (currentSequence != null && currentSequence.name == sequenceName && playing)
            return;
        PlaySequence(sequenceName);
    }

    public void StopSequence()
    {
        if (currentSequence != null)
            currentSequence.Stop();
        playing = false;
    }

    public void PauseSequence()
    {
        if (currentSequence != null)
            currentSequence.Pause();
        playing = false;
    }

    public void UnpauseSequence()
    {
        if (currentSequence == null)
            return;
        currentSequence.Unpause();
        playing = true;
    }

    // Hiding pauses the playing sequence and showing resumes it; the player's own flag stays.
    public void SetCurrentHidden(bool hide)
    {
        if (currentSequence == null)
            return;
        currentSequence.SetCurrentHidden(hide);
        if (!playing)
            return;
        if (hide)
            currentSequence.Pause();
        else
            currentSequence.Unpause();
    }

    public bool IsCurrentHidden()
    {
        return currentSequence != null && currentSequence.IsCurrentHidden();
    }

    public AnimSequence CurrentSequence { get { return currentSequence; } }

    public StateSprite CurrentSprite()
    {
        return currentSequence != null ? currentSequence.CurrentSprite() : null;
    }

    public AnimSequence GetSequence(int index)
    {
        return index >= 0 && index < sequences.Length ? sequences[index] : null;
    }

    public AnimSequence GetSequence(string sequenceName)
    {
        foreach (AnimSequence q in sequences)
            if (q != null && string.Equals(q.name, sequenceName, StringComparison.Ordinal))
                return q;
        return null;
    }

    public bool IsPlaying()
    {
        return playing;
    }

    public void SetDoneHandler(SequencePlayerDoneHandler handler)
    {
        doneHandler = handler;
    }

    public void SetFrameHandler(SpriteAnimFrameHandler handler)
    {
        frameHandler = handler;
        foreach (AnimSequence q in sequences)
            if (q != null)
                q.SetFrameHandler(handler);
    }

    public void OnSequenceDone(AnimSequence q)
    {
        playing = false;
        if (doneHandler != null)
            doneHandler(this);
        if (currentSequence == null)
            return;
        switch (currentSequence.endAction)
        {
        case SequenceEndAction.PlayDefaultSequence:
            PlaySequence(defaultSequence);
            break;
        case SequenceEndAction.DeactivatePlayer:
            gameObject.SetActiveRecursively(false);
            break;
        case SequenceEndAction.DestroyPlayer:
            foreach (AnimSequence each in sequences)
                if (each != null)
                    each.DestroySprites();
            Destroy(gameObject);
            break;
        }
    }
}
