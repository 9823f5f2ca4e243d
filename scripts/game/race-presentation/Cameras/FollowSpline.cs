using VantleEngine;

// Moves the camera along a baked spline at a speed in world units per second (scaled by the control points'
// speed scale), optionally looking ahead along the path; it stops at the path's end.
public class FollowSpline : ShotElement
{
    public Spline Spline;
    public float Speed = 5f;
    public bool Orient = true;
    public float LookAhead = 1f;
    public float StartPercent;
    [System.NonSerialized] public BakedSpline Baked;
    [System.NonSerialized] public float U;
    [System.NonSerialized] public Vector3 LastDirection;

    public override void Begin()
    {
        Baked = Spline != null ? Spline.GetBaked() : null;
        U = StartPercent / 100f;
    }

    public override void Apply(ref CameraState state)
    {
        if (Baked == null)
            return;
        BakedSpline.Point a;
        Baked.GetPointAt(U, out a);
        state.Position = a.Position;
        // A path without length holds the camera at its start.
        if (!(Baked.Length > 0f) || Baked.Points.Count < 2)
            return;
        U += ((Speed * a.SpeedScale) / Baked.Length) * Time.deltaTime;
        float ahead = U + LookAhead / Baked.Length;
        if (!Orient)
            return;
        if (!(ahead > 1f))
        {
            BakedSpline.Point b;
            Baked.GetPointAt(ahead, out b);
            LastDirection = b.Position - a.Position;
            state.Rotation = Quaternion.LookRotation(Vector3.Normalize(LastDirection));
        }
        else if (LastDirection.magnitude > 0f)
            state.Rotation = Quaternion.LookRotation(Vector3.Normalize(LastDirection));
    }
}
