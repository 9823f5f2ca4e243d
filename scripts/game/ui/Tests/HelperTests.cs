using NUnit.Framework;
using VantleEngine;

namespace GameUI.Tests
{
    [TestFixture, Property("Label", "game-ui-screens")]
    public class HelperTests
    {
        [Test]
        public void RoundingIsToTwoDecimalsHalvesToEven()
        {
            var cases = new[] {
                new { value = 0.125f, round = 0.12f, snap = 0.12f },
                new { value = 0.017f, round = 0.02f, snap = 0.02f },
                new { value = 0.057f, round = 0.06f, snap = 0.06f },
                new { value = 0.03f, round = 0.03f, snap = 0.04f },
                new { value = -2.004f, round = -2f, snap = -2f },
            };
            foreach (var c in cases)
            {
                Assert.AreEqual(c.round, UIUtils.Round2(c.value), 1e-6f, "Round2 " + c.value);
                Assert.AreEqual(c.snap, UIUtils.SnapToStep(c.value), 1e-6f, "SnapToStep " + c.value);
            }
            Assert.AreEqual(new Vector3(0.12f, 1.5f, -0.13f), UIUtils.RoundVector3(0.125f, 1.499f, -0.125f + -0.004f));
        }

        [Test]
        public void PricesAreColouredByCurrency()
        {
            string zero = LocalisationManager.GetString(UIUtils.ZeroPriceKey);
            const string primary = "[rgb(0.706,0.859,0.98,1)";
            const string secondary = "[rgb(0.867,0.682,0.0314,1)";
            const string white = "[rgb(1,1,1,1)";
            var cases = new[] {
                new { p = 0, s = 0, text = zero },
                new { p = -5, s = 0, text = zero },
                new { p = 0, s = -5, text = zero },
                new { p = 1200, s = 0, text = primary + "}1200" + white },
                new { p = 0, s = 35, text = secondary + "{35" + white },
                new { p = -1, s = 35, text = secondary + "{35" + white },
                new { p = 1200, s = 35, text = primary + "}1200 " + secondary + "{35" + white },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.text, UIUtils.FormatPrice(c.p, c.s), c.p + " " + c.s);
            Assert.AreEqual(secondary + "{7" + white, UIUtils.HighlightText(7));
            Assert.AreEqual("}25000", UIUtils.FormatCloseBrace(25000));
        }

        // Two amounts with their unit words: a pattern for both, for each alone and for neither (the lookup
        // shows the pattern's key).
        [Test]
        public void AmountsAreWrittenWithThePatternOfTheAmountsGiven()
        {
            var cases = new[] {
                new { first = 27, second = 375, key = UIUtils.AmountsBothKey },
                new { first = 27, second = 0, key = UIUtils.AmountsFirstKey },
                new { first = 0, second = 375, key = UIUtils.AmountsSecondKey },
                new { first = 0, second = 0, key = UIUtils.AmountsNoneKey },
                new { first = -3, second = -1, key = UIUtils.AmountsNoneKey },
            };
            LocalisationManager.LookupMode saved = LocalisationManager.Mode;
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            try
            {
                foreach (var c in cases)
                    Assert.AreEqual(c.key, UIUtils.FormatDuration(c.first, c.second), c.first + " " + c.second);
            }
            finally
            {
                LocalisationManager.Mode = saved;
            }
        }

        // Upper-casing a label keeps its colour changes readable.
        [Test]
        public void UpperCaseKeepsTheColourChangesAsWritten()
        {
            string white = UIUtils.ColourText(Color.white);
            string gold = UIUtils.ColourText(UIUtils.SecondaryColour);
            var cases = new[] {
                new { text = "refill for free", upper = "REFILL FOR FREE" },
                new { text = white + "refill for free", upper = white + "REFILL FOR FREE" },
                new { text = "pay " + gold + "{7" + white + " now", upper = "PAY " + gold + "{7" + white + " NOW" },
                new { text = "cut " + SpriteText.listColorOpener + "1,1", upper = "CUT " + SpriteText.listColorOpener + "1,1" },
                new { text = "[#ffcc00]hex", upper = "[#FFCC00]HEX" },
                new { text = "", upper = "" },
            };
            foreach (var c in cases)
                Assert.AreEqual(c.upper, UIUtils.UpperCase(c.text), c.text);
            Assert.IsNull(UIUtils.UpperCase(null));
        }

        [Test]
        public void TheSpriteTextReadsThePriceColours()
        {
            var text = (SpriteText)new GameObject("Price").AddComponent(typeof(SpriteText));
            Color parsed = text.ParseListColor(UIUtils.ColourText(UIUtils.SecondaryColour).Substring(SpriteText.listColorOpener.Length).TrimEnd(')'));
            Assert.AreEqual(UIUtils.SecondaryColour.r, parsed.r, 1e-6f);
            Assert.AreEqual(UIUtils.SecondaryColour.b, parsed.b, 1e-6f);
            VantleEngine.Object.DestroyImmediate(text.gameObject);
        }

        [Test]
        public void ScaleByScreenSize()
        {
            var cases = new[] {
                new { w = 1024, h = 768, cls = 1, ppu = 200f, high = 3.84f, wide = 5.12f, clipY = 0.8958333f },
                new { w = 2048, h = 1536, cls = 2, ppu = 400f, high = 3.84f, wide = 5.12f, clipY = 0.8958333f },
                new { w = 960, h = 640, cls = 0, ppu = 200f, high = 3.2f, wide = 4.8f, clipY = 0.875f },
                new { w = 768, h = 1024, cls = 0, ppu = 320f, high = 3.2f, wide = 2.4f, clipY = 0.875f },
            };
            foreach (var c in cases)
            {
                int cls = UIScale.ClassOf(c.w, c.h);
                float ppu = UIScale.PixelsPerUnitFor(cls, c.h);
                Assert.AreEqual(c.cls, cls, c.w + "x" + c.h);
                Assert.AreEqual(c.ppu, ppu, 1e-4f, c.w + "x" + c.h);
                Assert.AreEqual(c.high, c.h / ppu, 1e-5f, c.w + "x" + c.h);
                Assert.AreEqual(c.wide, (c.h / ppu) / ((float)c.h / c.w), 1e-5f, c.w + "x" + c.h);
                // Only y follows the scale: y 40 and x at the centre.
                Vector2 clip = UICamera.DesignPixelToClip(c.w / 2f, 40f, c.w, c.h, ppu);
                Assert.AreEqual(0f, clip.x, 1e-6f);
                Assert.AreEqual(c.clipY, clip.y, 1e-5f, c.w + "x" + c.h);
            }
            // The running screen's class was fixed when the scale was first used.
            Assert.AreEqual(UIScale.ClassOf(Screen.width, Screen.height), UIScale.deviceClass);
            Assert.AreEqual(0f, UIScale.PixelsToUnits(0));
            Assert.AreEqual(UIScale.GetPixelsPerUnit(), UIScale.UnitsToPixels(1f));
        }
    }
}
