using System;
using System.Collections.Generic;
using VantleEngine;

// A spline resampled at (nearly) even distances of one world unit, with the curve's position, tangent and
// per-point values in each sample; lookups interpolate between neighbouring samples. A list of fewer than two
// samples answers its first sample (or zeros) and has no length.
public class BakedSpline
{
    public struct Point : IEquatable<Point>
    {
        public float T;
        public Vector3 Position;
        public Vector3 Tangent;
        public float InnerRadius, OuterRadius, SpeedScale;

        public Point(float t, float px, float py, float pz, float tx, float ty, float tz, float innerRadius,
                     float outerRadius, float speedScale)
        {
            T = t;
            Position = new Vector3(px, py, pz);
            Tangent = new Vector3(tx, ty, tz);
            InnerRadius = innerRadius;
            OuterRadius = outerRadius;
            SpeedScale = speedScale;
        }

        public bool Equals(Point other)
        {
            return T == other.T && Same(Position, other.Position) && Same(Tangent, other.Tangent) &&
                   InnerRadius == other.InnerRadius && OuterRadius == other.OuterRadius && SpeedScale == other.SpeedScale;
        }

        private static bool Same(Vector3 a, Vector3 b)
        {
            return a.x == b.x && a.y == b.y && a.z == b.z;
        }

        public override bool Equals(object other)
        {
            return other is Point && Equals((Point)other);
        }

        public override int GetHashCode()
        {
            return T.GetHashCode() ^ Position.GetHashCode() * 31 ^ InnerRadius.GetHashCode() * 17;
        }
    }

    // Walks the curve by bisection, one sample per world unit.
    public class Builder
    {
        private const int kIterations = 20;

        public List<Point> Points;
        public ISplinePath Spline;
        public float StepSquared;
        public float T;
        public Vector3 LastPosition;
        public Point Current;

        public Builder(ISplinePath spline, float step)
        {
            Spline = spline;
            Points = new List<Point>();
            StepSquared = step * step;
            T = 0f;
            Bake();
        }

        public void Bake()
        {
            Evaluate();
            while (T < Spline.MaxParam)
            {
                AddPoint();
                if (!Advance())
                    break;
            }
        }

        public void Evaluate()
        {
            Current.T = T;
            Spline.Evaluate(T, out Current.Position, out Current.Tangent, out Current.InnerRadius, out Current.OuterRadius,
                            out Current.SpeedScale);
        }

        public void AddPoint()
        {
            LastPosition = Current.Position;
            Points.Add(Current);
        }

        // Finds the parameter one unit on from the last sample. False when the walk cannot go on: the
        // parameter did not move (float resolution) or the curve there is not finite.
        public bool Advance()
        {
            float lo = T;
            float hi = Spline.MaxParam;
            float start = T;
            StepSquared = 1f;
            float d = 0f;
            for (int i = 0; i < kIterations; i++)
            {
                T = lo + (hi - lo) * 0.5f;
                Evaluate();
                d = (Current.Position - LastPosition).sqrMagnitude;
                if (d < StepSquared)
                    lo = T;
                else
                    hi = T;
                if (Mathf.Abs(d - StepSquared) <= 0.01f)
                    break;
            }
            return T != start && !float.IsNaN(d) && !float.IsInfinity(d);
        }
    }

    public List<Point> Points;
    public float Length;

    // A spline's control values are read once, so the bisection reads no transforms.
    public BakedSpline(Spline spline) : this(SplinePathCache.Of(spline))
    {
    }

    public BakedSpline(ISplinePath spline)
    {
        Points = new Builder(spline, 0.1f).Points;
        Length = 0f;
        for (int i = 0; i + 1 < Points.Count; i++)
            Length += (Points[i + 1].Position - Points[i].Position).magnitude;
    }

    public float DistanceToFraction(float distance)
    {
        return Length > 0f ? distance / Length : 0f;
    }

    public float IndexToFraction(int index, float fraction)
    {
        return Points.Count > 0 ? (index + fraction) / Points.Count : 0f;
    }

    public Vector3 GetPosition(int index)
    {
        return Points[index].Position;
    }

    public void GetPointAt(float u, out Point point)
    {
        int count = Points.Count;
        if (count < 2)
        {
            point = count == 1 ? Points[0] : new Point();
            return;
        }
        float x = u * count;
        if (float.IsNaN(x))
            x = 0f;
        int i = x >= count ? count : (int)Mathf.Floor(Mathf.Max(x, -count));
        float f = x - i;
        if (i >= count - 1)
        {
            i = count - 2;
            f = 1f;
        }
        GetPoint(i, f, out point);
    }

    // Between sample index and the next; the last sample pairs with the first.
    public void GetPoint(int index, float fraction, out Point point)
    {
        int count = Points.Count;
        if (count < 2)
        {
            point = count == 1 ? Points[0] : new Point();
            return;
        }
        if (index < 0)
            index += count;
        int ia = WrapIndex(index);
        Point a = Points[ia];
        Point b = Points[(ia + 1) % count];
        point.T = Mathf.Lerp(a.T, b.T, fraction);
        point.InnerRadius = Mathf.Lerp(a.InnerRadius, b.InnerRadius, fraction);
        point.OuterRadius = Mathf.Lerp(a.OuterRadius, b.OuterRadius, fraction);
        point.SpeedScale = Mathf.Lerp(a.SpeedScale, b.SpeedScale, fraction);
        point.Position = Vector3.Lerp(a.Position, b.Position, fraction);
        point.Tangent = Vector3.Lerp(a.Tangent, b.Tangent, fraction);
    }

    // The segment nearest to a position, first within the window of samples from..to, else over every sample.
    public bool FindNearest(Vector3 position, int from, int to, out int index, out float fraction)
    {
        index = 0;
        fraction = 0f;
        return Search(position, from, to, ref index, ref fraction) || Search(position, 0, 0, ref index, ref fraction);
    }

    private bool Search(Vector3 position, int from, int to, ref int index, ref float fraction)
    {
        int count = Points.Count;
        if (count == 0)
            return false;
        int i = WrapIndex(from);
        int end = WrapIndex(to);
        float best = float.MaxValue;
        int bestIndex = -1;
        float bestFraction = 0f;
        do
        {
            Point a = Points[i];
            Point b = Points[(i + 1) % count];
            float da = Vector3.Dot(position - a.Position, a.Tangent);
            float db = Vector3.Dot(b.Position - position, b.Tangent);
            if (da > 0f)
            {
                float f = da / (da + db);
                Vector3 p = Vector3.Lerp(a.Position, b.Position, f);
                float d = (position - p).sqrMagnitude;
                if (d < best)
                {
                    best = d;
                    bestIndex = i;
                    bestFraction = f;
                }
            }
            i = WrapIndex(i + 1);
        } while (i != end);
        if (bestIndex < 0)
            return false;
        index = bestIndex;
        fraction = bestFraction;
        return true;
    }

    public int WrapIndex(int i)
    {
        int count = Points.Count;
        if (count == 0)
            return 0;
        i %= count;
        return i < 0 ? i + count : i;
    }
}
