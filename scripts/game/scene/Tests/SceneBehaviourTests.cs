using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameScene.Tests
{
    // The lightmap switcher, the scenery tiler, the parallax backdrop and the screen fade on objects made in
    // the player's start.
    [TestFixture, Property("Label", "showroom-scene")]
    public class SceneBehaviourTests
    {
        private const string TintShader =
            "Shader \"Test/Tinted\" { Properties { _Color (\"Main Color\", Color) = (1, 1, 1, 1) } " +
            "SubShader { Pass { Color [_Color] } } }";

        private readonly List<Object> made = new List<Object>();

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
        }

        [SetUp]
        public void Fresh()
        {
            LightmapSettings.lightmaps = new LightmapData[0];
            VantleHost.Probe.ClearLog();
        }

        [TearDown]
        public void Clean()
        {
            foreach (Object o in made)
                if (o != null)
                    Object.DestroyImmediate(o);
            made.Clear();
            LightmapSettings.lightmaps = new LightmapData[0];
        }

        private GameObject Make(string name, GameObject parent)
        {
            var o = new GameObject(name);
            if (parent != null)
                o.transform.parent = parent.transform;
            else
                made.Add(o);
            return o;
        }

        private T Keep<T>(T o) where T : Object
        {
            made.Add(o);
            return o;
        }

        private static int Logged(string part)
        {
            int count = 0;
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
            {
                string line = VantleHost.Probe.LogMessageAt(i);
                if (line != null && line.Contains(part))
                    count++;
            }
            return count;
        }

        private static void AreNear(Vector3 expected, Vector3 actual, string what)
        {
            Assert.AreEqual(expected.x, actual.x, 1e-4f, what + " x");
            Assert.AreEqual(expected.y, actual.y, 1e-4f, what + " y");
            Assert.AreEqual(expected.z, actual.z, 1e-4f, what + " z");
        }

        // A scenery piece: a switcher beside two renderers under one parent, its set of two lightmaps stored
        // with one entry per renderer (or fewer).
        private LightmapSwitcher Scenery(int storedRenderers, bool append)
        {
            GameObject piece = Make("Piece", null);
            for (int i = 0; i < 2; i++)
            {
                GameObject part = Make("Part" + i, piece);
                part.AddComponent<MeshFilter>();
                part.AddComponent<MeshRenderer>().lightmapIndex = 7;
            }
            GameObject holder = Make("Lightmaps", piece);
            holder.SetActiveRecursively(false);
            LightmapSwitcher switcher = holder.AddComponent<LightmapSwitcher>();
            Texture2D near = Keep(new Texture2D(4, 4)), far = Keep(new Texture2D(4, 4));
            switcher.SetData(new[] { new LightmapSwitcherData(0, near, far), new LightmapSwitcherData(1, near, far) }, 1);
            switcher.Append = append;
            switcher.RendererLightmapIndices = new List<int>();
            switcher.RendererTilingOffsets = new List<Vector4>();
            for (int i = 0; i < storedRenderers; i++)
            {
                switcher.RendererLightmapIndices.Add(1 - i);
                switcher.RendererTilingOffsets.Add(new Vector4(0.5f, 0.5f, 0.5f * i, 0f));
            }
            return switcher;
        }

        private static List<int> Indices(LightmapSwitcher switcher)
        {
            return switcher.GetRenderers().ConvertAll(r => r.lightmapIndex);
        }

        [Test]
        public void AppendingOnASceneWithoutLightmapsInstallsOnlyItsOwn()
        {
            LightmapSwitcher switcher = Scenery(2, true);
            switcher.Apply();
            Assert.AreEqual(2, LightmapSettings.lightmaps.Length);
            Assert.AreEqual(0, switcher.AppendOffset);
            Assert.AreEqual(2, switcher.Entries.Count);
            CollectionAssert.AreEqual(new[] { 1, 0 }, Indices(switcher));
            Assert.AreEqual(new Vector4(0.5f, 0.5f, 0.5f, 0f), switcher.GetRenderers()[1].lightmapTilingOffset);
            Assert.AreEqual(0, Logged("LightmapSwitcher"));
        }

        [Test]
        public void AppendingAfterTwoLightmapsShiftsEveryRendererByTwo()
        {
            LightmapSettings.lightmaps = new[] { new LightmapData(), new LightmapData() };
            LightmapSwitcher switcher = Scenery(2, true);
            switcher.RendererLightmapIndices[1] = -1;
            switcher.Apply();
            Assert.AreEqual(4, LightmapSettings.lightmaps.Length, "the scene's two, then the piece's two");
            Assert.AreEqual(2, switcher.AppendOffset);
            CollectionAssert.AreEqual(new[] { 3, -1 }, Indices(switcher), "a renderer without a lightmap keeps none");

            // Without append the piece's set replaces the scene's.
            LightmapSwitcher replacing = Scenery(2, false);
            replacing.Apply();
            Assert.AreEqual(2, LightmapSettings.lightmaps.Length);
            CollectionAssert.AreEqual(new[] { 1, 0 }, Indices(replacing));
        }

        [Test]
        public void FewerStoredEntriesThanRenderersIsLoggedAndTheOthersKeepTheirs()
        {
            LightmapSwitcher switcher = Scenery(1, false);
            switcher.Apply();
            Assert.AreEqual(1, Logged("LightmapSwitcher: Lightmaps finds 2 renderers but stores 1 lightmap entries"));
            CollectionAssert.AreEqual(new[] { 1, 7 }, Indices(switcher));
        }

        [Test]
        public void CapturingRecordsEveryRendererBelowTheParentInOrder()
        {
            LightmapSwitcher switcher = Scenery(0, false);
            List<Renderer> renderers = switcher.GetRenderers();
            renderers[0].lightmapIndex = 4;
            renderers[0].lightmapTilingOffset = new Vector4(1f, 2f, 3f, 4f);
            renderers[1].gameObject.SetActiveRecursively(false);
            switcher.CaptureRenderers();
            CollectionAssert.AreEqual(new[] { 4, 7 }, switcher.RendererLightmapIndices, "inactive ones too");
            Assert.AreEqual(new Vector4(1f, 2f, 3f, 4f), switcher.RendererTilingOffsets[0]);
            CollectionAssert.AreEqual(new[] { 0, 1 }, switcher.Indices);
            Assert.AreEqual(2, switcher.EntryCount);
            Assert.AreEqual(1, switcher.LightmapsMode);
        }

        private SceneryTiler Tiler(out GameObject tracked)
        {
            GameObject root = Make("Tiled", null);
            GameObject piece = Make("Piece", root);
            tracked = Make("Tracked", null);
            SceneryTiler tiler = Make("Tiler", root).AddComponent<SceneryTiler>();
            tiler.Piece = piece;
            tiler.Tracked = tracked;
            tiler.TileLength = 20f;
            tiler.StartPosition = new Vector3(0f, 1f, 0f);
            VantleHost.Probe.RunFrames(1, 0.02f);
            return tiler;
        }

        private static float[] TileZ(SceneryTiler tiler)
        {
            return new[] { tiler.Tiles[0].transform.position.z, tiler.Tiles[1].transform.position.z, tiler.Tiles[2].transform.position.z };
        }

        [Test]
        public void TheTilerRowsThreeCopiesAndShiftsThemOnlyPastItsThreshold()
        {
            GameObject tracked;
            SceneryTiler tiler = Tiler(out tracked);
            Assert.AreSame(tiler.Piece, tiler.Tiles[1]);
            AreNear(new Vector3(0f, 1f, -20f), tiler.Tiles[0].transform.position, "tile 0");
            AreNear(new Vector3(0f, 1f, 20f), tiler.Tiles[2].transform.position, "tile 2");

            tracked.transform.position = new Vector3(0f, 0f, 10f);
            VantleHost.Probe.RunFrames(1, 0.02f);
            CollectionAssert.AreEqual(new[] { -20f, 0f, 20f }, TileZ(tiler), "10 m is within the threshold");

            // Just past it e is next to 0: every tile one length on, in the same order.
            tracked.transform.position = new Vector3(0f, 0f, 10.0001f);
            VantleHost.Probe.RunFrames(1, 0.02f);
            float[] z = TileZ(tiler);
            Assert.AreEqual(0f, z[0], 1e-3f);
            Assert.AreEqual(20f, z[1], 1e-3f);
            Assert.AreEqual(40f, z[2], 1e-3f);
            Assert.AreEqual(10.0001f, tiler.LastPosition.z, 1e-5f);

            // 14 m on: e = 2.
            tracked.transform.position = new Vector3(0f, 0f, 24.0001f);
            VantleHost.Probe.RunFrames(1, 0.02f);
            z = TileZ(tiler);
            Assert.AreEqual(20f, z[0], 1e-3f);
            Assert.AreEqual(42f, z[1], 1e-3f);
            Assert.AreEqual(64f, z[2], 1e-3f);

            Object.DestroyImmediate(tracked);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(20f, tiler.Tiles[0].transform.position.z, 1e-3f, "nothing moves without a tracked object");
        }

        // A parallax sprite on a tinted material, showing a cell of the 256 x 512 atlas.
        private ParallaxSprite Sprite(string name, GameObject parent, float depth)
        {
            GameObject o = Make(name, parent);
            o.AddComponent<MeshFilter>();
            o.AddComponent<MeshRenderer>().sharedMaterial = Keep(new Material(TintShader));
            o.AddComponent<AnimatedSprite>();
            ParallaxSprite sprite = o.AddComponent<ParallaxSprite>();
            sprite.Size = 2f;
            sprite.Depth = depth;
            return sprite;
        }

        [Test]
        public void CellsCutTheAtlasAsTheTableSaysAndDepthIsClamped()
        {
            ParallaxSprite sprite = Sprite("Cells", null, 3f);
            AnimatedSprite shown = sprite.GetComponent<AnimatedSprite>();
            object[,] cases = {
                { ParallaxCell.Cell0, new Vector2(0f, 256f), new Vector2(256f, 256f) },
                { ParallaxCell.Cell2, new Vector2(0f, 512f), new Vector2(128f, 128f) },
                { ParallaxCell.Cell4, new Vector2(128f, 384f), new Vector2(64f, 64f) },
                { ParallaxCell.Cell10, new Vector2(192f, 512f), new Vector2(64f, 64f) },
                { (ParallaxCell)11, Vector2.zero, Vector2.zero },
            };
            for (int i = 0; i < cases.GetLength(0); i++)
            {
                sprite.Apply((ParallaxCell)cases[i, 0]);
                Assert.AreEqual(cases[i, 1], shown.lowerLeftPixel, cases[i, 0] + " corner");
                Assert.AreEqual(cases[i, 2], shown.pixelDimensions, cases[i, 0] + " size");
            }
            Assert.AreEqual(2f, shown.width);
            Assert.AreEqual(1f, sprite.Depth, "clamped to the maximum");
            sprite.Depth = -4f;
            sprite.Apply(ParallaxCell.Cell1);
            Assert.AreEqual(-1f, sprite.Depth, "clamped to the minimum");
            Assert.AreEqual(new Rect(96f, 160f, 32f, 32f), ParallaxSprite.CellRect(ParallaxCell.Cell7, 128f, 256f));
        }

        private ParallaxRig Rig(Vector2 from, Vector2 to, out ParallaxLayer layer, out ParallaxSprite near)
        {
            GameObject root = Make("Backdrop", null);
            GameObject layerObject = Make("Layer", root);
            layer = layerObject.AddComponent<ParallaxLayer>();
            layer.Tint = new Color(0.5f, 0.25f, 1f, 0.8f);
            Sprite("Far", layerObject, 0.25f);
            near = Sprite("Near", layerObject, 0.5f);
            ParallaxRig rig = root.AddComponent<ParallaxRig>();
            rig.From = from;
            rig.To = to;
            rig.Scale = 2f;
            VantleHost.Probe.RunFrames(1, 0.02f);
            return rig;
        }

        [Test]
        public void TheRigPlacesItsSpritesAlongItsDirectionByDepthAndTintsThem()
        {
            ParallaxLayer layer;
            ParallaxSprite near;
            ParallaxRig rig = Rig(new Vector2(0f, 0f), new Vector2(0f, 1f), out layer, out near);
            float width = UIScale.GetUnitsPerScreenWidth();
            Assert.AreEqual(0, Logged("ParallaxRig"));
            Assert.AreEqual(0f, rig.Direction.x, 1e-5f);
            Assert.AreEqual(-2f * width, rig.Direction.y, 1e-4f);
            AreNear(new Vector3(0f, -width, 0f), near.transform.localPosition, "half the direction");
            Assert.AreEqual(-width, near.BaseY, 1e-4f);
            Assert.AreEqual(2, layer.Sprites.Count);

            // Scrolling sideways keeps each sprite's height; both axes move both.
            rig.To = new Vector2(1f, 0f);
            rig.ComputeDirection();
            rig.ScrollX(1f);
            AreNear(new Vector3(-width, -width, 0f), near.transform.localPosition, "x only");
            rig.ScrollXY(1f, 0f);
            AreNear(new Vector3(-width, 0f, 0f), near.transform.localPosition, "both axes");

            rig.FadeAll(0.3f);
            Assert.AreEqual(0.5f, layer.Tint.a, 1e-5f);
            rig.SetTo(1f, 0f);
            Assert.AreEqual(0.8f, layer.Tint.a, 1e-5f, "restored");
            Assert.AreEqual(new Color(0.5f, 0.25f, 1f, 0.8f), near.GetComponent<Renderer>().material.GetColor(ParallaxSprite.ColourProperty),
                            "and the layer's tint applied to its sprites");
            rig.Hide();
            Assert.IsFalse(near.gameObject.active);
            rig.Show();
            Assert.IsTrue(near.gameObject.active);
        }

        [Test]
        public void ARigFromWhereItGoesIsLoggedAndScrollsAlongX()
        {
            ParallaxLayer layer;
            ParallaxSprite near;
            ParallaxRig rig = Rig(new Vector2(0.5f, 0.5f), new Vector2(0.5f, 0.5f), out layer, out near);
            Assert.AreEqual(1, Logged("ParallaxRig: Backdrop scrolls from where it scrolls to; it slides along (1, 0)"));
            float width = UIScale.GetUnitsPerScreenWidth();
            Assert.AreEqual(2f * width, rig.Direction.x, 1e-4f);
            Assert.AreEqual(0f, rig.Direction.y);
            AreNear(new Vector3(width, 0f, 0f), near.transform.localPosition, "along (1, 0)");
        }

        private const float Sixteenth = 1f / 16f;

        private ScreenFade Fade()
        {
            GameObject o = Make("Fade", null);
            o.AddComponent<MeshFilter>();
            o.AddComponent<MeshRenderer>().sharedMaterial = Keep(new Material(TintShader));
            ScreenFade fade = o.AddComponent<ScreenFade>();
            fade.Target = o.AddComponent<AnimatedSprite>();
            fade.FadeInCurve = AnimationCurve.Linear(0f, 0f, 0.25f, 1f);
            fade.FadeOutCurve = AnimationCurve.Linear(0f, 1f, 0.5f, 0.25f);
            fade.FadeInTime = 0.25f;
            VantleHost.Probe.RunFrames(1, Sixteenth);
            return fade;
        }

        private static float Alpha(ScreenFade fade)
        {
            return fade.Target.GetComponent<Renderer>().material.GetColor(ParallaxSprite.ColourProperty).a;
        }

        [Test]
        public void AFadeOutEndsAtItsCurvesLastKeyTime()
        {
            ScreenFade fade = Fade();
            Assert.AreEqual(UIScale.GetUnitsPerScreenWidth(), fade.Target.width, 1e-5f, "fitted to the screen");
            Assert.AreEqual(UIScale.GetUnitsPerScreenHeight(), fade.Target.height, 1e-5f);
            Assert.IsTrue(fade.Stopped);
            fade.SetFadeOut();
            fade.Play();
            float before = 0f;
            int frames = 0;
            while (!fade.Stopped && frames++ < 100)
            {
                before = fade.Elapsed;
                VantleHost.Probe.RunFrames(1, Sixteenth);
                if (!fade.Stopped)
                {
                    Assert.Less(fade.Elapsed, 0.5f, "running only before the last key");
                    Assert.AreEqual(1f - 1.5f * fade.Elapsed, Alpha(fade), 1e-4f, "white along the curve");
                }
            }
            Assert.IsTrue(fade.Stopped);
            Assert.Less(before, 0.5f);
            Assert.GreaterOrEqual(fade.Elapsed, 0.5f, "stopped on the frame that reaches 0.5 s");
            Assert.AreEqual(0.25f, Alpha(fade), 1e-4f, "the last key's value");
            Assert.IsFalse(fade.gameObject.active);

            fade.SetFadeIn();
            fade.Play();
            Assert.IsTrue(fade.gameObject.active);
            for (frames = 0; !fade.Stopped && frames < 100; frames++)
                VantleHost.Probe.RunFrames(1, Sixteenth);
            Assert.GreaterOrEqual(fade.Elapsed, 0.25f, "a fade in stops at its own time");
            Assert.AreEqual(1f, Alpha(fade), 1e-4f);
        }

        [Test]
        public void TheSmallRecordsStartAsTheirConstructorsSay()
        {
            var pin = new UIPinPosition(3, 4);
            Assert.AreEqual(3, pin.First);
            Assert.AreEqual(4, pin.Second);
            CounterHolder counter = Make("Counter", null).AddComponent<CounterHolder>();
            Assert.AreEqual(1, counter.Second);
            counter.Value = 5;
            Assert.AreEqual(5, counter.First);
            var settings = new SettingsRecordE();
            CollectionAssert.AreEqual(new[] { 0, 0, 0, 3, 3, 0 }, new[] { settings.A, settings.B, settings.C, settings.D, settings.E, settings.F });
        }
    }
}
