using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "engine-api-core")]
    public class QuaternionTests
    {
        private static void AssertClose(Vector3 expected, Vector3 actual, float tolerance, string what)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, what + " x: " + actual);
            Assert.AreEqual(expected.y, actual.y, tolerance, what + " y: " + actual);
            Assert.AreEqual(expected.z, actual.z, tolerance, what + " z: " + actual);
        }

        private static void AssertClose(Quaternion expected, Quaternion actual, float tolerance, string what)
        {
            Assert.AreEqual(expected.x, actual.x, tolerance, what + " x: " + actual);
            Assert.AreEqual(expected.y, actual.y, tolerance, what + " y: " + actual);
            Assert.AreEqual(expected.z, actual.z, tolerance, what + " z: " + actual);
            Assert.AreEqual(expected.w, actual.w, tolerance, what + " w: " + actual);
        }

        [Test]
        public void ProductAndVectorRotation()
        {
            Vector3 v = new Vector3(0.3f, -7f, 11f);
            Assert.AreEqual(v, Quaternion.identity * v);
            Quaternion q = new Quaternion(0.1f, 0.2f, 0.3f, 0.9f);
            Assert.AreEqual(q, q * Quaternion.identity);
            AssertClose(new Vector3(1, 0, 0), Quaternion.Euler(0, 90, 0) * new Vector3(0, 0, 1), 1e-6f, "yaw");
            // a * b turns by b first.
            Quaternion yaw = Quaternion.Euler(0, 90, 0), pitch = Quaternion.Euler(90, 0, 0);
            AssertClose((yaw * pitch) * Vector3.forward, yaw * (pitch * Vector3.forward), 1e-6f, "order");
        }

        [Test]
        public void InequalityComparesTheDotProduct()
        {
            Assert.IsTrue(Quaternion.identity != new Quaternion(0, 0, 0, -1));
            Assert.IsFalse(new Quaternion(0, 0, 0, 1) != new Quaternion(0, 0, 0.0005f, 0.99999988f));
            Assert.IsFalse(new Quaternion(float.NaN, 0, 0, 1) != new Quaternion(0, 0, 0, 1));
            Assert.IsTrue(Quaternion.Euler(0, 0, 0).Equals(Quaternion.identity));
        }

        [Test]
        public void NativeOperationsAsTheScriptsSeeThem()
        {
            Quaternion inverse = Quaternion.Inverse(new Quaternion(0, 0, 0, 2));
            Assert.AreEqual(Bits.Of(-0f), Bits.Of(inverse.x));
            Assert.AreEqual(2f, inverse.w);
            Assert.AreEqual(new Quaternion(-0.1f, -0.2f, -0.3f, 0.9f), Quaternion.Inverse(new Quaternion(0.1f, 0.2f, 0.3f, 0.9f)));

            Assert.AreEqual(Quaternion.identity, Quaternion.AngleAxis(123f, Vector3.zero));
            AssertClose(new Quaternion(0, 0.70710677f, 0, 0.70710677f), Quaternion.AngleAxis(90f, new Vector3(0, 5, 0)), 1e-6f, "angle-axis");
            Assert.AreEqual(Quaternion.identity, Quaternion.FromToRotation(new Vector3(1e-06f, 0, 0), Vector3.up));
            AssertClose(Vector3.up, Quaternion.FromToRotation(Vector3.right, Vector3.up) * Vector3.right, 1e-6f, "from-to");

            Probe.ClearLog();
            Assert.AreEqual(Quaternion.identity, Quaternion.LookRotation(Vector3.zero));
            Assert.AreEqual("Look rotation viewing vector is zero", Probe.LogMessageAt(Probe.LogCount() - 1));
            // Forward parallel to up: the from-to rotation onto forward.
            AssertClose(Vector3.up, Quaternion.LookRotation(Vector3.up) * Vector3.forward, 1e-6f, "look up");
            AssertClose(new Vector3(1, 0, 0), Quaternion.LookRotation(new Vector3(3, 0, 0)) * Vector3.forward, 1e-6f, "look");

            Quaternion a = Quaternion.Euler(10, 20, 30), b = Quaternion.Euler(50, -40, 5);
            Assert.AreEqual(Quaternion.Slerp(a, b, 1f), Quaternion.Slerp(a, b, 1.5f));
            Assert.AreEqual(Quaternion.Slerp(a, b, 0f), Quaternion.Slerp(a, b, -1f));
            Assert.AreEqual(Quaternion.Lerp(a, b, 1f), Quaternion.Lerp(a, b, 1.5f));
            Assert.AreEqual(Quaternion.Lerp(a, b, 0f), Quaternion.Lerp(a, b, -1f));
            Quaternion negated = new Quaternion(-a.x, -a.y, -a.z, -a.w);
            AssertClose(a, Quaternion.Slerp(a, negated, 0.5f), 1e-6f, "shorter path");
            Assert.IsNaN(Quaternion.Lerp(new Quaternion(), new Quaternion(), 0.5f).x);
        }

        [Test]
        public void EulerAnglesReadBackWrappedAndFoldedAtThePoles()
        {
            // (set, read back)
            Vector3[][] cases = {
                new[] { new Vector3(-10, 0, 0), new Vector3(350, 0, 0) },
                new[] { new Vector3(90, 30, 20), new Vector3(90, 10, 0) },
                new[] { new Vector3(30, 40, 50), new Vector3(30, 40, 50) },
                new[] { new Vector3(0, 0, 0), new Vector3(0, 0, 0) },
            };
            foreach (Vector3[] c in cases)
                AssertClose(c[1], Quaternion.Euler(c[0]).eulerAngles, 2e-3f, "euler " + c[0]);
            Assert.AreEqual(Vector3.zero, new Quaternion().eulerAngles);
            Quaternion q = new Quaternion();
            q.eulerAngles = new Vector3(0, 90, 0);
            AssertClose(Quaternion.Euler(0, 90, 0), q, 0f, "setter");
        }
    }

    [TestFixture, Property("Label", "engine-api-core")]
    public class MathfTests
    {
        [Test]
        public void NaNRulesOfMinMaxClampAndSign()
        {
            float nan = float.NaN;
            Assert.AreEqual(1f, Mathf.Min(nan, 1));
            Assert.IsNaN(Mathf.Min(1, nan));
            Assert.AreEqual(1f, Mathf.Max(nan, 1));
            Assert.IsNaN(Mathf.Max(1, nan));
            Assert.IsNaN(Mathf.Clamp01(nan));
            Assert.IsNaN(Mathf.Clamp(nan, 0, 1));
            Assert.AreEqual(1f, Mathf.Sign(0f));
            Assert.AreEqual(1f, Mathf.Sign(-0f));
            Assert.AreEqual(-1f, Mathf.Sign(nan));
            Assert.AreEqual(-1f, Mathf.Sign(-3f));
            Assert.AreEqual(3, Mathf.Clamp(7, 0, 3));
            Assert.AreEqual(0, Mathf.Clamp(-7, 0, 3));
            Assert.AreEqual(10f, Mathf.Lerp(0, 10, 2));
            Assert.AreEqual(0f, Mathf.Lerp(0, 10, -1));
            Assert.IsNaN(Mathf.Sqrt(-1));
        }

        [Test]
        public void RoundingGoesToTheEvenNeighbour()
        {
            // (value, Round, Floor, Ceil)
            float[][] cases = {
                new[] { 2.5f, 2f, 2f, 3f }, new[] { 3.5f, 4f, 3f, 4f }, new[] { -2.5f, -2f, -3f, -2f },
                new[] { 0.49999997f, 0f, 0f, 1f }, new[] { -0.5f, -0f, -1f, -0f },
            };
            foreach (float[] c in cases)
            {
                Assert.AreEqual(c[1], Mathf.Round(c[0]), "Round " + c[0]);
                Assert.AreEqual((int)c[1], Mathf.RoundToInt(c[0]), "RoundToInt " + c[0]);
                Assert.AreEqual((int)c[2], Mathf.FloorToInt(c[0]), "FloorToInt " + c[0]);
                Assert.AreEqual((int)c[3], Mathf.CeilToInt(c[0]), "CeilToInt " + c[0]);
            }
        }

        [Test]
        public void ApproximatelyIsRelativeWithATinyFloor()
        {
            Assert.IsTrue(Mathf.Approximately(1f, 1.0000001f));
            Assert.IsFalse(Mathf.Approximately(0f, 1e-37f));
            Assert.IsTrue(Mathf.Approximately(0f, 0f));
            Assert.IsTrue(Mathf.Approximately(0f, Bits.Float(0x02000000 - 1)));
            Assert.IsFalse(Mathf.Approximately(0f, Bits.Float(0x02000000)));
            Assert.IsFalse(Mathf.Approximately(float.NaN, float.NaN));
            Assert.IsFalse(Mathf.Approximately(1000f, 1000.01f));
        }

        [Test]
        public void IsPowerOfTwoCountsZeroAndTheLowestInteger()
        {
            // (value, result)
            object[][] cases = {
                new object[] { 0, true }, new object[] { 1, true }, new object[] { 64, true },
                new object[] { int.MinValue, true }, new object[] { 6, false }, new object[] { -2, false },
            };
            foreach (object[] c in cases)
                Assert.AreEqual((bool)c[1], Mathf.IsPowerOfTwo((int)c[0]), c[0].ToString());
        }
    }

    [TestFixture, Property("Label", "engine-api-core")]
    public class MatrixTests
    {
        private static Matrix4x4 Sample()
        {
            Matrix4x4 m = new Matrix4x4();
            for (int i = 0; i < 16; ++i)
                m[i] = i * 1.5f - 4f + (i % 5) * (i % 3);
            return m;
        }

        [Test]
        public void IndexersAreColumnMajorAndCheckedOnce()
        {
            Matrix4x4 m = Sample();
            Assert.AreEqual(m.m13, m[1, 3]);
            Assert.AreEqual(m[13], m[1, 3]);
            Assert.AreEqual(m[5], m[9, -1]); // the pair form has no check of its own
            foreach (int bad in new[] { 16, -1 })
            {
                Assert.Throws<IndexOutOfRangeException>(() => { float unused = m[bad]; });
                Assert.Throws<IndexOutOfRangeException>(() => { Matrix4x4 copy = m; copy[bad] = 1f; });
            }
            Assert.AreEqual(new Vector4(m.m02, m.m12, m.m22, m.m32), m.GetColumn(2));
        }

        [Test]
        public void ProductsInverseAndTRS()
        {
            Matrix4x4 m = Sample();
            Assert.AreEqual(m, Matrix4x4.identity * m);
            Assert.AreEqual(m, m * Matrix4x4.identity);
            for (int i = 0; i < 16; ++i)
                Assert.AreEqual(0f, Matrix4x4.zero[i]);
            Assert.AreEqual(Matrix4x4.zero, Matrix4x4.Inverse(Matrix4x4.zero));
            Assert.AreEqual(m.inverse, Matrix4x4.Inverse(m));

            Matrix4x4 trs = Matrix4x4.TRS(new Vector3(1, 2, 3), Quaternion.Euler(0, 90, 0), new Vector3(2, 2, 2));
            Vector3 p = trs.MultiplyPoint3x4(new Vector3(0, 0, 1));
            Assert.AreEqual(3f, p.x, 1e-5f);
            Assert.AreEqual(2f, p.y, 1e-5f);
            Assert.AreEqual(3f, p.z, 1e-5f);
            Vector3 back = trs.inverse.MultiplyPoint(p);
            Assert.AreEqual(1f, back.z, 1e-5f);
            Vector3 direction = trs.MultiplyVector(new Vector3(0, 0, 1));
            Assert.AreEqual(2f, direction.x, 1e-5f);
            Assert.AreEqual(0f, direction.z, 1e-5f);
            Vector4 column = trs * new Vector4(0, 0, 0, 1);
            Assert.AreEqual(new Vector4(1, 2, 3, 1), column);

            Matrix4x4 flat = Matrix4x4.identity;
            flat.m33 = 0f;
            Vector3 infinite = flat.MultiplyPoint(new Vector3(1, 0, 0));
            Assert.IsTrue(float.IsInfinity(infinite.x));
            Assert.IsNaN(infinite.y);
        }

        [Test]
        public void HashAndEqualsGoByColumns()
        {
            Matrix4x4 m = Sample();
            int expected = m.GetColumn(0).GetHashCode() ^ (m.GetColumn(1).GetHashCode() << 2) ^
                           (m.GetColumn(2).GetHashCode() >> 2) ^ (m.GetColumn(3).GetHashCode() >> 1);
            Assert.AreEqual(expected, m.GetHashCode());
            Matrix4x4 other = m;
            other[15] = float.NaN;
            Matrix4x4 same = other;
            Assert.IsTrue(other.Equals(same));
            Assert.IsFalse(other.Equals(m));
            Assert.IsFalse(m.Equals(m.GetColumn(0)));
        }
    }
}
