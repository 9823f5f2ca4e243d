using System.Collections;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    public class EnterOnly : MonoBehaviour
    {
        void OnCollisionEnter() {}
    }

    public class StayOnly : MonoBehaviour
    {
        void OnCollisionStay() {}
    }

    public class RenderOnly : MonoBehaviour
    {
        void OnWillRenderObject() {}
    }

    public class EveryMessage : MonoBehaviour
    {
        void OnCollisionEnter() {}
        void OnCollisionExit() {}
        void OnCollisionStay() {}
        void OnWillRenderObject() {}
    }

    // Each message method's own bit of a script's supported-message mask, and which deactivations stop a
    // behaviour's coroutines.
    [TestFixture, Property("Label", "fidelity-1")]
    public class BehaviourMaskTests : FrameFixture
    {
        [Test]
        public void EachMessageMethodSetsItsOwnBit()
        {
            var cases = new[]
            {
                new { script = typeof(EnterOnly), mask = 2 },
                new { script = typeof(ExitOnly), mask = 2 },
                new { script = typeof(StayOnly), mask = 1 },
                new { script = typeof(RenderOnly), mask = 0x10 },
                new { script = typeof(StayAndRender), mask = 0x11 },
                new { script = typeof(EveryMessage), mask = 0x13 },
                new { script = typeof(Marker), mask = 0 },
            };
            GameObject go = Make("masks");
            foreach (var c in cases)
                Assert.AreEqual(c.mask, Probe.SupportedMessages(Probe.AddScript(go, c.script)), c.script.Name);
        }

        // Deactivation kind, whether the behaviour's coroutine survives it (it still resumes once its wait is
        // over, with its object active again).
        [TestCase(1, true)]
        [TestCase(0, false)]
        [TestCase(2, false)]
        [TestCase(3, false)]
        public void OnlyKindOneDeactivationKeepsTheCoroutines(int kind, bool kept)
        {
            GameObject go = Make("waiting");
            MonoBehaviour waiting = Probe.AddScript(go, typeof(Routines));
            Assert.IsNotNull(Probe.StartCoroutine(waiting, "Waits", 0.25f));
            Probe.DeactivateWithKind(go, kind);
            Probe.SetActive(go, true);
            Calls.Log.Clear();
            Frames(6);
            Assert.AreEqual(kept, Calls.Log.Contains("waited 0.25"), "kind " + kind);
        }
    }
}
