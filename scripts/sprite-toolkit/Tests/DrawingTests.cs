using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace SpriteToolkit.EngineTests
{
    // Sprites drawn by an orthographic camera of one world unit per pixel into a 64 x 64 target on the
    // OpenGL ES 2.0 device, read back.
    [TestFixture, Property("Label", "sprites")]
    public class DrawingTests : SpriteFixture
    {
        private static readonly byte[] kBackground = Rgb(64, 64, 64);
        private RenderTexture m_Target;
        private Camera m_Camera;

        [SetUp]
        public void MakeCamera()
        {
            m_Target = Keep(new RenderTexture(64, 64, 16, RenderTextureFormat.ARGB32));
            Assert.IsTrue(m_Target.Create());
            GameObject go = Made("Sprite Camera");
            go.transform.position = new Vector3(0f, 0f, -10f);
            m_Camera = (Camera)go.AddComponent(typeof(Camera));
            m_Camera.orthographic = true;
            m_Camera.orthographicSize = 32f;
            m_Camera.clearFlags = CameraClearFlags.SolidColor;
            m_Camera.backgroundColor = new Color(64f / 255f, 64f / 255f, 64f / 255f, 1f);
            m_Camera.cullingMask = 1 << kLayer;
            m_Camera.targetTexture = m_Target;
        }

        // The target's pixel at (x, y) from the top-left.
        private byte[] Drawn(int x, int y)
        {
            m_Camera.Render();
            RenderTexture.active = m_Target;
            byte[] all = GraphicsProbe.TargetPixels(0, 0, 64, 64);
            RenderTexture.active = null;
            var p = new byte[4];
            Array.Copy(all, ((63 - y) * 64 + x) * 4, p, 0, 4);
            return p;
        }

        // What the camera drew into its target in the last player-loop frame, or now.
        private byte[][] DrawnRows(bool renderNow = true)
        {
            if (renderNow)
                m_Camera.Render();
            RenderTexture.active = m_Target;
            byte[] all = GraphicsProbe.TargetPixels(0, 0, 64, 64);
            RenderTexture.active = null;
            var rows = new byte[64][];
            for (int y = 0; y < 64; ++y)
            {
                rows[y] = new byte[64 * 4];
                Array.Copy(all, (63 - y) * 64 * 4, rows[y], 0, 64 * 4);
            }
            return rows;
        }

        private static void AssertColour(byte[] expected, byte[] row, int x, string what)
        {
            for (int c = 0; c < 3; ++c)
                Assert.LessOrEqual(Math.Abs(expected[c] - row[4 * x + c]), 1,
                                   string.Format("{0}: channel {1} is {2}, expected {3}", what, c, row[4 * x + c], expected[c]));
        }

        // World position of the target's pixel corner (x, y) from the top-left.
        private static Vector3 At(int x, int y)
        {
            return new Vector3(x - 32f, 32f - y, 0f);
        }

        [Test]
        public void APixelExactRegionSpriteIsDrawnTexelForTexelAtItsAnchor()
        {
            RegionSprite sprite = OwnMeshSprite<RegionSprite>("region", SpriteMaterial(Atlas()));
            sprite.transform.position = At(5, 7);
            sprite.renderCamera = m_Camera;
            sprite.anchor = SpriteAnchor.TopLeft;
            sprite.matchScreenPixels = true;
            sprite.lowerLeftPixel = new Vector2(0f, 47f);
            sprite.pixelDimensions = new Vector2(16f, 16f);
            sprite.ResetUVRect();
            sprite.SetUVInset();
            Frames(1);
            Assert.AreEqual(16f, sprite.width, 1e-3f, "one texel per pixel");
            Assert.AreEqual(16f, sprite.height, 1e-3f);

            byte[][] rows = DrawnRows();
            for (int j = 0; j < 16; ++j)
                for (int i = 0; i < 16; ++i)
                    AssertColour(AtlasPixel(i, 32 + j), rows[7 + j], 5 + i, "texel " + i + "," + j);
            for (int j = 0; j < 16; ++j)
            {
                AssertColour(kBackground, rows[7 + j], 4, "left of the anchor");
                AssertColour(kBackground, rows[7 + j], 21, "right of the quad");
            }
            AssertColour(kBackground, rows[6], 5, "above the anchor");
        }

        [Test]
        public void ThreeBatchedSpritesOverlapInDrawLayerOrder()
        {
            Material material = SpriteMaterial(Atlas());
            SpriteBatcher batcher = Batcher(material);
            // Listed top first; squares of 20 pixels, 10 apart.
            var cells = new[] { new Vector2(32f, 31f), new Vector2(0f, 31f), new Vector2(16f, 31f) };
            var layers = new[] { 2, 0, 1 };
            var corners = new[] { At(24, 24), At(4, 4), At(14, 14) };
            for (int i = 0; i < 3; ++i)
            {
                RegionSprite sprite = Batched(batcher, "batched " + layers[i], layers[i]);
                sprite.transform.position = corners[i];
                sprite.anchor = SpriteAnchor.TopLeft;
                sprite.width = sprite.height = 20f;
                sprite.lowerLeftPixel = cells[i];
                sprite.pixelDimensions = new Vector2(16f, 16f);
                // The slot's texture gives the pixel size the region is converted with.
                sprite.RefreshTexturePixelSize();
                sprite.ResetUVRect();
                sprite.SetUVInset();
            }
            Frames(1);
            byte[][] rows = DrawnRows();
            AssertColour(kRow1[0], rows[6], 6, "bottom alone");
            AssertColour(kRow1[1], rows[18], 18, "middle over bottom");
            AssertColour(kRow1[1], rows[16], 30, "middle alone");
            AssertColour(kRow1[2], rows[28], 28, "top over middle");
            AssertColour(kRow1[2], rows[40], 40, "top alone");
            AssertColour(kBackground, rows[40], 6, "nothing there");

            // A new draw layer takes the bottom sprite on top at the next commit.
            RegionSprite bottom = (RegionSprite)batcher.GetSlot(8).sprite;
            Assert.AreEqual(0, bottom.drawLayer);
            bottom.SetDrawLayer(3);
            Frames(1);
            rows = DrawnRows();
            AssertColour(kRow1[0], rows[18], 18, "bottom now over middle");
        }

        [Test]
        public void AnAnimatedSpriteAtTenFramesASecondShowsFrameKsCellAtFrameKsTime()
        {
            AnimatedSprite sprite = OwnMeshSprite<AnimatedSprite>("animated", SpriteMaterial(Atlas()));
            sprite.transform.position = At(16, 16);
            sprite.anchor = SpriteAnchor.TopLeft;
            sprite.width = sprite.height = 32f;
            var clip = new GridFrameAnimation();
            clip.lowerLeftPixel = new Vector2(0f, 15f);
            clip.cellSize = new Vector2(16f, 16f);
            clip.framesPerRow = 4;
            clip.rowCount = 1;
            clip.totalFrames = 4;
            clip.loopCycles = -1;
            var cycle = new MultiFrameAnimation();
            cycle.framerate = 10f;
            cycle.AddClip(clip);
            sprite.AddAnimation(cycle);
            cycle.BuildFrames(sprite);
            Frames(1);
            sprite.PlayAnim(cycle);
            for (int k = 0; k < 6; ++k)
            {
                byte[] middle = Drawn(32, 32);
                for (int c = 0; c < 3; ++c)
                    Assert.AreEqual(kRow0[k % 4][c], middle[c], "frame " + k + " channel " + c);
                Frames(1, kTenthAndABit);
            }
        }
    }

    // A colour change reaches the mesh; a colour the sprite's mesh shows already is not written to it again
    // (a fade writes its last alpha every frame), whether the sprite has its own mesh or a batcher's slot.
    [TestFixture, Property("Label", "sprites")]
    public class ColourWriteTests : SpriteFixture
    {
        // Whole bytes: the mesh keeps its colours in bytes.
        private static readonly Color kRed = new Color(1f, 0f, 0f, 153f / 255f);
        private static readonly Color kBlue = new Color(0f, 0f, 1f, 1f);
        private static readonly Color[] kMarked = { Color.green, Color.green, Color.green, Color.green };

        [Test]
        public void AnOwnMeshTakesOnlyAColourItDoesNotShow()
        {
            RegionSprite sprite = OwnMeshSprite<RegionSprite>("tinted", SpriteMaterial(Atlas()));
            Frames(1);
            var own = (SpriteMesh)sprite.SpriteMesh;
            sprite.SetColor(kRed);
            Assert.AreEqual(kRed, own.mesh.colors[3], "a new colour is written");
            own.mesh.colors = kMarked;
            sprite.SetColor(kRed);
            Assert.AreEqual(Color.green, own.mesh.colors[0], "the colour it shows already is not written again");
            Assert.AreEqual(kRed, sprite.Color);
            sprite.SetColor(kBlue);
            Assert.AreEqual(kBlue, own.mesh.colors[0], "another colour is written");
            own.Mesh = Keep(new Mesh());
            own.mesh.vertices = own.vertices;
            sprite.SetColor(kBlue);
            Assert.AreEqual(kBlue, own.mesh.colors[2], "a mesh that has not had the colour takes it");
        }

        [Test]
        public void ABatchedSlotMarksTheBatcherOnlyForAColourItDoesNotShow()
        {
            SpriteBatcher batcher = Batcher(SpriteMaterial(Atlas()));
            RegionSprite sprite = Batched(batcher, "batched", 0);
            Frames(1);
            sprite.SetColor(kRed);
            Assert.IsTrue(batcher.colorsChanged, "a new colour is marked for the batch");
            Frames(1);
            Assert.IsFalse(batcher.colorsChanged, "the batch took it");
            sprite.SetColor(kRed);
            Assert.IsFalse(batcher.colorsChanged, "the colour it shows already is not marked again");
            sprite.SetColor(kBlue);
            Assert.IsTrue(batcher.colorsChanged, "another colour is marked");
        }
    }

    // The edit-time road: Application.isPlaying answers false and sprites compare their settings with a
    // snapshot.
    [TestFixture, Property("Label", "sprites")]
    public class SnapshotTests : SpriteFixture
    {
        [Test]
        public void EditedSettingsRebuildTheQuadAndPixelExactTurnsOnTheTexelDensity()
        {
            RegionSprite sprite = OwnMeshSprite<RegionSprite>("edited", SpriteMaterial(Atlas()));
            sprite.anchor = SpriteAnchor.TopLeft;
            sprite.width = 2f;
            sprite.height = 1f;
            SpriteProbe.SetEditing(true);
            Assert.IsFalse(Application.isPlaying);
            Assert.IsFalse(sprite.started);
            sprite.OnDrawGizmos();
            Assert.IsTrue(sprite.started, "a first check with no screen size starts the sprite");
            Assert.IsInstanceOf<RegionSpriteSnapshot>(sprite.snapshot);

            sprite.width = 4f;
            sprite.OnDrawGizmos();
            Assert.AreEqual(new Vector3(4f, -1f, 0f), sprite.spriteMesh.Vertices[2], "rebuilt at the new width");
            Assert.AreEqual(4f, sprite.snapshot.width, "recorded");

            sprite.matchScreenPixels = true;
            sprite.OnDrawGizmos();
            Assert.IsTrue(sprite.keepTexelDensity);

            sprite.hiddenAtStart = true;
            sprite.OnDrawGizmos();
            Assert.IsTrue(sprite.IsHidden());
            Assert.IsFalse(sprite.GetComponent<MeshRenderer>().enabled);
            sprite.hiddenAtStart = false;
            sprite.OnDrawGizmos();
            Assert.IsFalse(sprite.IsHidden());
        }

        [Test]
        public void AnEditedSwitchToTheBatcherGoesThroughTheManagedSetterAndPlayingSkipsTheCheck()
        {
            SpriteBatcher batcher = Batcher(SpriteMaterial(Atlas()));
            AnimatedSprite sprite = OwnMeshSprite<AnimatedSprite>("switched", SpriteMaterial(Atlas()));
            sprite.OnDrawGizmos();
            Assert.IsNull(sprite.snapshot, "nothing while playing");

            SpriteProbe.SetEditing(true);
            sprite.OnDrawGizmos();
            Assert.IsInstanceOf<AnimatedSpriteSnapshot>(sprite.snapshot);
            sprite.managed = true;
            sprite.OnDrawGizmos();
            Assert.IsTrue(sprite.managed);
            Assert.IsNull(sprite.GetComponent<MeshFilter>(), "the own mesh went");
            sprite.batcher = batcher;
            sprite.OnDrawGizmos();
            Assert.IsTrue(batcher.ContainsSprite(sprite), "joined the edited batcher");
            sprite.drawLayer = 4;
            sprite.OnDrawGizmos();
            Assert.AreEqual(4, ((BatchedSpriteMesh)sprite.spriteMesh).drawLayer);
            sprite.pixelDimensions = new Vector2(8f, 8f);
            Assert.IsTrue(sprite.snapshot.DidChange(sprite));
        }
    }
}
