#if VANTLE_ENGINE_API
using Sonority;
using VantleEngine;

// The audio-event test level's script: holds rpm at 0 for a second, raises it to 1 over 4 s and holds it,
// posting it every frame; posts a click every second, the chime at 2.2 s and the boost gear at 3.2 s.
public class AudioEventsRevScript : MonoBehaviour
{
    public float holdSeconds = 1f;
    public float rampSeconds = 4f;
    public float clickPhase = 0.9f;
    private AudioEventManager m_Events;
    private float m_Start;
    private float m_NextClick;
    private bool m_Chimed;
    private bool m_Switched;

    void Start()
    {
        // Short frames keep each post close to its time.
        Application.targetFrameRate = 240;
        m_Events = AudioEventManager.Instance;
        m_Start = Time.time;
        m_NextClick = m_Start + clickPhase;
    }

    void Update()
    {
        if (m_Events == null)
            return;
        float t = Time.time - m_Start;
        float rpm = Mathf.Clamp((t - holdSeconds) / rampSeconds, 0f, 1f);
        m_Events.PostParameterEvent("engine", "rpm", rpm, gameObject);
        if (Time.time >= m_NextClick)
        {
            m_Events.PostEvent("click", gameObject);
            m_NextClick += 1f;
        }
        if (!m_Chimed && t >= 2.2f)
        {
            m_Events.PostEvent("chime", gameObject);
            m_Chimed = true;
        }
        if (!m_Switched && t >= 3.2f)
        {
            m_Events.PostEvent("gear", gameObject);
            m_Events.PostEventAction("gear", EventAction.SetSwitch, "Boost", gameObject);
            m_Switched = true;
        }
    }
}
#endif
