/*
 * Checks vectors, colours, gradients, rectangles and bounding boxes with small hand-worked cases.
 * Most expected values are literals, chosen at the places where behaviour changes: overflow,
 * near-zero lengths, rounding halves, clamping and open edges.
 */
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Math/Gradient.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include <gtest/gtest.h>

TEST(Vectors, NormalizeStable)
{
    struct Case
    {
        Vector3f in;
        Vector3f out;
        float invLength;
    } cases[] = {
        {{3, 0, -4}, {0.6f, 0, -0.8f}, 0.2f},
        {{1e20f, 1e20f, 0}, {0.70710677f, 0.70710677f, 0}, 0.70710677e-20f},
        {{0.000001f, -2, 0.000001f}, {0, -1, 0}, 0.5f},
        {{0.000001f, 0, -0.000009f}, {0, 1, 0}, 0.0f},
    };
    for (const Case& c : cases)
    {
        float inv = -1.0f;
        Vector3f r = NormalizeStable(c.in, inv);
        EXPECT_TRUE(CompareApproximately(r, c.out, 1e-6f)) << r.x << " " << r.y << " " << r.z;
        EXPECT_NEAR(inv, c.invLength, c.invLength * 1e-6f);
    }
}

TEST(Vectors, OrthonormalizePairAndPerpendicular)
{
    for (const Vector3f& n : {Vector3f(0, 0, 1), Vector3f(1, 0, 0), Vector3f(0.6f, 0.0f, -0.8f)})
    {
        Vector3f p = PerpendicularUnitVector(n);
        EXPECT_NEAR(Magnitude(p), 1.0f, 1e-6f);
        EXPECT_NEAR(Dot(p, n), 0.0f, 1e-6f);
    }

    // The first vector is normalized, then b loses its part along it: (1, 0, 5) without its z is
    // (1, 0, 0).
    Vector3f a(0, 0, 3), b(1, 0, 5);
    OrthonormalizePair(a, b);
    EXPECT_EQ(a, Vector3f(0, 0, 1));
    EXPECT_TRUE(CompareApproximately(b, Vector3f(1, 0, 0)));

    // The short first vector is replaced by the x axis. That makes the second parallel to it, so
    // another perpendicular has to be found.
    Vector3f tinyA(0, 0, 0.000001f), parallelB(2, 0, 0);
    OrthonormalizePair(tinyA, parallelB);
    EXPECT_EQ(tinyA, Vector3f(1, 0, 0));
    EXPECT_NEAR(Magnitude(parallelB), 1.0f, 1e-6f);
    EXPECT_NEAR(Dot(tinyA, parallelB), 0.0f, 1e-6f);

    // A component near zero gives 0 instead of a reciprocal of a million.
    EXPECT_EQ(InverseScaleOrZero(Vector3f(2, 0.000001f, -4)), Vector3f(0.5f, 0, -0.25f));
    EXPECT_FLOAT_EQ(ReciprocalSqrt(16.0f), 0.25f);
    Vector4f v(1, 2, 3, 4);
    v.SetZero();
    EXPECT_EQ(v, Vector4f());
}

TEST(Colors, ByteConversionsRoundAndClamp)
{
    // 0.5 * 255 = 127.5 rounds up to 128, and values outside [0, 1] clamp to 0 and 255.
    EXPECT_EQ(ColorRGBA32(ColorRGBAf(0.5f, -1.0f, 2.0f, 1.0f / 255.0f)), ColorRGBA32(128, 0, 255, 1));
    ColorRGBAf f = ColorRGBA32(255, 0, 51, 128).ToColorRGBAf();
    EXPECT_EQ(f.r, 1.0f);
    EXPECT_FLOAT_EQ(f.b, 0.2f);
    EXPECT_FLOAT_EQ(f.a, 128.0f / 255.0f);
    SetActiveColorSpace(kLinearColorSpace);
    EXPECT_EQ(GetActiveColorSpace(), 1);
    // The colour space is shared state, so the test leaves gamma set for those that run after it.
    SetActiveColorSpace(kGammaColorSpace);
    EXPECT_EQ(GetActiveColorSpace(), 0);
}

