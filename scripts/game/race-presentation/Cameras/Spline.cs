using System.Collections.Generic;
using VantleEngine;

// A uniform Catmull-Rom path through its control points, open or closed, with its baked form kept once made.
// The parameter grows by 1 from one control point to the next.
public class Spline : MonoBehaviour, ISplinePath
{
    public List<SplinePoint> Points = new List<SplinePoint>();
    public bool Closed;
    [System.NonSerialized] public BakedSpline Baked;

    // An edited or re-enabled spline bakes again on its next use.
    public void OnEnable()
    {
        Invalidate();
    }

    public BakedSpline GetBaked()
    {
        if (Baked == null)
            Baked = new BakedSpline(this);
        return Baked;
    }

    public void Invalidate()
    {
        Baked = null;
    }

    public float MaxParam
    {
        get { return Closed ? Points.Count : Points.Count - 1; }
    }

    public float ParamOf(SplinePoint point)
    {
        return Points.IndexOf(point);
    }

    // A spline without points gives a segment without points.
    public SplineSegment Locate(float t)
    {
        SplineSegment segment = new SplineSegment();
        int i0, i1, i2, i3;
        if (!CatmullRomIndex.Locate(Points.Count, Closed, t, out i0, out i1, out i2, out i3, out segment.LocalT))
            return segment;
        segment.P0 = Points[i0];
        segment.P1 = Points[i1];
        segment.P2 = Points[i2];
        segment.P3 = Points[i3];
        return segment;
    }

    public Vector3 GetPosition(float t)
    {
        return GetPosition(Locate(t));
    }

    public Vector3 GetTangent(float t)
    {
        SplineSegment s = Locate(t);
        if (s.P1 == null)
            return Vector3.zero;
        return new HermiteTangent(s.LocalT).Interpolate(s.P0.transform.position, s.P1.transform.position,
                                                        s.P2.transform.position, s.P3.transform.position);
    }

    public float GetInnerRadius(SplineSegment s)
    {
        return s.P1 == null ? 0f : new Hermite(s.LocalT).Interpolate(s.P0.InnerRadius, s.P1.InnerRadius, s.P2.InnerRadius, s.P3.InnerRadius);
    }

    public float GetOuterRadius(SplineSegment s)
    {
        return s.P1 == null ? 0f : new Hermite(s.LocalT).Interpolate(s.P0.OuterRadius, s.P1.OuterRadius, s.P2.OuterRadius, s.P3.OuterRadius);
    }

    public float GetSpeedScale(SplineSegment s)
    {
        return s.P1 == null ? 0f : new Hermite(s.LocalT).Interpolate(s.P0.SpeedScale, s.P1.SpeedScale, s.P2.SpeedScale, s.P3.SpeedScale);
    }

    public void Evaluate(float t, out Vector3 position, out Vector3 tangent, out float innerRadius, out float outerRadius,
                         out float speedScale)
    {
        SplineSegment s = Locate(t);
        if (s.P1 == null)
        {
            position = tangent = Vector3.zero;
            innerRadius = outerRadius = speedScale = 0f;
            return;
        }
        Vector3 a = s.P0.transform.position, b = s.P1.transform.position;
        Vector3 c = s.P2.transform.position, d = s.P3.transform.position;
        position = new Hermite(s.LocalT).Interpolate(a, b, c, d);
        tangent = new HermiteTangent(s.LocalT).Interpolate(a, b, c, d);
        innerRadius = GetInnerRadius(s);
        outerRadius = GetOuterRadius(s);
        speedScale = GetSpeedScale(s);
    }

    // Brute force, a tenth of a segment at a time.
    public float FindNearestParam(Vector3 position)
    {
        float best = float.MaxValue;
        float result = 0f;
        float step = 1f / 10f;
        float max = MaxParam;
        for (float t = 0f; t < max; t += step)
        {
            float d = (position - GetPosition(t)).sqrMagnitude;
            if (d < best)
            {
                best = d;
                result = t;
            }
        }
        return result;
    }

    private static Vector3 GetPosition(SplineSegment s)
    {
        if (s.P1 == null)
            return Vector3.zero;
        return new Hermite(s.LocalT).Interpolate(s.P0.transform.position, s.P1.transform.position,
                                                 s.P2.transform.position, s.P3.transform.position);
    }
}
