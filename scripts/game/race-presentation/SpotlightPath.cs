using VantleEngine;

// Where a car's spotlight stands on its path of lamp points: the nearest point, and the fade that is 1 at a
// point and 0 half-way between two.
public static class SpotlightPath
{
    // The nearest point to a position among index - 3 .. index + 3 (all points when index is -1).
    public static int Nearest(Vector3[] points, int index, Vector3 position)
    {
        int n = points != null ? points.Length : 0;
        if (n == 0)
            return -1;
        int from = 0, to = n - 1;
        if (index >= 0)
        {
            from = System.Math.Max(0, index - 3);
            to = System.Math.Min(n - 1, index + 3);
        }
        int best = from;
        float bestDistance = float.MaxValue;
        for (int i = from; i <= to; ++i)
        {
            float d = (points[i] - position).sqrMagnitude;
            if (d < bestDistance)
            {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    }

    // The point the light goes to for a car at z near point index, and the light's fade there.
    public static int Place(Vector3[] points, int index, float z, out float fade)
    {
        fade = 1f;
        int n = points.Length;
        int first = z < points[index].z ? index - 1 : index;
        int second = first + 1;
        if (first < 0 || second >= n)
            return index;
        float z0 = points[first].z, z1 = points[second].z;
        float t = z1 != z0 ? (z - z0) / (z1 - z0) : 1f;
        float d = System.Math.Abs(2f * t - 1f);
        fade = 1f - Mathf.Pow(1f - d, 2.5f);
        return t >= 0.5f ? second : first;
    }

    // The colour with its saturation scaled: blended from its luminance grey (0) to itself (1).
    public static Color Saturate(Color c, float saturation)
    {
        float grey = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
        return new Color(grey + (c.r - grey) * saturation, grey + (c.g - grey) * saturation,
                         grey + (c.b - grey) * saturation, c.a);
    }

    public static float Intensity(float pointIntensity, float fade, float scale, float min, float max)
    {
        return Mathf.Clamp(pointIntensity * fade * scale, min, max);
    }
}
