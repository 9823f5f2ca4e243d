using System.Globalization;
using VantleEngine;

// The camera demo's clock for the player's capture test: in each frame in which a touch begins it logs the
// running shot's index and its timer's clock as the frame's camera update finds it (its advance through the
// last frame), with the same for the frame before.
public class CameraDemoReport : MonoBehaviour
{
    private string m_Previous = "none";

    private static string Text(float value)
    {
        return value.ToString("R", CultureInfo.InvariantCulture);
    }

    public void Update()
    {
        SequenceManager manager = SequenceManager.Instance;
        ShotSequence sequence = manager != null ? manager.CurrentSequence : null;
        if (sequence == null)
            return;
        Timer timer = sequence.CurrentShot.GetComponent<Timer>();
        string now = "shot " + sequence.ShotIndex + " clock " + (timer != null ? Text(timer.Elapsed) : "none");
        if (Input.touchCount > 0 && Input.GetTouch(0).phase == TouchPhase.Began)
            Debug.Log("-> camera-demo frame " + Time.frameCount + " " + now + " previous " + m_Previous);
        m_Previous = now;
    }
}
