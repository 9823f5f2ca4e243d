using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace RaceScene.EngineTests
{
    using VantleHost;

    // The stored bytes of the race scene's behaviours, field by field in declaration order.
    [TestFixture, Property("Label", "race-scene")]
    public class StoredLayoutTests : SceneFixture
    {
        // The engine's fields ahead of the script's: game object, enabled, script, name.
        private const int EngineFields = 24;

        private static void AssertScriptFields(ScriptFieldBytes expected, MonoBehaviour behaviour)
        {
            byte[] stored = SpriteProbe.StoredBytes(behaviour);
            byte[] want = expected.ToArray();
            Assert.AreEqual(EngineFields + want.Length, stored.Length, behaviour.GetType().Name + ": stored size");
            var fields = new byte[want.Length];
            Array.Copy(stored, EngineFields, fields, 0, want.Length);
            CollectionAssert.AreEqual(want, fields, behaviour.GetType().Name);
        }

        private T Add<T>(string name) where T : MonoBehaviour
        {
            return (T)Make(name).AddComponent(typeof(T));
        }

        [Test]
        public void TheMusicPlayerStoresItsSourcesClipsAndStatesInOrder()
        {
            var p = Add<MusicPlayer>("Stored Music");
            p.Segments = new AudioClip[2];
            p.FadeState = 2;
            p.NextSegment = 3;
            p.RepeatCount = 5;
            p.RampDuration = 0.4f;
            p.RampElapsed = 0.1f;
            p.RampFrom = 1f;
            p.RampTo = 0.86f;
            p.RampActive = true;
            AssertScriptFields(new ScriptFieldBytes()
                                   .Null(5)                       // sources, clips A and B, the spare reference
                                   .Int(2).Null(2)                // segments
                                   .Null()                        // layer clip
                                   .Bool(true).Int(2, 1, -1, 3)   // muted, fade, layer, current, next
                                   .Bool(true).Int(5)             // walk up, repeat count
                                   .Float(0.4f, 0.1f, 1f, 0.86f)  // the ramp
                                   .Bool(true),
                               p);
        }

        [Test]
        public void TheSpotlightsStoreTheirLightsPathsAndLimitsInOrder()
        {
            var s = Add<CarSpotlights>("Stored Spotlights");
            s.PlayerPath = new[] { new Vector3(1f, 2f, 3f) };
            s.PlayerColours = new[] { new Color(0.5f, 0.25f, 1f, 1f) };
            s.Intensities = new[] { 1.2f, 2f };
            s.OpponentPath = new Vector3[0];
            s.OpponentColours = new Color[0];
            AssertScriptFields(new ScriptFieldBytes()
                                   .Null(2)
                                   .Int(1).Float(1f, 2f, 3f)
                                   .Int(1).Float(0.5f, 0.25f, 1f, 1f)
                                   .Int(2).Float(1.2f, 2f)
                                   .Int(0).Int(0)
                                   .Null(2)
                                   .Float(0.7f, 1.5f, 0.3f, 1f)
                                   .Int(-1, -1),
                               s);
        }

        [Test]
        public void TheFlashesStoreTheirBoxesAndFlashObjectsInOrder()
        {
            var g = Add<GrandstandFlashes>("Stored Flashes");
            g.Centres.Add(new Vector3(1f, 2f, 3f));
            g.Sizes.Add(new Vector3(4f, 5f, 6f));
            g.Flashes.Add(null);
            g.Timer = 0.25f;
            AssertScriptFields(new ScriptFieldBytes()
                                   .Int(1).Float(1f, 2f, 3f).Int(1).Float(4f, 5f, 6f).Int(1).Null().Float(0.25f),
                               g);
        }

        [Test]
        public void ThePresenterAndItsPlatesStoreTheirFieldsInOrder()
        {
            var v = Add<VersusPresenter>("Stored Versus");
            v.PlayerPlatePose.Position = new Vector3(1f, 2f, 3f);
            v.OpponentPlatePose.Rotation = new Quaternion(0f, 1f, 0f, 0f);
            v.State = VersusPresenterState.Holding;
            v.FadeTimer = 0.5f;
            v.HoldTimer = 0.25f;
            AssertScriptFields(new ScriptFieldBytes()
                                   .Null(2)
                                   .Float(1f, 2f, 3f, 0f, 0f, 0f, 1f)
                                   .Float(0f, 0f, 0f, 0f, 1f, 0f, 0f)
                                   .Int(3).Float(0.5f, 0.25f, 1f),
                               v);

            var plate = Add<RaceNamePlate>("Stored Plate");
            plate.Panels = new Renderer[4];
            AssertScriptFields(new ScriptFieldBytes().Null(4).Int(4).Null(4), plate);

            var figures = Add<PlateFiguresWidget>("Stored Figures");
            figures.Alpha = 0.5f;
            figures.First = 7;
            figures.Second = 8;
            AssertScriptFields(new ScriptFieldBytes().Null(2).Float(0.5f).Int(7, 8), figures);
        }
        [Test]
        public void TheBubbleStoresItsPiecesProgramAndPoseInOrderAroundItsOpenCurve()
        {
            var b = Add<BubbleMessage>("Stored Bubble");
            b.Colours = new[] { new Color(1f, 0f, 0f, 1f) };
            b.ColourPosition = 0.5f;
            b.ColourPlaying = true;
            b.ColourRate = 0.9f;
            b.TextWidth = 1.48f;
            b.TextHeight = 0.62f;
            b.State = 2;
            b.Timer = 0.1f;
            b.BasePosition = new Vector3(1f, 2f, 3f);
            b.MoveOnHide = true;
            b.HidePosition = new Vector3(4f, 5f, 6f);
            byte[] stored = SpriteProbe.StoredBytes(b);
            byte[] head = new ScriptFieldBytes()
                              .Null(10)                                  // the pieces and the text
                              .Int(1).Float(1f, 0f, 0f, 1f)              // colours
                              .Float(0.5f).Bool(true).Float(0.9f).Bool(false)
                              .ToArray();
            byte[] tail = new ScriptFieldBytes()
                              .Null(3)                                   // frame material, base and colour layers
                              .Float(1.48f, 0.62f).Int(2).Float(0.1f)
                              .Float(1f, 2f, 3f).Bool(true).Float(4f, 5f, 6f)
                              .ToArray();
            var storedHead = new byte[head.Length];
            Array.Copy(stored, EngineFields, storedHead, 0, head.Length);
            CollectionAssert.AreEqual(head, storedHead, "up to the open curve");
            var storedTail = new byte[tail.Length];
            Array.Copy(stored, stored.Length - tail.Length, storedTail, 0, tail.Length);
            CollectionAssert.AreEqual(tail, storedTail, "after the open curve");
            Assert.That(stored.Length - EngineFields - head.Length - tail.Length, Is.GreaterThan(0), "the curve between");
        }
    }
}
