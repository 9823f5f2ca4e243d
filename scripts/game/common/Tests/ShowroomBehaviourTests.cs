using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The scale pulse's timing and the environment switcher's modes.
    [TestFixture, Property("Label", "car-dressing")]
    public class ShowroomBehaviourTests
    {
        private static AnimationCurve Linear()
        {
            return new AnimationCurve(new[] { new Keyframe(0f, 0f, 1f, 1f), new Keyframe(1f, 1f, 1f, 1f) });
        }

        [Test]
        public void APulseSwellsAlongItsCurveAndSwitchesItsObjectOffAfterItsTime()
        {
            var o = new GameObject("Pulse");
            try
            {
                var pulse = o.AddComponent<ScalePulse>();
                pulse.curve = Linear();
                pulse.Restart(0f, 1f);
                Assert.AreEqual(0.15f, pulse.duration, 1e-6f, "r1 = 0: the base duration");
                Assert.AreEqual(5.5f, pulse.scale, 1e-6f, "r2 = 1: the base scale plus 2");
                pulse.Restart(1f, 0f);
                Assert.AreEqual(0.2f, pulse.duration, 1e-6f, "r1 = 1: 0.05 s longer");
                Assert.AreEqual(3.5f, pulse.scale, 1e-6f);
                pulse.Advance(0.1f);
                Assert.AreEqual(1.75f, o.transform.localScale.x, 1e-4f, "half way: half the curve's peak");
                Assert.AreEqual(1.75f, o.transform.localScale.z, 1e-4f);
                Assert.IsTrue(o.active);
                pulse.Advance(0.1f);
                Assert.IsTrue(o.active, "at the duration itself the pulse goes on");
                pulse.Advance(0.02f);
                Assert.AreEqual(3.5f, o.transform.localScale.y, 1e-4f, "the last frame still scales, past the curve's end");
                Assert.IsFalse(o.active, "then the object is off");
                Assert.AreEqual(0f, pulse.elapsed);
                o.active = true;
                Assert.AreEqual(0f, pulse.elapsed, "activation starts the next pulse");
                Assert.That(pulse.duration, Is.InRange(0.15f, 0.2f));
                Assert.That(pulse.scale, Is.InRange(3.5f, 5.5f));
            }
            finally
            {
                Object.DestroyImmediate(o);
            }
        }

        // None on its first frame, then a few combinations a frame: one frame more than the loaded shaders'
        // combinations need at that rate.
        [Test]
        public void TheShaderWarmupRemovesItsWholeObjectOnceEveryShaderIsWarmed()
        {
            int combinations = 1;
            for (bool first = true; Shader.WarmupShadersStep(1, first); first = false)
                ++combinations;
            int expected = (combinations + ShaderWarmup.CombinationsPerFrame - 1) / ShaderWarmup.CombinationsPerFrame;
            var o = new GameObject("Warmup");
            var warmup = o.AddComponent<ShaderWarmup>();
            // A component that leaves its object on: a pulse would switch it off partway, at a random time.
            var other = o.AddComponent<MeshFilter>();
            warmup.items.Add(o);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsNull(warmup.items, "the list is dropped when it starts");
            int frames = 1;
            for (; frames < expected + 5 && o != null; ++frames)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(o == null, "the object is gone after " + frames + " frames");
            Assert.AreEqual(expected + 1, frames, combinations + " combinations");
            Assert.IsTrue(other == null, "with its other components");
        }

        private GameObject switcherHost;
        private EnvironmentSwitcher switcher;
        private GameObject first;
        private GameObject second;
        private GameObject firstLight;
        private GameObject secondLight;
        private GameObject modeHost;

        [SetUp]
        public void SetUp()
        {
            switcherHost = new GameObject("Environment Switcher");
            switcher = switcherHost.AddComponent<EnvironmentSwitcher>();
            first = new GameObject("First");
            second = new GameObject("Second");
            firstLight = new GameObject("First Light");
            secondLight = new GameObject("Second Light");
            switcher.firstEnvironment = first;
            switcher.secondEnvironment = second;
            switcher.firstLight = firstLight;
            switcher.secondLights = new[] { secondLight };
            switcher.IsReady = true;
        }

        [TearDown]
        public void TearDown()
        {
            foreach (GameObject o in new[] { switcherHost, first, second, firstLight, secondLight, modeHost })
                if (o != null)
                    Object.DestroyImmediate(o);
        }

        [Test]
        public void EachModeShowsAtMostOneEnvironment()
        {
            Assert.AreSame(switcher, EnvironmentSwitcher.Instance);
            firstLight.active = false;
            secondLight.active = false;
            switcher.SetMode(1, 0.5f);
            Assert.IsTrue(first.active);
            Assert.IsFalse(second.active);
            Assert.IsTrue(firstLight.active, "the first environment's light comes with it");
            switcher.SetMode(2, 0.5f);
            Assert.IsFalse(first.active);
            Assert.IsTrue(second.active);
            Assert.IsTrue(secondLight.active);
            Assert.IsTrue(firstLight.active, "hiding an environment leaves its light on");
            foreach (int mode in new[] { 0, 3 })
            {
                switcher.SetMode(1, 0f);
                switcher.SetMode(mode, 0f);
                Assert.IsFalse(first.active, "mode " + mode);
                Assert.IsFalse(second.active, "mode " + mode);
            }
            switcher.SetMode(7, 0f);
            Assert.AreEqual(7, switcher.mode, "an unknown mode is kept and changes nothing");
        }

        [Test]
        public void TheSameModeIsAppliedOnlyWhenForced()
        {
            switcher.SetMode(1, 0f);
            first.active = false;
            switcher.SetMode(1, 0f);
            Assert.IsFalse(first.active, "the stored mode again does nothing");
            switcher.SetMode(1, 0f, true);
            Assert.IsTrue(first.active, "forced, it is applied again");
        }

        [Test]
        public void AModeIsStoredButNotAppliedWhileNotReadyOrAGameModeChangeIsPending()
        {
            switcher.IsReady = false;
            switcher.SetMode(2, 0f);
            Assert.AreEqual(2, switcher.mode);
            Assert.IsTrue(first.active, "not ready: nothing is switched");
            switcher.IsReady = true;
            modeHost = new GameObject("Game Mode");
            var state = modeHost.AddComponent<GameModeState>();
            state.LevelLoaded = true;
            state.LoadedMode = GameMode.Race;
            Assert.AreNotEqual(0, GameModeState.CurrentPendingMode());
            switcher.SetMode(1, 0f);
            Assert.AreEqual(1, switcher.mode, "stored");
            Assert.IsTrue(second.active, "but not applied while the change is pending");
            state.LoadedMode = GameMode.MenuScene;
            switcher.SetMode(1, 0f);
            Assert.IsTrue(second.active, "the stored mode again is not applied later");
            switcher.SetMode(1, 0f, true);
            Assert.IsFalse(second.active);
            Assert.IsTrue(first.active);
        }

        [Test]
        public void DestroyingTheEnvironmentsLeavesTheSwitcherNotReady()
        {
            switcher.DestroyEnvironments();
            Assert.IsFalse(switcher.IsReady);
            Assert.IsNull(switcher.firstEnvironment);
            Assert.IsNull(switcher.secondEnvironment);
            switcher.SetMode(1, 0f);
            Assert.AreEqual(1, switcher.mode);
        }
    }
}
