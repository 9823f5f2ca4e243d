using System.Globalization;
using VantleEngine;

// Probe of the sprite test level: starts the animated sprite's clip between two readings of the real-time
// clock, and in each frame in which a touch begins reads the clock before and after the sprites' pass, so
// that a test can tell which cell the clip shows in that frame.
public class SpriteCaptureClock : MonoBehaviour
{
    private bool m_Touched;

    private static string Now()
    {
        return Time.realtimeSinceStartup.ToString("R", CultureInfo.InvariantCulture);
    }

    void Start()
    {
        GameObject animated = GameObject.Find("Animated");
        AnimatedSprite sprite = animated != null ? (AnimatedSprite)animated.GetComponent(typeof(AnimatedSprite)) : null;
        string before = Now();
        if (sprite != null)
            sprite.PlayAnim(0);
        Debug.Log("SpriteClock: start " + before + " " + Now());
    }

    void Update()
    {
        if (Input.touchCount > 0 && Input.GetTouch(0).phase == TouchPhase.Began)
        {
            m_Touched = true;
            Debug.Log("SpriteClock: before " + Now());
        }
    }

    void LateUpdate()
    {
        if (!m_Touched)
            return;
        m_Touched = false;
        Debug.Log("SpriteClock: after " + Now());
    }
}
