using VantleEngine;

// Keeps the baked-spline position nearest to its object from frame to frame, searching a few samples around
// the last result, and gives the path point there and some distance ahead.
public class SplineTracker : MonoBehaviour
{
    private const float kJumpSquared = 10000f;

    public Spline Spline;
    public int SearchAhead = 5;
    public int SearchBehind = 2;
    [System.NonSerialized] public int Index;
    [System.NonSerialized] public float Fraction;
    public bool FullSearchPending = true;
    public bool ShowDebug;

    public BakedSpline Baked
    {
        get { return Spline != null ? Spline.GetBaked() : null; }
    }

    public void GetPoint(out BakedSpline.Point point)
    {
        BakedSpline b = Baked;
        if (b == null)
        {
            point = new BakedSpline.Point();
            return;
        }
        b.GetPoint(Index, Fraction, out point);
    }

    public Vector3 GetPosition()
    {
        BakedSpline.Point point;
        GetPoint(out point);
        return point.Position;
    }

    // Distances wrap around the path.
    public void GetPointAhead(float distance, out BakedSpline.Point point)
    {
        BakedSpline b = Baked;
        if (b == null || b.Points.Count == 0)
        {
            point = new BakedSpline.Point();
            return;
        }
        float u = (Fraction + Index) / b.Points.Count + b.DistanceToFraction(distance);
        b.GetPointAt(u % 1f, out point);
    }

    public Vector3 GetPositionAhead(float distance)
    {
        BakedSpline.Point point;
        GetPointAhead(distance, out point);
        return point.Position;
    }

    public int CurrentIndex
    {
        get { return Index; }
    }

    public float CurrentFraction
    {
        get
        {
            BakedSpline b = Baked;
            return b != null ? b.IndexToFraction(Index, Fraction) : 0f;
        }
    }

    public void Update()
    {
        BakedSpline b = Baked;
        if (b == null || b.Points.Count == 0)
            return;
        Vector3 pos = transform.position;
        bool windowed = true;
        if (FullSearchPending)
        {
            windowed = false;
            FullSearchPending = false;
        }
        if (windowed && (pos - b.GetPosition(b.WrapIndex(Index))).sqrMagnitude >= kJumpSquared)
            windowed = false;
        int from = windowed ? Index - SearchBehind : 0;
        int to = windowed ? Index + SearchAhead : 0;
        b.FindNearest(pos, from, to, out Index, out Fraction);
    }

    public void OnRenderObject()
    {
        if (!ShowDebug || Camera.current == null)
            return;
        BakedSpline b = Baked;
        if (b != null && b.Points.Count > 0)
            PathDrawing.DrawBakedSegment(b, Index, Fraction);
    }
}
