using System.Globalization;
using VantleEngine;

// Probe of the sprite text level: starts its transition on the tweened sprite between two readings of the
// real-time clock, and holds the transition's tweens in the first frame whose tween pass came at half the
// first element's duration or later, logging the clock before and after that pass, so that a test can tell
// how far the colour tween had run when it was held.
public class TextCaptureClock : MonoBehaviour
{
    public YQTransition fade;
    private float m_Started;
    private float m_Before;
    private bool m_Held;

    private static string Text(float t)
    {
        return t.ToString("R", CultureInfo.InvariantCulture);
    }

    void Start()
    {
        m_Started = Time.realtimeSinceStartup;
        if (fade != null)
        {
            fade.MainSubject = GameObject.Find("Tweened");
            fade.Start();
        }
        Debug.Log("TextClock: start " + Text(m_Started) + " " + Text(Time.realtimeSinceStartup) + " " +
                  (fade != null && fade.IsRunning() ? "running" : "idle"));
    }

    void Update()
    {
        m_Before = Time.realtimeSinceStartup;
    }

    void LateUpdate()
    {
        if (m_Held || fade == null || !fade.IsRunning())
            return;
        float after = Time.realtimeSinceStartup;
        if (after - m_Started < fade.elements[0].duration * 0.5f)
            return;
        fade.PauseAll();
        m_Held = true;
        Debug.Log("TextClock: held " + Text(m_Before) + " " + Text(after));
    }
}
