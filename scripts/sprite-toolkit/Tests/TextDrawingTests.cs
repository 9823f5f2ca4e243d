using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace SpriteToolkit.EngineTests
{
    // Texts drawn by a 480 x 320 main camera at one world unit per pixel, read back from its target. The
    // font's atlas is opaque white, so each glyph draws a solid block of its vertex colour.
    [TestFixture, Property("Label", "sprite-text")]
    public class TextDrawingTests : TextFixture
    {
        private const int kWidth = 480, kHeight = 320;
        private RenderTexture m_Target;
        private Camera m_Camera;
        private Camera m_OldMain;
        private static readonly byte[] kBackground = { 64, 64, 64, 255 };
        private static readonly byte[] kWhite = { 255, 255, 255, 255 };
        private static readonly byte[] kRed = { 255, 0, 0, 255 };

        [SetUp]
        public void MakeCamera()
        {
            m_OldMain = Camera.main;
            if (m_OldMain != null)
                m_OldMain.enabled = false;
            m_Target = Keep(new RenderTexture(kWidth, kHeight, 16, RenderTextureFormat.ARGB32));
            Assert.IsTrue(m_Target.Create());
            GameObject go = Made("Text Camera");
            go.tag = "MainCamera";
            go.transform.position = new Vector3(0f, 0f, -10f);
            m_Camera = (Camera)go.AddComponent(typeof(Camera));
            m_Camera.orthographic = true;
            m_Camera.aspect = 1.5f;
            m_Camera.orthographicSize = kHeight / 2f;
            m_Camera.clearFlags = CameraClearFlags.SolidColor;
            m_Camera.backgroundColor = new Color(64f / 255f, 64f / 255f, 64f / 255f, 1f);
            m_Camera.cullingMask = 1 << kLayer;
            m_Camera.targetTexture = m_Target;
        }

        [TearDown]
        public void RestoreCamera()
        {
            if (m_OldMain != null)
                m_OldMain.enabled = true;
        }

        private Texture2D WhiteAtlas()
        {
            Texture2D texture = FontAtlas();
            var rgba = new byte[256 * 256 * 4];
            for (int i = 0; i < rgba.Length; ++i)
                rgba[i] = 255;
            Assert.IsTrue(GraphicsProbe.SetTexturePixels(texture, rgba));
            texture.filterMode = FilterMode.Point;
            texture.Apply(false, false);
            return texture;
        }

        // A text whose origin is at target pixel (x, y) from the top-left.
        private SpriteText DrawnText(string name, int x, int y)
        {
            SpriteText text = Text(name, null, WhiteAtlas());
            text.transform.position = new Vector3(x - kWidth / 2f, kHeight / 2f - y, 0f);
            return text;
        }

        private byte[] m_Pixels;

        private void Render()
        {
            Frames(1);
            m_Camera.Render();
            RenderTexture.active = m_Target;
            m_Pixels = GraphicsProbe.TargetPixels(0, 0, kWidth, kHeight);
            RenderTexture.active = null;
        }

        // The pixel at (x, y) from the top-left is the colour.
        private void AssertPixel(byte[] expected, int x, int y, string what)
        {
            int at = ((kHeight - 1 - y) * kWidth + x) * 4;
            for (int c = 0; c < 3; ++c)
                Assert.LessOrEqual(Math.Abs(expected[c] - m_Pixels[at + c]), 2,
                                   string.Format("{0} at ({1}, {2}): channel {3} is {4}, expected {5}", what, x, y, c,
                                                 m_Pixels[at + c], expected[c]));
        }

        [Test]
        public void KernedPairDrawsEachGlyphAtItsPenPosition()
        {
            DrawnText("kerned", 140, 110).SetText("AV");
            Render();
            // A covers columns 1-6 of the text; V, pulled in by the kerning of -2, starts at 9 (11 unkerned).
            AssertPixel(kWhite, 141, 118, "A's left column");
            AssertPixel(kWhite, 146, 118, "A's right column");
            AssertPixel(kBackground, 147, 118, "gap after A");
            AssertPixel(kBackground, 148, 118, "gap before V");
            AssertPixel(kWhite, 149, 118, "V's left column");
            AssertPixel(kWhite, 150, 118, "V where the unkerned gap would be");
            AssertPixel(kBackground, 141, 111, "above the glyph offset");
            AssertPixel(kWhite, 141, 112, "the glyph's top row");
        }

        [Test]
        public void ColourCodedWordIsRedAndTheRestKeepsTheBase()
        {
            DrawnText("coded", 40, 40).SetText("[#FF0000]ab[#FFFFFF] cd");
            Render();
            AssertPixel(kRed, 43, 48, "a");
            AssertPixel(kRed, 53, 48, "b");
            AssertPixel(kWhite, 73, 48, "c");
        }

        [Test]
        public void RightAlignedBlockPutsShortLinesAgainstTheRightEdge()
        {
            SpriteText text = DrawnText("right", 40, 200);
            text.alignment = SpriteText.LineAlignment.Right;
            text.SetText("abc\nd");
            Render();
            // The second line starts a line step (22) lower, 20 to the right of the block's left edge.
            AssertPixel(kWhite, 63, 230, "d against the right edge");
            AssertPixel(kBackground, 43, 230, "where a left-aligned d would be");
            AssertPixel(kWhite, 43, 208, "a of the first line");
        }

        [Test]
        public void PlacementFromTheTopRightPutsTheTextAtItsPixels()
        {
            SpriteText text = DrawnText("placed", 0, 0);
            var placement = (ScreenPlacement)text.gameObject.AddComponent(typeof(ScreenPlacement));
            placement.anchor = new ScreenAnchorSettings(placement);
            placement.anchor.horizontal = ScreenHAlign.ScreenRight;
            placement.anchor.vertical = ScreenVAlign.ScreenTop;
            placement.screenPos = new Vector3(-40f, -30f, 10f);
            text.SetText("a");
            SpriteProbe.Frames(1, 0.02);
            Render();
            // Screen pixel (440, 290) from the bottom-left is (440, 30) from the top-left.
            AssertPixel(kWhite, 441, 32, "the glyph's top-left pixel");
            AssertPixel(kWhite, 446, 45, "the glyph's bottom-right pixel");
            AssertPixel(kBackground, 440, 38, "left of the glyph");
            AssertPixel(kBackground, 441, 31, "above the glyph");
        }
    
        // A transition's linear text colour tween from red to blue over 2 s, drawn at 1 s (the drawing's own
        // frame included): the mid colour.
        [Test]
        public void ALinearColourTweenAtHalfTimeDrawsTheMidColour()
        {
            SpriteText text = DrawnText("faded", 40, 40);
            text.SetText("a");
            var t = new YQTransition("fade");
            t.MainSubject = text.gameObject;
            TransitionElement e = t.AddElement(YQAnimation.ANIM_TYPE.TextColor);
            e.mode = ANIM_MODE.FromTo;
            e.duration = 2f;
            e.color1 = Color.red;
            e.color2 = Color.blue;
            t.Start();
            Frames(1, 1f - 1f / 60f);
            Render();
            AssertPixel(new byte[] { 128, 0, 128, 255 }, 43, 48, "half way");
            t.End();
        }
    }
}
