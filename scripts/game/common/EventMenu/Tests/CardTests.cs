using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GameCommon.EventMenu.Tests
{
    // The event card on its shipped prefab: the group's variant tabs, the rotating info line, content changes
    // through the close and open animation, the race button and the tier introduction.
    [TestFixture, Property("Label", "race-event-menu")]
    public class CardTests : EventMenuFixture
    {
        private EventCard Card()
        {
            var card = Prefab<EventCard>("ui/events/eventcard");
            card.enabled = false;
            return card;
        }

        private static float LastKey(EventCard card)
        {
            return card.animCurve[card.animCurve.length - 1].time;
        }

        private static void Settle(EventCard card)
        {
            for (int i = 0; i < 100 && card.state != 2; i++)
                card.Step(0.05f);
            Assert.AreEqual(2, card.state, "shown");
        }

        [Test]
        public void AStoredSecondVariantFallsBackToTheFirstUntilPromptSeventeenWasSeen()
        {
            RaceEventGroup friends = Group("GROUP_T0_FRIEND");
            Assert.AreEqual(3, friends.Events.Count, "tier 0's friend race has three variants");
            EventCard card = Card();
            EventCard.variantIndex = 1;
            card.ShowGroup(friends);
            Assert.AreEqual(0, EventCard.variantIndex);
            Assert.AreSame(friends.Events[0], card.currentEvent);
            Assert.AreEqual(new[] { UIWidget.Chosen, UIWidget.Disabled, UIWidget.Disabled },
                            new[] { card.tabOne.GetState(), card.tabTwo.GetState(), card.tabThree.GetState() });
            card.ChooseVariant1();
            Assert.AreEqual(1, EventCard.variantIndex, "the tab handler itself does not ask");

            profile.GetCompletedPromptIds().Add(EventCard.VariantPromptOne);
            card.Hide();
            card.ShowGroup(friends);
            Assert.AreEqual(1, EventCard.variantIndex, "kept once prompt 17 was seen");
            Assert.AreSame(friends.Events[1], card.currentEvent);
            Assert.AreEqual(new[] { UIWidget.Normal, UIWidget.Chosen, UIWidget.Disabled },
                            new[] { card.tabOne.GetState(), card.tabTwo.GetState(), card.tabThree.GetState() });
            card.ChooseVariant2();
            Assert.AreSame(friends.Events[2], card.currentEvent);
            Assert.AreEqual(LocalisationManager.GetString("EVENT_T0_FRIEND_PRO").ToUpperInvariant(), card.titleText.Text);

            card.ShowEvent(Event("EVENT_T0_DAILY"));
            Settle(card);
            Assert.AreEqual(UIWidget.Hidden, card.tabOne.GetState(), "a single event shows no tabs");
        }

        [TestCase(3, false, new[] { 1, 2, 0, 1 })]
        [TestCase(2, false, new[] { 1, 0, 1, 0 })]
        [TestCase(2, true, new[] { 2, 1, 2, 1 })]
        public void TheInfoLineTurnsInItsOrder(int count, bool affordable, int[] order)
        {
            int at = affordable ? 1 : 0;
            foreach (int next in order)
            {
                at = EventCard.NextInfo(at, count, affordable);
                Assert.AreEqual(next, at);
            }
        }

        [Test]
        public void AShortAllowanceAndTwoRequirementsRotateThreeLinesAndALockedEventNone()
        {
            SetEnergy(0);
            RaceEventData make = Event("EVENT_T0_MAKE_0");
            Assert.AreEqual(2, make.Restrictions.Count);
            EventCard card = Card();
            card.ShowEvent(make);
            Assert.IsFalse(card.canAfford);
            Assert.AreEqual(3, card.infoCount);
            Assert.IsTrue(card.blocked);
            Assert.IsFalse(card.goButton.control.InputEnabled, "a blocked event cannot be raced");
            Settle(card);
            var seen = new List<string>();
            var xs = new List<float>();
            string warning = LocalisationManager.GetString(EventCard.CostWarningKey);
            seen.Add(card.infoLine.Text);
            xs.Add(card.infoLine.transform.localPosition.x);
            for (int i = 0; i < 3; i++)
            {
                card.Step(1.49f);
                Assert.AreEqual(seen[seen.Count - 1], card.infoLine.Text, "held for 1.5 s");
                card.Step(0.02f);
                seen.Add(card.infoLine.Text);
                xs.Add(card.infoLine.transform.localPosition.x);
            }
            Assert.AreEqual(new[] { warning, card.requirementTextOne.Text, card.requirementTextTwo.Text, warning }, seen.ToArray());
            Assert.AreEqual(make.Restrictions[0].GetDescription(""), card.requirementTextOne.Text);
            Assert.IsFalse(card.requirementTextOne.gameObject.active || card.requirementTextTwo.gameObject.active,
                           "the rows' texts are drawn only by the info line");
            Component[] under = { card.warningMarker, card.requirementPictureOne, card.requirementPictureTwo, card.warningMarker };
            for (int i = 0; i < under.Length; i++)
                Assert.AreEqual(under[i].transform.localPosition.x, xs[i], 0.005f, "line " + i + " stands under its picture");

            // Tier 1's events are locked to a tier 0 car: one line, which stays.
            Assert.AreEqual(0, CarDisplayProgress.GetTier());
            RaceEventData locked = Event("EVENT_T1_BOSS_0");
            card.ShowEvent(locked);
            Settle(card);
            Assert.IsFalse(card.unlocked);
            Assert.AreEqual(1, card.infoCount);
            string message = LocalisationManager.Format(EventCard.LockedKey, LocalisationManager.GetString(CarInfo.TierNameKeys[1]));
            Assert.AreEqual(message, card.infoLine.Text);
            card.Step(5f);
            Assert.AreEqual(message, card.infoLine.Text, "one line never rotates");
            Assert.AreEqual(0.4f + card.infoLine.GetLineCount() * card.infoLine.GetFontHeight() / 2f,
                            card.infoLine.transform.localPosition.y - card.goButton.transform.localPosition.y, 0.011f,
                            "0.4 and half its height above the race button");
        }

        [Test]
        public void ASecondEventDuringTheCloseRestartsItAndTheCardShowsTheSecond()
        {
            SetEnergy(5);
            EventCard card = Card();
            RaceEventData first = Event("EVENT_T0_DAILY"), second = Event("EVENT_T0_BOSS_0"), third = Event("EVENT_T0_FRIEND");
            card.ShowEvent(first);
            Assert.AreEqual(1, card.state, "the first show fills at once");
            Assert.IsTrue(card.goButton.control.InputEnabled);
            Settle(card);
            card.ShowEvent(second);
            Assert.AreEqual(0, card.state);
            Assert.IsFalse(card.goButton.control.InputEnabled, "not usable while closing");
            card.Step(LastKey(card) / 2f);
            Assert.AreEqual(LocalisationManager.GetString(first.Name).ToUpperInvariant(), card.titleText.Text, "still the first");
            card.ShowEvent(third);
            Assert.AreEqual(0, card.state);
            Assert.AreEqual(0f, card.animTime, "the close starts again");
            card.Step(LastKey(card) * 0.9f);
            Assert.AreEqual(0, card.state, "a whole close again");
            card.Step(LastKey(card) * 0.2f);
            Assert.AreEqual(1, card.state);
            Assert.AreEqual(LocalisationManager.GetString(third.Name).ToUpperInvariant(), card.titleText.Text);
            Assert.AreSame(third, card.GetCurrentEvent());
            Settle(card);
            Assert.AreEqual(1f, card.titleText.Color.a, 1e-5f, "opened");
            Assert.IsTrue(card.goButton.control.InputEnabled);
        }

        [Test]
        public void TheRaceButtonRaisesTheEventOnlyToAListenerAndOutsideTheInputLock()
        {
            SetEnergy(5);
            EventCard card = Card();
            RaceEventData daily = Event("EVENT_T0_DAILY");
            card.ShowEvent(daily);
            var raised = new List<RaceEventData>();
            card.OnRaceButton();
            InputLock.lockTimer = 0f;
            RaceRequestedHandler listener = e => raised.Add(e);
            card.AddRaceListener(listener);
            InputLock.lockTimer = 0.2f;
            card.OnRaceButton();
            Assert.AreEqual(0, raised.Count, "nothing while the lock is held");
            InputLock.lockTimer = 0f;
            card.goButton.OnClick();
            // The button calls its target through Invoke: the call comes in the next frame.
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(new[] { daily }, raised.ToArray(), "the race button's tap");
            InputLock.lockTimer = 0f;
            card.RemoveRaceListener(listener);
            card.OnRaceButton();
            Assert.AreEqual(1, raised.Count);
        }

        [Test]
        public void TheTierIntroductionShowsTheWidePictureAndTheTiersTexts()
        {
            EventCard card = Card();
            card.ShowEvent(Event("EVENT_T0_MAKE_0"));
            Assert.IsTrue(card.bannerPicture.gameObject.active && card.modePicture.gameObject.active);
            card.ShowTierIntro(2);
            Assert.IsFalse(card.bannerPicture.gameObject.active || card.modePicture.gameObject.active,
                           "no event's banner or mode is left on the introduction");
            Assert.IsTrue(card.showingTier);
            Assert.IsTrue(card.pictureWide.gameObject.active);
            Assert.IsFalse(card.pictureLeft.gameObject.active || card.statusPicture.gameObject.active);
            Assert.AreEqual("card_tier_3_intro", card.pictureWide.renderer.material.mainTexture.name);
            Assert.AreEqual(LocalisationManager.GetString("EVENT_TIER_3_TITLE") + " - " + LocalisationManager.GetString("EVENT_TIER_SUBTITLE_3"),
                            card.titleText.Text);
            Assert.AreEqual(LocalisationManager.GetString("EVENT_TIER_DESCRIPTION_3"), card.descriptionText.Text);
            Assert.AreEqual(CarTierColour.TierColours[(eCarTier)2], card.colourMaterial.GetColor(EventCard.ColourProperty));
            Assert.AreEqual(1, card.state);
            Settle(card);
        }
    }
}
