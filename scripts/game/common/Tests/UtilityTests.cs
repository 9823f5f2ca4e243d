using System.Collections.Generic;
using System.Linq;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // Touch to motion, text parsing, shader levels and the hierarchy walk.
    [TestFixture, Property("Label", "game-common")]
    public class UtilityTests
    {
        private static Touch At(float x, float y, float dx, float dy)
        {
            object touch = new Touch();
            typeof(Touch).GetField("m_Position", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(touch, new Vector2(x, y));
            typeof(Touch).GetField("m_PositionDelta", BindingFlags.NonPublic | BindingFlags.Instance).SetValue(touch, new Vector2(dx, dy));
            return (Touch)touch;
        }

        [Test]
        public void TouchesGiveAtMostOneMotion()
        {
            // A 1000 x 800 screen: the mode finger is left of x 250, upper from y 400.
            Touch upper = At(100, 600, 0, 0), lower = At(100, 100, 0, 0), halfway = At(100, 400, 0, 0);
            var cases = new[]
            {
                new { touches = new[] { upper, At(600, 300, -10, 2) }, motion = (int)TouchToMotion.Motions.UpperLeft },
                new { touches = new[] { upper, At(600, 300, 10, 2) }, motion = (int)TouchToMotion.Motions.UpperRight },
                new { touches = new[] { upper, At(600, 300, 5, 5) }, motion = (int)TouchToMotion.Motions.UpperUp },
                new { touches = new[] { upper, At(600, 300, 1, -5) }, motion = (int)TouchToMotion.Motions.UpperDown },
                new { touches = new[] { upper, At(600, 300, 0, 0) }, motion = 0 },
                new { touches = new[] { At(600, 300, 0, 2), upper, At(700, 300, 0, -3) }, motion = (int)TouchToMotion.Motions.TwoFingerDown },
                new { touches = new[] { upper, At(600, 300, 0, -2), At(700, 300, 0, 2) }, motion = (int)TouchToMotion.Motions.TwoFingerDown },
                new { touches = new[] { upper, At(600, 300, 0, 3), At(700, 300, 0, -2) }, motion = (int)TouchToMotion.Motions.TwoFingerUp },
                new { touches = new[] { upper, At(600, 300, 0, 0), At(700, 300, 0, 0) }, motion = 0 },
                new { touches = new[] { upper, At(600, 300, 0, 3), At(700, 300, 0, 3), At(800, 300, 0, 3) }, motion = 0 },
                new { touches = new[] { lower, At(600, 300, -4, 1) }, motion = (int)TouchToMotion.Motions.LowerLeft },
                new { touches = new[] { lower, At(600, 300, 4, 1) }, motion = (int)TouchToMotion.Motions.LowerRight },
                new { touches = new[] { lower, At(600, 300, 3, -3) }, motion = (int)TouchToMotion.Motions.LowerDown },
                new { touches = new[] { lower, At(600, 300, 0, 3) }, motion = (int)TouchToMotion.Motions.LowerUp },
                new { touches = new[] { lower, At(600, 300, 0, 0) }, motion = 0 },
                new { touches = new[] { lower, At(600, 300, 0, 3), At(700, 300, 0, 3) }, motion = 0 },
                new { touches = new[] { halfway, At(600, 300, 0, 3) }, motion = (int)TouchToMotion.Motions.UpperUp },
                new { touches = new[] { At(250, 600, 0, 0), At(600, 300, 0, 3) }, motion = 0 },
                new { touches = new[] { upper }, motion = 0 },
                new { touches = new Touch[0], motion = 0 },
            };
            for (int i = 0; i < cases.Length; ++i)
            {
                List<TouchToMotion.Motions> found = TouchToMotion.Detect(cases[i].touches, 1000, 800);
                CollectionAssert.AreEqual(cases[i].motion == 0 ? new int[0] : new[] { cases[i].motion },
                                          found.Select(m => (int)m).ToArray(), "case " + i);
            }
        }

        [Test]
        public void DigitsParseOnlyWhenEveryCharacterIsADigitAndTheValueFits()
        {
            var cases = new[]
            {
                new { text = "0042", value = 42 }, new { text = "7", value = 7 }, new { text = "2147483647", value = 2147483647 },
                new { text = "2147483648", value = -1 }, new { text = "99999999999", value = -1 }, new { text = "-5", value = -1 },
                new { text = "1 2", value = -1 }, new { text = "12a", value = -1 }, new { text = "", value = -1 },
                new { text = (string)null, value = -1 }, new { text = "+3", value = -1 },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.value, TextUtil.ParseDigits(c.text, -1), c.text ?? "null");
            Assert.AreEqual(0, TextUtil.ParseDigits("x"));

            var values = new Dictionary<string, string> { { "n", "12" }, { "bad", "1x" }, { "none", null } };
            Assert.AreEqual("12", TextUtil.GetText(values, "n", false));
            Assert.IsNull(TextUtil.GetText(values, "missing", false));
            Assert.AreEqual("", TextUtil.GetText(values, "missing", true));
            Assert.AreEqual("", TextUtil.GetText(values, "none", true));
            Assert.AreEqual(12, TextUtil.GetInt(values, "n", 5));
            Assert.AreEqual(5, TextUtil.GetInt(values, "bad", 5));
            Assert.AreEqual(5, TextUtil.GetInt(values, "missing", 5));
        }

        [Test]
        public void ThePresetsSetTheThreeLevels()
        {
            var cases = new[]
            {
                new { set = (System.Action)ShaderLodLevels.SetPresetHigh, levels = new[] { 602, 502, 402 } },
                new { set = (System.Action)ShaderLodLevels.SetPresetMedium, levels = new[] { 601, 501, 401 } },
                new { set = (System.Action)ShaderLodLevels.SetPresetLow, levels = new[] { 600, 500, 401 } },
            };
            foreach (var c in cases)
            {
                c.set();
                CollectionAssert.AreEqual(c.levels, new[] { ShaderLodLevels.LevelA, ShaderLodLevels.LevelB, ShaderLodLevels.LevelC });
            }
        }

        [Test]
        public void DescendantsAreCollectedDepthFirstWithoutTheRoot()
        {
            var root = new GameObject("root");
            var made = new List<GameObject> { root };
            try
            {
                var a = new GameObject("a");
                var a1 = new GameObject("a1");
                var b = new GameObject("b");
                made.AddRange(new[] { a, a1, b });
                a.transform.parent = root.transform;
                a1.transform.parent = a.transform;
                b.transform.parent = root.transform;
                var list = new List<GameObject>();
                HierarchyLod.CollectDescendants(root, list);
                CollectionAssert.AreEqual(new[] { "a", "a1", "b" }, list.Select(g => g.name).ToArray());
                var none = new List<GameObject>();
                HierarchyLod.CollectDescendants(a1, none);
                CollectionAssert.IsEmpty(none);
                HierarchyLod.SetMaximumLod(a1, 100);
                HierarchyLod.SetMaximumLod(root, 100);
            }
            finally
            {
                foreach (GameObject item in made)
                    Object.DestroyImmediate(item);
            }
        }
    }
}
