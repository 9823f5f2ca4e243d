using NUnit.Framework;
using VantleEngine;

namespace GameCommon.EventMenu.Tests
{
    // The progress display's fill and alternation, the page dots' cascade, the tiles' pictures and fills,
    // the info panel's dots and reward line, on the shipped prefabs.
    [TestFixture, Property("Label", "race-event-menu")]
    public class WidgetTests : EventMenuFixture
    {
        [TestCase(0.5f, 0.5f)]
        [TestCase(0f, 0f)]
        [TestCase(-1f, 0f)]
        [TestCase(1f, 1f)]
        [TestCase(2f, 1f)]
        [TestCase(0.01f, 0.0702f)]
        public void SetFillStretchesTheFillOverTheBarsMiddle(float p, float fill)
        {
            var tile = Prefab<EventTile>("ui/events/eventtile");
            tile.progressDisplay.SetFill(p);
            Assert.AreEqual(fill, tile.progressDisplay.GetFill(), 1e-4f, "the bar material's fill");
        }

        [Test]
        public void TheLabelAlternatesEveryOneAndAHalfSecondsAndStopsOnTheMainText()
        {
            var display = Prefab<EventTile>("ui/events/eventtile").progressDisplay;
            display.SetTexts("MAIN", "SECOND", true);
            display.Step(1.4f);
            Assert.AreEqual("MAIN", display.label.Text);
            display.Step(0.1f);
            Assert.AreEqual("SECOND", display.label.Text);
            display.Step(1.5f);
            Assert.AreEqual("MAIN", display.label.Text);
            display.Step(1.5f);
            Assert.AreEqual("SECOND", display.label.Text);
            display.SetAlternating(false);
            Assert.AreEqual("MAIN", display.label.Text, "back at once");
            display.Step(3f);
            Assert.AreEqual("MAIN", display.label.Text);
        }

        private GameCommon.PageDots FourDots()
        {
            var dots = Prefab<GameCommon.PageDots>("ui/events/pagedots");
            Keep(dots.dots[4].gameObject);
            dots.dots.RemoveAt(4);
            dots.enabled = false;
            dots.alpha = 0f;
            dots.Layout();
            return dots;
        }

        [Test]
        public void FourDotsFadeInWithATrailOfAFifthAndOutAgain()
        {
            GameCommon.PageDots dots = FourDots();
            float[] xs = { -0.18f, -0.06f, 0.06f, 0.18f };
            for (int i = 0; i < 4; i++)
            {
                Assert.AreEqual(xs[i], dots.dots[i].transform.localPosition.x, 1e-5f);
                Assert.AreEqual(0f, dots.dots[i].Color.a, "hidden before the fade");
            }
            dots.SelectPage(2);
            Assert.AreEqual(0.16f, dots.dots[2].width, 1e-6f);
            dots.FadeIn();
            dots.Step(0.2f);
            float[] trail = { 0.6f, 0.4f, 0.2f, 0f };
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(trail[i], dots.dots[i].Color.a, 1e-5f, "dot " + i);
            float t = 0.2f;
            while (dots.state == 2 && t < 2f)
            {
                dots.Step(1f / 120f);
                t += 1f / 120f;
            }
            Assert.AreEqual(1, dots.state);
            Assert.AreEqual((1f + 3f / 5f) / 3f, t, 1f / 120f + 1e-4f, "fading in takes 0.533 s");
            Color page = dots.GetPageColour();
            Assert.AreEqual(CarTierColour.TierColours[(eCarTier)2], page);
            Assert.AreEqual(page.r, dots.dots[2].Color.r, 1e-6f, "the page's dot in its tier colour");
            Assert.AreEqual(Color.white, dots.dots[1].Color);

            float from = dots.alpha;
            dots.FadeOut();
            t = 0f;
            while (dots.state == 3 && t < 2f)
            {
                dots.Step(1f / 120f);
                t += 1f / 120f;
            }
            Assert.AreEqual(0, dots.state);
            Assert.AreEqual((from + 3f / 5f) / 5f, t, 1f / 120f + 1e-4f, "down to -(n - 1) / 5 at 5 per second");
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(0f, dots.dots[i].Color.a, "dot " + i + " transparent");

            dots.SelectPage(2);
            Assert.AreEqual(0.16f, dots.dots[2].width, 1e-6f, "selecting the page again keeps it large");
            Assert.AreEqual(page.g, dots.dots[2].Color.g, 1e-6f);

            // The list selects its tier as it is shown, before the dots' start lays them out.
            dots.Layout();
            for (int i = 0; i < 4; i++)
                Assert.AreEqual(i == 2 ? 0.16f : 0.12f, dots.dots[i].width, 1e-6f, "laid out again, dot " + i);
        }

