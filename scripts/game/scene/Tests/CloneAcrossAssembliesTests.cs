using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameScene.Tests
{
    // A behaviour of the test assembly whose fields name behaviours of the game's assembly and of its own.
    public class CrossAssemblyHolder : MonoBehaviour
    {
        public string caption;
        public int laps;
        public LookAtCameraShot shot;
        public ParallaxLayer layer;
        public CrossAssemblyHolder partner;
        public List<ParallaxSprite> sprites;
        public GameObject child;
    }

    // Object.Instantiate with the test assembly loaded beside the game's: each clone's script fields, its
    // references into both assemblies, come back as written, and no read of a clone is reported corrupted.
    [TestFixture, Property("Label", "reliability-3")]
    public class CloneAcrossAssembliesTests
    {
        private readonly List<GameObject> made = new List<GameObject>();

        [TearDown]
        public void DestroyMade()
        {
            foreach (GameObject o in made)
                if (o != null)
                    Object.DestroyImmediate(o);
            made.Clear();
        }

        private static List<string> CorruptLines()
        {
            var lines = new List<string>();
            for (int i = 0; i < VantleHost.Probe.LogCount(); ++i)
            {
                string message = VantleHost.Probe.LogMessageAt(i);
                if (message != null && message.Contains("is corrupted"))
                    lines.Add(message);
            }
            return lines;
        }

        private GameObject MakeSource()
        {
            var root = new GameObject("Cross Source");
            made.Add(root);
            var child = new GameObject("Cross Child");
            child.transform.parent = root.transform;
            var shot = (LookAtCameraShot)child.AddComponent(typeof(LookAtCameraShot));
            shot.Target = root;
            shot.Distance = 7.5f;
            var sprite = (ParallaxSprite)child.AddComponent(typeof(ParallaxSprite));
            sprite.Depth = 0.25f;
            var layer = (ParallaxLayer)root.AddComponent(typeof(ParallaxLayer));
            layer.Sprites = new List<ParallaxSprite> { sprite };
            layer.BaseAlpha = 0.5f;
            var first = (CrossAssemblyHolder)root.AddComponent(typeof(CrossAssemblyHolder));
            var second = (CrossAssemblyHolder)child.AddComponent(typeof(CrossAssemblyHolder));
            first.caption = "garage";
            first.laps = -12345;
            first.shot = shot;
            first.layer = layer;
            first.partner = second;
            first.sprites = new List<ParallaxSprite> { sprite, null };
            first.child = child;
            second.caption = "pit";
            second.partner = first;
            return root;
        }

        [Test]
        public void ACloneKeepsEveryScriptFieldAndItsReferencesIntoBothAssembliesPointIntoTheClone()
        {
            Assert.AreNotSame(typeof(CrossAssemblyHolder).Assembly, typeof(ParallaxLayer).Assembly,
                              "the holder is of another assembly than the game's");
            GameObject source = MakeSource();
            VantleHost.Probe.ClearLog();
            for (int round = 0; round < 3; ++round)
            {
                var clone = (GameObject)Object.Instantiate(source);
                made.Add(clone);
                var holder = (CrossAssemblyHolder)clone.GetComponent(typeof(CrossAssemblyHolder));
                Transform child = clone.transform.Find("Cross Child");
                Assert.IsNotNull(holder, "round " + round);
                Assert.IsNotNull(child, "round " + round);
                Assert.AreEqual("garage", holder.caption);
                Assert.AreEqual(-12345, holder.laps);
                Assert.AreSame(child.gameObject, holder.child, "the clone's own child");
                Assert.AreSame(child.GetComponent(typeof(LookAtCameraShot)), holder.shot);
                Assert.AreSame(clone.GetComponent(typeof(ParallaxLayer)), holder.layer);
                Assert.AreSame(child.GetComponent(typeof(CrossAssemblyHolder)), holder.partner);
                Assert.AreSame(holder, holder.partner.partner);
                Assert.AreEqual("pit", holder.partner.caption);
                Assert.AreEqual(2, holder.sprites.Count);
                Assert.AreSame(child.GetComponent(typeof(ParallaxSprite)), holder.sprites[0]);
                Assert.IsTrue(holder.sprites[1] == null);
                Assert.AreEqual(0.25f, holder.sprites[0].Depth);
                Assert.AreEqual(7.5f, holder.shot.Distance);
                Assert.AreSame(clone, holder.shot.Target);
                Assert.AreEqual(0.5f, holder.layer.BaseAlpha);
                Assert.AreSame(holder.sprites[0], holder.layer.Sprites[0]);
                // The next round clones a clone.
                source = clone;
            }
            CollectionAssert.IsEmpty(CorruptLines());
        }
    }
}
