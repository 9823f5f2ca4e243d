using NUnit.Framework;
using VantleEngine;

namespace GameScene.Tests
{
    // The lighting switcher's transition on the engine host's frames: each light back to the intensity it had
    // when the switcher started, over the duration; a transition begun during one; none without a switcher.
    [TestFixture, Property("Label", "game-ui-routines")]
    public class LightingSwitcherTests
    {
        private GameObject rig;
        private Light key, fill;
        private LightingSwitcher switcher;

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
        }

        private Light MakeLight(string name, float intensity)
        {
            var o = new GameObject(name);
            o.transform.parent = rig.transform;
            var light = (Light)o.AddComponent(typeof(Light));
            light.intensity = intensity;
            return light;
        }

        [SetUp]
        public void Fresh()
        {
            rig = new GameObject("Lighting Rig");
            key = MakeLight("Key", 0.5f);
            fill = MakeLight("Fill", 0.2f);
            switcher = rig.AddComponent<LightingSwitcher>();
            switcher.lights = new[] { key, fill };
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        [TearDown]
        public void Clean()
        {
            Object.DestroyImmediate(rig);
        }

        [Test]
        public void ATransitionBringsEachLightBackToItsOwnIntensityOverTheDuration()
        {
            Assert.AreSame(switcher, LightingSwitcher.Instance);
            key.intensity = 0f;
            fill.intensity = 1f;
            LightingSwitcher.BeginTransition();
            Assert.IsTrue(switcher.IsTransitioning);
            // Seconds into the 0.3 s transition, the key's and the fill's intensity.
            var expected = new[,]
            { { 0.1f, 0.5f / 3f, 1f - 0.8f / 3f }, { 0.2f, 1f / 3f, 1f - 1.6f / 3f }, { 0.3f, 0.5f, 0.2f } };
            for (int row = 0; row < expected.GetLength(0); row++)
            {
                VantleHost.Probe.RunFrames(5, 0.02f);
                Assert.AreEqual(expected[row, 1], key.intensity, 1e-4f, "key at " + expected[row, 0] + " s");
                Assert.AreEqual(expected[row, 2], fill.intensity, 1e-4f, "fill at " + expected[row, 0] + " s");
            }
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsFalse(switcher.IsTransitioning, "ended");
            Assert.AreEqual(0.5f, key.intensity, 1e-6f, "at its own intensity");
            VantleHost.Probe.RunFrames(5, 0.02f);
            Assert.AreEqual(0.5f, key.intensity, 1e-6f, "it stays there");

            // Begun again half-way through another: from where the light stands.
            key.intensity = 0f;
            LightingSwitcher.BeginTransition();
            VantleHost.Probe.RunFrames(5, 0.02f);
            Assert.AreEqual(0.5f / 3f, key.intensity, 1e-4f);
            LightingSwitcher.BeginTransition();
            VantleHost.Probe.RunFrames(5, 0.02f);
            Assert.AreEqual(0.5f / 3f + (0.5f - 0.5f / 3f) / 3f, key.intensity, 1e-4f);
            VantleHost.Probe.RunFrames(10, 0.02f);
            Assert.AreEqual(0.5f, key.intensity, 1e-6f);
        }

        [Test]
        public void WithoutASwitcherOrWithoutALightATransitionChangesNothingElse()
        {
            Object.DestroyImmediate(fill.gameObject);
            key.intensity = 0.1f;
            LightingSwitcher.BeginTransition();
            VantleHost.Probe.RunFrames(20, 0.02f);
            Assert.AreEqual(0.5f, key.intensity, 1e-6f, "a destroyed light is skipped");

            Object.DestroyImmediate(switcher);
            Assert.IsNull(LightingSwitcher.Instance);
            key.intensity = 0.1f;
            LightingSwitcher.BeginTransition();
            VantleHost.Probe.RunFrames(20, 0.02f);
            Assert.AreEqual(0.1f, key.intensity, "no switcher, no transition");
        }
    }
}
