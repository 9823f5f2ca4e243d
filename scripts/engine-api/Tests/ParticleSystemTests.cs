using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.Tests
{
    [TestFixture, Property("Label", "particles")]
    public class ParticleSystemTests
    {
        private const int Playing = 1, Stopped = 2, Listed = 4;

        private static ParticleSystem MakeSystem(string name, Transform parent)
        {
            GameObject go = new GameObject(name);
            if (parent != null)
                go.transform.parent = parent;
            return (ParticleSystem)go.AddComponent(typeof(ParticleSystem));
        }

        [Test]
        public void AScriptPlaysAndStopsASystem()
        {
            ParticleSystem system = MakeSystem("Sparks", null);
            Assert.AreEqual(Playing | Stopped | Listed, Probe.ParticleState(system)); // played on awake
            Probe.StepParticles(1.5f);
            Assert.Greater(Probe.ParticleCount(system), 0);

            system.Stop();
            Assert.AreEqual(Playing | Stopped | Listed, Probe.ParticleState(system));
            for (int frame = 0; frame < 60 && (Probe.ParticleState(system) & Playing) != 0; frame++)
                Probe.StepParticles(0.05f);
            Assert.AreEqual(Stopped, Probe.ParticleState(system)); // idle once the last particle died
            Assert.AreEqual(0, Probe.ParticleCount(system));

            system.Play();
            Assert.AreEqual(Playing | Stopped | Listed, Probe.ParticleState(system));
            Probe.StepParticles(1.5f);
            Assert.Greater(Probe.ParticleCount(system), 0);
            Object.DestroyImmediate(system.gameObject);
        }

        [Test]
        public void WithChildrenReachesSystemsBelowSystemsOnly()
        {
            ParticleSystem root = MakeSystem("Root", null);
            ParticleSystem child = MakeSystem("Child", root.transform);
            GameObject plain = new GameObject("Plain");
            plain.transform.parent = root.transform;
            ParticleSystem hidden = MakeSystem("Hidden", plain.transform);
            foreach (ParticleSystem s in new ParticleSystem[] { root, child, hidden })
                s.Stop(false);

            root.Stop(true);
            root.Play(true);
            Probe.StepParticles(1.5f);
            Assert.Greater(Probe.ParticleCount(root), 0);
            Assert.Greater(Probe.ParticleCount(child), 0);
            // Stopped and left to die without Play: the system under the plain child never restarted.
            hidden.Stop(false);
            for (int frame = 0; frame < 60; frame++)
                Probe.StepParticles(0.05f);
            Assert.AreEqual(0, Probe.ParticleCount(hidden));
            Assert.AreEqual(Stopped, Probe.ParticleState(hidden));
            Assert.AreNotEqual(0, Probe.ParticleState(root) & Playing);
            Object.DestroyImmediate(root.gameObject);
            Object.DestroyImmediate(plain);
        }

        [Test]
        public void ADestroyedSystemRaisesNullReference()
        {
            ParticleSystem system = MakeSystem("Gone", null);
            Object.DestroyImmediate(system);
            Assert.Throws<System.NullReferenceException>(() => system.Play(false));
            Assert.Throws<System.NullReferenceException>(() => system.Stop(false));
        }
    }
}
