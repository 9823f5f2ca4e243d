using System.Collections.Generic;
using System.Linq;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.Tests
{
    // The single-button rows: the stretch layout, the one press-hold, clicks through the input lock, the
    // label-picture row's pictures and fades, and the colour swatch.
    [TestFixture, Property("Label", "list-rows")]
    public class ListRowTests : RowFixture
    {
        [Test]
        public void TheStretchRowLaysItsPartsAroundTheMiddles()
        {
            var row = PictureRow("Wide");
            row.SetupWithTexture(3, "ROW_KEY", null, 2f, true, false, false);
            Assert.AreEqual(2f, row.width);
            Assert.AreEqual(0.3f, row.height, 1e-6f, "from the normal middle");
            Assert.AreEqual(2f, row.button.width, 1e-6f);
            Assert.AreEqual(0.3f, row.button.height, 1e-6f);
            Assert.AreEqual(1.8f, row.middleNormal.width, 1e-5f, "2 - 0.1 - 0.1");
            Assert.AreEqual(1.76f, row.middlePressed.width, 1e-5f, "2 - 0.12 - 0.12");
            Assert.AreEqual(-0.9f, X(row.capLeftNormal), 1e-5f);
            Assert.AreEqual(0.9f, X(row.capRightNormal), 1e-5f);
            Assert.AreEqual(-0.88f, X(row.capLeftPressed), 1e-5f);
            Assert.AreEqual(0.88f, X(row.capRightPressed), 1e-5f);
            Assert.AreEqual(-1f, X(row.badgeLeft), 1e-5f);
            Assert.AreEqual(1f, X(row.badgeRight), 1e-5f);
            Assert.IsTrue(row.badgeLeft.gameObject.active);
            Assert.IsFalse(row.badgeRight.gameObject.active);
            Assert.AreEqual(StretchListItem.ButtonNamePrefix + "ROW_KEY", row.button.gameObject.name);
            Assert.AreEqual("ROW_KEY", row.name);
            Assert.IsTrue(row.middleNormal.gameObject.active && !row.middlePressed.gameObject.active);
            Assert.AreEqual(3, row.GetValue());
            Assert.IsTrue(row.IsReady());
        }

        [Test]
        public void OnlyTheFirstOfTwoHeldRowsLooksPressed()
        {
            var a = PictureRow("A");
            var b = PictureRow("B");
            a.SetupWithTexture(0, "A", null, 1f, false, false, false);
            b.SetupWithTexture(1, "B", null, 1f, false, false, false);
            Hold(a.button, true);
            a.UpdateContent();
            Hold(b.button, true);
            b.UpdateContent();
            Assert.IsTrue(a.pressed && a.pressedLook);
            Assert.IsTrue(a.middlePressed.gameObject.active && a.capLeftPressed.gameObject.active);
            Assert.IsFalse(a.middleNormal.gameObject.active);
            Assert.IsFalse(b.pressed || b.pressedLook, "the second row finds the hold taken");
            Assert.IsTrue(b.middleNormal.gameObject.active && !b.middlePressed.gameObject.active);
            Assert.AreEqual(LabelPictureListItem.PressedBrightness, Brightness(a), 1e-6f);

            Hold(a.button, false);
            a.UpdateContent();
            Assert.IsFalse(a.pressed || a.pressedLook || InputLock.claimed);
            Assert.IsTrue(a.middleNormal.gameObject.active && !a.middlePressed.gameObject.active);
            a.Fade(0.02f);
            Assert.AreEqual(1f, Brightness(a), 1e-6f, "a released row returns to full brightness");
            b.UpdateContent();
            Assert.IsTrue(b.pressedLook, "the hold is free again");
        }

        [Test]
        public void AClickCountsOnlyOutsideTheLockAndOnlyOnAnOpenRow()
        {
            var row = PictureRow("Row");
            row.SetupWithTexture(0, "ROW", null, 1f, false, false, false);
            var clicked = new List<ListItem>();
            row.Selected += item => clicked.Add(item);
            Hold(row.button, true);
            row.UpdateContent();
            row.OnButtonClicked(row.button);
            Assert.AreEqual(1, clicked.Count);
            Assert.AreSame(row, clicked[0]);
            Assert.IsFalse(InputLock.claimed, "the click lets go of the hold");

            row.pressed = true;
            row.OnButtonClicked(row.button);
            Assert.AreEqual(1, clicked.Count, "within 0.33 s of the last action");
            InputLock.Tick(0.2f);
            row.pressed = true;
            row.OnButtonClicked(row.button);
            Assert.AreEqual(1, clicked.Count, "0.2 s later the lock still runs");
            InputLock.Tick(0.2f);
            row.OnButtonClicked(row.button);
            Assert.AreEqual(2, clicked.Count, "a click whose press no tick saw still counts");
            InputLock.lockTimer = 0f;
            row.pressed = true;
            row.OnButtonClicked(row.button);
            Assert.AreEqual(3, clicked.Count);

            InputLock.lockTimer = 0f;
            row.SetSelected(true);
            row.pressed = true;
            row.OnButtonClicked(row.button);
            Assert.AreEqual(3, clicked.Count, "a locked row ignores clicks");
            Assert.IsTrue(row.gameObject.active && row.button.gameObject.active && row.label.gameObject.active,
                          "and still shows");
        }

        [Test]
        public void LockingTwiceStartsOneFadeAndALockDuringAFadeRestartsIt()
        {
            var row = PictureRow("Row");
            row.SetupWithTexture(0, "ROW", Picture(100, 40), 1f, false, false, false);
            Assert.AreEqual(0.5f, row.picture.width, 1e-6f, "100 pixels at 200 a unit");
            Assert.AreEqual(0.2f, row.picture.height, 1e-6f);
            row.Fade(0.02f);
            Assert.AreEqual(1f, Brightness(row));
            row.SetSelected(true);
            Assert.AreEqual(0.5f, row.fadeTimer);
            Assert.AreEqual(row.labelColourDimmed, row.label.color);
            row.Fade(0.25f);
            Assert.AreEqual(0.25f + 0.75f * 0.5f, Brightness(row), 1e-5f, "half-way down");
            row.SetSelected(true);
            Assert.AreEqual(0.25f, row.fadeTimer, 1e-6f, "the same value starts no fade");
            row.Fade(0.25f);
            Assert.AreEqual(0.25f, Brightness(row), 1e-6f, "a quarter of full brightness");
            row.Fade(0.25f);
            Assert.AreEqual(0.25f, Brightness(row), 1e-6f, "stays down");

            row.SetSelected(false);
            row.Fade(0.1f);
            row.SetSelected(true);
            Assert.AreEqual(0.5f, row.fadeTimer, "a lock while fading up restarts the fade");
            Assert.AreEqual(row.labelColourDimmed, row.label.color);
            row.SetState(1);
            Assert.AreEqual(row.labelColour, row.label.color);
            row.SetState(2);
            Assert.AreEqual(row.labelColourDimmed, row.label.color);
            Assert.IsTrue(row.disabled);
        }

        [Test]
        public void AnEmptyTextKeyLeavesThePictureOnTheMiddleLine()
        {
            LocalisationManager.Mode = LocalisationManager.LookupMode.Blank;
            var row = PictureRow("Row");
            row.SetupWithTexture(0, "", Picture(40, 40), 1f, false, false, true);
            Assert.AreEqual("", row.label.text);
            Assert.AreEqual(0f, Y(row.picture));
            Assert.AreEqual(0f, Y(row.loadingIndicator));
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            row.SetupWithTexture(0, "Key", Picture(40, 40), 1f, false, false, true);
            Assert.AreEqual("KEY", row.label.text, "upper-cased");
            Assert.AreEqual(0.07f, Y(row.picture), 1e-6f);
        }

        [Test]
        public void TheSwatchTintsItsButtonAndFadesItsAlpha()
        {
            GameObject o = Make("Swatch", null);
            var swatch = (ColourSwatchListItem)o.AddComponent(typeof(ColourSwatchListItem));
            swatch.button = Button("Button", o);
            var colour = new Color(1f, 0.5f, 0f, 1f);
            swatch.Setup(colour, 7);
            Assert.AreEqual(7, swatch.GetValue());
            Assert.AreEqual(colour, swatch.GetColour());
            Assert.AreEqual(colour, swatch.button.color);
            int clicks = 0;
            swatch.Selected += item => ++clicks;
            Hold(swatch.button, true);
            swatch.Step(0.02f);
            Assert.IsTrue(swatch.pressed && swatch.pressedLook);
            swatch.button.changeCallback(swatch.button);
            Assert.AreEqual(1, clicks);
            Hold(swatch.button, false);
            swatch.Step(0.02f);
            Assert.IsFalse(swatch.pressedLook);

            swatch.SetSelected(true);
            Assert.AreEqual(0.5f, swatch.fadeTimer);
            swatch.Step(0.25f);
            Assert.AreEqual(0.25f + 0.75f * 0.5f, swatch.button.color.a, 1e-5f);
            Assert.AreEqual(0.5f, swatch.button.color.g, 1e-6f, "the swatch's own colour kept");
            swatch.Step(0.3f);
            Assert.AreEqual(0.25f, swatch.button.color.a, 1e-6f);
            swatch.SetSelected(false);
            swatch.Step(0.5f);
            Assert.AreEqual(1f, swatch.button.color.a, 1e-6f);
            swatch.Hide();
            Assert.IsTrue(o.active, "a hidden swatch stays active");
        }
    }
}
