using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The wrap frame, the title banner, the text label and the two credits rolls.
    [TestFixture, Property("Label", "list-rows")]
    public class FrameTests : RowFixture
    {
        [Test]
        public void TheWrapFrameWrapsContentInStepsOfTwoHundredths()
        {
            WrapFrame frame = Frame(null, 0.1f, 0.5f, 0.9f);
            Assert.AreEqual(0.8f, frame.middle.width, 1e-6f, "its start sizes the middle 0.8 wide");
            Assert.AreEqual(-0.4f, X(frame.leftCap), 1e-6f);
            Assert.AreEqual(0.4f, X(frame.rightCap), 1e-6f);
            Assert.AreEqual(0.1f, frame.capWidth, 1e-6f);
            Assert.AreEqual(0.9f, frame.baseHeight, 1e-6f);

            frame.Layout(0.9f, 0.5f);
            Assert.AreEqual(-0.072f, frame.marginX, 1e-6f, "-0.08 / 1.0 x 0.9");
            Assert.AreEqual(-0.04f / 1.06f * 0.5f, frame.marginY, 1e-6f);
            Assert.AreEqual(0.84f, frame.middle.width, 1e-5f, "0.8352 to 0.84");
            Assert.AreEqual(0.1f, frame.leftCap.width, 1e-5f, "0.1044 to 0.10");
            Assert.AreEqual(0.1f, frame.rightCap.width, 1e-5f);
            Assert.AreEqual(0.46f, frame.middle.height, 1e-5f, "0.4566 to 0.46");
            Assert.AreEqual(0.46f, frame.leftCap.height, 1e-5f);
            Assert.AreEqual(-0.42f, X(frame.leftCap), 1e-6f);
            Assert.AreEqual(0.42f, X(frame.rightCap), 1e-6f);
            Assert.AreEqual(0f, X(frame.middle));
            Assert.AreEqual(0.04f, Y(frame.middle), 1e-6f, "(0.5377 - 0.46) / 2 to two decimals");
            Assert.AreEqual(0.04f, Y(frame.leftCap), 1e-6f);
            Assert.AreEqual(0.84f - 0.144f + 0.2f, frame.GetWidth(), 1e-5f);
            Assert.AreEqual(0.46f + 0.16f + 2f * frame.marginY, frame.GetHeight(), 1e-5f);

            // Odd hundredths go to a neighbouring step of 0.02.
            frame.Layout(1.37f, 0.71f);
            foreach (SpriteRoot part in new SpriteRoot[] { frame.leftCap, frame.middle, frame.rightCap })
                foreach (float size in new[] { part.width, part.height })
                {
                    float steps = size / 0.02f;
                    Assert.AreEqual(Mathf.Round(steps), steps, 1e-3f, part.name + " " + size);
                }

            frame.SetDimmed();
            Assert.AreEqual(new Color(0.4f, 0.4f, 0.4f, 1f), frame.middle.color);
            Assert.AreEqual(new Color(0.4f, 0.4f, 0.4f, 1f), frame.rightCap.color);
            frame.SetNormal();
            Assert.AreEqual(Color.white, frame.leftCap.color);
            frame.SetShown(false);
            Assert.IsFalse(frame.leftCap.gameObject.active || frame.middle.gameObject.active ||
                           frame.rightCap.gameObject.active);
        }
        // A text of the start-up level's font at a tenth of a unit a line.
        private SpriteText FontText(string name)
        {
            var copy = Keep((GameObject)Object.Instantiate(GameObject.Find("Start Label")));
            copy.name = name;
            Object.DestroyImmediate(copy.GetComponent(typeof(LocalisedSpriteText)));
            Object.DestroyImmediate(copy.GetComponent(typeof(LocalisedFont)));
            var text = (SpriteText)copy.GetComponent(typeof(SpriteText));
            text.SetCharacterSize(0.1f);
            return text;
        }

        private TitleBanner Banner()
        {
            GameObject o = Make("Banner", null);
            var banner = (TitleBanner)o.AddComponent(typeof(TitleBanner));
            banner.leftEnd = Sprite("Left End", o, 1f, 1f);
            banner.leftTail = Sprite("Left Tail", o, 1f, 1f);
            banner.leftCap = Sprite("Left Cap", o, 1f, 1f);
            banner.middle = Sprite("Middle", o, 1f, 1f);
            banner.rightCap = Sprite("Right Cap", o, 1f, 1f);
            banner.rightTail = Sprite("Right Tail", o, 1f, 1f);
            banner.rightEnd = Sprite("Right End", o, 1f, 1f);
            banner.headerText = FontText("Header");
            banner.titleText = FontText("Title");
            banner.headerText.transform.parent = o.transform;
            banner.titleText.transform.parent = o.transform;
            return banner;
        }

        [Test]
        public void TheBannerLaysItsRibbonAroundTheMeasuredTitle()
        {
            TitleBanner banner = Banner();
            banner.SetTitle("Tier two", "The championship of the season");
            float w = banner.titleText.TotalWidth;
            Assert.Greater(w, 1.5f, "a measured width on the start-up font");
            float s = 4f * UIUtils.Round2((w - 0.9f) / 4f);
            Assert.AreEqual("TIER TWO", banner.headerText.text);
            Assert.AreEqual(s / 2f, banner.leftTail.width, 1e-5f);
            Assert.AreEqual(s / 2f, banner.rightTail.width, 1e-5f);
            Assert.AreEqual(0, (int)System.Math.Round(s * 100f) % 4, "whole steps of 0.04: " + s);
            Assert.AreEqual(0.32f, banner.leftTail.height, 1e-6f);
            Assert.AreEqual(0.8f, banner.middle.width, 1e-6f);
            Assert.AreEqual(0.64f, banner.middle.height, 1e-6f);
            Assert.AreEqual(0.08f, banner.rightEnd.width, 1e-6f);
            Assert.AreEqual(UIUtils.Round2(0.4f + s / 2f + 0.16f), X(banner.rightEnd), 1e-5f);
            Assert.AreEqual(UIUtils.Round2(-0.4f - s / 2f - 0.08f), X(banner.leftEnd), 1e-5f);
            Assert.AreEqual(UIUtils.Round2(-0.4f - s / 4f - 0.08f), X(banner.leftTail), 1e-5f);
            Assert.AreEqual(-0.27f, Y(banner.leftEnd), 1e-6f);
            Assert.AreEqual(0.05f, Y(banner.middle), 1e-6f);
            Assert.AreEqual(-0.39f, Y(banner.titleText), 1e-6f);
            Assert.AreEqual(-0.08f, Y(banner.headerText), 1e-6f);
            Assert.AreEqual(new Vector3(-1f, 1f, 1f), banner.rightEnd.transform.localScale);

            // The same strings again lay nothing out.
            banner.middle.transform.localPosition = new Vector3(3f, 3f, 0f);
            banner.SetTitle("Tier two", "The championship of the season");
            Assert.AreEqual(3f, X(banner.middle));
            banner.SetTitle("Tier two", "Cup");
            Assert.AreEqual(0f, X(banner.middle));
            Assert.Less(banner.titleText.TotalWidth, 0.9f);
            Assert.AreEqual(0f, banner.leftTail.width, "a title narrower than 0.9 has no tails");
            Assert.AreEqual(0.56f, X(banner.rightEnd), 1e-6f);
            Assert.AreEqual(0f, TitleBanner.TailWidth(0.3f));
        }

        [Test]
        public void ATextLabelShowsItsString()
        {
            GameObject o = Make("Label", null);
            var label = (TextLabel)o.AddComponent(typeof(TextLabel));
            label.text = FontText("Text");
            label.SetText("Ready");
            Assert.AreEqual("Ready", label.text.text);
        }

        private const string EmptyPop = "ScreenNavigator: PopScreen on an empty stack";

        private static int Count(string line)
        {
            int n = 0;
            foreach (string message in CommonWorld.Errors())
                if (message.StartsWith(line))
                    ++n;
            return n;
        }

        private T Roll<T>(string resource) where T : CreditsRollBase
        {
            var screen = Keep((GameObject)Object.Instantiate(Resources.Load(resource)));
            var roll = (T)screen.GetComponent(typeof(T));
            Assert.IsNotNull(roll, resource);
            return roll;
        }

        [Test]
        public void TheRollsStandStillAtFrameTimeZeroAndPopWhenTheLastButOneLineIsUp()
        {
            // A navigator without screens: its pop says so in the log.
            var navigator = (GameScreenNavigator)Make("Navigator", null).AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(navigator);
            try
            {
                var a = Roll<CreditsRoll>("ui/credits/screen_a");
                var b = Roll<CreditsRollB>("ui/credits/screen_b");
                a.Start();
                b.Start();
                Assert.AreEqual(143, a.lineCount);
                Assert.AreEqual(110, b.lineCount);
                Assert.AreEqual(143, a.builtCount);
                Assert.AreEqual(LocalisationManager.GetString("CREDITS_A_HEAD_01").ToUpper(), a.lines[0]);
                Assert.AreEqual("", a.lines[3]);
                Assert.AreEqual(-2f, a.lineObjects[0].transform.localPosition.y, 1e-6f);
                Assert.AreEqual(-2f - 5 * a.lineSpacing, a.lineObjects[5].transform.localPosition.y, 1e-5f);
                Assert.IsFalse(a.lineObjects[20].active, "starts below -4");
                Assert.AreEqual(new Vector3(0f, -2f, 0.5f), b.lineObjects[0].transform.localPosition);
                float step = b.lineTexts[0].GetLineCount() * b.lineTexts[0].LineStep + 0.02f;
                Assert.AreEqual(-2f - step, b.lineObjects[1].transform.localPosition.y, 1e-5f);

                Vector3 before = a.lineObjects[0].transform.localPosition;
                for (int i = 0; i < 5; ++i)
                {
                    a.Step(0f);
                    b.Step(0f);
                }
                Assert.AreEqual(before, a.lineObjects[0].transform.localPosition, "frame time 0");

                a.Step(1f);
                Assert.AreEqual(-2f + a.scrollSpeed, a.lineObjects[0].transform.localPosition.y, 1e-5f);
                Assert.AreEqual(a.lineObjects[142].transform.localPosition.y, -2f - 142 * a.lineSpacing, 1e-4f,
                                "the last line stays");
                int frames = 0;
                while (!a.finished && frames < 10000)
                {
                    a.Step(0.05f);
                    ++frames;
                }
                Assert.AreEqual(1, Count(CreditsRollBase.FinishedMessage));
                Assert.AreEqual(1, Count(EmptyPop));
                float lastButOne = a.lineObjects[141].transform.localPosition.y;
                Assert.That(lastButOne, Is.InRange(2f, 2f + a.scrollSpeed * 0.05f + 1e-4f));
                Assert.IsFalse(a.lineObjects[0].active, "lines past the top are not drawn");
                a.Step(0.05f);
                Assert.AreEqual(1, Count(EmptyPop), "once");
                Assert.AreEqual(lastButOne, a.lineObjects[141].transform.localPosition.y, "the roll is over");
            }
            finally
            {
                GameScreenNavigator.SetInstance(null);
            }
        }
    }
}
