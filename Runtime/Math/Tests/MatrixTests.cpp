/*
 * Checks the 3x3 and 4x4 matrix code against slower references, algebraic identities and
 * hand-worked values. The helpers supply random full matrices, a plain product summed in double
 * precision and one fixed rotation that several tests share. Exact comparisons are used where two
 * paths must do the same arithmetic or a value is simply stored, and tolerances where rounding
 * differs. Outputs are often prefilled with marker values, so that a missing or stray write shows
 * up.
 */
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace
{
// The engine is passed by reference, so successive calls give different matrices, while the fixed
// seeds in the tests keep runs repeatable. The bottom row is random too, so these matrices are not
// affine.
Matrix4x4f RandomMatrix(std::mt19937& rng)
{
    std::uniform_real_distribution<float> dist(-10.0f, 10.0f);
    Matrix4x4f m;
    for (float& v : m.m_Data)
        v = dist(rng);
    return m;
}

// Sums in double and rounds once per entry, which makes it a more exact reference than the float
// kernels under test.
Matrix4x4f NaiveProduct(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f r;
    for (int row = 0; row < 4; ++row)
        for (int c = 0; c < 4; ++c)
        {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += (double)a.Get(row, k) * b.Get(k, c);
            r.Get(row, c) = (float)sum;
        }
    return r;
}

// The raw components have squared length 1.02, so they need normalizing. None of them is 0, so a
// wrong sign or a swapped term in a rotation formula changes the result.
const Quaternionf kSomeRotation = QuaternionNormalize(Quaternionf(0.3f, -0.5f, 0.2f, 0.8f));
} // namespace

TEST(Matrix4x4, LayoutIsColumnMajorWithTranslationAt12)
{
    Matrix4x4f m;
    m.SetTranslate(Vector3f(1, 2, 3));
    EXPECT_EQ(m[12], 1.0f);
    EXPECT_EQ(m[13], 2.0f);
    EXPECT_EQ(m[14], 3.0f);
    // Element (row, column) sits at row + 4 * column, so (0, 3) is index 12.
    EXPECT_EQ(m.Get(0, 3), 1.0f);
    EXPECT_EQ(m[15], 1.0f);
    // A point picks up the translation, (1, 1, 1) + (1, 2, 3), and a direction does not.
    EXPECT_EQ(m.MultiplyPoint3(Vector3f(1, 1, 1)), Vector3f(2, 3, 4));
    EXPECT_EQ(m.MultiplyVector3(Vector3f(1, 1, 1)), Vector3f(1, 1, 1));
}

TEST(Matrix4x4, MultiplyKernelsAgreeBitForBitAndMatchTheProduct)
{
    std::mt19937 rng(7);
    for (int i = 0; i < 200; ++i)
    {
        Matrix4x4f a = RandomMatrix(rng), b = RandomMatrix(rng), fast, scalar;
        MultiplyMatrices4x4(&a, &b, &fast);
        MultiplyMatrices4x4Scalar(&a, &b, &scalar);
        // Comparing bytes is stricter than ==, as it also tells 0 from -0.
        ASSERT_EQ(0, std::memcmp(fast.m_Data, scalar.m_Data, sizeof(fast.m_Data)));
        // Entries can reach about 4 * 10 * 10 = 400, where neighbouring floats are some 3e-5
        // apart, so the tolerance has to be well above that.
        ASSERT_TRUE(MatricesNearlyEqual(fast, NaiveProduct(a, b), 1e-3f));
    }
    Matrix4x4f a = RandomMatrix(rng), b = RandomMatrix(rng);
    Matrix4x4f inPlace = a;
    inPlace.MultiplyInPlace(b);
    EXPECT_TRUE(MatricesNearlyEqual(inPlace, NaiveProduct(a, b), 1e-3f));
}

TEST(Matrix4x4, TRSAppliesScaleThenRotationThenTranslation)
{
    const Vector3f t(1, -2, 3), s(2, 3, 0.5f);
    Matrix4x4f trs, T, R, S;
    trs.SetTRS(t, kSomeRotation, s);
    T.SetTranslate(t);
    R = QuaternionToMatrix4x4(kSomeRotation);
    S.SetScale(s);
    // With column vectors the rightmost factor acts first: scale, then rotation, then translation.
    EXPECT_TRUE(MatricesNearlyEqual(trs, T * R * S, 1e-5f));

    const Vector3f p(0.7f, -1.1f, 2.5f);
    EXPECT_TRUE(CompareApproximately(trs.MultiplyPoint3(p),
                                     t + QuaternionRotateVector(kSomeRotation, Scale(s, p)), 1e-4f));

    Matrix4x4f tr, trInverse, general;
    tr.SetTR(t, kSomeRotation);
    trInverse.SetTRInverse(t, kSomeRotation);
    // The general inverse serves as the reference for the one built directly from t and the
    // rotation.
    ASSERT_TRUE(Matrix4x4f::InvertGeneral3D(tr, general));
    EXPECT_TRUE(MatricesNearlyEqual(trInverse, general, 1e-5f));
    EXPECT_TRUE(MatricesNearlyEqual(tr * trInverse, Matrix4x4f::identity, 1e-5f));
}

