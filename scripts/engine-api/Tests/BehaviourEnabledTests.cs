using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    public class EnabledScript : MonoBehaviour
    {
        public bool disableInUpdate;
        void OnEnable() { Calls.Add("OnEnable"); }
        void Update()
        {
            Calls.Add("Update");
            if (disableInUpdate)
                enabled = false;
        }
        void OnDisable() { Calls.Add("OnDisable"); }
    }

    [TestFixture, Property("Label", "engine-api-behaviour")]
    public class BehaviourEnabledTests : FrameFixture
    {
        [Test]
        public void ABehaviourLeavesAndRejoinsTheUpdateList()
        {
            var script = (EnabledScript)Probe.AddScript(Make("switched"), typeof(EnabledScript));
            Frames(1);
            CollectionAssert.AreEqual(new[] { "OnEnable", "Update" }, Calls.Take());
            Assert.IsTrue(script.enabled);

            script.enabled = false;
            Assert.IsFalse(script.enabled);
            Assert.IsFalse(Probe.IsEnabled(script));
            script.enabled = false;
            Frames(2);
            CollectionAssert.AreEqual(new[] { "OnDisable" }, Calls.Take());

            script.enabled = true;
            script.enabled = true;
            Assert.IsTrue(Probe.IsEnabled(script));
            Frames(2);
            CollectionAssert.AreEqual(new[] { "OnEnable", "Update", "Update" }, Calls.Take());
        }

        [Test]
        public void DisablingInsideUpdateEndsTheUpdatesAtOnce()
        {
            var script = (EnabledScript)Probe.AddScript(Make("self-disabling"), typeof(EnabledScript));
            script.disableInUpdate = true;
            Frames(3);
            CollectionAssert.AreEqual(new[] { "OnEnable", "Update", "OnDisable" }, Calls.Take());
            Assert.IsFalse(script.enabled);
        }

        [Test]
        public void OnAnInactiveObjectOnlyTheFlagChanges()
        {
            GameObject go = Make("inactive", false);
            var script = (EnabledScript)Probe.AddScript(go, typeof(EnabledScript));
            script.enabled = false;
            script.enabled = true;
            Frames(1);
            CollectionAssert.IsEmpty(Calls.Take());
            Assert.IsTrue(script.enabled);
            Probe.SetActive(go, true);
            Frames(1);
            CollectionAssert.AreEqual(new[] { "OnEnable", "Update" }, Calls.Take());
        }

        [Test]
        public void ADestroyedBehaviourRaisesTheNullReference()
        {
            var script = (EnabledScript)Probe.AddScript(Make("gone"), typeof(EnabledScript));
            Probe.DestroyImmediate(script);
            Calls.Take();
            Assert.Throws<NullReferenceException>(() => { bool unused = script.enabled; });
            Assert.Throws<NullReferenceException>(() => script.enabled = true);
            CollectionAssert.IsEmpty(Calls.Take());
        }
    }
}
