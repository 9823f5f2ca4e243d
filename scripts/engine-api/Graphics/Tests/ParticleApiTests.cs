using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GraphicsTests
{
    [TestFixture, Property("Label", "engine-api-graphics")]
    public class ParticleApiTests
    {
        private const int Playing = 1;

        private static ParticleSystem System(string name, Transform parent)
        {
            var go = new GameObject(name);
            if (parent != null)
                go.transform.parent = parent;
            var system = (ParticleSystem)go.AddComponent(typeof(ParticleSystem));
            system.Stop(false);
            return system;
        }

        // Stopped systems go idle once their last particle is gone.
        private static void StepUntilIdle(ParticleSystem[] systems)
        {
            for (int frame = 0; frame < 100; frame++)
            {
                bool playing = false;
                foreach (ParticleSystem s in systems)
                    playing |= (Probe.ParticleState(s) & Playing) != 0;
                if (!playing)
                    return;
                Probe.StepParticles(0.05f);
            }
        }

        [Test]
        public void PlayingWithChildrenWalksDepthFirstThroughChildrenWithSystems()
        {
            ParticleSystem root = System("root", null);
            ParticleSystem first = System("first", root.transform);
            ParticleSystem firstChild = System("first child", first.transform);
            ParticleSystem second = System("second", root.transform);
            var plain = new GameObject("plain");
            plain.transform.parent = root.transform;
            ParticleSystem belowPlain = System("below plain", plain.transform);
            ParticleSystem[] reached = { root, first, firstChild, second };
            var all = new[] { root, first, firstChild, second, belowPlain };
            StepUntilIdle(all);
            foreach (ParticleSystem s in all)
                Assert.AreEqual(0, Probe.ParticleState(s) & Playing, s.name + " idle");

            root.Play(true);
            foreach (ParticleSystem s in reached)
                Assert.AreEqual(Playing, Probe.ParticleState(s) & Playing, s.name + " plays");
            Assert.AreEqual(0, Probe.ParticleState(belowPlain) & Playing, "not searched below a child without one");

            root.Stop();
            StepUntilIdle(all);
            root.Play(false);
            Assert.AreEqual(Playing, Probe.ParticleState(root) & Playing);
            Assert.AreEqual(0, Probe.ParticleState(first) & Playing, "children untouched");
            Object.DestroyImmediate(root.gameObject);
        }

        [Test]
        public void AParticleAnimatorTakesExactlyFiveColours()
        {
            var go = new GameObject("animator");
            var animator = go.AddComponent("ParticleAnimator") as ParticleAnimator;
            Assert.IsNotNull(animator);
            animator.colorAnimation = new[] { new Color(1, 0, 0, 1), new Color(0.5f, 0.25f, 0, 1), new Color(2, -1, 0, 0),
                                              new Color(0, 0, 1, 0.5f), new Color(1, 1, 1, 1) };
            // Each channel clamped, times 255, plus 0.5, truncated.
            CollectionAssert.AreEqual(new[] { unchecked((int)0xFF0000FF), unchecked((int)0xFF004080),
                                              0x000000FF, unchecked((int)0x80FF0000), -1 },
                                      MeshApiProbe.AnimatorColors(animator));

            var e = Assert.Throws<NullReferenceException>(() => animator.colorAnimation = null);
            Assert.AreEqual("(null)", e.Message);
            const string wrongLength = " Array needs to contain exactly 5 Colors for colorAnimation.";
            foreach (int length in new[] { 0, 4, 6 })
                Assert.AreEqual(wrongLength,
                                Assert.Throws<VantleException>(() => animator.colorAnimation = new Color[length]).Message);

            Object.DestroyImmediate(animator);
            Assert.AreEqual(wrongLength,
                            Assert.Throws<VantleException>(() => animator.colorAnimation = new Color[4]).Message,
                            "the length is checked before the receiver");
            Assert.Throws<NullReferenceException>(() => animator.colorAnimation = new Color[5]);
            Object.DestroyImmediate(go);
        }
    }
}
