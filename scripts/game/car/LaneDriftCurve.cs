using VantleEngine;

// The sideways drift of a car along the strip, placed on a prefab.
public class LaneDriftCurve : MonoBehaviour
{
    // Over the fraction of a quarter mile covered.
    public AnimationCurve curve;
    public float scale = 5f;
}
