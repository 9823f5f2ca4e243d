using System.Globalization;
using System.Threading;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace SpriteToolkit.EngineTests
{
    [TestFixture, Property("Label", "sprite-text,fidelity-1")]
    public class FontTests : SpriteFixture
    {
        public const string kInfo = "info face=\"Test\" size=-32 bold=0\r\n";
        public const string kCommon = "common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1 packed=0\r\n";
        public const string kGlyphs = "page id=0 file=\"test.png\"\n" + "chars count=3\n"
                                      + "char id=65 x=10 y=0 width=20 height=30 xoffset=1 yoffset=2 xadvance=22 page=0\n"
                                      + "char id=86 x=40 y=0 width=20 height=30 xoffset=0 yoffset=3 xadvance=21 page=0\n"
                                      + "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=8 page=0\n";
        public const string kKerning = "kernings count=1\nkerning first=65 second=86 amount=-2\n";
        public const string kDefinition = kInfo + kCommon + kGlyphs + kKerning;

        private SpriteFont Font(string name, string text)
        {
            return SpriteFontCache.GetFont(Keep(SpriteProbe.TextAssetWith(name, text)));
        }

        private static bool Logged(string part)
        {
            for (int i = 0; i < Probe.LogCount(); ++i)
                if (Probe.LogMessageAt(i).Contains(part))
                    return true;
            return false;
        }

        [Test]
        public void ReadsGlyphRectanglesOffsetsKerningAndMetrics()
        {
            SpriteFont font = Font("test font", kDefinition);
            Assert.IsNotNull(font);
            Assert.AreEqual("Test", font.faceName);
            Assert.AreEqual(32, font.Size);
            Assert.AreEqual(32, font.LineHeight);
            Assert.AreEqual(26, font.Baseline);
            SpriteGlyph a = font.GetGlyph('A');
            Assert.AreEqual(10.5f / 256f, a.uvRect.x, 1e-6f);
            Assert.AreEqual(18.5f / 256f, a.uvRect.width, 1e-6f);
            Assert.AreEqual(226.5f / 256f, a.uvRect.y, 1e-6f);
            Assert.AreEqual(28.5f / 256f, a.uvRect.height, 1e-6f);
            Assert.AreEqual(1f, a.xOffset);
            Assert.AreEqual(-2f, a.yOffset);
            Assert.AreEqual(-3f, font.GetGlyph('V').yOffset);
            Assert.AreEqual(-2f, font.GetGlyph('V').GetKerning('A'));
            Assert.AreEqual(0f, a.GetKerning('V'));
            Assert.AreEqual(22f + 21f - 2f, font.MeasureWidth("AV"));
            Assert.AreEqual(22f + 21f, font.GetAdvanceAfter(' ', 'V') + font.GetAdvance('A'));
            Assert.AreEqual(0f, font.MeasureRange("A VA", 3, 2));
            Assert.AreEqual(21f + 8f + 22f, font.MeasureRange("A VA", 1, 40));
            Assert.AreEqual(22f, font.MeasureWidth("A?"), "characters without a glyph add nothing");
            Assert.AreEqual(0, Probe.LogCount());
        }

        [Test]
        public void ScaleKeyScalesAdvancesAndKerningsOnlyInAnyCulture()
        {
            CultureInfo before = Thread.CurrentThread.CurrentCulture;
            Thread.CurrentThread.CurrentCulture = new CultureInfo("de-DE");
            try
            {
                SpriteFont font = Font("half font", kInfo.Replace("bold=0", SpriteFont.kScaleKey + "=-0.5") + kCommon
                                                    + kGlyphs + kKerning);
                Assert.IsNotNull(font);
                Assert.AreEqual(0.5f, font.Scale);
                Assert.AreEqual(11f, font.GetAdvance('A'));
                Assert.AreEqual(-1f, font.GetGlyph('V').GetKerning('A'));
                Assert.AreEqual(-2f, font.GetGlyph('V').baseKernings['A']);
                Assert.AreEqual(1f, font.GetGlyph('A').xOffset);
                Assert.AreEqual(10.5f / 256f, font.GetGlyph('A').uvRect.x, 1e-6f);
            }
            finally
            {
                Thread.CurrentThread.CurrentCulture = before;
            }
        }

        [Test]
        public void StrippingKeepsLayoutAndCodeCharacters()
        {
            SpriteFont font = Font("strip font", kDefinition);
            Assert.AreEqual("A\n\t[#]V (,)", font.StripMissingGlyphs("Ab\n\t[#]zV (,)!"));
            Assert.AreEqual("", font.StripMissingGlyphs(null));
            Assert.IsTrue(font.HasMissingGlyphs("AVb"));
            Assert.IsFalse(font.HasMissingGlyphs("\n\t[#](),"));
            Assert.IsFalse(font.HasMissingGlyphs(null));
        }

        [Test]
        public void OneDefinitionGivesOneSharedFont()
        {
            TextAsset asset = Keep(SpriteProbe.TextAssetWith("shared font", kDefinition));
            SpriteFont first = SpriteFontCache.GetFont(asset);
            Assert.AreSame(first, SpriteFontCache.GetFont(asset));
            Assert.AreNotSame(first, Font("other font", kDefinition));
            Assert.IsNull(SpriteFontCache.GetFont(null));
        }

        public static readonly object[] kBadDefinitions = {
            new object[] { "no common line", kInfo + kGlyphs, "no common line" },
            new object[] { "not a number", kInfo + kCommon.Replace("base=26", "base=2x6") + kGlyphs, "\"base\"" },
            new object[] { "missing key", kInfo + kCommon.Replace("scaleH", "scaleY") + kGlyphs, "\"scaleH\"" },
            new object[] { "negative count", kInfo + kCommon + "chars count=-4\n", "not a whole number" },
            new object[] { "count without value", kInfo + kCommon + "chars\n", "no value" },
            new object[] { "empty text", "", "no common line" },
            new object[] { "size beyond the range", kInfo.Replace("size=-32", "size=-2147483648") + kCommon + kGlyphs,
                           "\"size\" is out of range" },
        };

        [TestCaseSource("kBadDefinitions")]
        public void BadDefinitionGivesNoFontAndItsError(string name, string text, string error)
        {
            int cached = SpriteFontCache.fonts.Length;
            Assert.IsNull(Font(name, text));
            Assert.AreEqual(cached, SpriteFontCache.fonts.Length);
            Assert.IsTrue(Logged(error), "expected an error with " + error);
            Assert.IsTrue(Logged("\"" + name + "\""), "the error names the definition");
        }

        // A font is read whole, and what cannot be placed is dropped with a warning: a count beyond the lines
        // sizes the table by them, a glyph past the atlas or with a code beyond 16 bits is left out (the code
        // would take another character's place), and a missing character count line leaves a font without glyphs.
        public static readonly object[] kPlacedDefinitions = {
            new object[] { "count beyond the lines", kInfo + kCommon + "chars count=2000000000\n" + kGlyphs.Substring(kGlyphs.IndexOf("char id")),
                           "AV ", "", "announces" },
            new object[] { "glyph past the atlas", kInfo + kCommon + kGlyphs.Replace("x=40", "x=250"), "A ", "V", "outside" },
            new object[] { "code beyond 16 bits", kInfo + kCommon + kGlyphs.Replace("id=86", "id=65601"), "A ", "V", "65601" },
            new object[] { "no character count", kInfo + kCommon + "char id=65 x=10 y=0 width=20 height=30 xoffset=1 yoffset=2 xadvance=22\n",
                           "", "A", null },
        };

        [TestCaseSource("kPlacedDefinitions")]
        public void AFontKeepsTheGlyphsItCanPlace(string name, string text, string kept, string dropped, string warning)
        {
            SpriteFont font = Font(name, text);
            Assert.IsNotNull(font, "the font is read");
            foreach (char c in kept)
                Assert.IsTrue(font.HasGlyph(c), "keeps '" + c + "'");
            foreach (char c in dropped)
                Assert.IsFalse(font.HasGlyph(c), "drops '" + c + "'");
            if (font.HasGlyph('A'))
                Assert.AreEqual(22f, font.GetAdvance('A'), "'A' is its own glyph");
            if (warning != null)
            {
                Assert.IsTrue(Logged(warning), "warned with " + warning);
                Assert.IsTrue(Logged("\"" + name + "\""), "the warning names the definition");
            }
        }

        [Test]
        public void KerningPairForMissingGlyphIsDroppedAndReported()
        {
            SpriteFont font = Font("kerning font", kInfo + kCommon + kGlyphs
                                                    + "kernings count=2\nkerning first=65 second=90 amount=-7\n"
                                                    + "kerning first=65 second=86 amount=-2\n");
            Assert.IsNotNull(font);
            Assert.AreEqual(-2f, font.GetGlyph('V').GetKerning('A'));
            Assert.IsTrue(Logged("90"));
        }

        [Test]
        public void SecondPageIsReportedAndReadingGoesOn()
        {
            SpriteFont font = Font("paged font", kInfo + kCommon.Replace("pages=1", "pages=2") + kGlyphs);
            Assert.IsNotNull(font);
            Assert.IsTrue(font.HasGlyph('V'));
            Assert.IsTrue(Logged("\"Test\""));
        }
    }

    // A text's layout finds each glyph several times: the lookups answer as the character table does, for the
    // first characters (found directly) and beyond them alike.
    [TestFixture, Property("Label", "game-frames-3")]
    public class FontLookupTests : SpriteFixture
    {
        private const string kGlyphs =
            "chars count=6\n"
            + "char id=65 x=10 y=0 width=20 height=30 xoffset=1 yoffset=2 xadvance=22 page=0\n"
            + "char id=233 x=40 y=0 width=20 height=30 xoffset=0 yoffset=3 xadvance=21 page=0\n"
            + "char id=255 x=70 y=0 width=20 height=30 xoffset=0 yoffset=3 xadvance=23 page=0\n"
            + "char id=256 x=100 y=0 width=20 height=30 xoffset=0 yoffset=3 xadvance=24 page=0\n"
            + "char id=8364 x=130 y=0 width=20 height=30 xoffset=0 yoffset=3 xadvance=25 page=0\n"
            + "char id=65 x=160 y=0 width=20 height=30 xoffset=2 yoffset=2 xadvance=26 page=0\n";

        [Test]
        public void GlyphLookupsAnswerAsTheCharacterTableForEveryCharacter()
        {
            SpriteFont font = SpriteFontCache.GetFont(
                Keep(SpriteProbe.TextAssetWith("lookup font", FontTests.kInfo + FontTests.kCommon + kGlyphs)));
            Assert.IsNotNull(font);
            Assert.AreEqual(26f, font.GetGlyph('A').xAdvance, "a character given twice takes its last line");
            Assert.AreEqual(25f, font.GetGlyph('\u20ac').xAdvance);
            Assert.AreEqual(23f, font.GetGlyph('\u00ff').xAdvance);
            int found = 0;
            for (int c = 0; c <= char.MaxValue; ++c)
            {
                int slot;
                bool known = font.charMap.TryGetValue((char)c, out slot);
                if (known != font.HasGlyph((char)c) || font.GetGlyph((char)c) != (known ? font.glyphs[slot] : null))
                    Assert.Fail("the lookups of character " + c + " differ from the table");
                if (known)
                    ++found;
            }
            Assert.AreEqual(5, found);
        }
    }
}
