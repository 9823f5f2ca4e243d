using VantleEngine;

// A Catmull-Rom path over control values copied once (positions and per-point values), evaluated as a
// spline evaluates its points without reading their transforms.
public class SplinePathCache : ISplinePath
{
    private readonly Vector3[] m_Positions;
    private readonly float[] m_Inner, m_Outer, m_Speed;
    private readonly bool m_Closed;

    public SplinePathCache(Vector3[] positions, bool closed)
        : this(positions, Filled(positions.Length, 1f), Filled(positions.Length, 2f), Filled(positions.Length, 1f), closed)
    {
    }

    public SplinePathCache(Vector3[] positions, float[] inner, float[] outer, float[] speed, bool closed)
    {
        m_Positions = positions;
        m_Inner = inner;
        m_Outer = outer;
        m_Speed = speed;
        m_Closed = closed;
    }

    // The control values of a spline as they are now.
    public static SplinePathCache Of(Spline spline)
    {
        int n = spline.Points.Count;
        Vector3[] positions = new Vector3[n];
        float[] inner = new float[n], outer = new float[n], speed = new float[n];
        for (int i = 0; i < n; i++)
        {
            SplinePoint p = spline.Points[i];
            positions[i] = p.transform.position;
            inner[i] = p.InnerRadius;
            outer[i] = p.OuterRadius;
            speed[i] = p.SpeedScale;
        }
        return new SplinePathCache(positions, inner, outer, speed, spline.Closed);
    }

    public float MaxParam
    {
        get { return m_Closed ? m_Positions.Length : m_Positions.Length - 1; }
    }

    public void Evaluate(float t, out Vector3 position, out Vector3 tangent, out float innerRadius, out float outerRadius,
                         out float speedScale)
    {
        int a, b, c, d;
        float s;
        if (!CatmullRomIndex.Locate(m_Positions.Length, m_Closed, t, out a, out b, out c, out d, out s))
        {
            position = tangent = Vector3.zero;
            innerRadius = outerRadius = speedScale = 0f;
            return;
        }
        Hermite h = new Hermite(s);
        position = h.Interpolate(m_Positions[a], m_Positions[b], m_Positions[c], m_Positions[d]);
        tangent = new HermiteTangent(s).Interpolate(m_Positions[a], m_Positions[b], m_Positions[c], m_Positions[d]);
        innerRadius = h.Interpolate(m_Inner[a], m_Inner[b], m_Inner[c], m_Inner[d]);
        outerRadius = h.Interpolate(m_Outer[a], m_Outer[b], m_Outer[c], m_Outer[d]);
        speedScale = h.Interpolate(m_Speed[a], m_Speed[b], m_Speed[c], m_Speed[d]);
    }

    private static float[] Filled(int n, float value)
    {
        float[] values = new float[n];
        for (int i = 0; i < n; i++)
            values[i] = value;
        return values;
    }
}
