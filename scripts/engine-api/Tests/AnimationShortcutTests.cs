using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "engine-api-core")]
    public class AnimationShortcutTests
    {
        [Test]
        public void SamplingNeedsAClipAndTheOldCallsOnlyLog()
        {
            GameObject go = new GameObject("animated");
            Assert.IsNull(go.animation);
            Assert.IsNull(go.transform.animation);
            Assert.Throws<NullReferenceException>(() => go.SampleAnimation(null, 0.5f));
            EngineApiProbe.DestroyNow(go);
            Assert.Throws<NullReferenceException>(() => go.SampleAnimation(null, 0.5f));
            // (call, message): a gone game object only logs too.
            object[][] cases = {
                new object[] { (Action)(() => go.PlayAnimation(null)),
                               "gameObject.PlayAnimation(); is not supported anymore. Use animation.Stop();" },
                new object[] { (Action)(() => go.StopAnimation()),
                               "gameObject.StopAnimation(); is not supported anymore. Use animation.Stop();" },
            };
            foreach (object[] c in cases)
            {
                Probe.ClearLog();
                ((Action)c[0])();
                Assert.AreEqual((string)c[1], Probe.LogMessageAt(0));
            }
        }
    }
}
