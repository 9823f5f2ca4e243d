#if VANTLE_ENGINE_API
using VantleEngine;

// Brings the scene's lights back to the switcher's lighting: the intensities its lights have when it starts.
// A transition (the race-event presentation begins one when it closes and when it clears a card) moves each
// light from the intensity it has then to its own over the duration, in scaled frame time; one begun during
// another starts again from where the lights stand. Without a switcher in the scene a transition changes
// nothing.
public class LightingSwitcher : MonoBehaviour
{
    public Light[] lights = new Light[0];
    public float duration = 0.3f;

    private static LightingSwitcher instance;

    private float[] m_Own;
    private float[] m_From;
    private float m_Clock = -1f;

    public static LightingSwitcher Instance
    {
        get { return instance; }
    }

    public bool IsTransitioning
    {
        get { return m_Clock >= 0f; }
    }

    public static void BeginTransition()
    {
        LightingSwitcher switcher = instance;
        if (!ReferenceEquals(switcher, null) && switcher != null)
            switcher.Begin();
    }

    public void Awake()
    {
        instance = this;
    }

    public void Start()
    {
        KeepOwnLighting();
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(instance, this))
            instance = null;
    }

    // The intensities the transitions go to, taken once.
    private void KeepOwnLighting()
    {
        if (m_Own != null)
            return;
        if (lights == null)
            lights = new Light[0];
        m_Own = new float[lights.Length];
        for (int i = 0; i < lights.Length; i++)
            m_Own[i] = lights[i] != null ? lights[i].intensity : 0f;
    }

    public void Begin()
    {
        KeepOwnLighting();
        m_From = new float[m_Own.Length];
        for (int i = 0; i < m_Own.Length && i < lights.Length; i++)
            m_From[i] = lights[i] != null ? lights[i].intensity : 0f;
        m_Clock = 0f;
        if (duration <= 0f)
            Apply(1f);
    }

    public void Update()
    {
        if (m_Clock < 0f)
            return;
        m_Clock += Time.deltaTime;
        Apply(Mathf.Clamp01(m_Clock / duration));
    }

    private void Apply(float t)
    {
        for (int i = 0; i < m_Own.Length && i < lights.Length; i++)
            if (lights[i] != null)
                lights[i].intensity = Mathf.Lerp(m_From[i], m_Own[i], t);
        if (t >= 1f)
            m_Clock = -1f;
    }
}
#endif
