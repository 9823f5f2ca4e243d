using System.Text;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace SpriteToolkit.EngineTests
{
    // Texts on a font of 16-texel glyphs that advance 10 (A, V and the space as well; A, V kern by -2).
    public class TextFixture : SpriteFixture
    {
        public const string kGlyphChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.*?";

        public static string EvenFont(string skip = "")
        {
            var text = new StringBuilder();
            text.Append("info face=\"Even\" size=16\n");
            text.Append("common lineHeight=20 base=12 scaleW=256 scaleH=256 pages=1\n");
            int count = kGlyphChars.Length + 1;
            text.Append("chars count=" + count + "\n");
            text.Append("char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=10 page=0\n");
            for (int i = 0; i < kGlyphChars.Length; ++i)
                if (skip.IndexOf(kGlyphChars[i]) < 0)
                    text.Append("char id=" + (int)kGlyphChars[i] + " x=" + (i % 16) * 16 + " y=" + (i / 16) * 16 +
                                " width=8 height=16 xoffset=1 yoffset=2 xadvance=10 page=0\n");
            text.Append("kernings count=1\nkerning first=65 second=86 amount=-2\n");
            return text.ToString();
        }

        protected Texture2D FontAtlas() { return Keep(new Texture2D(256, 256, TextureFormat.ARGB32, false)); }

        // A text of one world unit per texel (character height 16 on a font of size 16).
        protected SpriteText Text(string name, string definition = null, Texture texture = null)
        {
            GameObject go = Made(name);
            go.AddComponent(typeof(MeshFilter));
            go.AddComponent(typeof(MeshRenderer));
            var text = (SpriteText)go.AddComponent(typeof(SpriteText));
            text.characterHeight = 16f;
            TextAsset asset = Keep(SpriteProbe.TextAssetWith(name + " font", definition ?? EvenFont()));
            text.SetFont(asset, SpriteMaterial(texture ?? FontAtlas()));
            return text;
        }
    }

    [TestFixture, Property("Label", "sprite-text")]
    public class TextPreparationTests : TextFixture
    {
        // input, wrap width, masked, line breaks allowed, display string, plain text
        public static readonly object[] kPrepared = {
            new object[] { "a\tb", 0f, false, true, "a    b", "a    b" },
            new object[] { "ab\ncd", 0f, true, true, "*****", "ab\ncd" },
            new object[] { "[#FF0000]ab\ncd", 0f, true, true, "****", "ab\ncd" },
            new object[] { "aaa bbb", 50f, false, true, "aaa\nbbb", "aaa bbb" },
            new object[] { "abcdefg", 35f, false, true, "abc\ndef\ng", "abcdefg" },
            new object[] { "ab\ncd", 0f, false, false, "ab...", "ab\ncd" },
            new object[] { "abcdef", 45f, false, false, "a...", "abcdef" },
            new object[] { "ab\ncd", 0f, true, false, "*****", "ab\ncd" },
            new object[] { "x[#FF0000y", 0f, false, true, "x", "x" },
            new object[] { "[rgb(1,0,0,1)a[#00FF00]b", 0f, false, true, "ab", "ab" },
        };

        [TestCaseSource("kPrepared")]
        public void PreparesTheDisplayString(string input, float wrap, bool masked, bool breaks, string display,
                                             string plain)
        {
            SpriteText text = Text("prepared");
            text.wrapWidth = wrap;
            text.masked = masked;
            text.allowLineBreaks = breaks;
            text.SetText(input);
            Assert.AreEqual(display, text.DisplayString);
            Assert.AreEqual(plain, text.PlainText);
            Assert.AreEqual(input, text.Text);
        }

        [Test]
        public void WrapRecordsMapPlainToDisplayIndices()
        {
            SpriteText text = Text("records");
            text.wrapWidth = 35f;
            text.SetText("abcdefg");
            Assert.AreEqual(2, text.newlineInserts.Count);
            Assert.AreEqual(new SpriteText.NewlineInsertInfo(3, 1), text.newlineInserts[0]);
            Assert.AreEqual(new SpriteText.NewlineInsertInfo(6, 1), text.newlineInserts[1]);
            Assert.AreEqual(2, text.PlainToDisplayIndex(2));
            Assert.AreEqual(4, text.PlainToDisplayIndex(3));
            Assert.AreEqual(8, text.PlainToDisplayIndex(6));

            text.wrapWidth = 50f;
            text.SetText("aaa bbb");
            Assert.AreEqual(new SpriteText.NewlineInsertInfo(3, 0), text.newlineInserts[0]);
            Assert.AreEqual(6, text.PlainToDisplayIndex(6), "a replaced space adds nothing");
        }

        [Test]
        public void ColourStartInsideABrokenWordMovesWithTheInsertedBreak()
        {
            SpriteText text = Text("moved colour");
            text.wrapWidth = 35f;
            text.SetText("abc[#FF0000]defg");
            Assert.AreEqual("abc\ndef\ng", text.DisplayString);
            Assert.AreEqual(Color.white, text.charColors[2]);
            Assert.AreEqual(Color.red, text.charColors[4], "d sits after the inserted break");
            Assert.AreEqual(Color.red, text.charColors[5], "a later break does not move it again");
            Assert.AreEqual(Color.white, text.charColors[3]);
        }

        private static readonly Color kHalf = new Color(0.5f, 0.5f, 0.5f, 0.5f);

        // text, base colour, expected colour of the last character
        public static readonly object[] kColours = {
            new object[] { "[#FF0000]x", Color.white, Color.red },
            new object[] { "[#00FF001]x", Color.white, Color.green },
            new object[] { "[#0000FF80]x", Color.white, new Color(0f, 0f, 1f, 128f / 255f) },
            new object[] { "[rgb(0,1,0,1)x", Color.white, Color.green },
            new object[] { "[#FF0000]x", kHalf, new Color(0.5f, 0f, 0f, 0.5f) },
            new object[] { "[#FF0000][#00FF00]x", Color.white, Color.green },
            new object[] { "[#GG0000]x", kHalf, kHalf },
            new object[] { "[#FF00]x", Color.white, Color.white },
            new object[] { "[rgb(1,0,0)x", Color.white, Color.white },
            new object[] { "[rgb(1,x,0,1)x", Color.white, Color.white },
        };

        [TestCaseSource("kColours")]
        public void ColourCodesTintTheCharactersAfterThem(string input, Color baseColour, Color expected)
        {
            SpriteText text = Text("coloured");
            text.SetColor(baseColour);
            text.SetText(input);
            Assert.AreEqual("x", text.DisplayString);
            Color got = text.charColors[0];
            Assert.AreEqual(expected.r, got.r, 1e-5f);
            Assert.AreEqual(expected.g, got.g, 1e-5f);
            Assert.AreEqual(expected.b, got.b, 1e-5f);
            Assert.AreEqual(expected.a, got.a, 1e-5f);
            Assert.AreEqual(0, Probe.LogCount());
        }

        [Test]
        public void ColourBeforeACodeKeepsTheBaseAndSetColorReappliesCodes()
        {
            SpriteText text = Text("recoloured");
            text.SetText("a[#FF0000]b");
            Assert.AreEqual(Color.white, text.charColors[0]);
            Assert.AreEqual(Color.red, text.charColors[1]);
            text.SetColor(kHalf);
            Assert.AreEqual(kHalf, text.charColors[0]);
            Assert.AreEqual(0.5f, text.charColors[1].r, 1e-6f);
            Assert.AreEqual(0f, text.charColors[1].g);
        }

        [Test]
        public void StringSetWithoutAFontWaitsForOne()
        {
            GameObject go = Made("fontless");
            go.AddComponent(typeof(MeshFilter));
            go.AddComponent(typeof(MeshRenderer));
            var text = (SpriteText)go.AddComponent(typeof(SpriteText));
            text.characterHeight = 16f;
            text.SetText("kept");
            Assert.AreEqual("", text.DisplayString);
            text.SetFont(Keep(SpriteProbe.TextAssetWith("late font", EvenFont())), SpriteMaterial(FontAtlas()));
            Assert.AreEqual("kept", text.DisplayString);
        }

        [Test]
        public void TabWidthZeroDropsTabsAndMissingGlyphsAreStripped()
        {
            SpriteText text = Text("tabs");
            text.tabWidth = 0;
            text.Init();
            text.SetText("a\tb!");
            Assert.AreEqual("ab", text.DisplayString);
        }
    }

    [TestFixture, Property("Label", "sprite-text")]
    public class TextLayoutTests : TextFixture
    {
        private static void AreClose(Vector3 expected, Vector3 got, string what)
        {
            Assert.AreEqual(expected.x, got.x, 1e-4f, what + " x");
            Assert.AreEqual(expected.y, got.y, 1e-4f, what + " y");
            Assert.AreEqual(expected.z, got.z, 1e-4f, what + " z");
        }

        // What is changed between the layout and SetColor (set straight into the field): the colour change
        // then lays the text out anew, or (nothing changed) writes the mesh's colours alone.
        // Whole bytes: the mesh keeps its colours in bytes.
        private static readonly Color kTint = new Color(51f / 255f, 102f / 255f, 1f, 153f / 255f);

        public static readonly object[] kRecoloured = {
            new object[] { "nothing", "AV" },
            new object[] { "anchor", "AV" },
            new object[] { "wrap", "AV" },
            new object[] { "text", "AB" },
        };

        [TestCaseSource("kRecoloured")]
        public void SetColorTintsEveryCharacterAndLaysOutWhatChanged(string changed, string shown)
        {
            SpriteText text = Text("tinted " + changed);
            text.SetText("AV");
            Vector3[] before = text.GetVertices();
            if (changed == "anchor")
                text.anchor = SpriteText.AnchorPoint.TopRight;
            else if (changed == "wrap")
                text.wrapWidth = 15f;
            else if (changed == "text")
                text.text = "AB";
            text.SetColor(kTint);
            Assert.AreEqual(changed == "wrap" ? "A\nV" : shown, text.DisplayString);
            Color[] colours = text.mesh.colors;
            for (int q = 0; q < text.DisplayString.Length; ++q)
                if (text.DisplayString[q] != '\n')
                    for (int k = 0; k < 4; ++k)
                        Assert.AreEqual(kTint, colours[4 * q + k], "character " + q);
            Vector3[] after = text.GetVertices();
            if (changed == "nothing")
                Assert.AreEqual(before, after);
            else if (changed == "anchor")
                AreClose(before[0] + new Vector3(-18f, 0f, 0f), after[0], "moved to its new anchor");
            else if (changed == "text")
                Assert.AreNotEqual(before[4], after[4], "B is not kerned as V was");
            Assert.AreEqual(0, Probe.LogCount());
        }

        // anchor, expected top-left of the one-line "AV" block (18 wide, 16 high)
        public static readonly object[] kAnchors = {
            new object[] { SpriteText.AnchorPoint.TopLeft, 0f, 0f },
            new object[] { SpriteText.AnchorPoint.MiddleCenter, -9f, 8f },
            new object[] { SpriteText.AnchorPoint.BottomRight, -18f, 16f },
            new object[] { SpriteText.AnchorPoint.TopCenter, -9f, 0f },
        };

        [TestCaseSource("kAnchors")]
        public void OneLineIsPlacedByItsAnchorWithKernedPen(SpriteText.AnchorPoint anchor, float x, float y)
        {
            SpriteText text = Text("anchored");
            text.depthOffset = 0.5f;
            text.anchor = anchor;
            text.SetText("AV");
            AreClose(new Vector3(x, y, 0.5f), text.TopLeft, "top left");
            AreClose(new Vector3(x + 18f, y - 16f, 0f), text.BottomRight, "bottom right");
            Vector3[] v = text.GetVertices();
            // Pen after A: its advance 10 plus the kerning -2; each glyph 1 right, 2 down of the pen.
            AreClose(new Vector3(x + 1f, y - 2f, 0.5f), v[0], "A top left");
            AreClose(new Vector3(x + 8f + 1f, y - 2f, 0.5f), v[4], "V top left");
            // A glyph's UV rectangle starts half a texel in and ends a whole texel in: 6.5 x 14.5 texels.
            const float glyphWidth = 6.5f, glyphHeight = 14.5f;
            AreClose(new Vector3(x + 9f + glyphWidth, y - 2f - glyphHeight, 0.5f), v[6], "V bottom right");
        }

        // alignment, x where the second line "d" starts under "abc"
        public static readonly object[] kAlignments = {
            new object[] { SpriteText.LineAlignment.Left, 0f },
            new object[] { SpriteText.LineAlignment.Center, 10f },
            new object[] { SpriteText.LineAlignment.Right, 20f },
        };

        [TestCaseSource("kAlignments")]
        public void LinesAreAlignedAndSpaced(SpriteText.LineAlignment alignment, float start)
        {
            SpriteText text = Text("aligned");
            text.alignment = alignment;
            text.SetText("abc\nd");
            Assert.AreEqual(22f, text.LineStep, 1e-4f);
            Assert.AreEqual(30f, text.TotalWidth, 1e-4f);
            AreClose(new Vector3(30f, -(16f * 2f + (22f - 16f)), 0f), text.BottomRight, "block corner");
            Vector3[] v = text.GetVertices();
            AreClose(Vector3.zero, v[12], "the line feed's quad");
            AreClose(new Vector3(start + 1f, -22f - 2f, 0f), v[16], "second line");
        }

        [Test]
        public void ShorterTextAndGlyphlessCharactersLeaveZeroQuads()
        {
            SpriteText text = Text("shrinking", EvenFont("?"));
            text.dropMissingGlyphs = false;
            text.SetText("abcd");
            text.SetText("a?b");
            Vector3[] v = text.GetVertices();
            Assert.GreaterOrEqual(v.Length, 16, "arrays are kept");
            for (int i = 4; i < 8; ++i)
                AreClose(Vector3.zero, v[i], "glyphless quad");
            for (int i = 12; i < v.Length; ++i)
                AreClose(Vector3.zero, v[i], "unused quad");
            AreClose(new Vector3(11f, -2f, 0f), v[8], "a glyphless character advances nothing");
        }

        [Test]
        public void ClipTrimsQuadsAndTheirUVs()
        {
            SpriteText text = Text("clipped");
            text.SetText("ab");
            // Keeps x from 4.5 (inside a, whose quad spans 1..8) up to 12 (inside b, 11..18).
            text.SetClippingRect(new Rect3D(new Rect(4.5f, -40f, 7.5f, 80f)));
            Vector3[] v = text.GetVertices();
            Assert.AreEqual(4.5f, v[0].x, 1e-4f);
            Assert.AreEqual(4.5f, v[1].x, 1e-4f);
            Vector2[] uv = text.mesh.uv;
            Rect a = text.spriteFont.GetGlyph('a').uvRect, b = text.spriteFont.GetGlyph('b').uvRect;
            Assert.AreEqual(a.x + a.width * (3.5f / 6.5f), uv[0].x, 1e-5f);
            Assert.AreEqual(a.x + a.width * (3.5f / 6.5f), uv[1].x, 1e-5f);
            Assert.AreEqual(a.x + a.width, uv[2].x, 1e-5f);
            Assert.AreEqual(12f, v[6].x, 1e-4f);
            Assert.AreEqual(12f, v[7].x, 1e-4f);
            Assert.AreEqual(b.x + b.width * (1f / 6.5f), uv[6].x, 1e-5f);
            AreClose(new Vector3(4.5f, 0f, 0f), new Vector3(text.TopLeft.x, 0f, 0f), "clipped corner");
            AreClose(new Vector3(20f, -16f, 0f), text.UnclippedBottomRight, "unclipped corner");

            text.Clipped = true;
            Assert.IsTrue(text.Clipped);
            text.neverClip = true;
            text.Clipped = false;
            Assert.IsTrue(text.Clipped, "neverClip freezes the state");
        }

        // A text changed to another sharing its beginning: the mesh of a text given the second string at once.
        // first, second, what is done to both texts before the second string
        public static readonly object[] kChanged = {
            new object[] { "SCORE 000123", "SCORE 000456", "nothing" },
            new object[] { "AV AV", "AVA", "nothing" },
            new object[] { "AVA", "AVAVAV", "nothing" },
            new object[] { "AVAVAV", "AVAVA", "shorter first" },
            new object[] { "SCORE 1", "SCORE 12", "centred" },
            new object[] { "SCORE 1", "SCORE 2", "character size" },
            new object[] { "SCORE 1", "SCORE 2", "font scale" },
            new object[] { "SCORE 1", "SCORE 2", "spacing" },
            new object[] { "A~B1", "A~B2", "missing glyph" },
            new object[] { "SCORE 1", "SCORE 2", "clipped" },
            new object[] { "SCORE 1", "SCORE 2", "unclipped" },
            new object[] { "SCORE 1", "SCORE 2", "recoloured" },
        };

        private static void Prepare(SpriteText text, string change)
        {
            if (change == "shorter first")
                text.SetText("AV");
            else if (change == "centred")
                text.SetAnchor(SpriteText.AnchorPoint.TopCenter);
            else if (change == "character size")
                text.SetCharacterSize(8f);
            else if (change == "font scale")
                text.spriteFont.SetScale(2f);
            else if (change == "spacing")
                text.CharacterSpacing = 1.5f;
            else if (change == "missing glyph")
                text.dropMissingGlyphs = false;
            else if (change == "clipped" || change == "unclipped")
                text.SetClippingRect(new Rect3D(new Rect(-100f, -100f, 300f, 300f)));
            if (change == "unclipped")
                text.ClearClipping();
            else if (change == "recoloured")
                text.SetColor(kTint);
        }

        [TestCaseSource("kChanged")]
        public void AChangedTextHasTheMeshOfAFreshOne(string first, string second, string change)
        {
            SpriteText changed = Text("changed " + change);
            SpriteText fresh = Text("fresh " + change);
            if (change == "missing glyph")
                changed.dropMissingGlyphs = false;
            changed.SetText(first);
            Prepare(changed, change);
            Prepare(fresh, change);
            changed.SetText(second);
            fresh.SetText(second);
            Vector3[] got = changed.GetVertices(), expected = fresh.GetVertices();
            Vector2[] gotUvs = changed.mesh.uv, expectedUvs = fresh.mesh.uv;
            Color[] gotColours = changed.mesh.colors, expectedColours = fresh.mesh.colors;
            for (int q = 0; q < 4 * second.Length; ++q)
            {
                Assert.AreEqual(expected[q].x, got[q].x, "vertex " + q + " x");
                Assert.AreEqual(expected[q].y, got[q].y, "vertex " + q + " y");
                Assert.AreEqual(expected[q].z, got[q].z, "vertex " + q + " z");
                Assert.AreEqual(expectedUvs[q].x, gotUvs[q].x, "uv " + q + " x");
                Assert.AreEqual(expectedUvs[q].y, gotUvs[q].y, "uv " + q + " y");
                Assert.AreEqual(expectedColours[q], gotColours[q], "colour " + q);
            }
            for (int q = 4 * second.Length; q < got.Length; ++q)
                Assert.AreEqual(Vector3.zero, got[q], "vertex " + q + " after the text");
            Assert.AreEqual(fresh.TopLeft, changed.TopLeft);
            Assert.AreEqual(fresh.BottomRight, changed.BottomRight);
        }

        [Test]
        public void InsertionPointsAndNearestIndex()
        {
            SpriteText text = Text("caret");
            text.SetText("ab cd\nefg");
            AreClose(new Vector3(0f, -12f, 0f), text.GetInsertionPointPos(0), "before the first");
            AreClose(new Vector3(20f, -12f, 0f), text.GetInsertionPointPos(2), "inside the first line");
            AreClose(new Vector3(30f, -12f - 22f, 0f), text.GetInsertionPointPos(9), "at the end");
            Assert.AreEqual(6, text.GetNearestInsertionPoint(new Vector3(-50f, -30f, 0f)));
            Assert.AreEqual(5, text.GetNearestInsertionPoint(new Vector3(500f, -10f, 0f)));
            Assert.AreEqual(1, text.GetNearestInsertionPoint(new Vector3(14f, -10f, 0f)));

            text.anchor = SpriteText.AnchorPoint.MiddleCenter;
            text.alignment = SpriteText.LineAlignment.Right;
            text.SetText("abc");
            Assert.AreEqual(15f, text.GetInsertionPointPos(3).x, 1e-4f, "T / 2 at the line's end");
        }
    }
}