TEST(Matrix4x4, AffineProductAndPostOperations)
{
    const Vector3f t(4, 5, -6), s(2, -1, 3);
    Matrix4x4f a, b, out;
    a.SetTRS(Vector3f(1, 2, 3), kSomeRotation, Vector3f(1, 2, 3));
    b.SetTR(Vector3f(-1, 0, 2), Conjugate(kSomeRotation));
    Matrix4x4f::MultiplyAffine(a, b, out);
    EXPECT_TRUE(MatricesNearlyEqual(out, a * b, 1e-5f));
    // The output is also the left operand here; entries written before the inputs were fully read
    // would spoil the later ones.
    Matrix4x4f aliased = a;
    Matrix4x4f::MultiplyAffine(aliased, b, aliased);
    EXPECT_TRUE(MatricesNearlyEqual(aliased, a * b, 1e-5f));

    Matrix4x4f T, S;
    T.SetTranslate(t);
    S.SetScale(s);
    Matrix4x4f translated = a, scaled = a;
    translated.PostTranslate(t);
    scaled.PostScale(s);
    // The post operations multiply on the right, so they act in the space of a, before its own
    // transform.
    EXPECT_TRUE(MatricesNearlyEqual(translated, a * T, 1e-5f));
    EXPECT_TRUE(MatricesNearlyEqual(scaled, a * S, 1e-5f));
}

TEST(Matrix4x4, InvertGeneral3DRejectsNearlySingularScales)
{
    struct Case
    {
        float scale;
        // The determinant of this matrix equals the scale, so the cases bracket the singularity
        // threshold. The -4 case shows that a negative determinant is still invertible.
        bool invertible;
    } cases[] = {{1e-5f, true}, {1e-13f, false}, {0.0f, false}, {-4.0f, true}};
    for (const Case& c : cases)
    {
        Matrix4x4f m, inverse;
        m.SetScale(Vector3f(c.scale, 1, 1));
        m.m_Data[12] = 5.0f;
        // Filled with 7 so that the zeros expected after a failure must have been written by the
        // call.
        for (float& v : inverse.m_Data)
            v = 7.0f;
        bool ok = Matrix4x4f::InvertGeneral3D(m, inverse);
        EXPECT_EQ(ok, c.invertible) << c.scale;
        if (ok)
        {
            // The tolerances grow with 1 / scale to stay relative: for 1e-5 the expected value is
            // 100000, give or take 1.
            EXPECT_NEAR(inverse[0], 1.0f / c.scale, std::fabs(1e-5f / c.scale));
            EXPECT_NEAR(inverse[12], -5.0f / c.scale, std::fabs(1e-4f / c.scale));
            EXPECT_EQ(inverse[15], 1.0f);
        }
        else
        {
            for (float v : inverse.m_Data)
                EXPECT_EQ(v, 0.0f);
        }
    }
}

TEST(Matrix4x4, InvertFullInvertsProjectionsAndNeedsPivoting)
{
    Matrix4x4f proj, inverse;
    // The bottom row of a projection is not (0, 0, 0, 1), so this needs the full 4x4 inverse.
    proj.SetPerspective(60.0f, 1.5f, 0.3f, 1000.0f);
    ASSERT_TRUE(Matrix4x4f::InvertFull(proj, inverse));
    EXPECT_TRUE(MatricesNearlyEqual(proj * inverse, Matrix4x4f::identity, 1e-4f));

    // A permutation: the first pivot is 0 without row exchanges.
    const float perm[16] = {0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 1};
    Matrix4x4f p(perm);
    ASSERT_TRUE(Matrix4x4f::InvertFull(p, inverse));
    // The inverse of a permutation matrix is its transpose, which gives a reference without a
    // second inversion.
    Matrix4x4f transposed = p;
    transposed.Transpose();
    EXPECT_TRUE(MatricesNearlyEqual(inverse, transposed, 1e-6f));

    std::mt19937 rng(3);
    for (int i = 0; i < 50; ++i)
    {
        Matrix4x4f m = RandomMatrix(rng);
        ASSERT_TRUE(Matrix4x4f::InvertFull(m, inverse));
        EXPECT_TRUE(MatricesNearlyEqual(NaiveProduct(m, inverse), Matrix4x4f::identity, 1e-3f));
    }

    Matrix4x4f zeroRow = RandomMatrix(rng);
    // A row of zeros makes the determinant 0, so no row exchange can find a pivot.
    for (int c = 0; c < 4; ++c)
        zeroRow.Get(2, c) = 0.0f;
    EXPECT_FALSE(Matrix4x4f::InvertFull(zeroRow, inverse));
}

