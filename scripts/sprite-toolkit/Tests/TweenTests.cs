using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace SpriteToolkit.EngineTests
{
    [TestFixture, Property("Label", "sprite-text")]
    public class TweenAnimatorTests : SpriteFixture
    {
        private static readonly EasingFunction kLinear = YQAnimation.GetEasing(EASING_TYPE.Linear);
        // Frames that end a cycle go a little past it: the clock's sums are not exact in single precision.
        private const float kJustOverHalf = 0.5001f;
        private const float kJustOverAQuarter = 0.2501f;

        [TearDown]
        public void StopLeftovers()
        {
            if (TweenAnimator.Exists())
                TweenAnimator.instance.StopAll();
        }

        private static void AssertNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, 1e-3f, what + " x");
            Assert.AreEqual(expected.y, actual.y, 1e-3f, what + " y");
            Assert.AreEqual(expected.z, actual.z, 1e-3f, what + " z");
        }

        [Test]
        public void APositionTweenRunsOnRealTimeEndsOnceAndIsPooled()
        {
            GameObject go = Made("moved");
            go.transform.localPosition = new Vector3(1f, 2f, 3f);
            var done = new List<YQAnimation>();
            int before = TweenAnimator.instance.GetNumAnimations();
            Time.timeScale = 0.1f;
            YQPositionAnimation a = YQPositionAnimation.Do(go, ANIM_MODE.To, new Vector3(0f, 10f, 0f), kLinear, 1f, 0f, null,
                t => done.Add(t));
            Assert.AreEqual(before + 1, TweenAnimator.instance.GetNumAnimations());
            Frames(1, 0.5f);
            AssertNear(new Vector3(0.5f, 6f, 1.5f), go.transform.localPosition, "half way, at a tenth of the time scale");
            Frames(1, kJustOverHalf);
            AssertNear(new Vector3(0f, 10f, 0f), go.transform.localPosition, "at the end");
            CollectionAssert.AreEqual(new[] { a }, done);
            Assert.AreEqual(before, TweenAnimator.instance.GetNumAnimations());
            Assert.AreSame(a, TweenAnimator.instance.GetAnimation(YQAnimation.ANIM_TYPE.Position), "handed back from the pool");
        }

        [Test]
        public void PausedApplicationTimeIsLeftOut()
        {
            GameObject go = Made("paused");
            YQPositionAnimation.Do(go, ANIM_MODE.FromTo, Vector3.zero, new Vector3(100f, 0f, 0f), kLinear, 100f, 0f, null, null);
            Frames(1, 10f);
            SpriteProbe.SetPause(2);
            SpriteProbe.PassTime(60.0);
            SpriteProbe.SetPause(0);
            Frames(1, 1f);
            Assert.AreEqual(11f, go.transform.localPosition.x, 1e-2f);
        }

        // Restarted by its own completed delegate, a tween stays listed once and out of the pool.
        [Test]
        public void ATweenRestartedFromItsCompletedDelegateKeepsRunning()
        {
            GameObject go = Made("again");
            int restarts = 0;
            int before = TweenAnimator.instance.GetNumAnimations();
            AnimDelegate again = null;
            again = t =>
            {
                if (++restarts < 3)
                    ((YQPositionAnimation)t).Start(go, ANIM_MODE.By, new Vector3(1f, 0f, 0f), kLinear, 0.5f, 0f, null, again);
            };
            YQPositionAnimation a = YQPositionAnimation.Do(go, ANIM_MODE.By, new Vector3(1f, 0f, 0f), kLinear, 0.5f, 0f, null, again);
            Frames(1, kJustOverHalf);
            Assert.AreEqual(1, restarts);
            Assert.IsTrue(a.running);
            Assert.AreEqual(before + 1, TweenAnimator.instance.GetNumAnimations(), "listed once");
            Assert.AreNotSame(a, TweenAnimator.instance.GetAnimation(YQAnimation.ANIM_TYPE.Position), "not pooled");
            Frames(1, 0.25f);
            Assert.AreEqual(1.5f, go.transform.localPosition.x, 1e-3f);
            Frames(1, kJustOverAQuarter);
            Assert.AreEqual(2, restarts);
            Assert.AreEqual(2f, go.transform.localPosition.x, 1e-3f);
            Assert.AreEqual(before + 1, TweenAnimator.instance.GetNumAnimations(), "still listed once");
            Frames(1, 0.25f);
            Frames(1, kJustOverAQuarter);
            Assert.AreEqual(3, restarts);
            Assert.AreEqual(3f, go.transform.localPosition.x, 1e-3f);
            Assert.IsFalse(a.running);
            Assert.AreEqual(before, TweenAnimator.instance.GetNumAnimations());
        }

        [Test]
        public void AStartAfterTheAnimatorWasDestroyedRunsTheLoopAgain()
        {
            TweenAnimator first = TweenAnimator.instance;
            VantleEngine.Object.DestroyImmediate(first.gameObject);
            Assert.IsFalse(TweenAnimator.Exists());
            GameObject go = Made("after");
            YQPositionAnimation.Do(go, ANIM_MODE.FromTo, Vector3.zero, new Vector3(4f, 0f, 0f), kLinear, 1f, 0f, null, null);
            Assert.IsTrue(TweenAnimator.Exists());
            Frames(1, 0.5f);
            Assert.AreEqual(2f, go.transform.localPosition.x, 1e-3f);
        }

        [Test]
        public void StopByObjectLeavesTweensWhoseSubjectIsAComponent()
        {
            SpriteRoot sprite = OwnMeshSprite<RegionSprite>("coloured", SpriteMaterial(Atlas()));
            GameObject go = sprite.gameObject;
            var stopped = new List<string>();
            YQSpriteColorAnimation.Do(sprite, ANIM_MODE.To, Color.red, kLinear, 1f, 0f, null, t => stopped.Add("colour"));
            YQPositionAnimation.Do(go, ANIM_MODE.By, Vector3.one, kLinear, 1f, 0f, null, t => stopped.Add("position"));
            TweenAnimator.instance.Stop(go);
            CollectionAssert.AreEqual(new[] { "position" }, stopped);
            TweenAnimator.instance.Stop(sprite);
            CollectionAssert.AreEqual(new[] { "position", "colour" }, stopped);
        }

        [Test]
        public void AColourTweenAtHalfTimeGivesTheMidColour()
        {
            SpriteRoot sprite = OwnMeshSprite<RegionSprite>("faded", SpriteMaterial(Atlas()));
            YQSpriteColorAnimation.Do(sprite, ANIM_MODE.FromTo, Color.black, Color.white, kLinear, 2f, 0f, null, null);
            Assert.AreEqual(0f, sprite.color.r, 1e-4f, "FromTo writes the start at once");
            Frames(1, 1f);
            Assert.AreEqual(new Color(0.5f, 0.5f, 0.5f, 1f).ToString(), sprite.color.ToString());
        }

        // Every curve, given as its delegate, moves the object exactly as the delegate gives, also when the pooled
        // tween is started again with the next curve; a delegate to any other function, alone or combined with a
        // curve, is still called for each component of each step.
        [Test]
        public void EachCurveMovesAsItsDelegateAndAnyOtherFunctionIsStillCalled()
        {
            GameObject go = Made("eased");
            Vector3 start = new Vector3(1f, 2f, 3f), target = new Vector3(5f, -2f, 9f), by = target - start;
            for (EASING_TYPE kind = EASING_TYPE.Linear; kind <= EASING_TYPE.Spring; ++kind)
            {
                EasingFunction curve = YQAnimation.GetEasing(kind);
                YQPositionAnimation a = YQPositionAnimation.Do(go, ANIM_MODE.FromTo, start, target, curve, 2f, 0f, null, null);
                float t = 0f;
                foreach (float delta in new[] { 0.3f, 0.4f, 0.9f })
                {
                    a.Step(delta);
                    t += delta;
                    var expected = new Vector3(curve(t, start.x, by.x, 2f), curve(t, start.y, by.y, 2f), curve(t, start.z, by.z, 2f));
                    Vector3 moved = go.transform.localPosition;
                    Assert.AreEqual(expected.x, moved.x, 1e-5f, kind + " x at " + t);
                    Assert.AreEqual(expected.y, moved.y, 1e-5f, kind + " y at " + t);
                    Assert.AreEqual(expected.z, moved.z, 1e-5f, kind + " z at " + t);
                }
                TweenAnimator.instance.StopAll();
            }

            int calls = 0;
            EasingFunction half = (t0, b, c, d) => { ++calls; return b + c * 0.5f; };
            foreach (EasingFunction other in new[] { half, kLinear + half })
            {
                calls = 0;
                YQPositionAnimation a = YQPositionAnimation.Do(go, ANIM_MODE.FromTo, start, target, other, 2f, 0f, null, null);
                a.Step(0.3f);
                Assert.AreEqual(3, calls, "once for each component");
                AssertNear(new Vector3(3f, 0f, 6f), go.transform.localPosition, "the function's own value");
                TweenAnimator.instance.StopAll();
            }
        }

        [Test]
        public void ALevelLoadPoolsEveryTweenWithoutCallingItsDelegate()
        {
            GameObject go = Made("loaded");
            bool called = false;
            YQPositionAnimation a = YQPositionAnimation.Do(go, ANIM_MODE.By, Vector3.one, kLinear, 1f, 0f, null, t => called = true);
            TweenAnimator.instance.OnLevelWasLoaded(1);
            Assert.AreEqual(0, TweenAnimator.instance.GetNumAnimations());
            Assert.IsFalse(called);
            Assert.IsFalse(a.running);
            Assert.AreSame(a, TweenAnimator.instance.GetAnimation(YQAnimation.ANIM_TYPE.Position));
        }

        // The transform keeps the written rotation a unit quaternion, and By turns by the target from where the
        // object is.
        [TestCase(ANIM_MODE.By, 30f, 90f, 75f, 120f)]
        [TestCase(ANIM_MODE.To, 30f, 90f, 60f, 90f)]
        [TestCase(ANIM_MODE.By, 0f, 0f, 0f, 0f)]
        public void RotationTweensTurnAsAsked(ANIM_MODE mode, float from, float target, float half, float end)
        {
            GameObject go = Made("turned");
            go.transform.localEulerAngles = new Vector3(0f, 0f, from);
            YQRotationAnimation.Do(go, mode, new Vector3(0f, 0f, target), kLinear, 1f, 0f, null, null);
            Frames(1, 0.5f);
            Quaternion q = go.transform.localRotation;
            Assert.AreEqual(1f, Quaternion.Dot(q, q), 1e-4f, "unit at half time");
            Assert.AreEqual(half, go.transform.localEulerAngles.z, 0.5f, "half way");
            Frames(1, kJustOverHalf);
            q = go.transform.localRotation;
            Assert.AreEqual(1f, Quaternion.Dot(q, q), 1e-4f, "unit at the end");
            Assert.AreEqual(end, go.transform.localEulerAngles.z, 0.05f, "at the end");
        }

        [Test]
        public void ScaleByMultipliesTheStart()
        {
            GameObject go = Made("scaled");
            go.transform.localScale = new Vector3(3f, 1f, 1f);
            YQScaleAnimation.Do(go, ANIM_MODE.By, new Vector3(2f, 2f, 2f), kLinear, 1f, 0f, null, null);
            Frames(1, 0.5f);
            Frames(1, kJustOverHalf);
            AssertNear(new Vector3(6f, 2f, 2f), go.transform.localScale, "end");
        }

        [Test]
        public void ADelayedByTweenStartsFromWhereTheObjectIsWhenTheDelayEnds()
        {
            GameObject go = Made("delayed");
            go.transform.localPosition = new Vector3(1f, 2f, 3f);
            YQPositionAnimation.Do(go, ANIM_MODE.By, new Vector3(0f, 10f, 0f), kLinear, 1f, 1f, null, null);
            go.transform.localPosition = new Vector3(5f, 5f, 5f);
            Frames(3, 0.5f);
            AssertNear(new Vector3(5f, 10f, 5f), go.transform.localPosition, "half way after the delay");
            Frames(1, kJustOverHalf);
            AssertNear(new Vector3(5f, 15f, 5f), go.transform.localPosition, "end");
        }

        // Ended early, a pitch tween writes its end pitch and leaves the volume alone.
        [Test]
        public void APitchTweenEndedEarlyWritesOnlyThePitch()
        {
            GameObject go = Made("sound");
            var source = (AudioSource)go.AddComponent(typeof(AudioSource));
            source.volume = 0.25f;
            source.pitch = 1f;
            YQVolumeAnimation v = YQVolumeAnimation.Do(source, ANIM_MODE.To, 0.75f, kLinear, 1f, 0f, null, null);
            Frames(1, 0.5f);
            Assert.AreEqual(0.5f, source.volume, 1e-3f, "volume half way");
            TweenAnimator.instance.StopAnimation(v);
            YQPitchAnimation p = YQPitchAnimation.Do(source, ANIM_MODE.By, 1f, kLinear, 1f, 0f, null, null);
            Frames(1, 0.25f);
            Assert.AreEqual(1.25f, source.pitch, 1e-3f, "pitch a quarter of the way");
            TweenAnimator.instance.StopAnimation(p, true);
            Assert.AreEqual(2f, source.pitch, 1e-3f);
            Assert.AreEqual(0.5f, source.volume, 1e-3f);
        }

        // Shaken at a given progress, then back at rest after the end.
        [TestCase("pulse", 0.1f, 0f, 0.4330127f)]
        [TestCase("wobble", 0.125f, 0.875f, 0f)]
        [TestCase("sway", 0.25f, 0f, 2f)]
        [TestCase("sway", 0.5f, 0f, 0f)]
        public void ShakingTweensSwingAboutTheRestAndEndAtIt(string kind, float at, float dx, float dy)
        {
            GameObject go = Made("shaken");
            var rest = new Vector3(1f, 2f, 3f);
            go.transform.localPosition = rest;
            if (kind == "pulse")
                YQPulsePositionAnimation.Do(go, new Vector3(0f, 1f, 0f), 1f, 0f, null, null);
            else if (kind == "wobble")
                YQWobblePositionAnimation.Do(go, new Vector3(1f, 0f, 0f), new Vector3(2f, 0f, 0f), 1f, 0f, null, null);
            else
                YQSwayPositionAnimation.Do(go, new Vector3(0f, 2f, 0f), 1f, 1f, 0f, null, null);
            Frames(1, at);
            AssertNear(rest + new Vector3(dx, dy, 0f), go.transform.localPosition, kind + " at " + at);
            Frames(1, 1f);
            AssertNear(rest, go.transform.localPosition, kind + " after the end");
        }

        [Test]
        public void JitterDiesAwayAndEndsAtRest()
        {
            GameObject go = Made("jittered");
            YQJitterPositionAnimation.Do(go, new Vector3(2f, 0f, 0f), 1f, 0f, null, null);
            Frames(1, 0.75f);
            Assert.LessOrEqual(Mathf.Abs(go.transform.localPosition.x), 0.5001f);
            Assert.AreEqual(0f, go.transform.localPosition.y);
            Frames(1, 0.5f);
            Assert.AreEqual(0f, go.transform.localPosition.x);
        }

        // A second pulse ends the first and keeps the displaced value it started from as its rest.
        [Test]
        public void ASecondPulseEndsTheFirst()
        {
            GameObject go = Made("pulsed");
            var ended = new List<string>();
            YQPulsePositionAnimation.Do(go, new Vector3(0f, 1f, 0f), 1f, 0f, null, t => ended.Add("first"));
            Frames(1, 0.1f);
            float displaced = go.transform.localPosition.y;
            Assert.AreEqual(0.4330127f, displaced, 1e-3f);
            YQPulsePositionAnimation.Do(go, new Vector3(0f, 1f, 0f), 1f, 0f, null, t => ended.Add("second"));
            CollectionAssert.AreEqual(new[] { "first" }, ended);
            Assert.AreEqual(0f, go.transform.localPosition.y, 1e-6f, "the first put the object back at its rest");
            TweenAnimator.instance.End(go);
            CollectionAssert.AreEqual(new[] { "first", "second" }, ended);
            Assert.AreEqual(displaced, go.transform.localPosition.y, 1e-6f, "the second's rest");
        }

        // Weight 0 and no fade plays the clip; otherwise it blends in. The tween ends in the first step in
        // which the clip no longer plays.
        [TestCase(0f, 0f)]
        [TestCase(1f, 0.3f)]
        public void AClipTweenLastsWhileItsClipPlays(float weight, float fade)
        {
            Probe.SetUpAnimation();
            GameObject go = Made("clipped");
            Animation anim = Probe.AddAnimation(go);
            Probe.AttachClip(anim, Probe.CreateClip("wave", 1f, WrapMode.Once), false);
            var seen = new List<string>();
            YQClipAnimation.Do(go, "wave", weight, fade, 0f, t => seen.Add("start"), t => seen.Add("done"));
            CollectionAssert.AreEqual(new[] { "start" }, seen, "no delay: the start delegate runs in the start");
            TweenAnimator.instance.PauseAll();
            Frames(5, 0.1f);
            Assert.IsTrue(anim.IsPlaying("wave"), "half way through the clip");
            CollectionAssert.AreEqual(new[] { "start" }, seen, "pausing does not hold a clip tween");
            Frames(15, 0.1f);
            Assert.IsFalse(anim.IsPlaying("wave"));
            CollectionAssert.AreEqual(new[] { "start", "done" }, seen);
        }

        [Test]
        public void AScreenPositionTweenOnAnObjectWithoutAPlacementLogsAndStartsNothing()
        {
            GameObject go = Made("unplaced");
            int before = TweenAnimator.instance.GetNumAnimations();
            YQScreenPositionAnimation a = YQScreenPositionAnimation.Do(go, ANIM_MODE.By, Vector3.one, kLinear, 1f, 0f, null, null);
            Assert.IsFalse(a.running);
            Assert.AreEqual(before, TweenAnimator.instance.GetNumAnimations());
            List<string> lines = Logged();
            Assert.AreEqual(1, lines.Count, string.Join("\n", lines.ToArray()));
            StringAssert.Contains("unplaced", lines[0]);
        }
    }
}
