#if VANTLE_ENGINE_API
using VantleEngine;

// The audio test level's script: a click one-shot on its source every interval, counted from the first frame.
public class ClickTimer : MonoBehaviour
{
    public AudioClip click;
    public float interval = 0.5f;
    private float m_Next;
    private AudioSource m_Source;

    void Start()
    {
        // Short frames keep each click close to its time.
        Application.targetFrameRate = 240;
        m_Source = GetComponent<AudioSource>();
        m_Next = Time.time + interval;
    }

    void Update()
    {
        if (click == null || m_Source == null || Time.time < m_Next)
            return;
        m_Source.PlayOneShot(click);
        m_Next += interval;
    }
}
#endif
