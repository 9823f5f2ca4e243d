using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace RacePresentation.Tests
{
    // The menus' light effects and the environment switcher, on the shipped resources in the player's start:
    // the first light effect to start has both environments made (its own object and the other light effects
    // switched off until their environment shows), and a light effect's end destroys them.
    [TestFixture, Property("Label", "race-staging")]
    public class RaceLightEffectTests
    {
        private readonly List<GameObject> made = new List<GameObject>();
        private EnvironmentSwitcher switcher;
        private GameObject[] lights;
        private Renderer screenEffect;

        [SetUp]
        public void Fresh()
        {
            VantleHost.Probe.SetUpFrames();
            GameObject splash = GameObject.Find("Splash");
            if (splash != null)
                Object.DestroyImmediate(splash);
            switcher = Make("Environment Switcher").AddComponent<EnvironmentSwitcher>();
            lights = new GameObject[3];
            for (int i = 0; i < lights.Length; ++i)
            {
                lights[i] = Make("Light Effect " + i);
                lights[i].AddComponent<RaceLightEffect>();
            }
            switcher.secondLights = new[] { lights[0], lights[1] };
            switcher.firstLight = lights[2];
            GameObject effect = Make("Screen Effect");
            effect.AddComponent<MeshFilter>();
            screenEffect = effect.AddComponent<MeshRenderer>();
            screenEffect.enabled = false;
            switcher.screenEffect = screenEffect;
        }

        [TearDown]
        public void Clean()
        {
            foreach (GameObject o in made)
                if (o != null)
                    Object.DestroyImmediate(o);
            made.Clear();
        }

        private GameObject Make(string name)
        {
            var o = new GameObject(name);
            made.Add(o);
            return o;
        }

        private static string PrefabName(string resource)
        {
            return Resources.Load(resource, typeof(GameObject)).name;
        }

        [Test]
        public void TheLightEffectsStartMakesTheEnvironmentsAndItsEndDestroysThem()
        {
            Assert.IsFalse(switcher.IsReady, "the switcher makes nothing itself");
            Assert.IsNull(switcher.firstEnvironment);
            VantleHost.Probe.RunFrames(1, 0.02f);

            Assert.IsTrue(switcher.IsReady);
            Assert.IsFalse(switcher.IsCreating);
            GameObject first = switcher.firstEnvironment, second = switcher.secondEnvironment;
            Assert.IsNotNull(first, "the first environment from the resources");
            Assert.IsNotNull(second, "the second environment from the resources");
            made.Add(first);
            made.Add(second);
            Assert.AreEqual(PrefabName(EnvironmentSwitcher.FirstPrefabName), first.name);
            Assert.AreEqual(PrefabName(EnvironmentSwitcher.SecondPrefabName), second.name);
            Assert.IsFalse(first.active || second.active, "both made hidden");
            foreach (GameObject light in lights)
                Assert.IsFalse(light.active, light.name + " is off until its environment shows");
            Assert.IsTrue(screenEffect.enabled, "the screen effect is switched on");

            switcher.SetMode(2, 0f);
            Assert.IsTrue(second.active);
            Assert.IsTrue(lights[0].active && lights[1].active, "the second environment's light effects");
            Assert.IsFalse(lights[2].active);
            // Shown again, a light effect starts once more: the environments are not made twice.
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreSame(second, switcher.secondEnvironment);
            Assert.AreSame(first, switcher.firstEnvironment);

            Object.DestroyImmediate(lights[0]);
            Assert.IsFalse(switcher.IsReady, "a light effect's end destroys the environments");
            Assert.IsNull(switcher.firstEnvironment);
            Assert.IsNull(switcher.secondEnvironment);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(first == null && second == null, "both are gone");
        }
    }
}
