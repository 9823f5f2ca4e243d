using VantleEngine;

// Makes its object throb: the scale swings between 1 and the peak scale, |sin(clock / period)| of the way.
public class PulseScale : MonoBehaviour
{
    public float clock;
    public float period = 0.5f;
    public float peakScale = 1.4f;

    public static Vector3 ScaleAt(float clock, float period, float peakScale)
    {
        return Vector3.one * (Mathf.Abs(Mathf.Sin(clock / period)) * (peakScale - 1f)) + Vector3.one;
    }

    public void Update()
    {
        clock += Time.deltaTime;
        transform.localScale = ScaleAt(clock, period, peakScale);
    }
}
