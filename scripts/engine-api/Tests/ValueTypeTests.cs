using System;
using NUnit.Framework;
using VantleEngine;

namespace VantleEngine.Tests
{
    internal static class Bits
    {
        public static int Of(float value) { return BitConverter.ToInt32(BitConverter.GetBytes(value), 0); }
        public static float Float(int bits) { return BitConverter.ToSingle(BitConverter.GetBytes(bits), 0); }
    }

    [TestFixture, Property("Label", "engine-api-core")]
    public class VectorTests
    {
        [Test]
        public void ValueTypesHaveTheNativeSizes()
        {
            Assert.IsTrue(VantleHost.EngineApiProbe.ValueTypeLayoutsMatch());
            Assert.AreEqual(12, System.Runtime.InteropServices.Marshal.SizeOf(typeof(Vector3)));
            Assert.AreEqual(64, System.Runtime.InteropServices.Marshal.SizeOf(typeof(Matrix4x4)));
            Assert.AreEqual(24, System.Runtime.InteropServices.Marshal.SizeOf(typeof(Bounds)));
            Assert.AreEqual(32, System.Runtime.InteropServices.Marshal.SizeOf(typeof(BoneWeight)));
        }

        [Test]
        public void NormalisingStopsAtTheThreshold()
        {
            // (input, expected) for the static Vector3 form, the property and Vector2's instance form.
            object[][] cases = {
                new object[] { new Vector3(1e-06f, 0, 0), new Vector3(0, 0, 0) },
                new object[] { new Vector3(1e-05f, 0, 0), new Vector3(0, 0, 0) },
                new object[] { new Vector3(2e-05f, 0, 0), new Vector3(1, 0, 0) },
                new object[] { new Vector3(float.NaN, 1, 0), new Vector3(0, 0, 0) },
                new object[] { new Vector3(0, 3, 4), new Vector3(0, 0.6f, 0.8f) },
            };
            foreach (object[] c in cases)
            {
                Vector3 input = (Vector3)c[0], expected = (Vector3)c[1];
                Assert.AreEqual(expected, Vector3.Normalize(input), input.ToString());
                Assert.AreEqual(expected, input.normalized);
                Vector2 flat = new Vector2(input.x, input.y);
                flat.Normalize();
                Assert.AreEqual((Vector2)Vector3.Normalize(new Vector3(input.x, input.y, 0)), flat);
            }
            Assert.AreEqual(0x3727C5AC, Bits.Of(1e-05f));
        }

        [Test]
        public void TolerantEqualityUsesTheSquaredDifferenceBelowTheTolerance()
        {
            // (a, b, ==, !=)
            object[][] cases = {
                new object[] { new Vector2(0, 0), new Vector2(7e-06f, 0), true, false },
                new object[] { new Vector2(0, 0), new Vector2(1e-05f, 0), false, true },
                new object[] { new Vector2(float.NaN, 0), new Vector2(float.NaN, 0), false, false },
                new object[] { new Vector2(float.PositiveInfinity, 0), new Vector2(float.PositiveInfinity, 0), false, false },
                new object[] { new Vector2(1, 2), new Vector2(1, 2), true, false },
            };
            foreach (object[] c in cases)
            {
                Vector2 a = (Vector2)c[0], b = (Vector2)c[1];
                Assert.AreEqual((bool)c[2], a == b, a + " == " + b);
                Assert.AreEqual((bool)c[3], a != b, a + " != " + b);
                Vector4 a4 = a, b4 = b;
                Assert.AreEqual((bool)c[2], a4 == b4);
                Assert.AreEqual((bool)c[3], a4 != b4);
                Vector3 a3 = a, b3 = b;
                Assert.AreEqual((bool)c[3], a3 != b3);
            }
        }

        [Test]
        public void ExactEqualityMatchesNaNAndSignedZeroAndNeedsTheSameType()
        {
            Vector2 nan = new Vector2(float.NaN, 0);
            Assert.IsTrue(nan.Equals((object)nan));
            Assert.IsTrue(new Vector3(0, 0, 0).Equals(new Vector3(-0f, 0, 0)));
            Assert.IsFalse(new Vector3(1, 2, 0).Equals(new Vector2(1, 2)));
            Assert.IsFalse(new Vector3(1, 2, 0).Equals(null));
            Assert.IsFalse(new Vector4(1, 2, 3, 4).Equals(new Quaternion(1, 2, 3, 4)));
            Assert.IsFalse(new Quaternion(1, 2, 3, 4).Equals(new Vector4(1, 2, 3, 4)));
            Assert.IsFalse(new Vector2(1, 0).Equals(new Vector2(1.0000001f, 0)));
            Assert.IsTrue(new Vector2(1, 0) == new Vector2(1.0000001f, 0));
        }

