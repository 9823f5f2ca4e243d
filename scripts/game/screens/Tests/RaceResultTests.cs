using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // The race result screen from its shipped prefab and its post-race actions, in the player's start on the
    // shipped bundle: rewards, gauge, best markers, the one commit per result, the presentation's end state and
    // the prompt chains.
    [TestFixture, Property("Label", "race-result")]
    public class RaceResultTests
    {
        private readonly List<GameObject> m_Made = new List<GameObject>();
        private PlayerProfileManager m_PreviousProfiles;
        private PlayerProfile m_PreviousProfile;
        private GameObject m_Profiles;
        private PlayerProfile m_Profile;
        private RaceEventData m_PreviousEvent;
        private bool m_PreviousFreeRun;
        private ScreenID m_PreviousExit;

        private class FactorKind : RaceKind
        {
            public float factor = 1f;
            public override float GetRewardMultiplier() { return factor; }
            public override string GetEventTitle(RaceEventData raceEvent) { return "title"; }
            public override Vector2 GetMapPosition() { return Vector2.zero; }
            public override string GetKindName() { return "sprint"; }
        }

        [TestFixtureSetUp]
        public void SettleTheStart()
        {
            VantleHost.Probe.SetUpFrames();
            for (int i = 0; i < 300 && GameScreenNavigator.GetInstance() == null; i++)
                VantleHost.Probe.RunFrames(1, 0.02f);
            VantleHost.Probe.RunFrames(10, 0.02f);
        }

        [SetUp]
        public void Start()
        {
            PopupManager.Dismiss();
            m_PreviousProfiles = PlayerProfileManager.Instance;
            if (m_PreviousProfiles == null)
            {
                m_Profiles = new GameObject("Profiles");
                PlayerProfileManager.Instance = m_Profiles.AddComponent<PlayerProfileManager>();
            }
            m_PreviousProfile = PlayerProfileManager.Instance.Current;
            m_Profile = new PlayerProfile("result");
            m_Profile.CreateNewData();
            PlayerProfileManager.Instance.Current = m_Profile;
            m_PreviousEvent = RaceSetup.GetInstance().Event;
            m_PreviousFreeRun = RaceSetup.GetInstance().FreeRun;
            m_PreviousExit = MenuSceneStart.PendingScreen;
            GameTuning.RaceRewardFactors = new RewardMultipliers
                { Bonus = 0.25f, CountB = 0.05f, CountA = 0.1f, Consolation = 0.2f };
            RaceResults.SetCurrent(null);
            RaceResults.OpponentResult = null;
            RaceResultScreen.ForgetCommitted();
            PostRaceActions.lastEventId = -1;
            PostRaceActions.repeatCount = 0;
        }

        [TearDown]
        public void Finish()
        {
            PopupManager.Dismiss();
            RaceResultScreen.eventLogged = null;
            RaceResultScreen.preparing = false;
            foreach (GameObject o in m_Made)
                if (o != null)
                    Object.DestroyImmediate(o);
            m_Made.Clear();
            RaceSetup.GetInstance().Event = m_PreviousEvent;
            RaceSetup.GetInstance().FreeRun = m_PreviousFreeRun;
            RaceSetup.GetInstance().TestDrive = false;
            MenuSceneStart.PendingScreen = m_PreviousExit;
            RaceResults.SetCurrent(null);
            RaceResults.OpponentResult = null;
            PlayerProfileManager.Instance.Current = m_PreviousProfile;
            if (m_Profiles != null)
            {
                PlayerProfileManager.Instance = m_PreviousProfiles;
                Object.DestroyImmediate(m_Profiles);
                m_Profiles = null;
            }
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private RaceResultScreen Screen()
        {
            var prefab = Resources.Load(GameScreenNavigator.ScreenPathPrefix + ScreenID.Screen40 +
                                        ScreenNavigator.ScreenSuffix) as GameObject;
            Assert.IsNotNull(prefab, "the shipped bundle has the result screen");
            var o = (GameObject)Object.Instantiate(prefab);
            m_Made.Add(o);
            Object.DontDestroyOnLoad(o);
            var screen = o.GetComponent(typeof(RaceResultScreen)) as RaceResultScreen;
            Assert.IsNotNull(screen);
            Assert.AreEqual(ScreenID.Screen40, screen.GetID());
            Assert.IsNotNull(screen.postRaceActions, "the prefab carries its post-race actions");
            return screen;
        }

        private static RaceEventData Event(int id, int amount, int secondary)
        {
            var kind = new FactorKind();
            var group = new RaceEventGroup { Kind = kind };
            var e = new RaceEventData { Id = id, Kind = kind, Group = group,
                                        Reward = new RaceEventReward { FixedAmount = amount, Bonus = secondary } };
            group.Events.Add(e);
            return e;
        }

        private static AnimationState State(Component part, string clip)
        {
            Animation animation = part.GetComponent<Animation>();
            Assert.IsNotNull(animation, part.name + " is animated");
            AnimationState state = animation[clip];
            Assert.IsNotNull(state, part.name + " has " + clip);
            return state;
        }

        // ---- Rewards ----

        [Test]
        public void RewardRowsFollowTheResultAndTheFactors()
        {
            var cases = new[] {
                // won, bonus, countA, countB, factor, base, secondary -> rows, primary, secondary
                new { won = true, bonus = true, a = 2, b = 3, f = 1f, b0 = 1000, s = 5,
                      rows = new[] { 1000, 250, 150, 200, 0 }, primary = 1600, sec = 5 },
                new { won = false, bonus = true, a = 2, b = 3, f = 1f, b0 = 1000, s = 5,
                      rows = new[] { 200, 250, 150, 200, 0 }, primary = 800, sec = 0 },
                new { won = true, bonus = false, a = 0, b = 0, f = 1f, b0 = 1000, s = 5,
                      rows = new[] { 1000, 0, 0, 0, 0 }, primary = 1000, sec = 5 },
                // The mode multiplier rounds to the nearest whole amount, halves to even.
                new { won = true, bonus = false, a = 1, b = 0, f = 1.25f, b0 = 1001, s = 3,
                      rows = new[] { 1251, 0, 0, 125, 0 }, primary = 1376, sec = 4 },
                new { won = true, bonus = false, a = 0, b = 0, f = 1.25f, b0 = 2, s = 2,
                      rows = new[] { 2, 0, 0, 0, 0 }, primary = 2, sec = 2 },
            };
            foreach (var c in cases)
            {
                RaceEventData e = Event(1, c.b0, c.s);
                ((FactorKind)e.Kind).factor = c.f;
                RaceResultScreen.RewardFigures r = RaceResultScreen.Rewards(e, c.b0, c.s, c.won, c.bonus, c.a, c.b, 0);
                CollectionAssert.AreEqual(c.rows, r.rows, "rows of " + c.b0 + " x " + c.f + " won " + c.won);
                Assert.AreEqual(c.primary, r.primary);
                Assert.AreEqual(c.sec, r.secondary);
            }
        }

        [Test]
        public void TheLiveryBonusNeedsAWonRaceOutsideATestDriveAndAPrice()
        {
            Assert.AreEqual(0, RaceResultScreen.LiveryBonus(null, m_Profile, false), "lost race");
            RaceSetup.GetInstance().TestDrive = true;
            Assert.AreEqual(0, RaceResultScreen.LiveryBonus(null, m_Profile, true), "test drive");
            RaceSetup.GetInstance().TestDrive = false;
            Assert.AreEqual(PaintShopScreen.Unavailable, PaintShopScreen.GetSecondaryPrice("no price"), "no such livery");
            Assert.AreEqual(0, GameTuning.GetPaintValue(2, PaintShopScreen.Unavailable));
            Assert.AreEqual(0, GameTuning.GetPaintValue(2, 0));
            Assert.Less(0, GameTuning.GetPaintValue(2, 10));
            // The livery row is shown with 0 when its conditions fail.
            RaceEventData e = Event(1, 1000, 0);
            Assert.AreEqual(0, RaceResultScreen.Rewards(e, 1000, 0, true, false, 0, 0, 0).rows[4]);
            Assert.AreEqual(70, RaceResultScreen.Rewards(e, 1000, 0, true, false, 0, 0, 70).rows[4]);

            // A bought livery worn: its gold price in the asset database makes the bonus.
            m_Profile.EnsureStarterCar();
            CarGarageInstance car = m_Profile.GetOrCreateGarageCar();
            Assert.AreEqual(5, PaintShopScreen.GetSecondaryPrice(Livery), "the shipped livery's gold price");
            Assert.AreEqual(0, RaceResultScreen.LiveryBonus(e, m_Profile, true), "no livery bought");
            car.Tags.Add(Livery);
            car.DecalName = Livery;
            int bonus = GameTuning.GetPaintValue(e.Kind.ValueC, 5);
            Assert.Less(0, bonus);
            Assert.AreEqual(bonus, RaceResultScreen.LiveryBonus(e, m_Profile, true));
            Assert.AreEqual(0, RaceResultScreen.LiveryBonus(e, m_Profile, false), "lost");
            RaceSetup.GetInstance().TestDrive = true;
            Assert.AreEqual(0, RaceResultScreen.LiveryBonus(e, m_Profile, true), "a test drive");
            RaceSetup.GetInstance().TestDrive = false;
            car.DecalName = "";
            Assert.AreEqual(0, RaceResultScreen.LiveryBonus(e, m_Profile, true), "the standard livery worn");
            car.DecalName = "starter_livery_gone";
            Assert.AreEqual(0, RaceResultScreen.LiveryBonus(e, m_Profile, true), "a livery without a price");
        }

        private const string Livery = "starter_livery_star";

        [Test]
        public void WithoutAnEventTheSampleValuesAreShownAndNothingIsCommitted()
        {
            RaceSetup.GetInstance().Event = null;
            int earned = m_Profile.Data.PrimaryEarned;
            RaceResultScreen screen = Screen();
            screen.OnShown(false);
            Assert.IsTrue(screen.demoResults);
            CollectionAssert.AreEqual(new[] { 16200, 4050, 0, 6480, 0 }, screen.rowAmounts);
            Assert.AreEqual(26730, screen.totalPrimary);
            Assert.AreEqual(7, screen.totalSecondary);
            Assert.AreEqual(UIUtils.FormatCloseBrace(26730), screen.totalText.Text);
            Assert.AreEqual(earned, m_Profile.Data.PrimaryEarned);
        }

        // ---- Gauge and best markers ----

        [Test]
        public void TheGaugeShowsEvenHundredths()
        {
            AnimationCurve linear = AnimationCurve.Linear(0f, 0f, 1f, 1f);
            Assert.AreEqual(0.98f, RaceResultScreen.GaugeValue(linear, 9.87f, 10f, false), 1e-5f);
            Assert.AreEqual(0.96f, RaceResultScreen.GaugeValue(linear, 9.75f, 10f, false), 1e-5f, "97 is odd");
            Assert.AreEqual(1f, RaceResultScreen.GaugeValue(linear, 9.5f, 10f, true), 1e-5f, "no opponent");
            Assert.AreEqual(1f, RaceResultScreen.GaugeValue(linear, 9.5f, 0f, false), 1e-5f, "a loser time of 0");
        }

        [Test]
        public void BestMarkersLightForStatisticsAtLeastAsGood()
        {
            var best = new RaceResult { TopSpeed = 150f, SplitA = 5f, SplitB = 8f };
            CollectionAssert.AreEqual(new[] { true, true, true },
                                      RaceResultScreen.BestMarkers(new RaceResult { TopSpeed = 150f, SplitA = 5f,
                                                                                    SplitB = 8f }, best), "ties");
            CollectionAssert.AreEqual(new[] { false, false, false },
                                      RaceResultScreen.BestMarkers(new RaceResult { TopSpeed = 149f, SplitA = 5.1f,
                                                                                    SplitB = 8.1f }, best));
            // Split A is compared without a sign test; split B of 0 never lights.
            CollectionAssert.AreEqual(new[] { false, true, false },
                                      RaceResultScreen.BestMarkers(new RaceResult { SplitA = 0f, SplitB = 0f }, best));
            CollectionAssert.AreEqual(new[] { false, false, false }, RaceResultScreen.BestMarkers(new RaceResult(), null));
            Assert.AreEqual(LocalisationManager.GetString(RaceResultScreen.NotAvailableKey), RaceResultScreen.SplitText(0f));
        }

        // ---- Commit ----

        [Test]
        public void APreparedCopyShownKeepsItsButtonsAndEnablesThemAgain()
        {
            RaceSetup.GetInstance().Event = Event(78, 1000, 0);
            RaceResults.SetCurrent(new RaceResult { Won = true, FinishTime = 11.5f });
            RaceResults.OpponentResult = new RaceResult { FinishTime = 11.9f };
            RaceResultScreen.preparing = true;
            RaceResultScreen screen = Screen();
            screen.OnShown(false);
            RaceResultScreen.preparing = false;
            ListContainer buttons = screen.GetFirstEntry();
            Assert.AreEqual(RaceResultScreen.ButtonCount, buttons.GetCount());
            ListItem store = buttons.GetItem(2);
            store.SetState(2);
            screen.ResetPresentation();
            screen.OnShown(false);
            Assert.AreEqual(RaceResultScreen.ButtonCount, buttons.GetCount());
            Assert.AreSame(store, buttons.GetItem(2), "the buttons are not made again");
            Assert.IsFalse(store.disabled, "and start enabled");
            Assert.IsFalse(screen.IsButtonDimmed(0), "race again after a won race is lit: it works");
            Assert.IsFalse(screen.IsButtonDimmed(2));
        }

        // RACE AGAIN and the fourth button work after a win and before the upgrades' introduction, so they are lit
        // there as after a loss. The fourth button leaves the race for the entry packs (24), as its label says.
        [Test]
        public void RaceAgainAndEntryPacksAreLitAsTheyWorkAndEntryPacksLeavesForThePacks()
        {
            RaceSetup.GetInstance().Event = Event(79, 1000, 0);
            RaceResults.SetCurrent(new RaceResult { Won = true, FinishTime = 11.5f });
            RaceResults.OpponentResult = new RaceResult { FinishTime = 11.9f };
            RaceResultScreen screen = Screen();
            screen.OnShown(false);
            for (int n = 0; n < RaceResultScreen.ButtonCount; n++)
                Assert.IsFalse(screen.IsButtonDimmed(n), "button " + n + " after a won race, the upgrades not introduced");
            Assert.IsFalse(screen.finished);
            LabelPictureListItem raceAgain = screen.GetButton(0);
            raceAgain.pressed = true;
            raceAgain.FireSelected();
            Assert.IsTrue(screen.finished, "the press reached the handler, which skipped the presentation");
            MenuSceneStart.PendingScreen = ScreenID.Home;
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
            screen.OnItemEvent(screen.GetButton(3));
            Assert.AreEqual(ScreenID.Screen24, MenuSceneStart.PendingScreen, "the fourth button leaves for the packs");

            m_Profile.Data.upgradePromptShown = true;
            RaceResults.SetCurrent(new RaceResult { Won = false, FinishTime = 12.5f });
            RaceResultScreen lost = Screen();
            lost.OnShown(false);
            Assert.IsFalse(lost.IsButtonDimmed(0), "race again after a lost race");
            Assert.IsFalse(lost.IsButtonDimmed(3), "entry packs once the upgrades are introduced");
        }

        [Test]
        public void AFreshResultIsCommittedOnceHoweverOftenItIsShown()
        {
            RaceSetup.GetInstance().Event = Event(77, 1000, 5);
            RaceSetup.GetInstance().FreeRun = false;
            RaceResults.SetCurrent(new RaceResult { Won = true, FinishTime = 11.5f });
            RaceResults.OpponentResult = new RaceResult { FinishTime = 11.9f };
            var logged = new List<int>();
            RaceResultScreen.eventLogged = logged.Add;
            int earned = m_Profile.Data.PrimaryEarned, won = m_Profile.Data.RacesWon;

            RaceResultScreen.preparing = true;
            RaceResultScreen prepared = Screen();
            prepared.OnShown(false);
            RaceResultScreen.preparing = false;
            Assert.IsFalse(prepared.GetComponent<Animation>().isPlaying, "the prepared copy does not animate");
            int total = prepared.totalPrimary;
            Assert.Less(0, total);
            Assert.AreEqual(earned + total, m_Profile.Data.PrimaryEarned);
            Assert.AreEqual(won + 1, m_Profile.Data.RacesWon);
            CollectionAssert.AreEqual(new[] { 4 }, logged, "no event 48 outside the scheduled events");

            // A re-created screen of the same result, and a screen shown again, commit nothing.
            Screen().OnShown(false);
            RaceResultScreen again = Screen();
            again.OnShown(true);
            Assert.IsTrue(again.finished);
            Assert.AreEqual(earned + total, m_Profile.Data.PrimaryEarned);
            Assert.AreEqual(won + 1, m_Profile.Data.RacesWon);
            Assert.AreEqual(1, logged.Count);

            // The next result is committed again; a scheduled event logs 48 before 4, but not in a solo run.
            RaceSetup.GetInstance().Event = Event(NotificationIdList.GetSpecialId(0), 1000, 5);
            RaceResults.SetCurrent(new RaceResult { Won = false, FinishTime = 12f });
            Screen().OnShown(false);
            CollectionAssert.AreEqual(new[] { 4, 48, 4 }, logged);
            RaceSetup.GetInstance().FreeRun = true;
            RaceResults.SetCurrent(new RaceResult { Won = false, FinishTime = 12f });
            Screen().OnShown(false);
            CollectionAssert.AreEqual(new[] { 4, 48, 4, 4 }, logged);
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested);
        }

        [Test]
        public void AWonFeaturedRaceIsDoneAndATestDriveLeavesItsReminder()
        {
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(RaceEventRegistry.Instance.IsLoaded && LocalisationManager.IsLoaded &&
                                                      CarDatabase.Instance != null && CarDatabase.Instance.IsLoaded);)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(LocalisationManager.IsLoaded, "the start loaded the texts");
            ChallengeManager previous = ChallengeManager.Instance;
            ChallengeManager.Instance = null;
            var holder = new GameObject("Challenges");
            m_Made.Add(holder);
            Object.DontDestroyOnLoad(holder);
            var challenges = holder.AddComponent<ChallengeManager>();
            RaceSetup setup = RaceSetup.GetInstance();
            string carKey = setup.PlayerCarKey;
            try
            {
                RaceEventData featured = RaceEventRegistry.Instance.Tiers.GetTierSet(0).KindB.Groups[0].Events[0];
                Assert.IsTrue(featured.IsRaceKindB());
                setup.Event = featured;
                challenges.ChallengeDone = false;
                RaceResults.SetCurrent(new RaceResult { Won = false, FinishTime = 12f });
                Screen().OnShown(false);
                Assert.IsFalse(challenges.ChallengeDone, "a lost featured race leaves it open");
                RaceResults.SetCurrent(new RaceResult { Won = true, FinishTime = 11f });
                Screen().OnShown(false);
                Assert.IsTrue(challenges.ChallengeDone, "a won one is done");

                setup.Event = Event(85, 1000, 0);
                setup.TestDrive = true;
                setup.PlayerCarKey = "coupe";
                string name = CarDatabase.Instance.GetCarInfo("coupe").GetResourceNameB();
                string body = LocalisationManager.Format(NotificationTriggers.TestDriveKey,
                                                         LocalisationManager.GetString(name));
                StringAssert.DoesNotContain(NotificationTriggers.TestDriveKey, body, "a shipped text");
                NotificationManager._nativeNotificationFindMatchRemove(body);
                RaceResults.SetCurrent(new RaceResult { Won = true, FinishTime = 11f });
                Screen().OnShown(false);
                Assert.AreEqual(1, NotificationManager._nativeNotificationFindMatchRemove(body),
                                "the test drive's reminder");
                RaceResults.SetCurrent(new RaceResult { Won = true, FinishTime = 11f });
                Screen().OnShown(true);
                Assert.AreEqual(0, NotificationManager._nativeNotificationFindMatchRemove(body),
                                "a screen shown again leaves none");
            }
            finally
            {
                ChallengeManager.Instance = previous;
                setup.PlayerCarKey = carKey;
            }
        }

        [Test]
        public void ALostRaceSwapsNamesAndTimesNotRows()
        {
            RaceSetup.GetInstance().Event = Event(78, 1000, 5);
            RaceResults.SetCurrent(new RaceResult { Won = false, FinishTime = 12.25f });
            RaceResults.OpponentResult = new RaceResult { FinishTime = 11.5f };
            RaceResultScreen screen = Screen();
            screen.OnShown(false);
            string format = LocalisationManager.GetString(RaceResultScreen.TimeFormatKey);
            Assert.AreEqual(string.Format(System.Globalization.CultureInfo.CurrentCulture, format, 11.5f),
                            screen.winnerTime.Text);
            Assert.AreEqual(string.Format(System.Globalization.CultureInfo.CurrentCulture, format, 12.25f),
                            screen.loserTime.Text);
            Assert.IsTrue(screen.winnerBadge.IsHidden(), "the opponent's row has no outcome badge");
            Assert.IsTrue(screen.loserBadge.IsHidden(), "no stored best time: the player's badge stays hidden");
            string notAvailable = LocalisationManager.GetString(RaceResultScreen.NotAvailableKey);
            Assert.AreEqual(notAvailable, screen.playerStats[2].Text, "a second split of 0 is not available");
            Assert.AreEqual(notAvailable, screen.opponentStats[2].Text);
        }

        // ---- Presentation ----

        [Test]
        public void APressMidCountUpShowsTheFinalTotalsAndFreezesTheEndFrames()
        {
            RaceResultScreen screen = Screen();
            screen.demoResults = true;
            screen.ComputeRewards();
            screen.ApplyCarShadersAndRewind();
            screen.CountRow(0);
            Assert.AreEqual(16200, screen.countedTotal);
            Assert.AreEqual(UIUtils.FormatCloseBrace(16200), screen.totalText.Text);
            screen.FinishPresentation(true);
            Assert.IsTrue(screen.finished);
            Assert.AreEqual(UIUtils.FormatCloseBrace(26730), screen.totalText.Text);
            Assert.IsFalse(screen.GetComponent<Animation>().isPlaying);
            VantleHost.Probe.RunFrames(3, 0.02f);
            AnimationState title = State(screen.titleObject.transform, RaceResultScreen.TitleClipOut);
            Assert.AreEqual(title.length, title.time, 1e-5f, "the title is frozen at its last frame");
            AnimationState stats = State(screen.statsObject.transform, RaceResultScreen.StatisticsClip);
            Assert.AreEqual(stats.length, stats.time, 1e-5f);

            // A second press changes nothing.
            screen.totalPrimary = 5;
            screen.FinishPresentation(true);
            Assert.AreEqual(UIUtils.FormatCloseBrace(26730), screen.totalText.Text);
        }

        [Test]
        public void RowsOfZeroAreSkippedAndHiddenBadgesStayStill()
        {
            RaceResultScreen screen = Screen();
            screen.ApplyCarShadersAndRewind();
            screen.rowAmounts = new[] { 100, 0, 20, 0, 5 };
            screen.skipEmptyRows = true;
            screen.CountRow(0);
            screen.CountRow(1);
            screen.CountRow(2);
            Assert.AreEqual(120, screen.countedTotal);
            screen.skipEmptyRows = false;
            screen.CountRow(3);
            screen.winnerBadge.Hide(true);
            screen.loserBadge.Hide(true);
            screen.OnBadgeIn();
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.AreEqual(0f, ValueState(screen, 1).time, "the empty row's value is not played");
            Assert.Less(0f, ValueState(screen, 2).time, "a counted row's value plays");
            Assert.Less(0f, ValueState(screen, 3).time, "without skipping an empty row plays too");
            Assert.AreEqual(0f, State(screen.winnerBadge, RaceResultScreen.BadgeClip).time, "no badge plays");
            Assert.AreEqual(0f, State(screen.loserBadge, RaceResultScreen.BadgeClip).time);
            screen.loserBadge.Hide(false);
            screen.OnBadgeIn();
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.Less(0f, State(screen.loserBadge, RaceResultScreen.BadgeClip).time);
        }

        private static AnimationState ValueState(RaceResultScreen screen, int row)
        {
            return State(screen.rewardRowValues[row].transform.parent, RaceResultScreen.RowValueClip);
        }

        [Test]
        public void AFriendTimeIsAnnouncedOnceUntilABetterOneIsBeaten()
        {
            var friends = new List<float> { 11f, 12.5f, 12.2f };
            Assert.AreEqual(12.5f, RaceResultScreen.FindBeatenFriendTime(12f, 0f, friends));
            Assert.AreEqual(12.2f, RaceResultScreen.FindBeatenFriendTime(12f, 12.5f, friends));
            Assert.AreEqual(0f, RaceResultScreen.FindBeatenFriendTime(12f, 12.2f, friends));
            Assert.AreEqual(0f, RaceResultScreen.FindBeatenFriendTime(13f, 0f, friends));
        }

        // ---- Post-race chains ----

        [Test]
        public void TheFirstPressOnlyAsksTheHeader()
        {
            RaceResultScreen screen = Screen();
            UIServiceRegistry registry = UIServiceRegistry.Instance;
            Assert.IsNotNull(registry, "the start has its UI services");
            Assert.IsNotNull(registry.GetProgressMeter(), "the start has its header");
            RaceResultScreen.SetHeaderFlags(false);
            RaceSetup.GetInstance().Event = Event(80, 1000, 0);
            screen.postRaceActions.Continue();
            Assert.IsTrue(RaceResultScreen.HeaderRefreshRequested());
            Assert.AreEqual(-1, PostRaceActions.lastEventId, "the chain did not run");
            screen.postRaceActions.Continue();
            Assert.AreEqual(80, PostRaceActions.lastEventId, "the second press runs the chain");
        }

        [Test]
        public void TheRepeatNoticeShowsWhenTheSameEventCountsThreeRepeats()
        {
            PostRaceActions actions = Screen().postRaceActions;
            RaceSetup.GetInstance().Event = Event(81, 1000, 0);
            for (int press = 1; press <= 3; press++)
            {
                actions.RepeatCheck();
                Assert.IsFalse(PopupManager.GetInstance().popupShown, "press " + press);
            }
            actions.RepeatCheck();
            Assert.IsTrue(PopupManager.GetInstance().popupShown, "the third repeat of one event");
            Assert.AreEqual(0, PostRaceActions.repeatCount);
            PopupManager.Dismiss();
            RaceSetup.GetInstance().Event = Event(82, 1000, 0);
            actions.RepeatCheck();
            Assert.AreEqual(82, PostRaceActions.lastEventId);
            Assert.AreEqual(0, PostRaceActions.repeatCount, "a different event starts again");
        }

        [Test]
        public void TheStoreOfferShowsAtMostTwiceAndOnlyAfterLosing536Or537()
        {
            PostRaceActions actions = Screen().postRaceActions;
            int shown = 0;
            foreach (int id in new[] { 535, 536, 537, 536 })
            {
                RaceSetup.GetInstance().Event = Event(id, 1000, 0);
                actions.StoreOffer(true, null);
                Assert.IsFalse(PopupManager.GetInstance().popupShown, "not after a won race");
                actions.StoreOffer(false, null);
                if (PopupManager.GetInstance().popupShown)
                {
                    shown++;
                    Assert.IsTrue(EventHub.storeOfferShown);
                }
                PopupManager.Dismiss();
            }
            Assert.AreEqual(2, shown);
            Assert.AreEqual(0, actions.promptBudget);
        }

        [Test]
        public void TheLiveryOfferShowsTwiceAtMostAfterEvent534ForACarWithoutALivery()
        {
            PostRaceActions actions = Screen().postRaceActions;
            m_Profile.EnsureStarterCar();
            CarGarageInstance car = m_Profile.GetOrCreateGarageCar();
            Assert.Less(0, PaintShopScreen.LiveriesOf(car.CarKey).Count, "the shipped liveries of the starter car");
            actions.LiveryOffer();
            Assert.IsFalse(PopupManager.GetInstance().popupShown, "not before event 534");
            m_Profile.Data.CompletedEventIds.Add(PostRaceActions.LiveryEvent);

            actions.LiveryOffer();
            Assert.IsTrue(PopupManager.GetInstance().popupShown);
            Assert.AreEqual(PostRaceActions.LiveryTitleKey, PopupManager.Shown.titleKey);
            Assert.IsNotNull(PopupManager.Shown.image, "a content pop-up");
            Assert.AreEqual(1, car.CounterE);
            PopupManager.Dismiss();
            actions.LiveryOffer();
            Assert.IsFalse(PopupManager.GetInstance().popupShown, "the second offer waits for an upgrade at level 3");
            car.Upgrades[2].OwnedLevel = 3;
            actions.LiveryOffer();
            Assert.IsTrue(PopupManager.GetInstance().popupShown);
            Assert.AreEqual(2, car.CounterE);
            PopupManager.Dismiss();
            actions.LiveryOffer();
            Assert.IsFalse(PopupManager.GetInstance().popupShown, "at most twice");

            car.CounterE = 0;
            RaceSetup.GetInstance().TestDrive = true;
            actions.LiveryOffer();
            Assert.IsFalse(PopupManager.GetInstance().popupShown, "not in a test drive");
            RaceSetup.GetInstance().TestDrive = false;
            car.Tags.Add(Livery);
            actions.LiveryOffer();
            Assert.IsFalse(PopupManager.GetInstance().popupShown, "not once a livery is bought");
            Assert.AreEqual(0, car.CounterE);
        }

        [Test]
        public void TheUpgradeAdviceCounterGrowsOnEveryResult()
        {
            PostRaceActions actions = Screen().postRaceActions;
            RaceSetup.GetInstance().Event = null;
            m_Profile.Data.racesSinceUpgradePrompt = 0;
            actions.UpgradeAdvice();
            actions.UpgradeAdvice();
            Assert.AreEqual(2, m_Profile.Data.racesSinceUpgradePrompt);
            Assert.IsFalse(PopupManager.GetInstance().popupShown);
            // The band test: below a tenth from the top of the band the rating falls in.
            int[,] bands = { { 0, 200 }, { 200, 400 }, { 400, 600 }, { 600, 800 }, { 800, 1000 } };
            Assert.IsTrue(PostRaceActions.IsLowInBand(379, bands));
            Assert.IsFalse(PostRaceActions.IsLowInBand(380, bands));
            Assert.IsTrue(PostRaceActions.IsLowInBand(0, bands));
        }

        [Test]
        public void WhileTheRestartCountsDownThePressesAreIgnored()
        {
            RaceResultScreen screen = Screen();
            PostRaceActions actions = screen.postRaceActions;
            RaceSetup.GetInstance().Event = Event(83, 1000, 0);
            actions.busy = true;
            actions.restartDelay = 100f;
            MenuSceneStart.PendingScreen = ScreenID.Home;
            actions.Continue();
            actions.LeaveToGarage();
            Assert.AreEqual(-1, PostRaceActions.lastEventId);
            Assert.AreEqual(ScreenID.Home, MenuSceneStart.PendingScreen);
            Assert.IsFalse(PopupManager.GetInstance().popupShown);
        }

        [Test]
        public void EachLeaveSetsItsNextScreen()
        {
            PostRaceActions actions = Screen().postRaceActions;
            var table = new[] {
                new { leave = (System.Action)actions.LeaveToScreen32WithAd, next = ScreenID.Screen32 },
                new { leave = (System.Action)actions.LeaveToUpgrades, next = ScreenID.Screen14 },
                new { leave = (System.Action)actions.LeaveToScreen24, next = ScreenID.Screen24 },
                new { leave = (System.Action)actions.LeaveToStoreEntry, next = ScreenID.Screen29 },
                new { leave = (System.Action)actions.LeaveToScreen36, next = ScreenID.Screen36 },
                new { leave = (System.Action)actions.LeaveToScreen24WithAd, next = ScreenID.Screen24 },
            };
            foreach (var row in table)
            {
                MenuSceneStart.PendingScreen = ScreenID.Home;
                row.leave();
                Assert.AreEqual(row.next, MenuSceneStart.PendingScreen);
            }
            MenuSceneStart.PendingScreen = ScreenID.Screen05;
            actions.LeaveRace();
            Assert.AreEqual(ScreenID.Screen05, MenuSceneStart.PendingScreen, "the plain leave keeps the next screen");
        }

        [Test]
        public void RacingTheNextEventIsRefusedWithoutEntries()
        {
            PostRaceActions actions = Screen().postRaceActions;
            CatalogSettings catalog = BalanceSettings.Instance.Catalog;
            BalanceSettings.Instance.Catalog = new CatalogSettings();
            EventValues values = BalanceSettings.Instance.Catalog.EventValues;
            values.KindA = values.KindB = values.KindC = values.KindD = values.KindE = values.KindF = 1;
            values.KindG = values.KindH = values.LastThree = values.Other = 1;
            try
            {
                RefusedWithoutEntries(actions);
            }
            finally
            {
                BalanceSettings.Instance.Catalog = catalog;
            }
        }

        private void RefusedWithoutEntries(PostRaceActions actions)
        {
            RaceEventData current = Event(84, 1000, 0);
            Assert.AreEqual(1, GameTuning.GetEventEntryCost(current), "the entry cost of the event's kind");
            RaceSetup.GetInstance().Event = current;
            m_Profile.Data.Energy = 0;
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            actions.RaceNextEvent();
            Assert.AreSame(current, RaceSetup.GetInstance().Event, "no race was set up");
            Assert.AreEqual(0, m_Profile.Data.Energy);
            Assert.AreEqual(ScreenID.Screen34, navigator.GetTargetScreenID(), "the refill panel is pushed");
            navigator.PopScreen();
            // Race again is charged the same way: refused, no restart counts down.
            actions.OnContinue();
            Assert.IsFalse(actions.busy);
            Assert.AreEqual(ScreenID.Screen34, navigator.GetTargetScreenID());
            navigator.PopScreen();
            m_Profile.Data.Energy = 3;
            actions.OnContinue();
            Assert.IsTrue(actions.busy);
            Assert.AreEqual(PostRaceActions.RestartSeconds, actions.restartDelay);
            Assert.AreEqual(2, m_Profile.Data.Energy);
        }
    }
}
