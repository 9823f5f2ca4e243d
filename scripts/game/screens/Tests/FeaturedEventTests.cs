using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // The featured event as the race-event list and its callers see it, over a challenge manager of the test's
    // own, in the player's start on the shipped bundle.
    [TestFixture, Property("Label", "race-event-menu")]
    public class FeaturedEventTests
    {
        private PlayerProfileManager m_PreviousProfiles;
        private PlayerProfile m_PreviousProfile;
        private GameObject m_Profiles, m_Holder;
        private PlayerProfile m_Profile;
        private ChallengeManager m_PreviousChallenges;
        private ChallengeManager m_Challenges;
        private GameModeState m_PreviousModes;
        private int m_PreviousProgress;

        [TestFixtureSetUp]
        public void SettleTheStart()
        {
            VantleHost.Probe.SetUpFrames();
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(LocalisationManager.IsLoaded && RaceEventRegistry.Instance.Tiers != null &&
                                                      CompletedEvents.CurrentProfile() != null && GameDataStore.Instance != null &&
                                                      GameDataStore.Instance.IsLoaded);)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsNotNull(RaceEventRegistry.Instance.Tiers, "the shipped events are loaded");
            VantleHost.Probe.RunFrames(10, 0.02f);
        }

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            m_PreviousProfiles = PlayerProfileManager.Instance;
            if (m_PreviousProfiles == null)
            {
                m_Profiles = new GameObject("Profiles");
                PlayerProfileManager.Instance = m_Profiles.AddComponent<PlayerProfileManager>();
            }
            m_PreviousProfile = PlayerProfileManager.Instance.Current;
            m_Profile = new PlayerProfile("featured");
            m_Profile.CreateNewData();
            PlayerProfileManager.Instance.Current = m_Profile;
            if (CarTierTable.Instance == null)
                CarTierTable.Create();
            m_PreviousChallenges = ChallengeManager.Instance;
            ChallengeManager.Instance = null;
            m_Holder = new GameObject("Featured");
            Object.DontDestroyOnLoad(m_Holder);
            m_Challenges = m_Holder.AddComponent<ChallengeManager>();
            Assert.AreSame(m_Challenges, ChallengeManager.Instance);
            // Without a mode state the game counts as idle in its menus.
            m_PreviousModes = GameModeState.Instance;
            GameModeState.Instance = null;
            if (GuidedPromptController.instance != null)
                m_PreviousProgress = GuidedPromptController.instance.progress;
        }

        [TearDown]
        public void Finish()
        {
            GameModeState.Instance = m_PreviousModes;
            if (GuidedPromptController.instance != null)
                GuidedPromptController.instance.progress = m_PreviousProgress;
            ChallengeManager.Instance = m_PreviousChallenges;
            Object.DestroyImmediate(m_Holder);
            PlayerProfileManager.Instance.Current = m_PreviousProfile;
            if (m_Profiles != null)
            {
                PlayerProfileManager.Instance = m_PreviousProfiles;
                Object.DestroyImmediate(m_Profiles);
                m_Profiles = null;
            }
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private static TierEventSet Tier(int tier)
        {
            return RaceEventRegistry.Instance.Tiers.GetTierSet(tier);
        }

        private static RaceEventData FeaturedRace(int tier)
        {
            RaceEventData race = Tier(tier).KindB.Groups[0].Events[0];
            Assert.IsTrue(race.IsRaceKindB());
            return race;
        }

        // An open challenge copying the first ladder event of the tier, started now.
        private void OpenChallenge(int tier, string opponent)
        {
            m_Challenges.EventId = Tier(tier).KindA.Groups[0].Events[0].Id;
            m_Challenges.ChallengeDone = false;
            m_Challenges.StartTime = GameClock.UtcNow;
            m_Challenges.OpponentName = opponent;
        }

        private static void Progress(int value)
        {
            Assert.IsNotNull(GuidedPromptController.instance, "the shipped start has its guided prompts");
            GuidedPromptController.instance.progress = value;
        }

        [Test]
        public void TheListFeaturesTheChallengesTierRaceWhileItIsOpenFromPromptFourteenOn()
        {
            var cases = new[]
            {
                new { name = "no challenge yet", open = false, tier = 1, progress = 14, featured = -1, shownTier = 0 },
                new { name = "open in tier 1", open = true, tier = 1, progress = 14, featured = 1, shownTier = 1 },
                new { name = "open, no prompts left", open = true, tier = 1, progress = GuidedPromptController.NoPrompt,
                      featured = 1, shownTier = 1 },
                new { name = "open, before prompt 14", open = true, tier = 1, progress = 13, featured = -1, shownTier = 1 },
                new { name = "open in tier 0", open = true, tier = 0, progress = 14, featured = 0, shownTier = 0 },
            };
            foreach (var c in cases)
            {
                m_Challenges.EventId = -1;
                m_Challenges.ChallengeDone = true;
                if (c.open)
                    OpenChallenge(c.tier, "Rival");
                Progress(c.progress);
                Assert.AreEqual(!c.open, FeaturedEventManager.Suppressed, c.name);
                Assert.AreEqual(c.shownTier, FeaturedEventManager.GetFeaturedEventTier(), c.name);
                for (int tier = 0; tier < 2; tier++)
                {
                    RaceEventData shown = RaceEventListPanel.GetFeaturedEvent(tier);
                    if (tier == c.featured)
                        Assert.AreSame(FeaturedRace(tier), shown, c.name + ": the tier's featured race");
                    else
                        Assert.IsFalse(shown != null && shown.IsRaceKindB(), c.name + ": tier " + tier + " features none");
                }
            }

            ChallengeManager.Instance = null;
            Assert.IsTrue(FeaturedEventManager.Suppressed, "no manager: nothing featured");
            Assert.AreEqual(0, FeaturedEventManager.GetFeaturedEventTier());
            FeaturedEventManager.Refresh();
            FeaturedEventManager.Restart();
            FeaturedEventManager.OnFeaturedEventWon();
        }

        [Test]
        public void AWonFeaturedEventIsDoneAndKeptSoInTheProfile()
        {
            OpenChallenge(1, "Rival");
            Progress(14);
            PlayerProfileManager.Instance.SaveRequested = false;
            FeaturedEventManager.OnFeaturedEventWon();
            Assert.IsTrue(m_Challenges.ChallengeDone);
            Assert.IsTrue(FeaturedEventManager.Suppressed);
            RaceEventData shown = RaceEventListPanel.GetFeaturedEvent(1);
            Assert.IsFalse(shown != null && shown.IsRaceKindB(), "the list offers it no more");
            System.DateTime time;
            int number;
            string key;
            bool done;
            m_Profile.GetSpecialOffer(out time, out number, out key, out done);
            Assert.IsTrue(done, "the profile keeps it done");
            Assert.AreEqual(m_Challenges.EventId, number);
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested);
        }

        [Test]
        public void ARefreshReplacesOnlyARunOutFeaturedEventInTheMenusAndARestartAlways()
        {
            int hours = GameDataStore.Instance.Data.ChallengeHours;
            OpenChallenge(0, "Kept");
            FeaturedEventManager.Refresh();
            Assert.AreEqual("Kept", m_Challenges.OpponentName, "not run out: kept");

            m_Challenges.StartTime = GameClock.UtcNow.AddHours(-hours - 1);
            var modes = new GameObject("Changing Modes");
            try
            {
                GameModeState.Instance = modes.AddComponent<GameModeState>();
                GameModeState.Instance.LevelLoaded = false;
                FeaturedEventManager.Refresh();
                Assert.AreEqual("Kept", m_Challenges.OpponentName, "a mode change pending: kept");
            }
            finally
            {
                GameModeState.Instance = null;
                Object.DestroyImmediate(modes);
            }
            FeaturedEventManager.Refresh();
            Assert.AreNotEqual("Kept", m_Challenges.OpponentName, "run out, in the menus: a new one");
            Assert.IsFalse(m_Challenges.ChallengeDone);
            Assert.LessOrEqual((GameClock.UtcNow - m_Challenges.StartTime).TotalSeconds, 1.0, "started now");

            m_Challenges.OpponentName = "Kept";
            FeaturedEventManager.Restart();
            Assert.AreNotEqual("Kept", m_Challenges.OpponentName, "the restart replaces it at once");
            Assert.IsFalse(m_Challenges.ChallengeDone);
        }
    }

    // The notifications the tier finale and the result screen ask for, on the engine's local notifications.
    [TestFixture, Property("Label", "race-event-menu")]
    public class NotificationTriggerTests
    {
        private bool m_TestDrive;
        private string m_CarKey;

        [TestFixtureSetUp]
        public void SettleTheStart()
        {
            VantleHost.Probe.SetUpFrames();
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && !(LocalisationManager.IsLoaded && CarDatabase.Instance != null);)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(LocalisationManager.IsLoaded);
        }

        [SetUp]
        public void Start()
        {
            RaceSetup setup = RaceSetup.GetInstance();
            m_TestDrive = setup.TestDrive;
            m_CarKey = setup.PlayerCarKey;
        }

        [TearDown]
        public void Finish()
        {
            RaceSetup setup = RaceSetup.GetInstance();
            setup.TestDrive = m_TestDrive;
            setup.PlayerCarKey = m_CarKey;
        }

        [Test]
        public void ATextPairMovesEveryNoticeOfTheFirstTextToTheSecond()
        {
            const string first = "Tier pair first text", second = "Tier pair second text";
            NotificationManager._nativeNotificationAdd(600, first, "Race");
            NotificationManager._nativeNotificationAdd(1200, first, "Race");
            NotificationManager._nativeNotificationAdd(600, "Another notice", "Race");
            NotificationTriggers.ApplyTextPair(first, second);
            Assert.AreEqual(0, NotificationManager._nativeNotificationFindMatchRemove(first));
            Assert.AreEqual(2, NotificationManager._nativeNotificationFindMatchRemove(second), "both moved");
            Assert.AreEqual(1, NotificationManager._nativeNotificationFindMatchRemove("Another notice"), "others kept");

            NotificationManager._nativeNotificationAdd(600, first, "Race");
            foreach (string[] pair in new[] { new[] { first, "" }, new[] { "", second }, new[] { first, first },
                                              new string[] { null, second } })
                NotificationTriggers.ApplyTextPair(pair[0], pair[1]);
            Assert.AreEqual(1, NotificationManager._nativeNotificationFindMatchRemove(first), "an empty or equal pair moves nothing");
        }

        [Test]
        public void ATestDriveLeavesOneReminderOfItsCar()
        {
            RaceSetup setup = RaceSetup.GetInstance();
            setup.PlayerCarKey = "coupe";
            CarInfo coupe = CarDatabase.Instance.GetCarInfo("coupe");
            string body = LocalisationManager.Format(NotificationTriggers.TestDriveKey,
                                                     LocalisationManager.GetString(coupe.GetResourceNameB()));
            StringAssert.DoesNotContain(NotificationTriggers.TestDriveKey, body, "a shipped text");
            StringAssert.Contains(LocalisationManager.GetString(coupe.GetResourceNameB()), body);
            NotificationManager._nativeNotificationFindMatchRemove(body);

            setup.TestDrive = false;
            NotificationTriggers.ScheduleTestDriveReminder();
            Assert.AreEqual(0, NotificationManager._nativeNotificationFindMatchRemove(body), "no test drive: none");

            setup.TestDrive = true;
            NotificationTriggers.ScheduleTestDriveReminder();
            NotificationTriggers.ScheduleTestDriveReminder();
            Assert.AreEqual(1, NotificationManager._nativeNotificationFindMatchRemove(body), "one reminder");
        }
    }
}
