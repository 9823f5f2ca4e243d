using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;

namespace GamePrompts.Tests
{
    // The 32 steps on the fixtures of Content/tests/prompts, and the first-car step on the pop-up rig, tapped
    // through input-script touches.
    [TestFixture, Property("Label", "guided-prompts")]
    public class GuidedPromptStepTests
    {
        private PromptWorld m_World;
        private UIPopupsTestRig m_Rig;

        [SetUp]
        public void Begin()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.ResetInput(false);
            VantleHost.Probe.RunFrames(3, 0.02f);
            m_Rig = (UIPopupsTestRig)Object.FindObjectOfType(typeof(UIPopupsTestRig));
            Assert.IsNotNull(m_Rig);
            m_Rig.loadNextLevel = false;
            // The rig's window waits for the language table, which loads on the real clock.
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && m_Rig.view == null;)
                VantleHost.Probe.RunFrames(1, 0.02f);
            if (m_Rig.view != null)
                m_Rig.view.gameObject.SetActiveRecursively(false);
            InputLock.lockTimer = 0f;
        }

        [TearDown]
        public void End()
        {
            if (m_World != null)
                m_World.Dispose();
            m_World = null;
        }

        private GuidedPromptController World(string fixture)
        {
            m_World = new PromptWorld(fixture);
            return m_World.Controller;
        }

        private const GuidedPromptStatus D = GuidedPromptStatus.Done, P = GuidedPromptStatus.Pending,
                                         U = GuidedPromptStatus.Undetermined;

        // Each step's own status on the four fixtures (fresh, first car bought, 534 done, 535 done), without
        // game data (no race events, no tier open, three daily uses left).
        internal static readonly object[] StatusCases = {
            new object[] { 10516, new[] { U, U, D, D } }, new object[] { 10522, new[] { U, U, U, U } },
            new object[] { 1051, new[] { U, D, D, D } }, new object[] { 1057, new[] { P, D, D, D } },
            new object[] { 10519, new[] { U, U, U, U } }, new object[] { 10520, new[] { U, U, U, U } },
            new object[] { 15, new[] { U, U, D, D } }, new object[] { 10523, new[] { P, P, D, D } },
            new object[] { 1052, new[] { P, P, P, P } }, new object[] { 10521, new[] { U, U, U, U } },
            new object[] { 1053, new[] { P, P, P, P } }, new object[] { 10524, new[] { P, P, P, P } },
            new object[] { 10645, new[] { U, U, U, U } }, new object[] { 10517, new[] { P, P, P, P } },
            new object[] { 1054, new[] { U, U, U, U } }, new object[] { 1055, new[] { U, U, U, U } },
            new object[] { 10518, new[] { U, U, U, U } }, new object[] { 1056, new[] { U, U, U, U } },
            new object[] { 10529, new[] { U, U, U, D } }, new object[] { 10527, new[] { U, U, U, U } },
            new object[] { 10528, new[] { U, U, U, U } }, new object[] { 1058, new[] { P, P, P, P } },
            new object[] { 10511, new[] { U, U, U, U } }, new object[] { 10525, new[] { U, U, U, U } },
            new object[] { 1059, new[] { P, P, P, P } }, new object[] { 10512, new[] { U, U, U, U } },
            new object[] { 10526, new[] { U, U, U, U } }, new object[] { 10510, new[] { P, P, P, P } },
            new object[] { 10513, new[] { U, U, U, U } }, new object[] { 10514, new[] { U, U, U, U } },
            new object[] { 1050, new[] { P, P, P, P } }, new object[] { 10530, new[] { P, P, P, P } },
        };

        [Test, TestCaseSource("StatusCases")]
        public void EachStepJudgesTheFixtures(int id, GuidedPromptStatus[] expected)
        {
            for (int f = 0; f < PromptWorld.Fixtures.Length; f++)
            {
                GuidedPromptController controller = World(PromptWorld.Fixtures[f]);
                GuidedPrompt step = controller.prompts.Find(p => p.GetId() == id);
                Assert.IsNotNull(step, "a step with ID " + id);
                Assert.AreEqual(expected[f], step.GetStatus(), id + " on " + PromptWorld.Fixtures[f]);
                m_World.Dispose();
                m_World = null;
            }
        }

        [Test]
        public void TheTierCountStepIsDoneAtItsThresholdAndItsHintStopsCountingAtFour()
        {
            GuidedPromptController controller = World("fresh");
            GuidedPrompt step = controller.prompts[(int)GuidedPromptStep.TierOneEvents];
            var hints = new List<string>();
            for (int count = 0; count <= 6; count++)
            {
                m_World.Profile.Data.SetCompletedEventsInTier(1, count);
                Assert.AreEqual(count >= 5 ? GuidedPromptStatus.Done : GuidedPromptStatus.Pending, step.GetStatus(),
                                count + " events");
                hints.Add(TierEventsPrompt.HintKey(1058, count));
            }
            CollectionAssert.AreEqual(new[] { "PROMPT_1058_HINT_0", "PROMPT_1058_HINT_1", "PROMPT_1058_HINT_2",
                                              "PROMPT_1058_HINT_3", "PROMPT_1058_HINT_4", "PROMPT_1058_HINT_4",
                                              "PROMPT_1058_HINT_4" },
                                    hints);
        }

        [Test]
        public void TheUpgradeStepTopsTheCashUpTo1000AndAddsNothingAbove()
        {
            GuidedPromptController controller = World("fresh");
            GuidedPrompt step = controller.prompts[(int)GuidedPromptStep.FirstUpgrade];
            controller.progress = (int)GuidedPromptStep.FirstUpgrade;
            step.OnScreenShown(ScreenID.Screen05);
            Assert.AreEqual(1000, m_World.Profile.GetPrimaryCurrencyBalance(), "500 granted, 500 added");
            Assert.AreEqual(GuidedPrompt1052.TitleKey, PopupManager.GetShownData().titleKey);
            PopupManager.Dismiss();
            m_World.Profile.AddPrimaryCurrencyEarned(700);
            step.OnScreenShown(ScreenID.Screen05);
            Assert.AreEqual(1700, m_World.Profile.GetPrimaryCurrencyBalance(), "already above: nothing added");
            Assert.IsFalse(step.AllowBackOnUpgrades(), "no upgrade bought yet");
            m_World.Profile.Data.HasBoughtUpgrade = true;
            Assert.IsTrue(step.AllowBackOnUpgrades());
        }

        [Test]
        public void TheLastStepNeverCompletesAndShowsTheFallbackText()
        {
            GuidedPromptController controller = World("fresh");
            GuidedPrompt last = controller.prompts[31];
            Assert.IsInstanceOf<GuidedPrompt10530>(last);
            Assert.AreEqual(GuidedPromptStatus.Pending, last.GetStatus());
            controller.progress = 31;
            string none = controller.GetHintText();
            Assert.AreEqual(none, last.GetHintText(), "its text is the text of no step");
        }

        [Test]
        public void TheSignInStepCompletesAtOnceWhileSignedIn()
        {
            GuidedPromptController controller = World("first-car");
            SocialLoginManager saved = SocialLoginManager.Instance;
            SocialLoginManager.Instance = new SocialLoginManager { IsSignedIn = true };
            try
            {
                controller.progress = (int)GuidedPromptStep.SignInReward;
                controller.OnScreenShown(ScreenID.Screen05);
                Assert.IsTrue(m_World.Profile.Data.CompletedPromptIds.Contains(10645));
                Assert.IsNull(PopupManager.GetShownData(), "no pop-up");
            }
            finally
            {
                SocialLoginManager.Instance = saved;
            }
        }

        [Test]
        public void ABossRaceShowsItsPopupOnlyForAWinOfItsEvent()
        {
            GuidedPromptController controller = World("done-535");
            controller.progress = (int)GuidedPromptStep.SecondBossRace;
            RaceSetup setup = RaceSetup.GetInstance();
            RaceEventData saved = setup.Event;
            try
            {
                setup.Event = new RaceEventData { Id = 536 };
                controller.OnRaceFinished(false);
                Assert.IsNull(PopupManager.GetShownData(), "a lost race shows nothing");
                controller.OnRaceFinished(true);
                Assert.AreEqual("PROMPT_10527_TITLE", PopupManager.GetShownData().titleKey);
            }
            finally
            {
                setup.Event = saved;
            }
        }

        // The introduction race that step 10522's button starts is set up whole: the first introduction event,
        // the first car of step 1055 as a test drive, the player registered as a competitor.
        [Test]
        public void TheIntroductionRaceIsSetUpAsATestDriveOfTheFirstIntroductionEvent()
        {
            RaceEventRegistry registry = RaceEventRegistry.Instance;
            RaceEventTiers savedTiers = registry.Tiers;
            RaceSetup setup = RaceSetup.GetInstance();
            RaceEventData savedEvent = setup.Event;
            try
            {
                registry.Tiers = new RaceEventTiers { ExtraEventA = new RaceEventData { Id = 9001 } };
                setup.Event = null;
                setup.TestDrive = false;
                setup.PlayerCarConfig = null;
                Assert.IsTrue(IntroductionRace.SetUp(GuidedPrompt1055.CarKeys[0]));
                Assert.AreSame(registry.Tiers.ExtraEventA, setup.Event);
                Assert.AreEqual(GuidedPrompt1055.CarKeys[0], setup.PlayerCarKey);
                Assert.IsTrue(setup.TestDrive, "a car the player need not own");
                Assert.IsNotNull(setup.PlayerCarConfig);
                Assert.AreEqual(GuidedPrompt1055.CarKeys[0], setup.PlayerCarConfig.CarKey);
                Assert.IsNotNull(RaceCompetitorRegistry.Instance.Player, "the player's competitor is registered");
            }
            finally
            {
                registry.Tiers = savedTiers;
                setup.Event = savedEvent;
                setup.TestDrive = false;
            }
        }

        // The notices of a lost race's place in its group stand on the picture of the tier's offer car, named by
        // its caption and numbered with the tier, and come in front of the overlay bar.
        [Test]
        public void GroupPositionNoticesShowTheTiersOfferCarNumberedWithTheTier()
        {
            LocalisationManager.LookupMode mode = LocalisationManager.Mode;
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            try
            {
                Localisation.groupNoticeVariant = 1;
                Localisation.lastThreeVariant = 1;
                var cases = new[]
                {
                    new { data = Localisation.CreateGroupNotice(null, 2), title = "TEXT_CARD_3_GROUP_TITLE",
                          body = "TEXT_CARD_3_GROUP_2" },
                    new { data = Localisation.CreateLastThreeNotice(null, 2), title = "TEXT_CARD_3_LASTTHREE_TITLE",
                          body = "TEXT_CARD_3_FINALE_2_LASTTHREE" },
                };
                foreach (var c in cases)
                {
                    Assert.AreEqual(c.title, c.data.titleKey);
                    Assert.AreEqual(c.body, c.data.bodyKey);
                    Assert.IsTrue(c.data.titleIsText && c.data.bodyIsText, c.title);
                    Assert.AreSame(PopupManager.LoadContent("tier2"), c.data.image, c.title);
                    Assert.IsNotNull(c.data.image, c.title);
                    Assert.AreEqual("TIER_CAR_NAME_2", c.data.imageCaptionKey);
                    Assert.IsTrue(c.data.altWindow);
                    Assert.IsTrue(c.data.altImageWindow);
                    Assert.IsFalse(c.data.belowOverlayBar);
                    Assert.AreEqual(3, c.data.number);
                    Assert.AreEqual(PopupShortcuts.ConfirmLabel, c.data.button2Label);
                    Assert.AreEqual(PopupData.DefaultPopupId, c.data.popupId);
                }
            }
            finally
            {
                LocalisationManager.Mode = mode;
            }
        }

        // With 1051 current, the garage pushes the car list and shows its pop-up; a tap on the pop-up's button
        // logs event 19, adds 25000 to the cash the player has won and shows the amount.
        [Test]
        public void With1051CurrentShowing5PushesTheCarListAndATapLogs19AndAddsTheCash()
        {
            Assert.AreEqual(960, Screen.width);
            GuidedPromptController controller = World("first-car");
            m_World.Profile.Data.HasBoughtCar = false;
            controller.Refresh();
            Assert.AreEqual((int)GuidedPromptStep.ChooseFirstCar, controller.progress);
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            Assert.IsNotNull(navigator);
            navigator.RaiseScreenChanged(ScreenID.Screen05);
            Assert.AreEqual(ScreenID.Screen10, navigator.GetTargetScreenID(), "the car list is pushed");
            Assert.AreEqual(2, CarListScreen.listMode, "of starter cars");
            Assert.AreEqual(1, m_World.Count(18));
            PopupData shown = PopupManager.GetShownData();
            Assert.IsNotNull(shown);
            Assert.AreEqual(GuidedPrompt1051.BodyKey, shown.bodyKey);
            PromptWorld.Frames(3);
            PopupView view = PopupManager.GetInstance().GetShownWindow();
            Assert.IsNotNull(view, "the window is up");
            Assert.AreSame(PromptSupport.Image(3), view.picture.GetComponent<Renderer>().material.mainTexture,
                           "image 3");
            Rect region = view.picture.uvRect;
            Assert.AreEqual(0f, region.x, 1e-5f, "the whole picture");
            Assert.AreEqual(0f, region.y, 1e-5f);
            Assert.AreEqual(1f, region.width, 1e-5f);
            Assert.AreEqual(1f, region.height, 1e-5f);
            Assert.AreEqual(0, m_World.Count(19));
            m_World.Profile.AddPrimaryCurrencyEarned(1365);
            int won = m_World.Profile.GetPrimaryCurrencyBalance();

            PromptWorld.Tap(view.secondButton.GetLabelButton().transform.position);
            PromptWorld.Frames(5);
            Assert.AreEqual(1, m_World.Count(19), "one tap, event 19 once");
            Assert.AreEqual(won + 25000, m_World.Profile.GetPrimaryCurrencyBalance(), "the winnings kept");
            PopupData cash = PopupManager.GetShownData();
            Assert.IsNotNull(cash, "the amount follows");
            StringAssert.Contains(UIUtils.FormatValue(25000), cash.bodyKey);
            Assert.IsTrue(cash.bodyIsText);
            PopupManager.Dismiss();

            Assert.IsTrue(controller.OnCarListSelect(0), "the purchase is the step's");
            Assert.IsTrue(m_World.Profile.Data.CompletedPromptIds.Contains(1051));
            Assert.AreEqual((int)GuidedPromptStep.CollectFirstCar, controller.progress);
        }
    }
}
