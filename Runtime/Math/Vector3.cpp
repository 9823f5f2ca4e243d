/*
 * Builds unit and perpendicular vectors for inputs where a plain division by the length would
 * break down. OrthonormalizePair falls back on PerpendicularUnitVector when its second vector has
 * no usable part left.
 */
#include "Runtime/Math/Vector3.h"

Vector3f NormalizeStable(const Vector3f& v, float& invLength)
{
    const float kTiny = 0.00001f;
    float c[3];
    for (int i = 0; i < 3; ++i)
        c[i] = std::fabs(v[i]) < kTiny ? 0.0f : v[i];

    int largest = 0;
    for (int i = 1; i < 3; ++i)
    {
        if (std::fabs(c[i]) > std::fabs(c[largest]))
            largest = i;
    }
    float m = std::fabs(c[largest]);
    if (m == 0.0f)
    {
        invLength = 0.0f;
        return Vector3f(0.0f, 1.0f, 0.0f);
    }

    float scaled[3];
    // Starts at 1 for the largest component, which scales to ±1. For (3, 0, 4), m = 4 and sum =
    // 1.5625, so factor = 0.8, invLength = 0.2 and the result is (0.6, 0, 0.8).
    float sum = 1.0f;
    for (int i = 0; i < 3; ++i)
    {
        if (i == largest)
        {
            scaled[i] = c[i] < 0.0f ? -1.0f : 1.0f;
            continue;
        }
        scaled[i] = c[i] / m;
        sum += scaled[i] * scaled[i];
    }
    float factor = 1.0f / std::sqrt(sum);
    invLength = factor / m;
    return Vector3f(scaled[0] * factor, scaled[1] * factor, scaled[2] * factor);
}

Vector3f NormalizeStable(const Vector3f& v)
{
    float invLength;
    return NormalizeStable(v, invLength);
}

Vector3f PerpendicularUnitVector(const Vector3f& n)
{
    // For a unit n, |z| at or below 0.7071 leaves x² + y² at least about 0.5, so neither root
    // comes near zero.
    if (std::fabs(n.z) > 0.70710677f)
    {
        float k = 1.0f / std::sqrt(n.y * n.y + n.z * n.z);
        return Vector3f(0.0f, -n.z * k, n.y * k);
    }
    float k = 1.0f / std::sqrt(n.x * n.x + n.y * n.y);
    return Vector3f(-n.y * k, n.x * k, 0.0f);
}

void OrthonormalizePair(Vector3f& a, Vector3f& b)
{
    float magA = Magnitude(a);
    if (magA > 0.00001f)
        a /= magA;
    else
        a = Vector3f(1.0f, 0.0f, 0.0f);

    // Needs a at unit length already; otherwise the projection removed here would be wrongly
    // scaled.
    b -= a * Dot(a, b);
    float magB = Magnitude(b);
    if (magB < 0.00001f)
        b = PerpendicularUnitVector(a);
    else
        b /= magB;
}
