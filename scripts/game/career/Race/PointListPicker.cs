using System.Collections.Generic;
using VantleEngine;

// Picks one of a list of points relative to a reference point.
public static class PointListPicker
{
    // The first of the nearest points; -1 for an empty list.
    public static int NearestPointIndex(IList<Vector3> points, Vector3 reference)
    {
        int best = -1;
        float bestValue = 100000000f;
        for (int i = 0; i < points.Count; i++)
        {
            float dx = points[i].x - reference.x;
            float dy = points[i].y - reference.y;
            float dz = points[i].z - reference.z;
            float squared = dx * dx + dy * dy + dz * dz;
            if (squared < bestValue)
            {
                bestValue = squared;
                best = i;
            }
        }
        return best;
    }

    // A random index, each point weighted by its distance from the reference; -1 for an empty list.
    public static int DistanceWeightedRandomIndex(IList<Vector3> points, Vector3 reference)
    {
        if (points.Count == 0)
            return -1;
        float[] totals = new float[points.Count];
        float total = 0f;
        for (int i = 0; i < points.Count; i++)
        {
            float dx = points[i].x - reference.x;
            float dy = points[i].y - reference.y;
            float dz = points[i].z - reference.z;
            total += Mathf.Sqrt(dx * dx + dy * dy + dz * dz);
            totals[i] = total;
        }
        float r = RaceRandom.FloatRange(0f, total);
        for (int i = 0; i < totals.Length; i++)
            if (totals[i] >= r)
                return i;
        return totals.Length - 1;
    }
}
