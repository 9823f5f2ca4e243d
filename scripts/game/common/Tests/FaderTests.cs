using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    [TestFixture, Property("Label", "game-ui-services")]
    public class FaderTests
    {
        private GameObject m_Object;

        [TearDown]
        public void DestroyObject()
        {
            if (m_Object)
                VantleEngine.Object.DestroyImmediate(m_Object);
            ScreenDimmer.Instance = null;
        }

        private T Make<T>() where T : Component
        {
            ScreenDimmer.Instance = null;
            m_Object = new GameObject("Fader");
            m_Object.AddComponent(typeof(MeshRenderer));
            return (T)m_Object.AddComponent(typeof(T));
        }

        [Test]
        public void ADurationOfZeroShowsItsEndValueAtOnce()
        {
            var fader = Make<MaterialFader>();
            fader.StartFade(0f, false);
            Assert.AreEqual(1f, fader.value);
            Assert.IsFalse(fader.IsBusy());
            Assert.IsTrue(m_Object.active);
            fader.StartFade(0f, true);
            Assert.AreEqual(0f, fader.value);
            Assert.IsFalse(m_Object.active, "a fade-out ends with the object off");
        }

        [Test]
        public void APausedGameStillFadesAtTheFixedStep()
        {
            float old = Time.fixedDeltaTime;
            try
            {
                Time.fixedDeltaTime = 0.1f;
                float elapsed = 0f, value;
                Assert.IsFalse(FaderClock.Advance(ref elapsed, 0.25f, out value, false, 0f));
                Assert.AreEqual(0.4f, value, 1e-5f, "frame time 0: one fixed step");
                Assert.IsFalse(FaderClock.Advance(ref elapsed, 0.25f, out value, true, 0f));
                Assert.AreEqual(0.2f, value, 1e-5f, "fading out: 1 - 0.8");
                Assert.IsTrue(FaderClock.Advance(ref elapsed, 0.25f, out value, false, 0f), "completes while paused");
                Assert.AreEqual(1f, value);
                elapsed = 0f;
                FaderClock.Advance(ref elapsed, 1f, out value, false, 0.02f);
                Assert.AreEqual(0.02f, value, 1e-6f, "a running game takes the frame time");
            }
            finally
            {
                Time.fixedDeltaTime = old;
            }
        }

        [TestCase(0f, 0f), TestCase(0.25f, 0f), TestCase(0.5f, 0f), TestCase(0.75f, 0.5f), TestCase(1f, 1f)]
        public void TheStagedValueRisesOnlyInTheSecondHalf(float fade, float stage)
        {
            Assert.AreEqual(stage, MaterialStagedFader.StageValue(fade), 1e-6f);
        }

        [Test]
        public void TheStagedFaderIsAMaterialFaderWithItsOwnProperties()
        {
            var fader = Make<MaterialStagedFader>();
            fader.colourPropertyName = "_Color";
            fader.StartFade(0f, false);
            Assert.IsFalse(fader.IsBusy());
            fader.Hide();
            Assert.IsFalse(m_Object.active);
        }

        [Test]
        public void ATransparentFinishTurnsTheRendererOffAndCallsBackOnce()
        {
            var dimmer = Make<ScreenDimmer>();
            Assert.AreSame(dimmer, ScreenDimmer.Instance);
            Assert.IsFalse(m_Object.renderer.enabled);
            int calls = 0;
            dimmer.FadeTo(new Color(0f, 0f, 0f, 0.6f), 0f);
            Assert.IsTrue(m_Object.renderer.enabled, "an opaque target keeps it on");
            dimmer.FadeTo(new Color(0f, 0f, 0f, 0f), 0.1f, () => ++calls);
            Assert.IsTrue(m_Object.renderer.enabled, "on while fading");
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(10, 0.05f);
            Assert.AreEqual(1, calls);
            Assert.IsTrue(dimmer.done);
            Assert.IsFalse(m_Object.renderer.enabled);
            dimmer.SetColour(new Color(0f, 0f, 0f, 0.5f));
            Assert.IsTrue(m_Object.renderer.enabled);
        }
    }
}