        [Test]
        public void HashesAreBitPatternsShiftedAsSigned()
        {
            float x = -1.5f, y = 2.25f, z = -3f, w = 7f;
            int hx = Bits.Of(x), hy = Bits.Of(y), hz = Bits.Of(z), hw = Bits.Of(w);
            Assert.AreEqual(hx ^ (hy << 2), new Vector2(x, y).GetHashCode());
            Assert.AreEqual(hx ^ (hy << 2) ^ (hz >> 2), new Vector3(x, y, z).GetHashCode());
            Assert.AreEqual(hx ^ (hy << 2) ^ (hz >> 2) ^ (hw >> 1), new Vector4(x, y, z, w).GetHashCode());
            Assert.AreEqual(hx ^ (hy << 2) ^ (hz >> 2) ^ (hw >> 1), new Quaternion(x, y, z, w).GetHashCode());
            Assert.AreEqual(new Vector4(x, y, z, w).GetHashCode(), new Color(x, y, z, w).GetHashCode());
            Assert.AreEqual(hx ^ (hz << 2) ^ (hy >> 2) ^ (hw >> 1), new Rect(x, y, z, w).GetHashCode());
            // 0 and -0 are Equals but hash differently.
            Assert.AreNotEqual(new Vector3(0, 0, 0).GetHashCode(), new Vector3(-0f, 0, 0).GetHashCode());
        }

        [Test]
        public void LerpAngleAndMinMax()
        {
            Vector3 a = new Vector3(1, 2, 3), b = new Vector3(5, 6, 7);
            Assert.AreEqual(b, Vector3.Lerp(a, b, 2));
            Assert.AreEqual(a, Vector3.Lerp(a, b, -1));
            Assert.AreEqual(new Vector3(3, 4, 5), Vector3.Lerp(a, b, 0.5f));
            Assert.AreEqual(90f, Vector3.Angle(Vector3.zero, Vector3.up));
            Vector3 odd = new Vector3(0.3f, 0.7f, 0.1f);
            Assert.AreEqual(0f, Vector3.Angle(odd, odd));
            Assert.AreEqual(180f, Vector3.Angle(Vector3.right, -Vector3.right), 1e-4f);
            Vector3 min = Vector3.Min(new Vector3(float.NaN, 1, 5), new Vector3(1, float.NaN, 2));
            Assert.AreEqual(1f, min.x);
            Assert.IsNaN(min.y);
            Assert.AreEqual(2f, min.z);
            Vector3 max = Vector3.Max(new Vector3(float.NaN, 1, 5), new Vector3(1, float.NaN, 2));
            Assert.AreEqual(1f, max.x);
            Assert.IsNaN(max.y);
            Assert.AreEqual(5f, max.z);
            Assert.AreEqual(new Vector3(0, 0, 1), Vector3.Cross(Vector3.right, Vector3.up));
            Assert.AreEqual(5f, Vector3.Distance(new Vector3(3, 0, 0), new Vector3(0, 4, 0)));
        }

        [Test]
        public void ConversionsAndTheVector4Indexer()
        {
            Vector2 flat = new Vector3(1, 2, 3);
            Vector3 back = flat;
            Assert.AreEqual(new Vector3(1, 2, 0), back);
            Vector4 four = new Vector3(1, 2, 3);
            Assert.AreEqual(new Vector4(1, 2, 3, 0), four);
            Vector3 three = new Vector4(1, 2, 3, 4);
            Assert.AreEqual(new Vector3(1, 2, 3), three);
            Vector4 v = new Vector4(1, 2, 3, 4);
            for (int i = 0; i < 4; ++i)
                Assert.AreEqual(i + 1f, v[i]);
            foreach (int bad in new[] { 4, -1, int.MinValue })
                Assert.Throws<IndexOutOfRangeException>(() => { float unused = v[bad]; });
            Assert.AreEqual(new Vector2(1, 2), new Vector2(3, 4) / 2f * 2f - new Vector2(2, 2));
            Assert.AreEqual(new Vector2(float.PositiveInfinity, float.NegativeInfinity), new Vector2(1, -1) / 0f);
        }
    }
}