        [Test]
        public void ATileHidesAPictureWithoutANameAndAMissingTextureLeavesAllThree()
        {
            var tile = Prefab<EventTile>("ui/events/eventtile");
            tile.LoadPictures(new[] { "tile_a", "", "tile_ladder" });
            Texture main = tile.pictureMain.renderer.material.mainTexture;
            Assert.AreEqual("tile_a", main.name);
            Assert.AreEqual(main.width / 200f, tile.pictureMain.width, 1e-5f);
            Assert.AreEqual(0.5f * main.height / 200f, tile.pictureMain.height, 1e-5f);
            Assert.IsTrue(tile.pictureSecond.IsHidden(), "no name, no picture");
            Assert.IsFalse(tile.pictureThird.IsHidden());
            Texture third = tile.pictureThird.renderer.material.mainTexture;
            Assert.AreEqual(0.5f * third.width / 200f, tile.pictureThird.width, 1e-5f);
            Assert.AreEqual(-0.01f, tile.pictureThird.transform.localPosition.z, 1e-6f);
            Assert.AreEqual(0f, EventTile.GetFade(tile.pictureMain));

            EventTile.SetFade(tile.pictureMain, 1f);
            tile.LoadPictures(new[] { "no_such_picture", "tile_b", "" });
            Assert.AreSame(main, tile.pictureMain.renderer.material.mainTexture, "a missing texture ends the step");
            Assert.IsTrue(tile.pictureSecond.IsHidden(), "the second is untouched");
            Assert.AreSame(third, tile.pictureThird.renderer.material.mainTexture);
            Assert.AreEqual(1f, EventTile.GetFade(tile.pictureMain));
        }

        [Test]
        public void TheDailyTileFillsWithTheUsesMadeToday()
        {
            RaceEventData daily = Event("EVENT_T0_DAILY");
            var tile = Prefab<EventTile>("ui/events/eventtile");
            profile.Data.DailyUsesToday = 0;
            tile.SetupForEvent(daily);
            Assert.AreEqual(3, profile.GetDailyUsesLeft());
            Assert.AreEqual(0f, tile.progressDisplay.GetFill(), "3 left, empty");
            Assert.IsTrue(tile.singleEvent && !tile.groupTile && tile.GetState() == 0);
            Assert.AreEqual(daily.Kind.GetEventTitle(daily), tile.progressDisplay.label.Text);
            for (int i = 0; i < 3; i++)
                profile.RecordDailyUse();
            Assert.AreEqual(0, profile.GetDailyUsesLeft());
            tile.SetupForEvent(daily);
            Assert.AreEqual(1f, tile.progressDisplay.GetFill(), "none left, full");

            RaceEventData ladder = Event("EVENT_T0_LADDER_0");
            Complete(ladder.Id, Event("EVENT_T0_LADDER_1").Id);
            tile.SetupForEvent(ladder);
            int all = ladder.Kind.GetEventCount();
            Assert.AreEqual(EventProgressDisplay.FillFor(2f / all), tile.progressDisplay.GetFill(), 1e-5f, "2 of the kind's events done");
            Assert.IsFalse(tile.progressDisplay.alternative.active, "a plain event shows its bar");
            Assert.IsFalse(tile.pictureThird.IsHidden(), "the ladder's step picture");
        }

        private EventInfoPanel Panel()
        {
            UIServiceRegistry services = UIServiceRegistry.Instance;
            Assert.IsNotNull(services, "the shipped start's UI services");
            // The cover is switched off while it shows nothing: reached through its instance, as the game does.
            ModalCover cover = ModalCover.Instance;
            Assert.IsNotNull(cover);
            Assert.IsTrue(cover.transform.IsChildOf(services.transform), "the cover of the UI services");
            var o = Keep((GameObject)Object.Instantiate(cover.panelPrefab));
            return (EventInfoPanel)o.GetComponent(typeof(EventInfoPanel));
        }

