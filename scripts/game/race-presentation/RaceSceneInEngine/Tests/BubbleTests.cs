using System;
using NUnit.Framework;
using VantleEngine;

namespace RaceScene.EngineTests
{
    using VantleHost;

    // Bubbles from the shipped bubble prefab through the level's bubble manager.
    [TestFixture, Property("Label", "race-scene")]
    public class BubbleTests : SceneFixture
    {
        private const string TwoLines = "Launch when\nthe lights go green";
        private BubbleManager manager;

        [SetUp]
        public void FindManager()
        {
            manager = BubbleManager.Instance;
            Assert.IsNotNull(manager, "the level's bubble manager");
        }

        [TearDown]
        public void DestroyBubbles()
        {
            manager.DestroyAll();
            Frames(2);
            Assert.AreEqual(0, manager.Bubbles.Count);
        }

        private BubbleMessage Show(float x = 0f, float y = 0f)
        {
            BubbleMessage b = manager.Show(TwoLines, true, x, y, 0f, false, 0.5f, 0.16f);
            Assert.IsNotNull(b);
            return b;
        }

        private static float Alpha(GameObject layer)
        {
            return BubbleMessage.GetObjectColour(layer).a;
        }

        private static bool InHundredths(float v)
        {
            return Math.Abs(v * 100f - Math.Round(v * 100f)) < 1e-3;
        }

        [Test]
        public void ShowBuildsTheFrameAroundTheTextAndMergesItIntoTwoLayers()
        {
            int before = manager.transform.childCount;
            BubbleMessage b = manager.Show(TwoLines, true, 0.123f, -0.456f, 0.789f, false, 0.5f, 0.16f);
            Assert.AreEqual(1, manager.Bubbles.Count);
            Assert.AreSame(b, manager.Bubbles[0]);
            Transform root = b.transform.parent;
            Assert.AreEqual(BubbleManager.BubbleName, root.name);
            Assert.AreSame(manager.transform, root.parent);
            Assert.AreEqual(before + 1, manager.transform.childCount);
            Near(new Vector3(0.12f, -0.46f, 0.79f), b.BasePosition, "the position in hundredths");

            Assert.AreEqual(2, b.Text.GetLineCount());
            Assert.AreEqual(0.16f, b.Text.characterHeight, 1e-6f);
            Assert.That(b.TextWidth, Is.InRange(b.Text.TotalWidth + 0.24f, b.Text.TotalWidth + 0.27f));
            Assert.IsTrue(InHundredths(b.TextWidth / 2f), "half the width in hundredths: " + b.TextWidth);
            Assert.AreEqual(2f * UIUtils.Round2(((b.Text.GetFontHeight() + 0.05f) * 2f + 0.2f) / 2f), b.TextHeight, 1e-5f);

            Assert.IsNotNull(b.BaseLayer);
            Assert.IsNotNull(b.ColourLayer);
            Assert.AreSame(b.transform, b.BaseLayer.transform.parent);
            Assert.AreEqual(0.03f, b.ColourLayer.transform.localPosition.z - b.BaseLayer.transform.localPosition.z, 1e-5f,
                            "the colour layer stands 0.03 behind the frame");
            Frames(1);
            Assert.IsTrue(b.Corner == null, "the pieces are merged away");
            Assert.AreEqual(3, b.transform.childCount, "the text and the two layers are left");

            Assert.AreEqual(1, b.State);
            Assert.AreSame(BubbleColours.Pulse, b.Colours);
            Assert.AreEqual(0.9f, b.ColourRate);
            Assert.IsTrue(b.ColourPlaying);
        }

        [Test]
        public void TheOpeningRisesSevenHundredthsAndFadesInOverAFifthOfASecond()
        {
            BubbleMessage b = Show(0.5f, 0.5f);
            Assert.AreEqual(0f, Alpha(b.BaseLayer), "opened from nothing");
            Near(b.BasePosition - new Vector3(0f, 0.07f, 0f), b.transform.localPosition, "lowered at the start");
            Frames(1, 0.05f);
            float a = b.OpenCurve.Evaluate(0.25f);
            Assert.That(a, Is.InRange(0.05f, 0.5f));
            Assert.AreEqual(1, b.State);
            Assert.AreEqual(a, Alpha(b.BaseLayer), 1e-4f);
            Assert.AreEqual(a, b.Text.Color.a, 1e-4f);
            Assert.AreEqual(0.2f * a, Alpha(b.ColourLayer), 1e-4f, "the program's first key, faded with the frame");
            Near(b.BasePosition - new Vector3(0f, 0.07f * 0.75f, 0f), b.transform.localPosition, "a quarter risen");
            Frames(3, 0.05f);
            Assert.AreEqual(2, b.State);
            Assert.AreEqual(1f, Alpha(b.BaseLayer), 1e-4f);
            Near(b.BasePosition, b.transform.localPosition, "risen");
        }

