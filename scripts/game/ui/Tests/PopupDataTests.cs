using System;
using NUnit.Framework;

namespace GameUI.PopupTests
{
    // The pop-up's data, the manager's builders and the shortcuts' pop-ups, without a window.
    [TestFixture, Property("Label", "game-ui-popups")]
    public class PopupDataTests
    {
        [SetUp]
        [TearDown]
        public void Clear()
        {
            PopupManager.Dismiss();
        }

        [Test]
        public void ANewPopupHasEmptyTextsNoCallbacksIndexMinusOneAndTheContentOffset()
        {
            var d = new PopupData();
            Assert.AreEqual(PopupData.DefaultPopupId, d.popupId);
            string[] texts = { d.titleKey, d.bodyKey, d.button1Label, d.button2Label, d.imageCaptionKey, d.extraText1,
                               d.extraText2 };
            foreach (string text in texts)
                Assert.AreEqual("", text, "the empty string, not null");
            Assert.IsNull(d.button1Callback);
            Assert.IsNull(d.button2Callback);
            Assert.IsNull(d.button3Callback);
            Assert.IsNull(d.closeCallback);
            Assert.IsNull(d.image);
            Assert.AreEqual(new[] { false, false, false, false, false, false },
                            new[] { d.showExtra, d.altWindow, d.altImageWindow, d.thirdWindow, d.titleIsText, d.bodyIsText });
            Assert.AreEqual(-1, d.number);
            Assert.IsTrue(d.belowOverlayBar);
        }

        [Test]
        public void ItsTextFormJoinsTitleBodyAndTheThreeButtonCallbacksInOrder()
        {
            var d = new PopupData { titleKey = "T", bodyKey = "B", button2Callback = () => { }, closeCallback = () => { } };
            Assert.AreEqual("PopupData(title: T, body: B, button 1: , button 2: System.Action, button 3: )", d.ToString());
        }

        [Test]
        public void TheFirstAndSecondButtonsDismissBeforeTheirHandlerAndTheThirdRunsOnlyItsOwn()
        {
            bool shownInHandler = true;
            int thirds = 0;
            PopupData d = PopupManager.CreatePopupData("t", "b", false, null, () => shownInHandler = PopupManager.IsShowing(),
                                                       "one", "two", null, "", false, false, () => ++thirds, "id", false);
            Assert.IsTrue(PopupManager.Show(d, 0));
            Assert.IsFalse(PopupManager.Show(new PopupData(), 0), "an equal priority is refused while another is shown");
            d.button3Callback();
            Assert.AreEqual(1, thirds);
            Assert.IsTrue(PopupManager.IsPopupShown("id"), "the third button does not dismiss");
            d.button2Callback();
            Assert.IsFalse(shownInHandler, "dismissed before the caller's handler ran");
            foreach (Action dismissing in new[] { d.button1Callback, d.closeCallback })
            {
                Assert.IsTrue(PopupManager.Show(d, 0));
                dismissing();
                Assert.IsFalse(PopupManager.IsShowing());
            }
        }

        [Test]
        public void AOneButtonPopupHasItsButtonSecond()
        {
            PopupData d = PopupManager.CreateOneButtonPopup("t", "b", true, () => { }, "OK", "x");
            Assert.AreEqual(new[] { "", "OK", "x" }, new[] { d.button1Label, d.button2Label, d.popupId });
            Assert.IsTrue(d.altWindow);
            Assert.IsNull(d.button3Callback);
            Assert.IsFalse(d.titleIsText || d.bodyIsText);
        }

        [Test]
        public void TheShortcutsShowTheirTextsLabelsFlagsAndIdentifiers()
        {
            PopupShortcuts.Common.ShowNotice();
            PopupData notice = PopupManager.Shown;
            Assert.IsNull(notice.popupId, "a notice has no identifier");
            Assert.AreEqual(new[] { CommonPopups.NoticeTitleKey, CommonPopups.NoticeTextKey, "", PopupShortcuts.ConfirmLabel },
                            new[] { notice.titleKey, notice.bodyKey, notice.button1Label, notice.button2Label });
            Assert.IsFalse(notice.altWindow || notice.titleIsText || notice.bodyIsText);

            PopupManager.Dismiss();
            int confirmed = 0;
            PopupShortcuts.Offers.ShowConfirm(() => ++confirmed);
            PopupData confirm = PopupManager.Shown;
            Assert.AreEqual(LocalisationManager.GetString(OfferPopups.ConfirmTextKey), confirm.bodyKey, "localised here");
            Assert.IsTrue(confirm.bodyIsText && confirm.altWindow && !confirm.titleIsText);
            Assert.AreEqual(new[] { OfferPopups.NoLabel, OfferPopups.YesLabel, PopupData.DefaultPopupId },
                            new[] { confirm.button1Label, confirm.button2Label, confirm.popupId });
            confirm.button2Callback();
            Assert.AreEqual(1, confirmed);
            Assert.IsFalse(PopupManager.IsShowing());

            PopupShortcuts.Common.ShowMessageWithOptions("T", "B", true, true, false);
            PopupData message = PopupManager.Shown;
            Assert.AreEqual(new[] { true, true, false }, new[] { message.altWindow, message.titleIsText, message.bodyIsText });
        }
    }
}
