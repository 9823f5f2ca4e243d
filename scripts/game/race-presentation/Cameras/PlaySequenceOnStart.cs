using VantleEngine;

// Plays its sequence (not looped) when the behaviour starts.
public class PlaySequenceOnStart : MonoBehaviour
{
    public ShotSequence Sequence;

    public void Start()
    {
        if (SequenceManager.Instance == null)
        {
            Debug.LogError("PlaySequenceOnStart: no sequence manager to play '" + name + "'");
            return;
        }
        if (Sequence == null)
        {
            Debug.LogError("PlaySequenceOnStart: '" + name + "' names no sequence");
            return;
        }
        SequenceManager.Instance.Play(Sequence);
    }
}
