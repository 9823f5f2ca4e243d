using System;
using System.Collections.Generic;
using VantleEngine;

// Plays one shot sequence at a time on the main camera, optionally looped or blended in from the last
// picture, and tells listeners when sequences start and finish and when shots cut. The only writer of the
// main camera.
public class SequenceManager : MonoBehaviour
{
    public static SequenceManager Instance;
    public static string SequenceTag = "ShotSequence";

    [NonSerialized] public ShotSequence Current;
    [NonSerialized] public List<ShotSequence> Sequences = new List<ShotSequence>();
    [NonSerialized] public ShotSequence LoopSequence;
    [NonSerialized] public CameraState State;
    [NonSerialized] public AnimationCurve BlendCurve;
    [NonSerialized] public CameraState BlendFrom;
    [NonSerialized] public bool Loop;
    [NonSerialized] public bool Blending;
    [NonSerialized] public float BlendDuration;
    [NonSerialized] public float BlendTime;

    public event Action<string> SequenceFinished;
    public event Action<string> SequenceStarted;
    public event Action ShotChanged;

    // Set while a finished looped sequence restarts, so that one update restarts it at most once.
    private bool m_Restarting;

    // On wake, so that behaviours that play a sequence when they start find the manager.
    public void Awake()
    {
        Register();
    }

    // After the cars have moved in the frame.
    public void LateUpdate()
    {
        if (Instance == this)
            UpdateCamera();
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public void Register()
    {
        if (Instance != null)
            return;
        Instance = this;
        GameObject[] found;
        try
        {
            found = GameObject.FindGameObjectsWithTag(SequenceTag);
        }
        catch (VantleException)
        {
            Debug.LogError("SequenceManager: the project defines no '" + SequenceTag + "' tag; no sequences registered");
            return;
        }
        foreach (GameObject tagged in found)
        {
            ShotSequence sequence = tagged.GetComponent<ShotSequence>();
            if (sequence == null || sequence.Shots == null || sequence.Shots.Count == 0)
            {
                Debug.LogError("SequenceManager: '" + tagged.name + "' carries the sequence tag but no sequence of shots; skipped");
                continue;
            }
            Sequences.Add(sequence);
        }
    }

    public ShotSequence FindSequence(string name)
    {
        foreach (ShotSequence sequence in Sequences)
            if (string.Equals(sequence.name, name, StringComparison.Ordinal))
                return sequence;
        return null;
    }

    public void Play(ShotSequence sequence)
    {
        Play(sequence, false);
    }

    public void Play(ShotSequence sequence, bool loop)
    {
        sequence.Begin();
        Current = sequence;
        Loop = loop;
        LoopSequence = sequence;
        UpdateCamera();
        if (SequenceStarted != null)
            SequenceStarted(Current.name);
    }

    public void Play(string name)
    {
        Play(name, false);
    }

    public void Play(string name, bool loop)
    {
        ShotSequence sequence = FindSequence(name);
        if (sequence != null)
            Play(sequence, loop);
    }

    public void PlayBlended(string name, float duration)
    {
        PlayBlended(name, duration, null);
    }

    public void PlayBlended(string name, float duration, AnimationCurve curve)
    {
        // The record shown now; each blended frame is a record of its own, so a blend asked during a blend
        // starts from a picture nothing rewrites.
        BlendFrom = State;
        Blending = true;
        BlendDuration = duration;
        BlendTime = 0f;
        BlendCurve = curve;
        Play(name);
    }

    public void Stop()
    {
        Current = null;
        LoopSequence = null;
    }

    // Reports the current sequence as finished (the player skipped it); it keeps running.
    public void FinishCurrent()
    {
        if (Current != null && SequenceFinished != null)
            SequenceFinished(Current.name);
    }

    public void RaiseShotChanged()
    {
        if (ShotChanged != null)
            ShotChanged();
    }

    public ShotSequence CurrentSequence
    {
        get { return Current; }
    }

    public void UpdateCamera()
    {
        if (Current == null)
            return;
        bool running = Current.Tick(ref State);
        if (Blending)
        {
            BlendTime += Time.deltaTime;
            if (!(BlendTime >= BlendDuration))
            {
                float t = BlendTime / BlendDuration;
                if (BlendCurve != null)
                    t = BlendCurve.Evaluate(t);
                // Nothing was shown before the blend began: there is nothing to blend from.
                if (BlendFrom != null)
                    State = CameraState.Lerp(BlendFrom, State, t);
            }
            else
                Blending = false;
        }
        Camera camera = Camera.main;
        if (camera != null && State != null)
        {
            camera.transform.position = State.Position;
            camera.transform.rotation = State.Rotation;
            camera.fieldOfView = State.FieldOfView;
        }
        if (running)
            return;
        if (SequenceFinished != null)
            SequenceFinished(Current.name);
        if (Loop && LoopSequence != null && !m_Restarting)
        {
            m_Restarting = true;
            try
            {
                Play(LoopSequence, true);
            }
            finally
            {
                m_Restarting = false;
            }
        }
    }
}
