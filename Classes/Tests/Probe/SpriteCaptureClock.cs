using System.Globalization;
using VantleEngine;

// Probe of the sprite test level. In its tenth Update (past the slow first frames) it starts the animated sprite's clip: the animator
// steps by the real time since its previous pass, which came after the previous Update (or, when no pass
// ran yet, within the start of the clip), so the clip's clock starts between the previous Update's reading
// and the reading after the start. In each later frame in which a touch begins it logs the previous
// Update's reading and this frame's LateUpdate's, so that a test can tell which cells the clip can show in
// the presented frame (rendered in that frame or the one before it).
public class SpriteCaptureClock : MonoBehaviour
{
    private bool m_Touched;
    private bool m_Started;
    private int m_Updates;
    private string m_PreviousUpdate;

    private static string Now()
    {
        return Time.realtimeSinceStartup.ToString("R", CultureInfo.InvariantCulture);
    }

    void Update()
    {
        string now = Now();
        if (!m_Started && ++m_Updates == 10)
        {
            m_Started = true;
            GameObject animated = GameObject.Find("Animated");
            AnimatedSprite sprite =
                animated != null ? (AnimatedSprite)animated.GetComponent(typeof(AnimatedSprite)) : null;
            if (sprite != null)
                sprite.PlayAnim(0);
            Debug.Log("SpriteClock: start " + m_PreviousUpdate + " " + Now());
        }
        else if (m_Started && Input.touchCount > 0 && Input.GetTouch(0).phase == TouchPhase.Began)
        {
            m_Touched = true;
            Debug.Log("SpriteClock: before " + m_PreviousUpdate);
        }
        m_PreviousUpdate = now;
    }

    void LateUpdate()
    {
        if (!m_Touched)
            return;
        m_Touched = false;
        Debug.Log("SpriteClock: after " + Now());
    }
}
