using VantleEngine;

// A control point of a spline: a child object of the spline whose world position the curve passes through,
// with the radii and speed scale interpolated along the curve.
public class SplinePoint : MonoBehaviour
{
    public float InnerRadius = 1f;
    public float OuterRadius = 2f;
    public float SpeedScale = 1f;

    public Spline Spline
    {
        get
        {
            Transform parent = transform.parent;
            return parent != null ? parent.GetComponent<Spline>() : null;
        }
    }
}
