using System.Globalization;
using VantleEngine;

// Probe of the sprite text level: starts its transition on the tweened sprite in its first frame's late update,
// after the tween animator's pass of that frame, logging the clock read at that frame's update (before the
// pass, from which the tween's first step counts) and after the start; then holds the transition's tweens after
// the pass of the first frame that began half the first element's duration or more after the start, logging the
// clock before and after that pass, so that a test can tell how far the colour tween had run when it was held.
public class TextCaptureClock : MonoBehaviour
{
    public YQTransition fade;
    private float m_Started;
    private float m_StartEnded;
    private float m_Before;
    private bool m_Held;
    private bool m_Begun;

    private static string Text(float t)
    {
        return t.ToString("R", CultureInfo.InvariantCulture);
    }

    // Started in Start, a running animator's next pass would give the tween the whole time since its pass of
    // the frame before, ahead of the first reading.
    private void Begin()
    {
        m_Begun = true;
        m_Started = m_Before;
        if (fade != null)
        {
            fade.MainSubject = GameObject.Find("Tweened");
            fade.Start();
        }
        m_StartEnded = Time.realtimeSinceStartup;
        Debug.Log("TextClock: start " + Text(m_Started) + " " + Text(m_StartEnded) + " " +
                  (fade != null && fade.IsRunning() ? "running" : "idle"));
    }

    void Update()
    {
        m_Before = Time.realtimeSinceStartup;
    }

    void LateUpdate()
    {
        if (!m_Begun)
        {
            Begin();
            return;
        }
        if (m_Held || fade == null || !fade.IsRunning())
            return;
        if (m_Before - m_StartEnded < fade.elements[0].duration * 0.5f)
            return;
        float after = Time.realtimeSinceStartup;
        fade.PauseAll();
        m_Held = true;
        Debug.Log("TextClock: held " + Text(m_Before) + " " + Text(after));
    }
}