        [Test]
        public void TheWaitingDotsRunToFiveAndClearAfterTheirPause()
        {
            EventInfoPanel panel = Panel();
            panel.enabled = false;
            panel.ShowWaiting("LOADING");
            Assert.AreEqual(LocalisationManager.GetString("LOADING"), panel.statusText.Text);
            Assert.AreEqual(EventInfoPanel.WaitingPosition, panel.statusGroup.transform.localPosition);
            Assert.AreEqual(-0.64f, panel.footerText.transform.localPosition.y, 1e-6f);
            Assert.IsTrue(panel.waiting && panel.hiddenForPopup);
            Assert.IsFalse(panel.detailsGroup.active || panel.backgroundGroup.active);
            panel.Tick(0f);
            Assert.IsTrue(panel.statusGroup.active && panel.waitingGroup.active, "back with no pop-up shown");
            for (int n = 1; n <= 5; n++)
            {
                panel.Tick(0.29f);
                Assert.AreEqual(new string('.', n - 1), panel.dotsText.Text);
                panel.Tick(0.02f);
                Assert.AreEqual(new string('.', n), panel.dotsText.Text);
            }
            panel.Tick(0.58f);
            Assert.AreEqual(".....", panel.dotsText.Text);
            panel.Tick(0.03f);
            Assert.AreEqual("", panel.dotsText.Text, "empty 0.6 s after the fifth");
            Assert.AreEqual(0, panel.waitDots);
        }

        [Test]
        public void TheDetailsShowTheEventAndItsRewardLineOneCentredOrTwoApart()
        {
            EventInfoPanel panel = Panel();
            panel.enabled = false;
            RaceEventData pro = Event("EVENT_T0_FRIEND_PRO");
            UIOverlay overlay = UIServiceRegistry.Instance.GetOverlay();
            try
            {
                panel.ShowEvent(pro);
            }
            finally
            {
                if (overlay != null)
                    overlay.SetVisible(true);
            }
            Assert.IsTrue(panel.detailsGroup.active && panel.statusGroup.active && panel.backgroundGroup.active);
            Assert.IsFalse(panel.waitingGroup.active || panel.waiting);
            Assert.AreEqual(EventInfoPanel.DetailsPosition, panel.statusGroup.transform.localPosition);
            Assert.AreEqual(LocalisationManager.GetString(pro.Name).ToUpperInvariant(), panel.titleText.Text);
            Assert.AreEqual(pro.Kind.GetEventTitle(pro), panel.subtitleText.Text);
            Assert.AreEqual(LocalisationManager.GetString(CarInfo.TierNameKeys[0]), panel.tierText.Text);
            Assert.AreEqual(UIUtils.FormatOpenBrace(10), panel.rewardRight.Text, "the bonus");
            Assert.AreEqual(UIUtils.FormatCloseBrace(EventInfoPanel.PrizeAmount(pro)), panel.rewardLeft.Text);
            float h = (panel.rewardLeft.TotalWidth + panel.rewardRight.TotalWidth) / 2f;
            Assert.AreEqual(SpriteText.AnchorPoint.MiddleLeft, panel.rewardLeft.Anchor);
            Assert.AreEqual(-h - 0.03f, panel.rewardLeft.transform.localPosition.x, 1e-5f);
            Assert.AreEqual(h + 0.03f, panel.rewardRight.transform.localPosition.x, 1e-5f);

            panel.SetRewardLine(0, 1500);
            Assert.AreEqual("", panel.rewardRight.Text);
            Assert.AreEqual(UIUtils.FormatCloseBrace(1500), panel.rewardLeft.Text);
            Assert.AreEqual(SpriteText.AnchorPoint.MiddleCenter, panel.rewardLeft.Anchor);
            Assert.AreEqual(Vector3.zero, panel.rewardLeft.transform.localPosition, "one centred amount");
        }

        [Test]
        public void AnIconButtonOfAnUnknownKindAsksForThePrefixAlone()
        {
            Assert.AreEqual("", IconButton.PictureName(7));
            Assert.AreEqual("garage", IconButton.PictureName(1));
            var o = Keep(new GameObject("Icon"));
            var icon = (IconButton)o.AddComponent(typeof(IconButton));
            icon.marker = Keep(new GameObject("Marker"));
            icon.SetLocked(true);
            Assert.IsFalse(icon.marker.active);
            Assert.AreEqual(1, icon.soundId);
            icon.SetLocked(false);
            Assert.IsTrue(icon.marker.active);
            Assert.AreEqual(4, icon.soundId);
            icon.RefreshMarker();
            Assert.AreEqual(1, icon.soundId);
        }
    }
}
