using System;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "animation")]
    public class AnimationCurveTests
    {
        private static float Tangent(Keyframe key, string field)
        {
            FieldInfo info = typeof(Keyframe).GetField(field, BindingFlags.NonPublic | BindingFlags.Instance);
            return (float)info.GetValue(key);
        }

        private static float InTangent(Keyframe key)
        {
            return Tangent(key, "m_InTangent");
        }

        private static float OutTangent(Keyframe key)
        {
            return Tangent(key, "m_OutTangent");
        }

        [Test]
        public void FactoriesBuildTheirKeys()
        {
            AnimationCurve line = AnimationCurve.Linear(0, 0, 2, 4);
            Assert.AreEqual(2, line.length);
            Keyframe first = line[0], last = line[1];
            Assert.AreEqual(0f, first.time);
            Assert.AreEqual(0f, InTangent(first));
            Assert.AreEqual(2f, OutTangent(first));
            Assert.AreEqual(2f, last.time);
            Assert.AreEqual(4f, last.value);
            Assert.AreEqual(2f, InTangent(last));
            Assert.AreEqual(0f, OutTangent(last));
            Assert.AreEqual(1f, line.Evaluate(0.5f), 1e-5f);
            Assert.AreEqual(4f, line.Evaluate(7f)); // clamped after the end

            AnimationCurve ease = AnimationCurve.EaseInOut(0, 0, 1, 1);
            foreach (Keyframe key in ease.keys)
            {
                Assert.AreEqual(0f, InTangent(key));
                Assert.AreEqual(0f, OutTangent(key));
            }
            Assert.AreEqual(0.15625f, ease.Evaluate(0.25f), 1e-5f);

            // Equal times divide by zero without an error.
            Assert.IsTrue(float.IsInfinity(OutTangent(AnimationCurve.Linear(1, 0, 1, 3)[0])));
            Assert.IsTrue(float.IsNaN(OutTangent(AnimationCurve.Linear(1, 2, 1, 2)[0])));

            Keyframe plain = new Keyframe(1.5f, 2);
            Assert.AreEqual(0f, InTangent(plain));
            Assert.AreEqual(0f, OutTangent(plain));
        }

        [Test]
        public void KeysAreCopiesSortedByTime()
        {
            AnimationCurve empty = new AnimationCurve();
            Assert.AreEqual(0, empty.length);
            Assert.AreEqual(0, empty.keys.Length);
            Assert.AreEqual(0f, empty.Evaluate(3));

            Keyframe[] keys = { new Keyframe(2, 20), new Keyframe(0, 0), new Keyframe(1, 10) };
            AnimationCurve curve = new AnimationCurve(keys);
            keys[0] = new Keyframe(5, 50);
            Keyframe[] back = curve.keys;
            Assert.AreEqual(3, back.Length);
            Assert.AreEqual(new[] { 0f, 1f, 2f }, new[] { back[0].time, back[1].time, back[2].time });
            Assert.AreEqual(20f, back[2].value);

            curve.keys = new Keyframe[] { new Keyframe(3, 1), new Keyframe(-1, 2) };
            Assert.AreEqual(-1f, curve[0].time);
            curve.keys = null;
            Assert.AreEqual(0, curve.length);
        }

        [Test]
        public void EditsGoThroughTheNativeCurve()
        {
            AnimationCurve curve = new AnimationCurve();
            Assert.AreEqual(0, curve.AddKey(0, 0));
            Assert.AreEqual(1, curve.AddKey(2, 4));
            Assert.AreEqual(-1, curve.AddKey(2, 9));
            Assert.AreEqual(1, curve.AddKey(new Keyframe(1, 1)));
            Assert.AreEqual(-1, curve.AddKey(new Keyframe(1, 7)));
            Assert.AreEqual(3, curve.length);

            Assert.AreEqual(2, curve.MoveKey(0, new Keyframe(3, 5)));
            Assert.AreEqual(3f, curve[2].time);
            curve.SmoothTangents(1, 0);
            curve.RemoveKey(0);
            Assert.AreEqual(2, curve.length);
            Assert.AreEqual(2f, curve[0].time);

            curve.preWrapMode = WrapMode.Once;
            Assert.AreEqual(WrapMode.ClampAndHold, curve.preWrapMode);
            curve.postWrapMode = WrapMode.Loop;
            Assert.AreEqual(WrapMode.Loop, curve.postWrapMode);
            curve.postWrapMode = WrapMode.PingPong;
            Assert.AreEqual(WrapMode.PingPong, curve.postWrapMode);
        }

        [Test]
        public void KeyIndicesOutsideTheKeysRaise()
        {
            AnimationCurve curve = AnimationCurve.Linear(0, 0, 1, 1);
            Action[] calls = {
                () => curve.RemoveKey(2), () => curve.RemoveKey(-1), () => { Keyframe k = curve[2]; },
                () => curve.MoveKey(5, new Keyframe(0.5f, 0)), () => curve.SmoothTangents(-1, 0),
            };
            foreach (Action call in calls)
            {
                IndexOutOfRangeException thrown = Assert.Throws<IndexOutOfRangeException>(() => call());
                Assert.AreEqual("", thrown.Message);
            }
            Assert.AreEqual(2, curve.length);
            Assert.AreEqual(1f, curve[1].value);
        }

        [Test]
        public void FinalisedCurvesFreeTheirNativeCurve()
        {
            for (int i = 0; i < 2000; i++)
                AnimationCurve.Linear(0, i, 1, i + 1).Evaluate(0.5f);
            GC.Collect();
            GC.WaitForPendingFinalizers();
            Assert.AreEqual(1.5f, AnimationCurve.Linear(0, 1, 1, 2).Evaluate(0.5f), 1e-5f);
        }
    }
}
