using System;
using System.Collections.Generic;
using System.Text;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace SpriteToolkit.EngineTests
{
    // The stored bytes of the sprite components: each script field in declaration order, booleans padded
    // to four bytes, references as a file and a path ID, strings and arrays with a count first.
    internal class StoredBytes
    {
        private readonly List<byte> m_Bytes = new List<byte>();

        public StoredBytes Int(int v)
        {
            m_Bytes.AddRange(BitConverter.GetBytes(v));
            return this;
        }

        public StoredBytes Float(params float[] values)
        {
            foreach (float v in values)
                m_Bytes.AddRange(BitConverter.GetBytes(v));
            return this;
        }

        public StoredBytes Bool(bool v)
        {
            return Int(v ? 1 : 0);
        }

        public StoredBytes Null()
        {
            return Int(0).Int(0);
        }

        public StoredBytes Text(string s)
        {
            byte[] utf8 = Encoding.UTF8.GetBytes(s);
            Int(utf8.Length);
            m_Bytes.AddRange(utf8);
            while (m_Bytes.Count % 4 != 0)
                m_Bytes.Add(0);
            return this;
        }

        public byte[] ToArray()
        {
            return m_Bytes.ToArray();
        }
    }

    [TestFixture, Property("Label", "sprites")]
    public class LayoutTests : SpriteFixture
    {
        // The engine's fields ahead of the script's: game object, enabled, script, name.
        private const int kEngineFields = 24;

        private static void AssertScriptFields(StoredBytes expected, MonoBehaviour behaviour)
        {
            byte[] stored = SpriteProbe.StoredBytes(behaviour);
            byte[] want = expected.ToArray();
            Assert.AreEqual(kEngineFields + want.Length, stored.Length, "stored size");
            var fields = new byte[want.Length];
            Array.Copy(stored, kEngineFields, fields, 0, want.Length);
            CollectionAssert.AreEqual(want, fields);
        }

        // The sprite root's settings with the values below, in their stored order.
        private static StoredBytes RootSettings()
        {
            return new StoredBytes()
                .Null().Null()                    // batcher, renderCamera
                .Bool(false).Int(3).Bool(true)    // managed, drawLayer, persistent
                .Int(1).Int(0)                    // plane XZ, winding Reversed
                .Float(2.5f, 4f)                  // width, height
                .Float(1f, 2f)                    // uvInset
                .Int(0)                           // anchor TopLeft
                .Bool(true).Bool(false)           // matchScreenPixels, keepTexelDensity
                .Float(5f, 6f, 7f)                // offset
                .Float(0.25f, 0.5f, 0.75f, 1f)    // color
                .Bool(true).Bool(true);           // hiddenAtStart, clipExempt
        }

        private static void SetRootSettings(SpriteRoot s)
        {
            s.drawLayer = 3;
            s.persistent = true;
            s.plane = SpritePlane.XZ;
            s.winding = SpriteWinding.Reversed;
            s.width = 2.5f;
            s.height = 4f;
            s.uvInset = new Vector2(1f, 2f);
            s.anchor = SpriteAnchor.TopLeft;
            s.matchScreenPixels = true;
            s.offset = new Vector3(5f, 6f, 7f);
            s.color = new Color(0.25f, 0.5f, 0.75f, 1f);
            s.hiddenAtStart = true;
            s.clipExempt = true;
        }

        [Test]
        public void RegionSpritesStoreTheRootSettingsThenTheirPixelRegion()
        {
            RegionSprite sprite = OwnMeshSprite<RegionSprite>("stored", null);
            SetRootSettings(sprite);
            sprite.lowerLeftPixel = new Vector2(8f, 9f);
            sprite.pixelDimensions = new Vector2(10f, 11f);
            AssertScriptFields(RootSettings().Float(8f, 9f, 10f, 11f), sprite);
        }

        [Test]
        public void AnimatedSpritesStoreTheirAnimationBaseAndTheirAuthoredClips()
        {
            AnimatedSprite sprite = OwnMeshSprite<AnimatedSprite>("stored", null);
            SetRootSettings(sprite);
            sprite.playOnStart = true;
            sprite.defaultAnimIndex = 2;
            var clip = new GridFrameAnimation();
            clip.name = "Cells";
            clip.loopCycles = -1;
            clip.framerate = 12f;
            clip.onAnimEnd = AnimEndAction.Hide;
            clip.lowerLeftPixel = new Vector2(0f, 15f);
            clip.cellSize = new Vector2(16f, 16f);
            clip.framesPerRow = 4;
            clip.rowCount = 1;
            clip.totalFrames = 3;
            var anim = new MultiFrameAnimation();
            anim.name = "Cycle";
            anim.loopReverse = true;
            anim.framerate = 10f;
            anim.onAnimEnd = AnimEndAction.Destroy;
            anim.clips = new[] { clip };
            sprite.animations = new[] { anim };
            sprite.lowerLeftPixel = new Vector2(1f, 2f);
            sprite.pixelDimensions = new Vector2(3f, 4f);
            StoredBytes expected = RootSettings()
                .Bool(true).Bool(false).Int(2)    // playOnStart, blendFrames, defaultAnimIndex
                .Int(1).Text("Cycle")             // animations: one, its name
                .Int(1)                           // one clip
                .Text("Cells").Int(-1).Bool(false).Float(12f).Int(3)
                .Float(0f, 15f, 16f, 16f).Int(4).Int(1).Int(3)
                .Int(0).Bool(true).Float(10f).Int(5) // the animation's loops, ping-pong, rate, end
                .Float(1f, 2f, 3f, 4f);           // lowerLeftPixel, pixelDimensions
            AssertScriptFields(expected, sprite);
        }

        [Test]
        public void StateSpritesStoreTheirPackingDataAndStateSources()
        {
            AtlasStateSprite sprite = OwnMeshSprite<AtlasStateSprite>("stored", null);
            SetRootSettings(sprite);
            var source = new StateAnimSource("Go");
            source.frameGUIDs = new[] { "g" };
            source.frames = new[] { new SpriteFrameData() };
            source.frames[0].uvArea = new Rect(0.25f, 0.5f, 0.125f, 0.0625f);
            source.loopCycles = 2;
            sprite.animSources = new[] { source };
            StoredBytes expected = RootSettings()
                .Bool(false).Bool(false).Int(0)   // the animation base's settings
                .Int(0).Int(0).Bool(false)        // packSourceTextures, packSourceFrames, packOption
                .Int(1).Text("Go").Int(0)         // one source: name, no paths
                .Int(1).Text("g")                 // one identifier
                .Int(1).Float(0.25f, 0.5f, 0.125f, 0.0625f, 0.5f, 0.5f, -1f, 1f, 1f, -1f)
                .Int(2).Bool(false).Float(15f).Int(0);
            AssertScriptFields(expected, sprite);

            StaticStateSprite still = OwnMeshSprite<StaticStateSprite>("static", null);
            still.staticTexturePath = "t.png";
            StoredBytes stillExpected = new StoredBytes()
                .Null().Null().Bool(false).Int(0).Bool(false).Int(0).Int(1).Float(0f, 0f, 0f, 0f).Int(9)
                .Bool(false).Bool(false).Float(0f, 0f, 0f).Float(1f, 1f, 1f, 1f).Bool(false).Bool(false)
                .Bool(false).Bool(false).Int(0).Int(0).Int(0).Bool(false)
                .Text("t.png").Text("")
                .Float(0f, 0f, 0f, 0f, 0.5f, 0.5f, -1f, 1f, 1f, -1f)
                .Int(0);
            AssertScriptFields(stillExpected, still);
        }

        [Test]
        public void TheBatcherTheSequencePlayerAndTheUIManagerStoreTheirSettings()
        {
            SpriteBatcher batcher = Batcher(null);
            batcher.allocBlockSize = 7;
            batcher.drawBoundingBox = true;
            AssertScriptFields(new StoredBytes().Int(1).Int(7).Bool(true).Bool(true).Bool(false), batcher);

            AnimSequencePlayer player = (AnimSequencePlayer)Made("player").AddComponent(typeof(AnimSequencePlayer));
            var step = new AnimSequenceStep();
            step.animName = "Go";
            var sequence = new AnimSequence();
            sequence.name = "Q";
            sequence.steps = new[] { step };
            sequence.loopCycles = -1;
            sequence.pingPong = true;
            sequence.endAction = SequenceEndAction.DeactivatePlayer;
            player.sequences = new[] { sequence };
            player.playOnStart = true;
            player.defaultSequence = 1;
            AssertScriptFields(new StoredBytes()
                                   .Int(1).Text("Q").Int(1).Null().Text("Go")
                                   .Int(-1).Bool(true).Int(2).Bool(false).Bool(false)
                                   .Bool(true).Int(1), player);

            UIManager manager = (UIManager)Made("ui").AddComponent(typeof(UIManager));
            manager.uiCameras = new[] { new UICameraEntry() };
            manager.rayCamera = null;
            // Pointer mode (Touch after wake-up), thresholds, the ray pointer's settings, the camera list (each
            // entry a camera, a mask and a ray length), the default font and material, the drag defaults and
            // the keyboard's autorotation switches.
            AssertScriptFields(new StoredBytes()
                                   .Int(1).Float(8f, 2f, float.PositiveInfinity).Int(-1).Text("Fire1").Null().Null()
                                   .Int(1).Null().Int(-1).Float(float.PositiveInfinity)
                                   .Null().Null().Bool(false).Float(1f).Int(22).Float(1f)
                                   .Bool(true).Bool(true).Bool(true).Bool(true), manager);
        }
    }
}