TEST(Matrix4x4, ProjectionMatrices)
{
    Matrix4x4f m;
    m.SetPerspective(60.0f, 1.0f, 0.3f, 1000.0f);
    // The vertical scale is 1 / tan(30°), the square root of 3. The aspect ratio of 1 makes the
    // horizontal scale the same.
    EXPECT_NEAR(m[5], std::sqrt(3.0f), 1e-5f);
    EXPECT_NEAR(m[0], std::sqrt(3.0f), 1e-5f);
    // This entry makes w = -z: the view looks down the negative z axis, and the near and far
    // planes land at -1 and 1 after the divide.
    EXPECT_EQ(m[11], -1.0f);
    EXPECT_EQ(m[15], 0.0f);
    EXPECT_EQ(m[1], 0.0f);
    Vector3f nearPoint, farPoint;
    ASSERT_TRUE(m.PerspectiveMultiplyPoint3(Vector3f(0, 0, -0.3f), nearPoint));
    ASSERT_TRUE(m.PerspectiveMultiplyPoint3(Vector3f(0, 0, -1000.0f), farPoint));
    EXPECT_NEAR(nearPoint.z, -1.0f, 1e-4f);
    EXPECT_NEAR(farPoint.z, 1.0f, 1e-4f);

    m.SetOrtho(-2, 6, 1, 3, 0.5f, 10.5f);
    // Opposite corners of the box map to opposite corners of the unit cube. No divide is needed,
    // since w stays 1.
    EXPECT_TRUE(CompareApproximately(m.MultiplyPoint3(Vector3f(-2, 1, -0.5f)), Vector3f(-1, -1, -1)));
    EXPECT_TRUE(CompareApproximately(m.MultiplyPoint3(Vector3f(6, 3, -10.5f)), Vector3f(1, 1, 1)));
}

TEST(Matrix4x4, StridedTransformsTouchOnlyThePositions)
{
    struct Vertex
    {
        Vector3f position;
        float u, v;
    };
    Matrix4x4f m;
    m.SetTRS(Vector3f(1, 2, 3), kSomeRotation, Vector3f(2, 2, 2));
    Vertex in[3] = {{{1, 0, 0}, 7, 8}, {{0, 1, 0}, 7, 8}, {{0, 0, 1}, 7, 8}};
    // The 9s differ from the 7 and 8 of the input, so both an overwritten and a copied u or v
    // would be noticed.
    Vertex out[3] = {{{0, 0, 0}, 9, 9}, {{0, 0, 0}, 9, 9}, {{0, 0, 0}, 9, 9}};
    TransformPointsStrided(m, in, sizeof(Vertex), out, sizeof(Vertex), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(out[i].position, m.MultiplyPoint3(in[i].position));
        EXPECT_EQ(out[i].u, 9.0f);
    }
    // Reuses out, so the positions of the first transform must be replaced while v still holds its
    // marker.
    RotateVectorsStrided(m, in, sizeof(Vertex), out, sizeof(Vertex), 3);
    Vector3f packedIn[3] = {in[0].position, in[1].position, in[2].position}, packedOut[3];
    RotateVectors(m, packedIn, packedOut, 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(out[i].position, m.MultiplyVector3(in[i].position));
        EXPECT_EQ(packedOut[i], out[i].position);
        EXPECT_EQ(out[i].v, 9.0f);
    }
}

TEST(Matrix3x3, ConversionsAndInverses)
{
    Matrix4x4f m4;
    m4.SetTRS(Vector3f(9, 9, 9), kSomeRotation, Vector3f(2, 3, 4));
    Matrix3x3f m3(m4);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(m3.Get(r, c), m4.Get(r, c));
    Matrix4x4f embedded(m3);
    EXPECT_EQ(embedded[12], 0.0f);
    EXPECT_EQ(embedded[3], 0.0f);
    EXPECT_EQ(embedded[15], 1.0f);

    Matrix3x3f inverse = m3;
    ASSERT_TRUE(inverse.Invert());
    Matrix3x3f product = m3 * inverse;
    // In a 3x3 array the diagonal is at indices 0, 4 and 8, the multiples of 4.
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(product[i], (i % 4 == 0) ? 1.0f : 0.0f, 1e-5f);

    Matrix3x3f normal = m3;
    ASSERT_TRUE(normal.InvertTranspose());
    Matrix3x3f expected = inverse;
    expected.Transpose();
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(normal[i], expected[i], 1e-6f);

    Matrix3x3f singular;
    singular.SetScale(Vector3f(1, 0, 1));
    // A failed Invert must leave the matrix as it was, unlike InvertGeneral3D, which zeroes its
    // output.
    Matrix3x3f before = singular;
    EXPECT_FALSE(singular.Invert());
    EXPECT_EQ(0, std::memcmp(before.m_Data, singular.m_Data, sizeof(before.m_Data)));

    Matrix3x3f axes;
    axes.SetAxes(Vector3f(1, 2, 3), Vector3f(4, 5, 6), Vector3f(7, 8, 9));
    // The axes become columns: (1, 0) is the y of the first axis, and multiplying by (0, 1, 0)
    // returns the second.
    EXPECT_EQ(axes.Get(1, 0), 2.0f);
    EXPECT_EQ(axes.Get(0, 2), 7.0f);
    EXPECT_EQ(axes.MultiplyVector3(Vector3f(0, 1, 0)), Vector3f(4, 5, 6));
}
