using System;
using NUnit.Framework;
using VantleEngine;
using VantleHost;

namespace VantleEngine.GUITests
{
    [TestFixture, Property("Label", "gui-core")]
    public class ControlTests : GUIFixture
    {
        private static readonly Rect kRect = new Rect(10, 10, 100, 40);
        private const float kInX = 50, kInY = 30, kOutX = 200, kOutY = 200;

        // One event to a button at kRect: what it returned, whether it used the event.
        private static bool Button(EventType type, float x, float y, out bool used)
        {
            bool result = false;
            Event e = Pass(type, () => result = GUI.Button(kRect, "press"), x, y);
            used = e.rawType == EventType.Used;
            return result;
        }

        [Test]
        public void AButtonClicksOnceOnAReleaseInsideAPressThatBeganInside()
        {
            bool used;
            Assert.IsFalse(Button(EventType.MouseDown, kInX, kInY, out used));
            Assert.IsTrue(used, "the press is used");
            Assert.AreNotEqual(0, GUIUtility.hotControl);
            Assert.IsFalse(Button(EventType.MouseDrag, kOutX, kOutY, out used));
            Assert.IsTrue(used, "drags of the hot button are used");
            Assert.IsTrue(Button(EventType.MouseUp, kInX, kInY, out used));
            Assert.IsTrue(used);
            Assert.AreEqual(0, GUIUtility.hotControl);
        }

        [Test]
        public void AReleaseOutsideCancelsAndFreesThePointerAndAPressOutsideIsNotTaken()
        {
            bool used;
            Button(EventType.MouseDown, kInX, kInY, out used);
            Assert.IsFalse(Button(EventType.MouseUp, kOutX, kOutY, out used));
            Assert.IsTrue(used);
            Assert.AreEqual(0, GUIUtility.hotControl);
            Assert.IsFalse(Button(EventType.MouseDown, kOutX, kOutY, out used));
            Assert.IsFalse(used);
            Assert.IsFalse(Button(EventType.MouseUp, kInX, kInY, out used));
            Assert.IsFalse(used);
        }

        private static bool Repeat(EventType type, float x, float y)
        {
            bool result = false;
            Pass(type, () => result = GUI.RepeatButton(kRect, "hold"), x, y);
            return result;
        }

        [Test]
        public void ARepeatButtonIsTrueOnEveryRepaintWhileHeldInside()
        {
            Assert.IsFalse(Repeat(EventType.MouseDown, kInX, kInY));
            Assert.IsTrue(Repeat(EventType.Repaint, kInX, kInY));
            Assert.IsTrue(Repeat(EventType.Repaint, kInX, kInY));
            Assert.IsFalse(Repeat(EventType.Repaint, kOutX, kOutY));
            Assert.IsFalse(Repeat(EventType.MouseDrag, kInX, kInY), "drags are not used or reported");
            Assert.IsTrue(Repeat(EventType.MouseUp, kInX, kInY));
            Assert.IsFalse(Repeat(EventType.Repaint, kInX, kInY));
        }

        [Test]
        public void AToggleFlipsOnlyOnAReleaseInsideAndOnlyThenSetsChanged()
        {
            bool value = false, changed = false;
            Action<EventType, float, float> send = (type, x, y) => Pass(type, () =>
            {
                value = GUI.Toggle(kRect, value, "flag");
                changed = GUI.changed;
            }, x, y);
            send(EventType.MouseDown, kInX, kInY);
            Assert.IsFalse(value);
            Assert.IsFalse(changed);
            send(EventType.MouseUp, kInX, kInY);
            Assert.IsTrue(value);
            Assert.IsTrue(changed);
            send(EventType.MouseDown, kInX, kInY);
            send(EventType.MouseUp, kOutX, kOutY);
            Assert.IsTrue(value);
            Assert.IsFalse(changed);
        }

        [Test]
        public void ControlsOutsideAPassRaiseTheArgumentError()
        {
            Assert.Throws<ArgumentException>(() => GUI.Button(kRect, GUIContent.none, GUIStyle.none));
            Assert.Throws<ArgumentException>(() => GUI.Label(kRect, GUIContent.none, GUIStyle.none));
            Assert.Throws<ArgumentException>(() => { GUISkin s = GUI.skin; });
        }

        private static Rect[] Scaled(ScaleMode mode, float aspect, Rect position)
        {
            Rect screen, source;
            Assert.IsTrue(GUI.CalculateScaledTextureRects(position, mode, aspect, out screen, out source));
            return new[] {screen, source};
        }

        [Test]
        public void ScaleToFitLetterboxesAndScaleAndCropSamplesTheMiddle()
        {
            var square = new Rect(0, 0, 100, 100);
            Rect[] fit = Scaled(ScaleMode.ScaleToFit, 2f, square);
            AssertRect(new Rect(0, 25, 100, 50), fit[0], "fit screen");
            AssertRect(new Rect(0, 0, 1, 1), fit[1], "fit source");
            Rect[] crop = Scaled(ScaleMode.ScaleAndCrop, 2f, square);
            AssertRect(square, crop[0], "crop screen");
            AssertRect(new Rect(0.25f, 0, 0.5f, 1), crop[1], "crop source");
            Rect[] tall = Scaled(ScaleMode.ScaleToFit, 0.5f, square);
            AssertRect(new Rect(25, 0, 50, 100), tall[0], "fit a tall image");
            Rect[] tallCrop = Scaled(ScaleMode.ScaleAndCrop, 0.5f, square);
            AssertRect(new Rect(0, 0.25f, 1, 0.5f), tallCrop[1], "crop a tall image");
            Rect s, t;
            Assert.IsFalse(GUI.CalculateScaledTextureRects(square, (ScaleMode)7, 1f, out s, out t));
        }

        [Test]
        public void DrawTextureOfNoImageDrawsNothingAndLogsNothing()
        {
            Pass(EventType.Repaint, () => GUI.DrawTexture(kRect, null, ScaleMode.ScaleToFit));
            Assert.IsFalse(Probe.LogMessages().Exists(m => m.Contains("texture is null")));
        }

        [Test]
        public void ALabelTakesNoControlIDAndRecordsItsTooltipWhenHovered()
        {
            s_List = GUIProbe.NewIDList();
            int before = 0, after = 0;
            string tip = null;
            Pass(EventType.Repaint, () =>
            {
                before = GUIUtility.GetControlID(5, FocusType.Native);
                GUI.Label(kRect, new GUIContent("label", "the tip"));
                tip = GUI.tooltip;
            }, kInX, kInY);
            Pass(EventType.Repaint, () =>
            {
                GUI.Label(kRect, "no tip");
                after = GUIUtility.GetControlID(5, FocusType.Native);
            }, kInX, kInY);
            Assert.AreEqual(before, after);
            Assert.AreEqual("the tip", tip);
            Assert.AreEqual(new Rect(10, 10, 100, 40), GUI.tooltipRect);
        }
    }
}
