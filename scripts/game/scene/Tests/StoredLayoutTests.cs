using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;

namespace VantleHost
{
    internal static class SpriteProbe
    {
        // A script component's bytes as a scene file stores them: the engine's fields, then the script's.
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern byte[] StoredBytes(MonoBehaviour behaviour);
    }
}

namespace GameScene.Tests
{
    // The stored bytes of the scene behaviours, field by field in declaration order: 32-bit numbers, booleans
    // in four bytes, references as a file and a path ID, lists with their count first.
    [TestFixture, Property("Label", "showroom-scene")]
    public class StoredLayoutTests
    {
        // The engine's fields ahead of the script's: game object, enabled, script, name.
        private const int EngineFields = 24;

        private readonly List<GameObject> made = new List<GameObject>();

        [TearDown]
        public void Clean()
        {
            foreach (GameObject o in made)
                VantleEngine.Object.DestroyImmediate(o);
            made.Clear();
        }

        private T Add<T>() where T : MonoBehaviour
        {
            var o = new GameObject("Stored " + typeof(T).Name);
            made.Add(o);
            o.SetActiveRecursively(false);
            return (T)o.AddComponent(typeof(T));
        }

        private static byte[] Fields(MonoBehaviour behaviour)
        {
            byte[] stored = VantleHost.SpriteProbe.StoredBytes(behaviour);
            var fields = new byte[stored.Length - EngineFields];
            Array.Copy(stored, EngineFields, fields, 0, fields.Length);
            return fields;
        }

        private static void AssertFields(ScriptFieldBytes expected, MonoBehaviour behaviour)
        {
            CollectionAssert.AreEqual(expected.ToArray(), Fields(behaviour), behaviour.GetType().Name);
        }

        [Test]
        public void TheLightmapSwitcherStoresItsSetRenderersModeAndFlagInOrder()
        {
            var s = Add<LightmapSwitcher>();
            s.SetData(new[] { new LightmapSwitcherData(5, null, null) }, 2);
            s.RendererLightmapIndices = new List<int> { 0, 1 };
            s.RendererTilingOffsets = new List<Vector4> { new Vector4(1f, 2f, 3f, 4f) };
            s.Entries = new List<LightmapSwitcherData> { new LightmapSwitcherData(9, null, null) };
            s.Append = true;
            s.AppendOffset = 3;
            AssertFields(new ScriptFieldBytes()
                             .Int(1, 5).Int(1).Null().Int(1).Null()    // indices, near and far maps
                             .Int(2, 0, 1).Int(1).Float(1f, 2f, 3f, 4f) // per renderer
                             .Int(1, 2).Bool(true).Int(3),              // count, mode, append, offset
                         s);
        }

        [Test]
        public void TheTilerStoresItsPieceTilesTrackedObjectAndPositionsInOrder()
        {
            var t = Add<SceneryTiler>();
            t.TileLength = 20f;
            t.LastPosition = new Vector3(1f, 2f, 3f);
            t.StartPosition = new Vector3(4f, 5f, 6f);
            AssertFields(new ScriptFieldBytes().Null().Int(3).Null(3).Null().Float(20f, 10f, 1f, 2f, 3f, 4f, 5f, 6f), t);
        }

        [Test]
        public void TheParallaxBehavioursStoreTheirFieldsInOrder()
        {
            var sprite = Add<ParallaxSprite>();
            sprite.Cell = ParallaxCell.Cell7;
            sprite.Depth = 0.5f;
            sprite.Size = 2f;
            sprite.BaseY = -1f;
            AssertFields(new ScriptFieldBytes().Int(7).Float(0.5f, 2f, 256f, 512f, -1f, 1f, -1f), sprite);

            var layer = Add<ParallaxLayer>();
            layer.Sprites = new List<ParallaxSprite> { null };
            layer.Tint = new Color(0.5f, 0.25f, 1f, 0.75f);
            layer.BaseAlpha = 0.75f;
            AssertFields(new ScriptFieldBytes().Int(1).Null().Float(0.5f, 0.25f, 1f, 0.75f, 0.75f), layer);

            var rig = Add<ParallaxRig>();
            rig.Layers = new List<ParallaxLayer>();
            rig.Direction = new Vector2(3f, 4f);
            AssertFields(new ScriptFieldBytes().Int(0).Float(3f, 4f, 0f, 0f, 1f, 0f, 1f), rig);
        }

        [Test]
        public void TheFadeStoresItsTargetTimesAndModeAfterItsCurves()
        {
            var f = Add<ScreenFade>();
            f.FadeInCurve = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            f.FadeOutCurve = AnimationCurve.Linear(0f, 1f, 1f, 0f);
            f.FadeInTime = 0.75f;
            f.Elapsed = 0.25f;
            f.Mode = 1;
            byte[] tail = new ScriptFieldBytes().Null().Float(0.75f, 0.25f).Bool(true).Int(1).ToArray();
            byte[] fields = Fields(f);
            var storedTail = new byte[tail.Length];
            Array.Copy(fields, fields.Length - tail.Length, storedTail, 0, tail.Length);
            CollectionAssert.AreEqual(tail, storedTail);
            Assert.That(fields.Length - tail.Length, Is.GreaterThan(0), "the two curves ahead");

            var counter = Add<CounterHolder>();
            counter.First = 4;
            AssertFields(new ScriptFieldBytes().Int(4, 1), counter);
        }
    }
}
