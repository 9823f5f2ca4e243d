using System.Collections.Generic;
using VantleEngine;

// Desaturation toward the colour's luma, and the nearest of a list of points.
public static class ColourMath
{
    public const float FarthestSquaredDistance = 1e8f;

    public static readonly Vector3 LumaWeights;

    static ColourMath()
    {
        LumaWeights = new Vector3(0.299f, 0.587f, 0.114f);
    }

    public static Color Desaturate(float r, float g, float b, float alpha, float t)
    {
        float grey = r * LumaWeights.x + g * LumaWeights.y + b * LumaWeights.z;
        return new Color(r + (grey - r) * t, g + (grey - g) * t, b + (grey - b) * t, alpha);
    }

    // -1 for an empty list or when every point is farther than 1e4 units.
    public static int FindNearestIndex(IList<Vector3> points, float x, float y, float z)
    {
        int best = -1;
        float bestDistance = FarthestSquaredDistance;
        for (int i = 0; i < points.Count; i++)
        {
            float dx = points[i].x - x, dy = points[i].y - y, dz = points[i].z - z;
            float d = dx * dx + dy * dy + dz * dz;
            if (d < bestDistance)
            {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    }
}
