using VantleEngine;

// Moves its object along a spline at a constant speed, looping, facing along the path or a point ahead.
public class SplineFollower : MonoBehaviour
{
    public Spline Spline;
    public float Speed = 0.5f;
    public float LookAhead = 1f;
    [System.NonSerialized] public float U;

    public void Update()
    {
        if (Spline == null)
            return;
        BakedSpline b = Spline.GetBaked();
        BakedSpline.Point p;
        // A path without length: the object stands at its start.
        if (b.Length > 0f)
            U = (U + (Speed / b.Length) * Time.deltaTime) % 1f;
        b.GetPointAt(U, out p);
        transform.position = p.Position;
        if (!(LookAhead > 0f) || !(b.Length > 0f))
        {
            if (p.Tangent.sqrMagnitude > 0f)
                transform.forward = p.Tangent;
            return;
        }
        BakedSpline.Point q;
        b.GetPointAt((U + LookAhead / b.Length) % 1f, out q);
        transform.LookAt(q.Position);
    }
}