        [Test]
        public void APausedGameOpensByTheFixedStep()
        {
            BubbleMessage b = Show();
            Time.timeScale = 0f;
            Frames(1, 0.05f);
            Assert.AreEqual(Time.fixedDeltaTime, b.Timer, 1e-6f, "a frame of no time opens by the fixed step");
            b.Step(0f);
            Assert.AreEqual(2f * Time.fixedDeltaTime, b.Timer, 1e-6f);
        }

        [Test]
        public void CloseTwiceClosesOnceAndTheClosedBubbleIsGoneWithItsRoot()
        {
            int before = manager.transform.childCount;
            BubbleMessage b = Show();
            Frames(12);
            Assert.AreEqual(2, b.State);
            b.Close();
            Assert.AreEqual(3, b.State);
            Assert.AreEqual(0f, b.Timer);
            Frames(2, 0.05f);
            Assert.AreEqual(b.OpenCurve.Evaluate(0.5f), Alpha(b.BaseLayer), 1e-4f, "half closed");
            b.Close();
            Assert.AreEqual(3, b.State);
            Assert.AreEqual(0.1f, b.Timer, 1e-5f, "a second close changes nothing");
            Frames(2, 0.05f);
            Assert.IsTrue(b.IsClosed());
            Frames(2);
            Assert.IsTrue(b == null, "the bubble is destroyed");
            Assert.AreEqual(0, manager.Bubbles.Count, "and dropped by the manager");
            Assert.AreEqual(before, manager.transform.childCount, "its root went with it");
        }

        [Test]
        public void TheNonLoopingPulseHoldsItsLastKey()
        {
            BubbleMessage b = Show();
            Frames(200);
            Assert.AreEqual(2, b.State);
            Assert.IsFalse(b.ColourPlaying);
            Color c = BubbleMessage.GetObjectColour(b.ColourLayer);
            Assert.AreEqual(new[] { 0f, 0f, 0f, 0.5f }, new[] { c.r, c.g, c.b, c.a });
        }

        [Test]
        public void HideAllMovesAsideTheBubblesThatMoveOnHideAndFadesTheOthers()
        {
            BubbleMessage moving = Show(-1f, 0f);
            BubbleMessage plain = Show(1f, 0f);
            Frames(12);
            moving.MoveOnHide = true;
            moving.HidePosition = new Vector3(-5f, 5f, 0f);
            manager.HideAll();
            Near(moving.HidePosition, moving.transform.localPosition, "moved aside");
            Assert.IsTrue(moving.gameObject.active);
            Assert.AreEqual(1f, Alpha(moving.BaseLayer));
            Assert.IsFalse(plain.gameObject.active);
            Assert.AreEqual(0f, Alpha(plain.BaseLayer));
            manager.ShowAll();
            Near(moving.BasePosition, moving.transform.localPosition, "back");
            Assert.IsTrue(plain.gameObject.active);
            Assert.AreEqual(1f, Alpha(plain.BaseLayer));
            Assert.AreEqual(1f, plain.Text.Color.a);

            manager.HideAllPlain();
            Assert.AreEqual(new[] { false, false }, new[] { moving.gameObject.active, plain.gameObject.active });
            manager.ShowAllPlain();
            Assert.AreEqual(new[] { true, true }, new[] { moving.gameObject.active, plain.gameObject.active });
            manager.CloseAll();
            Assert.AreEqual(new[] { 3, 3 }, new[] { moving.State, plain.State });
        }

        [Test]
        public void ASecondManagerLogsAnErrorAndStillBecomesTheInstance()
        {
            Probe.ClearLog();
            var second = (BubbleManager)Make("Second Bubbles").AddComponent(typeof(BubbleManager));
            try
            {
                Assert.AreEqual(1, Probe.LogLinesWith(BubbleManager.SecondInstanceError));
                Assert.AreSame(second, BubbleManager.Instance);
            }
            finally
            {
                BubbleManager.Instance = manager;
            }
        }
    }
}
