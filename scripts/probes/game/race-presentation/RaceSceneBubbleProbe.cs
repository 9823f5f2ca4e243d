using VantleEngine;

// The race-scene test level's hint bubble, driven by taps: the first shows it through the bubble manager and
// logs its frame's rectangle in world units, the second closes it; the level then logs when the bubble and
// its objects are gone. A third tap shows the versus name plates.
public class RaceSceneBubbleProbe : MonoBehaviour
{
    public string text = "";
    public float x;
    public float y;
    public float z;
    public bool above;
    public float tailPosition = 0.5f;
    public float characterSize = 0.16f;

    private int taps;
    private BubbleMessage bubble;
    private bool reportedGone;

    public void Update()
    {
        foreach (Touch touch in Input.touches)
            if (touch.phase == TouchPhase.Began)
                OnTap();
        if (taps >= 2 && !reportedGone && bubble == null)
        {
            BubbleManager manager = BubbleManager.Instance;
            Debug.Log("race-scene bubble gone: " + manager.Bubbles.Count + " live, " + manager.transform.childCount +
                      " objects under the manager");
            reportedGone = true;
        }
    }

    private void OnTap()
    {
        ++taps;
        if (taps == 1)
        {
            bubble = BubbleManager.Instance.Show(text, true, x, y, z, above, tailPosition, characterSize);
            Rect frame = bubble.Frame;
            Vector3 at = bubble.BasePosition;
            Debug.Log("race-scene bubble frame " + (at.x + frame.x) + " " + (at.y + frame.y) + " " + frame.width +
                      " " + frame.height);
        }
        else if (taps == 2 && bubble != null)
            bubble.Close();
        else if (taps == 3 && VersusPresenter.Instance != null)
        {
            VersusPresenter.Instance.Show();
            Debug.Log("race-scene plates shown");
        }
    }
}
