using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // The race-event list (2) from the shipped prefab, in the player's start on the shipped bundle: the opening
    // tier, swipes, the drag's easing and snap, a locked tier, the entry through the energy allowance, busy,
    // the first-visit notice, the one hand-over and the development build's instant-win cheat.
    [TestFixture, Property("Label", "race-event-menu")]
    public class RaceEventListTests
    {
        private const string CarKey = "list_tier3_car";
        private readonly List<GameObject> m_Made = new List<GameObject>();
        private PlayerProfileManager m_PreviousProfiles;
        private PlayerProfile m_PreviousProfile;
        private GameObject m_Profiles, m_Energy;
        private PlayerProfile m_Profile;
        private RaceEventListPanel m_Panel;
        private static GameObject s_Popups;

        [TestFixtureSetUp]
        public void SettleTheStart()
        {
            VantleHost.Probe.SetUpFrames();
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(LocalisationManager.IsLoaded && RaceEventRegistry.Instance.Tiers != null &&
                                                      CompletedEvents.CurrentProfile() != null && GameScreenNavigator.GetInstance() != null);)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsNotNull(RaceEventRegistry.Instance.Tiers, "the shipped events are loaded");
            VantleHost.Probe.RunFrames(10, 0.02f);
        }

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            if (ButtonPrefabNames.Instance == null && s_Popups == null)
                s_Popups = (GameObject)Object.Instantiate(Resources.Load("startup/popups"));
            m_PreviousProfiles = PlayerProfileManager.Instance;
            if (m_PreviousProfiles == null)
            {
                m_Profiles = new GameObject("Profiles");
                PlayerProfileManager.Instance = m_Profiles.AddComponent<PlayerProfileManager>();
            }
            m_PreviousProfile = PlayerProfileManager.Instance.Current;
            m_Profile = new PlayerProfile("list");
            m_Profile.CreateNewData();
            if (m_Profile.Data.Garage == null)
                m_Profile.Data.Garage = new List<CarGarageInstance>();
            m_Profile.Data.Garage.Add(new CarGarageInstance { CarKey = CarKey, Tier = eCarTier.Tier3 });
            m_Profile.Data.CurrentCarKey = CarKey;
            m_Profile.Data.Energy = 10;
            PlayerProfileManager.Instance.Current = m_Profile;
            if (CarTierTable.Instance == null)
                CarTierTable.Create();
            if (EnergyManager.Instance == null)
            {
                m_Energy = new GameObject("Energy");
                EnergyManager.Instance = m_Energy.AddComponent<EnergyManager>();
            }
            RaceEventListPanel.currentTier = 0;
        }

        [TearDown]
        public void Finish()
        {
            if (m_Panel != null)
            {
                // No hand-over from a test's entry: the race is not started here.
                m_Panel.handedOver = true;
                m_Panel.busy = false;
                m_Panel.DestroySpawned();
            }
            m_Panel = null;
            foreach (GameObject o in m_Made)
                if (o != null)
                    Object.DestroyImmediate(o);
            m_Made.Clear();
            if (m_Energy != null)
            {
                EnergyManager.Instance = null;
                Object.DestroyImmediate(m_Energy);
                m_Energy = null;
            }
            PlayerProfileManager.Instance.Current = m_PreviousProfile;
            if (m_Profiles != null)
            {
                PlayerProfileManager.Instance = m_PreviousProfiles;
                Object.DestroyImmediate(m_Profiles);
                m_Profiles = null;
            }
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private void OpenTier(int tier)
        {
            m_Profile.RecordEventCompleted(RaceEventRegistry.Instance.Tiers.GetTierSet(tier).ValueC);
            Assert.AreEqual(tier, CarTierTable.GetHighestAvailableTier());
        }

        private RaceEventListPanel List(bool reshown)
        {
            var prefab = Resources.Load("ui/screens/screen02_prefab") as GameObject;
            Assert.IsNotNull(prefab, "the shipped bundle has screen 2");
            var o = (GameObject)Object.Instantiate(prefab);
            m_Made.Add(o);
            Object.DontDestroyOnLoad(o);
            m_Panel = o.GetComponent<RaceEventListPanel>();
            Assert.AreEqual(ScreenID.Screen02, m_Panel.GetID());
            m_Panel.OnShown(reshown);
            return m_Panel;
        }

        private static GenericTouch Swipe(float dx)
        {
            return new GenericTouch { position = new Vector2(dx, 0f), valid = true };
        }

        private RaceEventData FirstEvent()
        {
            RaceEventGroup group = RaceEventListPanel.GetFirstGroup(0);
            Assert.IsNotNull(group, "tier 1's first group");
            Assert.Greater(group.Events.Count, 0);
            RaceEventData raceEvent = group.Events[0];
            return raceEvent;
        }

        [Test]
        public void TheListOpensOnTheCarsTierAsFarAsTheTiersAreOpenAndKeepsItsTierWhenReshown()
        {
            OpenTier(1);
            RaceEventListPanel panel = List(false);
            Assert.AreEqual(1, RaceEventListPanel.currentTier, "the car is in tier 3, the tiers are open to 1");
            Assert.AreEqual(RaceEventListPanel.GetTierOffset(1), panel.current, "the strip stands at the tier");
            panel.ShowTier(0);
            panel.DestroySpawned();
            panel.OnShown(true);
            Assert.AreEqual(0, RaceEventListPanel.currentTier, "re-shown on the tier it was left on");
            Assert.AreEqual(RaceEventListPanel.GetTierOffset(0), panel.current);
        }

        [Test]
        public void ATierOpeningPromptsButtonTurnsTheShownListToItsTier()
        {
            OpenTier(2);
            RaceEventListPanel panel = List(false);
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            UIComponent previous = navigator.currentScreen;
            var holder = new GameObject("Tier prompts");
            m_Made.Add(holder);
            try
            {
                navigator.currentScreen = panel;
                panel.ShowTier(0);
                ((GuidedPrompt10512)holder.AddComponent(typeof(GuidedPrompt10512))).OnButton();
                Assert.AreEqual(2, RaceEventListPanel.currentTier, "10512 shows tier 2");
                ((GuidedPrompt10511)holder.AddComponent(typeof(GuidedPrompt10511))).OnButton();
                Assert.AreEqual(1, RaceEventListPanel.currentTier, "10511 shows tier 1");
                navigator.currentScreen = null;
                ((GuidedPrompt10513)holder.AddComponent(typeof(GuidedPrompt10513))).OnButton();
                Assert.AreEqual(1, RaceEventListPanel.currentTier, "no list shown: nothing turns");
            }
            finally
            {
                navigator.currentScreen = previous;
                holder.SetActiveRecursively(false);
            }
        }

        [Test]
        public void TheListsPromptsHangTheirBubblesOnTheCardAndTheBoardAndStepFifteenSelectsTheKindEGroup()
        {
            RaceEventListPanel panel = List(false);
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            UIComponent previous = navigator.currentScreen;
            var holder = new GameObject("List prompts");
            m_Made.Add(holder);
            if (BubbleManager.Instance == null)
                m_Made.Add(BubbleManager.Create().gameObject);
            try
            {
                navigator.currentScreen = panel;
                panel.ShowTier(0);
                var first = (GuidedPrompt15)holder.AddComponent(typeof(GuidedPrompt15));
                first.OnScreenShown(ScreenID.Screen02);
                Assert.IsNotNull(first.bubble, "step 15's bubble");
                Assert.AreSame(panel.GetMap().goButton.transform, first.bubble.transform.parent, "under the card");
                Assert.AreEqual(new Vector3(0f, 0.17f, 0f), first.bubble.transform.localPosition);
                EventTile kindE = panel.layout.FindGroupNodeOfKindE();
                VantleHost.Probe.RunFrames(2, 0.02f);
                if (kindE != null)
                    Assert.AreEqual(1, kindE.state, "the kind-E group is selected while the list is shown");
                foreach (GameObject o in panel.layout.groupTiles)
                {
                    var tile = (EventTile)o.GetComponent(typeof(EventTile));
                    if (tile != kindE)
                        Assert.IsFalse(tile.@event != null && tile.@event.IsRaceKindE(), "the first kind-E group is found");
                }

                var fuel = (GuidedPrompt10521)holder.AddComponent(typeof(GuidedPrompt10521));
                fuel.OnScreenShown(ScreenID.Screen02);
                Assert.IsNotNull(fuel.bubble, "step 10521's bubble");
                Assert.AreSame(panel.layout.transform, fuel.bubble.transform.parent, "under the board");
                Assert.AreEqual(panel.layout.GetCounterPosition().x + 50f, fuel.bubble.transform.position.x, 1e-4f,
                                "at the board's anchor, 50 to the right");

                navigator.currentScreen = null;
                var won = (GuidedPrompt10523)holder.AddComponent(typeof(GuidedPrompt10523));
                won.shown = true;
                won.OnScreenShown(ScreenID.Screen02);
                Assert.IsNull(won.bubble, "no list shown: no bubble");
            }
            finally
            {
                navigator.currentScreen = previous;
                holder.SetActiveRecursively(false);
            }
        }

        [Test]
        public void SwipesStopAtBothEndsAndASwipeWithoutSpeedDoesNothing()
        {
            RaceEventListPanel panel = List(false);
            panel.ShowTier(0);
            panel.OnSwipe(Swipe(100f));
            Assert.AreEqual(0, RaceEventListPanel.currentTier, "no tier below the first");
            panel.OnSwipe(Swipe(0f));
            Assert.AreEqual(0, RaceEventListPanel.currentTier, "speed 0");
            panel.OnSwipe(Swipe(-100f));
            Assert.AreEqual(1, RaceEventListPanel.currentTier, "a swipe to the left shows the next tier");
            panel.ShowTier(RaceEventListPanel.TierCount - 1);
            panel.OnSwipe(Swipe(-100f));
            Assert.AreEqual(RaceEventListPanel.TierCount - 1, RaceEventListPanel.currentTier, "none above the last");
            panel.OnSwipe(Swipe(100f));
            Assert.AreEqual(RaceEventListPanel.TierCount - 2, RaceEventListPanel.currentTier);
        }

        [Test]
        public void TheStripEasesTowardsItsTargetSnapsWithinTheDistanceAndADragAddsAnOffsetWhileHeld()
        {
            RaceEventListPanel panel = List(false);
            panel.current = Vector3.zero;
            panel.target = new Vector3(1f, 0f, 0f);
            panel.StepScroll();
            Assert.AreEqual(0.2f, panel.current.x, 0.01f, "a fifth of the way");
            int steps = 0;
            while (panel.current != panel.target && steps < 200)
            {
                Vector3 before = panel.target - panel.current;
                panel.StepScroll();
                steps++;
                if (before.sqrMagnitude < RaceEventListPanel.SnapDistance)
                    Assert.AreEqual(panel.target, panel.current, "within the snap distance the strip jumps to it");
            }
            Assert.AreEqual(panel.target, panel.current, "it arrives");
            Assert.Less(steps, 200);

            panel.OnDrag(new GenericTouch { deltaPosition = new Vector2(100f, 0f), valid = true });
            Assert.IsTrue(panel.dragging);
            Assert.AreEqual(100f / RaceEventListPanel.DragDivisor * RaceEventListPanel.DragFactor, panel.dragOffset.x, 1e-5f);
            panel.StepScroll();
            Assert.Greater(panel.current.x, panel.target.x, "the held drag pulls the strip");
            Assert.AreNotEqual(0f, panel.dragOffset.x, "kept while held");
            panel.OnDragEnd(new GenericTouch());
            panel.StepScroll();
            Assert.AreEqual(Vector3.zero, panel.dragOffset, "let go: the offset is dropped");
        }

        [Test]
        public void ALockedTierHidesTheTitleAndHint()
        {
            RaceEventListPanel panel = List(false);
            panel.ShowTier(1);
            Assert.IsFalse(panel.tierTitle.gameObject.active, "tier 2 is locked");
            Assert.IsFalse(panel.hintText.gameObject.active);
            Assert.IsTrue(panel.GetMap().showingTier, "the card shows the locked tier's introduction");
            Assert.AreEqual(0, panel.marker.GetState(), "and nothing is focused");
            Assert.AreEqual(0, panel.layout.allTiles.Count, "nor laid out on the board");
            panel.ShowTier(0);
            Assert.IsTrue(panel.tierTitle.gameObject.active);
            Assert.IsTrue(panel.hintText.gameObject.active);
            Assert.AreEqual(LocalisationManager.GetString(CarInfo.TierNameKeys[0]), panel.tierTitle.Text);
        }

        // Without a hint of the guided steps the hint line shows one of the game's tips, the same one each time
        // the tier is shown again; a step's own hint takes its place again.
        [Test]
        public void WithoutAGuidedHintTheHintLineShowsOneTipUntilTheStepsGiveOne()
        {
            RaceEventListPanel panel = List(false);
            GuidedPromptController guide = GuidedPromptController.instance;
            var tips = new List<string>();
            for (int n = 0; LocalisationManager.HasString("HINT_" + n); n++)
                tips.Add(LocalisationManager.GetString("HINT_" + n));
            Assert.GreaterOrEqual(tips.Count, 2, "the tables hold the tips");
            try
            {
                GuidedPromptController.instance = null;
                panel.ShowTier(0);
                string tip = panel.hintText.Text;
                CollectionAssert.Contains(tips.GetRange(0, tips.Count - 1), tip);
                panel.ShowTier(0);
                Assert.AreEqual(tip, panel.hintText.Text, "kept while the steps give none");
            }
            finally
            {
                GuidedPromptController.instance = guide;
            }
            if (guide != null && !string.IsNullOrEmpty(guide.GetHintText()) &&
                guide.GetHintText() != LocalisationManager.GetString(GuidedPromptController.FallbackHintKey))
            {
                panel.ShowTier(0);
                Assert.AreEqual(guide.GetHintText(), panel.hintText.Text, "the step's own hint");
            }
        }

        [Test]
        public void TooSmallAnAllowancePushesScreen34AndChargesNothing()
        {
            RaceEventListPanel panel = List(false);
            RaceEventData raceEvent = FirstEvent();
            int cost = GameTuning.GetEventEntryCost(raceEvent);
            Assert.Greater(cost, 0);
            m_Profile.Data.Energy = cost - 1;
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            Assert.IsFalse(panel.TryEnterEvent(raceEvent, false));
            Assert.AreEqual(cost - 1, m_Profile.GetEnergy(), "nothing charged");
            Assert.IsFalse(panel.busy);
            Assert.AreEqual(ScreenID.Screen34, navigator.GetTargetScreenID(), "the energy screen is pushed");
            navigator.PopScreen();

            m_Profile.Data.Energy = cost;
            PlayerProfileManager.Instance.SaveRequested = false;
            Assert.IsTrue(panel.TryEnterEvent(raceEvent, false));
            panel.handedOver = true;
            Assert.AreEqual(0, m_Profile.GetEnergy(), "charged once");
            Assert.IsTrue(panel.busy);
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested, "the lowered energy is saved");
        }

        [Test]
        public void WhileBusyNeitherTheTickNorTheReturnToTheAppRefreshTheList()
        {
            RaceEventListPanel panel = List(false);
            panel.busy = true;
            panel.handedOver = true;
            panel.hintText.SetText("stale");
            panel.Tick();
            Assert.AreEqual("stale", panel.hintText.Text, "the tick leaves the hint");
            panel.OnApplicationBecameActive();
            Assert.AreEqual("stale", panel.hintText.Text, "the return to the app does not refresh");
            panel.busy = false;
            panel.Tick();
            Assert.AreNotEqual("stale", panel.hintText.Text, "idle again, the hint is refreshed");
        }

        [Test]
        public void TheFirstVisitNoticeIsShownOnce()
        {
            m_Profile.Data.RacesRun = 0;
            RaceEventListPanel panel = List(false);
            panel.noticeShown = false;
            TipBubbleSpawner notices = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetBubbleSpawner() : null;
            int before = notices != null ? notices.bubbles.Count : 0;
            panel.Tick();
            Assert.IsTrue(panel.noticeShown);
            int after = notices != null ? notices.bubbles.Count : 0;
            panel.Tick();
            Assert.AreEqual(after, notices != null ? notices.bubbles.Count : 0, "not a second time");
            Assert.LessOrEqual(after - before, 1);
        }

        [Test]
        public void TheEnteredEventIsHandedOverOnce()
        {
            RaceEventListPanel panel = List(false);
            int handed = 0;
            Application.LogCallback capture = (text, stack, type) => {
                if (text == RaceEventListPanel.HandedToPresentationNote || text == RaceEventListPanel.HandedToRaceNote)
                    handed++;
            };
            panel.MarkBusy();
            Assert.IsFalse(panel.handedOver, "an entry is handed over anew");
            panel.handedOver = true; // as after the hand-over
            Application.RegisterLogCallback(capture);
            try
            {
                panel.ContinueAfterStart();
                float timer = panel.startTimer;
                VantleHost.Probe.RunFrames(1, 0.02f);
                panel.TickStartTimer();
                Assert.AreEqual(timer, panel.startTimer, "the check has stopped");
                Assert.AreEqual(0, handed, "no second hand-over");
            }
            finally
            {
                Application.RegisterLogCallback(null);
            }
        }

#if DEVELOPMENT_BUILD
        [Test]
        public void TheInstantWinCheatChargesTheEventAndRecordsItWon()
        {
            RaceEventListPanel panel = List(false);
            RaceEventData raceEvent = FirstEvent();
            int cost = GameTuning.GetEventEntryCost(raceEvent);
            int won = m_Profile.Data.RacesWon;
            PlayerProfileManager.Instance.SaveRequested = false;
            panel.StartEventWithInstantWin(raceEvent);
            panel.handedOver = true;
            Assert.AreEqual(10 - cost, m_Profile.GetEnergy());
            Assert.AreEqual(won + 1, m_Profile.Data.RacesWon, "recorded won");
            Assert.AreEqual(10f, raceEvent.IsHalfMile ? m_Profile.Data.BestTimeHalf : m_Profile.Data.BestTimeQuarter,
                            "in 10 seconds");
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested);
        }
#endif
    }
}
