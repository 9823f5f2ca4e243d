using VantleEngine;

// Two horizontal bars with end caps and two markers, scaled from a maximum value: a bar's length is its value's
// share of the maximum, the markers stand at the maximum itself. A maximum of 0 draws empty bars.
public class RaceBarGraph : MonoBehaviour
{
    public SpriteRoot barA;
    public SpriteRoot capA;
    public SpriteRoot barB;
    public SpriteRoot capB;
    public SpriteRoot markerA;
    public SpriteRoot markerCapA;
    public SpriteRoot markerB;
    public SpriteRoot markerCapB;
    public float length = 1f;
    public float height = 0.1f;
    public float m_MaxValue;
    public float m_ValueA;
    public float m_ValueB;

    public float maxValue
    {
        get { return m_MaxValue; }
        set { m_MaxValue = value; }
    }

    public float valueA
    {
        get { return m_ValueA; }
        set { m_ValueA = value; }
    }

    public float valueB
    {
        get { return m_ValueB; }
        set { m_ValueB = value; }
    }

    public void Start()
    {
        Refresh();
    }

    public void OnEnable()
    {
        Refresh();
    }

    public void LateUpdate()
    {
        Refresh();
    }

    private float Ratio(float value)
    {
        return m_MaxValue != 0f ? value / m_MaxValue : 0f;
    }

    public void Refresh()
    {
        float x0 = transform.localPosition.x;
        LayOut(barA, capA, Ratio(m_ValueA), -0.1f, x0);
        LayOut(barB, capB, Ratio(m_ValueB), -0.1f, x0);
        LayOut(markerA, markerCapA, m_MaxValue, 0f, x0);
        LayOut(markerB, markerCapB, m_MaxValue, 0f, x0);
    }

    // The bar from x0 with the cap at its end, both at the bar height.
    private void LayOut(SpriteRoot bar, SpriteRoot cap, float ratio, float z, float x0)
    {
        float size = Mathf.Clamp(length * ratio, 0f, length);
        if (bar != null)
        {
            bar.transform.localPosition = new Vector3(x0, bar.transform.localPosition.y, z);
            bar.SetSize(size, height);
        }
        if (cap != null)
        {
            cap.transform.localPosition = new Vector3(x0 + size, cap.transform.localPosition.y, z);
            cap.SetSize(cap.width, height);
        }
    }
}
