using System;
using VantleEngine;

// The camera director of the race; until it is built only its instance (the first to start) and the event it
// raises when a shot sequence ends.
public class SequenceManager : MonoBehaviour
{
    public static SequenceManager Instance;

    private Action<string> sequenceFinished;

    public event Action<string> SequenceFinished
    {
        add { sequenceFinished += value; }
        remove { sequenceFinished -= value; }
    }

    public void Start()
    {
        if (Instance == null)
            Instance = this;
    }
}
