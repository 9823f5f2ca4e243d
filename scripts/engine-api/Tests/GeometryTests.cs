using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "engine-api-core")]
    public class ColourTests
    {
        [Test]
        public void ConstructorsConstantsAndArithmetic()
        {
            Assert.AreEqual(1f, new Color(0.2f, 0.4f, 0.6f).a);
            Assert.AreEqual(Bits.Of(235f / 255f), Bits.Of(Color.yellow.g));
            Assert.AreEqual(1f, Color.white.grayscale, 1e-6f);
            Assert.AreEqual(0.299f, new Color(1, 0, 0, 0).grayscale);
            Color a = new Color(0.1f, 0.2f, 0.3f, 0.4f), b = new Color(0.9f, 0.8f, 0.7f, 0.6f);
            Assert.IsTrue(b.Equals(Color.Lerp(a, b, 1.5f)));
            Assert.IsTrue(a.Equals(Color.Lerp(a, b, -1f)));
            Assert.AreEqual(new Color(0.2f, 0.4f, 0.6f, 0.8f), a * 2f);
            Assert.AreEqual(new Color(2f, 2f, 2f, 2f), (Color.white + Color.white) * Color.white);
            Color near = a;
            near.g += 0.000001f;
            Assert.IsTrue(near == a);
            Assert.IsFalse(near.Equals(a));
            Assert.IsFalse(near != a);
        }

        [Test]
        public void ConversionToBytesTruncates()
        {
            Color32 c = new Color(1f, 0.5f, 0.0039f, -2f);
            Assert.AreEqual(new Color32(255, 127, 0, 0), c);
            Color32 d = new Color(0.999f, 3f, 0f, 1f);
            Assert.AreEqual(new Color32(254, 255, 0, 255), d);
        }
    }

    [TestFixture, Property("Label", "engine-api-core")]
    public class RectPlaneRayTests
    {
        [Test]
        public void ContainsIncludesTheLeftAndTopEdgesOnly()
        {
            Rect r = new Rect(0, 0, 10, 10);
            // (point, inside)
            object[][] cases = {
                new object[] { new Vector2(0, 0), true }, new object[] { new Vector2(9.999f, 5), true },
                new object[] { new Vector2(10, 5), false }, new object[] { new Vector2(5, 10), false },
                new object[] { new Vector2(float.NaN, 5), false }, new object[] { new Vector2(-0.001f, 5), false },
            };
            foreach (object[] c in cases)
                Assert.AreEqual((bool)c[1], r.Contains((Vector2)c[0]), c[0].ToString());
            Rect inverted = Rect.MinMaxRect(5, 5, 1, 1);
            Assert.AreEqual(-4f, inverted.width);
            Assert.AreEqual(-4f, inverted.height);
            Assert.IsFalse(inverted.Contains(new Vector2(3, 3)));
            Assert.IsFalse(inverted.Contains(new Vector2(5, 5)));
        }

        [Test]
        public void EdgeSettersKeepTheOppositeEdge()
        {
            Rect r = new Rect(0, 0, 10, 10);
            r.xMin = 2;
            Assert.AreEqual(new Rect(2, 0, 8, 10), r);
            r = new Rect(0, 0, 10, 10);
            r.xMax = 4;
            Assert.AreEqual(new Rect(0, 0, 4, 10), r);
            r = new Rect(0, 0, 10, 10);
            r.yMin = 3;
            Assert.AreEqual(new Rect(0, 3, 10, 7), r);
            r.yMax = 5;
            Assert.AreEqual(new Rect(0, 3, 10, 2), r);
            Assert.AreEqual(r, new Rect(r));
            Assert.IsFalse(r.Equals(new Vector4(0, 3, 10, 2)));
        }

        [Test]
        public void PlaneDistanceUsesTheGivenNormal()
        {
            Plane plane = new Plane(new Vector3(0, 2, 0), new Vector3(0, 3, 0));
            Assert.AreEqual(new Vector3(0, 1, 0), plane.normal);
            Assert.AreEqual(-6f, plane.distance);
            float enter;
            Plane ground = new Plane(Vector3.up, Vector3.zero);
            Assert.IsFalse(ground.Raycast(new Ray(new Vector3(0, 1, 0), Vector3.right), out enter));
            Assert.AreEqual(0f, enter);
            Assert.IsFalse(ground.Raycast(new Ray(new Vector3(0, 1, 0), Vector3.up), out enter));
            Assert.AreEqual(-1f, enter);
            Assert.IsTrue(ground.Raycast(new Ray(new Vector3(0, 2, 0), new Vector3(0, -3, 0)), out enter));
            Assert.AreEqual(2f, enter);
            Assert.AreEqual(-2f, ground.GetDistanceToPoint(new Vector3(5, -2, 1)));
        }

        [Test]
        public void RayNormalisesItsDirection()
        {
            Ray ray = new Ray(new Vector3(1, 2, 3), new Vector3(0, 0, 5));
            Assert.AreEqual(new Vector3(1, 2, 3), ray.origin);
            Assert.AreEqual(new Vector3(0, 0, 1), ray.direction);
            Assert.AreEqual(Vector3.zero, new Ray(Vector3.one, Vector3.zero).direction);
        }
    }

    [TestFixture, Property("Label", "engine-api-core")]
    public class BoundsTests
    {
        [Test]
        public void DerivedCornersAndContainment()
        {
            Bounds b = new Bounds(new Vector3(1, 2, 3), new Vector3(2, 4, 6));
            Assert.AreEqual(new Vector3(1, 2, 3), b.extents);
            Assert.AreEqual(Vector3.zero, b.min);
            Assert.AreEqual(new Vector3(2, 4, 6), b.max);
            Assert.AreEqual(new Vector3(2, 4, 6), b.size);
            // (point, inside): faces count as inside.
            object[][] cases = {
                new object[] { new Vector3(0, 0, 0), true }, new object[] { new Vector3(2, 4, 6), true },
                new object[] { new Vector3(1, 4, 3), true }, new object[] { new Vector3(2.001f, 2, 3), false },
                new object[] { new Vector3(1, 2, -0.001f), false },
            };
            foreach (object[] c in cases)
                Assert.AreEqual((bool)c[1], b.Contains((Vector3)c[0]), c[0].ToString());

            Bounds inverted = new Bounds();
            inverted.SetMinMax(new Vector3(4, 0, 0), new Vector3(2, 2, 2));
            Assert.AreEqual(-1f, inverted.extents.x);
            Assert.AreEqual(3f, inverted.center.x);
            Bounds grown = b;
            grown.Encapsulate(new Vector3(1, 2, 3));
            Assert.AreEqual(b, grown);
            grown.Encapsulate(new Vector3(-2, 2, 3));
            Assert.AreEqual(new Vector3(-2, 0, 0), grown.min);
            Assert.IsFalse(b.Equals(b.center));
            Assert.AreEqual(b.center.GetHashCode() ^ (b.extents.GetHashCode() << 2), b.GetHashCode());
        }

        [Test]
        public void BoneWeightsCompareIndicesFirstThenWeightsAsAVector()
        {
            BoneWeight a = new BoneWeight();
            a.weight0 = float.NaN;
            a.boneIndex0 = 3;
            BoneWeight b = a;
            Assert.IsTrue(a.Equals(b));
            b.boneIndex0 = 4;
            Assert.IsFalse(a.Equals(b));
            Assert.IsFalse(a.Equals(new Vector4(float.NaN, 0, 0, 0)));
            Assert.AreEqual(3 ^ (Bits.Of(float.NaN) << 5), a.GetHashCode());
        }
    }

    [TestFixture, Property("Label", "engine-api-core")]
    public class RandomTests
    {
        private static uint Step(ref uint x, ref uint y, ref uint z, ref uint w)
        {
            uint t = x ^ (x << 11);
            x = y;
            y = z;
            z = w;
            w = w ^ (w >> 19) ^ t ^ (t >> 8);
            return w;
        }

        [Test]
        public void SeedZeroGivesTheDocumentedStateAndSequence()
        {
            uint x = 0, y = 1, z = 1812433254u, w = 1900727103u;
            Random.seed = 0;
            for (int i = 0; i < 8; ++i)
            {
                float expected = (Step(ref x, ref y, ref z, ref w) & 0x7FFFFF) * Bits.Float(0x34000001);
                Assert.AreEqual(Bits.Of(expected), Bits.Of(Random.value), "draw " + i);
            }
        }

        [Test]
        public void EqualSeedsGiveEqualSequences()
        {
            float[] first = new float[20], second = new float[20];
            Random.seed = 12345;
            for (int i = 0; i < first.Length; ++i)
                first[i] = i % 2 == 0 ? Random.value : Random.Range(-3f, 8f);
            Random.seed = 12345;
            for (int i = 0; i < second.Length; ++i)
                second[i] = i % 2 == 0 ? Random.value : Random.Range(-3f, 8f);
            Assert.AreEqual(first, second);
        }

        [Test]
        public void IntegerRangesExcludeTheSecondBound()
        {
            Random.seed = 7;
            float before = Random.value;
            Random.seed = 7;
            Assert.AreEqual(5, Random.Range(5, 5));
            Assert.AreEqual(before, Random.value, "an equal range draws nothing");
            for (int i = 0; i < 200; ++i)
            {
                Assert.AreEqual(0, Random.Range(0, 1));
                int down = Random.Range(3, 0);
                Assert.IsTrue(down >= 1 && down <= 3, down.ToString());
                int wide = Random.RandomRangeInt(int.MinValue, int.MaxValue);
                Assert.AreNotEqual(int.MaxValue, wide);
            }
        }

        [Test]
        public void SeedZeroSetsTheDocumentedWords()
        {
            Random.seed = 0;
            uint x, y, z, w;
            EngineApiProbe.GetRandomState(out x, out y, out z, out w);
            Assert.AreEqual(new uint[] { 0, 1, 1812433254u, 1900727103u }, new[] { x, y, z, w });
            Random.seed = -1;
            EngineApiProbe.GetRandomState(out x, out y, out z, out w);
            Assert.AreEqual(uint.MaxValue, x);
            Assert.AreEqual(unchecked(uint.MaxValue * 1812433253u + 1u), y);
        }

        [Test]
        public void BothFloatEndsAreReachable()
        {
            // From (0, 0, 0, 0x7FFFF0) the next draw has all 23 low bits set; from zeros it has none.
            for (int seed = 0; seed < 200; ++seed)
            {
                Random.seed = seed;
                foreach (float bound in new[] { 5f, -0.1f, 1e30f, 3.3333333f })
                    Assert.AreEqual(bound, Random.Range(bound, bound), "seed " + seed);
            }
            // (state w, value, Range(2, 9))
            object[][] cases = { new object[] { 0x7FFFF0u, 1f, 2f }, new object[] { 0u, 0f, 9f } };
            foreach (object[] c in cases)
            {
                EngineApiProbe.SetRandomState(0, 0, 0, (uint)c[0]);
                Assert.AreEqual((float)c[1], Random.value);
                EngineApiProbe.SetRandomState(0, 0, 0, (uint)c[0]);
                Assert.AreEqual((float)c[2], Random.Range(2f, 9f));
            }
            for (int i = 0; i < 100; ++i)
            {
                float v = Random.Range(10f, -10f);
                Assert.IsTrue(v >= -10f && v <= 10f, v.ToString());
            }
        }
    }

    [TestFixture, Property("Label", "engine-api-core")]
    public class TimeTests
    {
        [Test]
        public void TimeScaleStoresZeroAndNegativeButRefusesOneHundred()
        {
            float old = Time.timeScale;
            try
            {
                Time.timeScale = 0f;
                Assert.AreEqual(0f, Time.timeScale);
                Time.timeScale = -2f;
                Assert.AreEqual(-2f, Time.timeScale);
                Time.timeScale = 1.5f;
                Probe.ClearLog();
                Time.timeScale = 100f;
                Assert.AreEqual(1.5f, Time.timeScale);
                Assert.AreEqual("Time.timeScale is out of range. Needs to be between 0.01 and 100.", Probe.LogMessageAt(0));
            }
            finally
            {
                Time.timeScale = old;
            }
        }

        [Test]
        public void FixedStepIsClamped()
        {
            float old = Time.fixedDeltaTime;
            try
            {
                Time.fixedDeltaTime = 0f;
                Assert.AreEqual(0.0001f, Time.fixedDeltaTime);
                Time.fixedDeltaTime = 20f;
                Assert.AreEqual(10f, Time.fixedDeltaTime);
                Time.fixedDeltaTime = 0.02f;
                Assert.AreEqual(0.02f, Time.fixedDeltaTime);
            }
            finally
            {
                Time.fixedDeltaTime = old;
            }
            float before = Time.realtimeSinceStartup;
            System.Threading.Thread.Sleep(20);
            Assert.Greater(Time.realtimeSinceStartup, before);
        }
    }
}