TEST(Gradient, DefaultIsOpaqueWhite)
{
    GradientNEW g;
    // Times outside [0, 1] must work too.
    for (float t : {-1.0f, 0.0f, 0.3f, 1.0f, 2.0f})
        EXPECT_EQ(g.Evaluate(t), ColorRGBA32(255, 255, 255, 255));
}

TEST(Gradient, InterpolatesColourAndAlphaKeysApart)
{
    GradientNEW g;
    g.GetKey(0) = ColorRGBA32(255, 0, 0, 255);
    g.GetKey(1) = ColorRGBA32(0, 0, 255, 0);
    EXPECT_EQ(g.Evaluate(0.5f), ColorRGBA32(128, 0, 128, 128));
    EXPECT_EQ(g.Evaluate(0.0f), ColorRGBA32(255, 0, 0, 255));

    // Three colour keys, one alpha key at 0.5: before it alpha is that key's, after it too.
    g.SetNumColorKeys(3);
    g.GetKey(2) = ColorRGBA32(0, 255, 0, 0);
    // Key times are 16-bit fractions: 65535 is 1, and 32768 is about 0.5.
    g.GetColorTime(1) = 32768;
    g.GetColorTime(2) = 65535;
    g.SetNumAlphaKeys(1);
    g.GetAlphaTime(0) = 32768;
    g.GetKey(0).a = 51;
    // 0.125 is a quarter of the way from red to blue: 255 * 0.75 = 191.25 and 255 * 0.25 = 63.75.
    // The zero alphas of keys 1 and 2 do not count, as there is one alpha key.
    EXPECT_EQ(g.Evaluate(0.125f), ColorRGBA32(191, 0, 64, 51));
    EXPECT_EQ(g.Evaluate(0.875f), ColorRGBA32(0, 191, 64, 51));
    EXPECT_EQ(g.Evaluate(1.0f), ColorRGBA32(0, 255, 0, 51));
}

TEST(Rects, ClipRect)
{
    struct Case
    {
        Rectf rect, bounds, expected;
    } cases[] = {
        {{0, 0, 10, 10}, {5, -5, 10, 10}, {5, 0, 5, 5}},
        {{2, 2, 3, 3}, {0, 0, 10, 10}, {2, 2, 3, 3}},
        {{0, 0, 2, 2}, {5, 5, 1, 1}, {5, 5, 0, 0}},
    };
    for (Case& c : cases)
    {
        ClipRect(c.rect, c.bounds);
        EXPECT_EQ(c.rect, c.expected)
            << c.rect.x << " " << c.rect.y << " " << c.rect.width << " " << c.rect.height;
    }
    Rectf r(1, 1, 2, 2);
    EXPECT_TRUE(r.Contains(1, 2.5f));
    // x = 3 is the maximum edge, 1 + 2, which is outside.
    EXPECT_FALSE(r.Contains(3, 2));
}

TEST(Bounds, MinMaxAndEncapsulate)
{
    // The arguments are centre and half size: the minimum is (1 - 1, 1 - 2, 1 - 3).
    AABB box(Vector3f(1, 1, 1), Vector3f(1, 2, 3));
    EXPECT_EQ(box.GetMin(), Vector3f(0, -1, -2));
    // Grows the maximum x from 2 to 5 and leaves the other sides alone, as y = 0 and z = 0 are
    // already inside.
    box.Encapsulate(Vector3f(5, 0, 0));
    EXPECT_EQ(box.GetMax(), Vector3f(5, 3, 4));
    EXPECT_EQ(box.GetMin(), Vector3f(0, -1, -2));
    EXPECT_TRUE(box.IsInside(Vector3f(4, 2, 0)));
    EXPECT_FALSE(box.IsInside(Vector3f(6, 0, 0)));
}
