using VantleEngine;

// Swells its object along the curve for a short, slightly random time, then switches the object off;
// activating the object again plays the next pulse.
public class ScalePulse : MonoBehaviour
{
    public AnimationCurve curve;
    public float elapsed;
    public float baseDuration = 0.15f;
    public float baseScale = 3.5f;
    public float duration;
    public float scale;

    public void OnEnable()
    {
        Restart(Random.value, Random.value);
    }

    public void Restart(float r1, float r2)
    {
        elapsed = 0f;
        duration = baseDuration + r1 * 0.05f;
        scale = baseScale + r2 * 2f;
    }

    public void Update()
    {
        Advance(Time.deltaTime);
    }

    public void Advance(float seconds)
    {
        elapsed += seconds;
        float s = (curve != null ? curve.Evaluate(elapsed / duration) : 1f) * scale;
        transform.localScale = new Vector3(s, s, s);
        if (elapsed > duration)
        {
            elapsed = 0f;
            gameObject.SetActiveRecursively(false);
        }
    }
}
