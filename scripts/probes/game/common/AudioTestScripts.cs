#if VANTLE_ENGINE_API
using VantleEngine;

// The audio test level's script: a click one-shot on its source every interval of audio time, counted on the
// looping clock source's play position, so that each click is asked for in the first frame after the mixer
// passed its time.
public class ClickTimer : MonoBehaviour
{
    public AudioClip click;
    public AudioSource clock;
    public float interval = 0.5f;
    private AudioSource m_Source;
    private int m_Last;
    private long m_Heard, m_Next;

    void Start()
    {
        // Frames shorter than a mixer block.
        Application.targetFrameRate = 240;
        m_Source = GetComponent<AudioSource>();
        if (clock != null && clock.clip != null)
        {
            m_Last = clock.timeSamples;
            m_Next = (long)(interval * clock.clip.frequency);
        }
    }

    void Update()
    {
        if (click == null || m_Source == null || clock == null || clock.clip == null || clock.clip.samples <= 0)
            return;
        int now = clock.timeSamples;
        int length = clock.clip.samples;
        m_Heard += ((now - m_Last) % length + length) % length;
        m_Last = now;
        if (m_Heard < m_Next)
            return;
        m_Source.PlayOneShot(click);
        m_Next += (long)(interval * clock.clip.frequency);
    }
}

// Hangs over the whole mix on the listener's game object, leaving it as it is, and says once whether it heard
// the mixer's blocks.
public class FilterCounter : MonoBehaviour
{
    public float reportAfter = 2.0f;
    private int m_Blocks;
    private bool m_Told;

    void OnAudioFilterRead(float[] data, int channels)
    {
        m_Blocks++;
    }

    void Update()
    {
        if (m_Told || Time.time < reportAfter)
            return;
        m_Told = true;
        Debug.Log("FilterCounter heard " + (m_Blocks > 0 ? "the mix" : "nothing"));
    }
}
#endif
