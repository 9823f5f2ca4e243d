// The four control points around one spline parameter; the curve runs from P1 to P2.
public struct SplineSegment
{
    public SplinePoint P0, P1, P2, P3;
    public float LocalT;
}
