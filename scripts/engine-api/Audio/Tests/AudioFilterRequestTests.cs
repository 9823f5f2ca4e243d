using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.AudioTests
{
    public class NoFilter : MonoBehaviour
    {
        void Update() {}
    }

    // A script's audio filter is made on request while its game object is active, never while it is inactive
    // (a look-up alone makes none), and never for a script without a filter method.
    [TestFixture, Property("Label", "fidelity-1")]
    public class AudioFilterRequestTests
    {
        private GameObject made;

        [SetUp]
        public void StartAudio()
        {
            Probe.SetUpFrames();
            Assert.IsTrue(AudioProbe.StartAudio(44100, 1024, null));
        }

        [TearDown]
        public void StopAudio()
        {
            if (made != null)
                Probe.DestroyImmediate(made);
            AudioProbe.StopAudio();
        }

        [Test]
        public void TheFilterIsMadeOnlyForAnActiveObjectsFilterScript()
        {
            made = Probe.CreateGameObject("filters", false);
            MonoBehaviour filter = Probe.AddScript(made, typeof(InvertFilter));
            MonoBehaviour plain = Probe.AddScript(made, typeof(NoFilter));
            Assert.IsFalse(Probe.HasAudioFilterDSP(filter, true), "refused while the object is inactive");
            Assert.IsFalse(Probe.HasAudioFilterDSP(filter, false));
            Probe.SetActive(made, true);
            Assert.IsFalse(Probe.HasAudioFilterDSP(plain, true), "no filter method, no filter");
            Assert.IsTrue(Probe.HasAudioFilterDSP(filter, true), "made on the first request");
            Assert.IsTrue(Probe.HasAudioFilterDSP(filter, false));
        }
    }
}
