using System.Collections.Generic;
using VantleEngine;

// The shots of one camera sequence in the order they are shown; the manager finds it by its object's name.
public class ShotSequence : MonoBehaviour
{
    public List<Shot> Shots = new List<Shot>();
    [System.NonSerialized] public int ShotIndex;

    // A sequence without shots is reported and shows nothing.
    public void Begin()
    {
        ShotIndex = 0;
        if (Shots.Count == 0)
        {
            Debug.LogError("ShotSequence: '" + name + "' has no shots");
            return;
        }
        StartShot(0);
    }

    public Shot CurrentShot
    {
        get { return Shots[ShotIndex]; }
    }

    public void StartShot(int i)
    {
        if (i != 0 && SequenceManager.Instance != null)
            SequenceManager.Instance.RaiseShotChanged();
        Shots[i].Begin();
        ShotIndex = i;
    }

    // True while the sequence still runs. A cut shows the new shot from the next frame on.
    public bool Tick(ref CameraState state)
    {
        if (Shots.Count == 0)
            return false;
        if (Shots[ShotIndex].Tick(out state))
            return true;
        if (ShotIndex >= Shots.Count - 1)
            return false;
        StartShot(ShotIndex + 1);
        return true;
    }
}
