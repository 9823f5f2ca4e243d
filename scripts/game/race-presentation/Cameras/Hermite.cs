using VantleEngine;

// The four cubic Hermite basis weights at one local parameter: start point, end point, start tangent, end
// tangent.
public struct Hermite
{
    public float H00, H01, H10, H11;

    public Hermite(float s)
    {
        float s2 = s * s;
        float s3 = s2 * s;
        H00 = 2f * s3 - 3f * s2 + 1f;
        H01 = -2f * s3 + 3f * s2;
        H10 = s3 - 2f * s2 + s;
        H11 = s3 - s2;
    }

    // The Catmull-Rom point between b and c.
    public Vector3 Interpolate(Vector3 a, Vector3 b, Vector3 c, Vector3 d)
    {
        Vector3 m1 = (c - a) * 0.5f;
        Vector3 m2 = (d - b) * 0.5f;
        return b * H00 + c * H01 + m1 * H10 + m2 * H11;
    }

    public float Interpolate(float a, float b, float c, float d)
    {
        return b * H00 + c * H01 + ((c - a) * 0.5f) * H10 + ((d - b) * 0.5f) * H11;
    }
}

// The Hermite weights differentiated with respect to the local parameter.
public struct HermiteTangent
{
    public float D00, D01, D10, D11;

    public HermiteTangent(float s)
    {
        float s2 = s * s;
        D00 = 6f * s2 - 6f * s;
        D01 = -6f * s2 + 6f * s;
        D10 = 3f * s2 - 4f * s + 1f;
        D11 = 3f * s2 - 2f * s;
    }

    // The unit direction of the Catmull-Rom curve between b and c (zero stays zero).
    public Vector3 Interpolate(Vector3 a, Vector3 b, Vector3 c, Vector3 d)
    {
        Vector3 m1 = (c - a) * 0.5f;
        Vector3 m2 = (d - b) * 0.5f;
        return Vector3.Normalize(b * D00 + c * D01 + m1 * D10 + m2 * D11);
    }

    public float Interpolate(float a, float b, float c, float d)
    {
        return b * D00 + c * D01 + ((c - a) * 0.5f) * D10 + ((d - b) * 0.5f) * D11;
    }
}
