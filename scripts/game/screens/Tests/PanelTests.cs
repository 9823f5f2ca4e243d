using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace VantleHost
{
    internal static partial class Probe
    {
        [System.Runtime.CompilerServices.MethodImpl(System.Runtime.CompilerServices.MethodImplOptions.InternalCall)]
        public static extern bool FeedInput(string lines);
    }
}

namespace GameScreens.Tests
{
    // The level-up, invite, stats and full-screen picture panels from their shipped prefabs, and the hint
    // picks on the shipped tables, in the player's start on the shipped bundle.
    [TestFixture, Property("Label", "menu-hub")]
    public class PanelTests
    {
        private readonly List<GameObject> m_Made = new List<GameObject>();
        private TestCareer m_Career;
        private PlayerProfile m_Profile;
        private LevelSettings m_PreviousLevels;
        private static GameObject s_Popups;
        private object m_PreviousTable;

        private static readonly System.Reflection.FieldInfo TableField = typeof(LocalisationManager).GetField(
            "currentTable", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance);

        // A table of the panels' texts; the hints 0, 1, 2 and 4 (3 is missing).
        private const string FixtureTable =
            "{\"language\": \"en\", \"table\": {" +
            "\"HINT_0\": \"zero\", \"HINT_1\": \"one\", \"HINT_2\": \"two\", \"HINT_4\": \"four\"," +
            "\"STATS_NONE\": \"None yet\", \"STATS_SECONDS\": \"{0:0.000} s\", \"STATS_MILES\": \"{0:0.0} miles\"," +
            "\"STATS_MINUTES_SECONDS\": \"{0} min {1} s\", \"STATS_RACES_WON\": \"Races won\"," +
            "\"STATS_MONEY_EARNED\": \"Money earned\", \"INVITE_WAIT_EMAIL\": \"Again in {0} hours\"," +
            "\"INVITE_REWARD\": \"You get {0}\", \"INVITE_REWARD_ONE\": \"You get one\", \"INVITE_TITLE\": \"Invite friends\"," +
            "\"INVITE_EMAIL_SIGN_OFF\": \"See you\"}}";

        // The player's start makes its navigator, which removes every screen it finds: the tests begin after.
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
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, 0.02f);
            m_PreviousTable = TableField.GetValue(LocalisationManager.Instance);
            string problem;
            TableField.SetValue(LocalisationManager.Instance, LocalisationManager.ParseTable(FixtureTable, out problem));
            Assert.IsNull(problem);
            // The start-up's pop-ups carry the button styles the panels' buttons are built from.
            if (ButtonPrefabNames.Instance == null && s_Popups == null)
                s_Popups = (GameObject)Object.Instantiate(Resources.Load("startup/popups"));
            PopupManager.Dismiss();
            m_Career = TestCareer.Begin("panels");
            m_Profile = m_Career.Profile;
            PlayerProfileManager.Instance.Current = m_Profile;
            m_PreviousLevels = PlayerLevels.Instance.Settings;
            PlayerLevels.Instance.SetSettings(new LevelSettings { LevelBaseXp = 100, LevelGrowthPercent = 10,
                                                                  LevelRewardBase = 5, LevelRewardPercent = 10 });
            PlayerLevels.Instance.BuildTables();
            GameClock.Fix(new DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind.Utc), TimeSpan.Zero, 1000);
        }

        [TearDown]
        public void Finish()
        {
            PopupManager.Dismiss();
            TableField.SetValue(LocalisationManager.Instance, m_PreviousTable);
            foreach (GameObject o in m_Made)
                if (o != null)
                    Object.DestroyImmediate(o);
            m_Made.Clear();
            m_Career.EndProfile();
            PlayerLevels.Instance.SetSettings(m_PreviousLevels);
            PlayerLevels.Instance.BuildTables();
            GameTuning.InviteRewards = null;
            m_Career.EndAccount();
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private T Panel<T>(ScreenID id) where T : UIComponent
        {
            var prefab = Resources.Load(GameScreenNavigator.ScreenPathPrefix + id + ScreenNavigator.ScreenSuffix) as GameObject;
            Assert.IsNotNull(prefab, "the shipped bundle has the prefab of " + id);
            var o = (GameObject)Object.Instantiate(prefab);
            m_Made.Add(o);
            // The player's start may still load its next level meanwhile.
            Object.DontDestroyOnLoad(o);
            var panel = o.GetComponent(typeof(T)) as T;
            Assert.IsNotNull(panel, id + " is a " + typeof(T).Name);
            Assert.AreEqual(id, panel.GetID());
            return panel;
        }

        // ---- Level-up panel ----

        private LevelUpPanel LevelUp(int from, int to)
        {
            LevelUpPanel.fromLevel = from;
            LevelUpPanel.toLevel = to;
            LevelUpPanel panel = Panel<LevelUpPanel>(ScreenID.Screen26);
            panel.OnShown(false);
            VantleHost.Probe.RunFrames(1, 0.02f);
            return panel;
        }

        [Test]
        public void CountingOverSeveralLevelsNeverShowsTheNewLevelBeforeTheHold()
        {
            LevelUpPanel panel = LevelUp(2, 7);
            Assert.AreEqual(1, panel.state, "the first start enters counting");
            Assert.IsNotNull(panel.marker, "the marker is made from its resource");
            Assert.IsNotNull(panel.flash);
            Assert.IsNotNull(panel.burstC);
            var seen = new List<int>();
            for (int i = 0; i <= 40; i++)
            {
                panel.progress = Math.Min(i / 40f, 0.9999f);
                panel.Tick();
                if (panel.state != 1)
                    break;
                Assert.LessOrEqual(panel.shownLevel, LevelUpPanel.toLevel - 1, "while counting, at " + panel.progress);
                if (!seen.Contains(panel.shownLevel))
                    seen.Add(panel.shownLevel);
            }
            CollectionAssert.AreEqual(new[] { 2, 3, 4, 5, 6 }, seen, "every level on the way");
            Assert.AreEqual(2, panel.state, "0.9999 is within 1e-4 of the end: the fade");
            VantleHost.Probe.RunFrames(20, 0.02f);
            Assert.AreEqual(3, panel.state, "the hold after the 0.2 s fade");
            Assert.AreEqual(7, panel.shownLevel, "the new level is shown in the hold");
            VantleHost.Probe.RunFrames(45, 0.02f);
            Assert.AreEqual(5, panel.state, "the reveal after the 0.5 s hold");
            Assert.IsTrue(panel.revealObject.gameObject.active);
            Assert.IsFalse(panel.levelLabel.gameObject.active);
            Assert.AreEqual(UIWidget.Normal, panel.continueButton.GetWidget().GetState(), "continue after the reveal");
            Assert.IsNotNull(panel.shake, "the interface shakes");
        }

        [Test]
        public void TheShippedClipWritesProgressAndCountingEndsWhenItHasRun()
        {
            LevelUpPanel panel = LevelUp(1, 2);
            Assert.AreEqual(UIWidget.Disabled, panel.continueButton.GetWidget().GetState(), "continue waits");
            VantleHost.Probe.RunFrames(30, 0.02f);
            Assert.Greater(panel.progress, 0f, "the clip animates progress");
            Assert.Less(panel.progress, 1f);
            VantleHost.Probe.RunFrames(150, 0.02f);
            Assert.GreaterOrEqual(panel.state, 2, "counting ended with the clip");
        }

        [Test]
        public void CloseGrantsTheRewardOnceWithEvent8AndRecordsTheLevel()
        {
            m_Profile.Data.Level = 1;
            m_Profile.Data.Experience = PlayerLevels.Instance.GetCumulativeXp(3);
            Assert.AreEqual(4, PlayerLevels.Instance.GetComputedLevel());
            int expected = PlayerLevels.Instance.GetLevelUpReward();
            Assert.Greater(expected, 0);
            EventHub hub = EventHub.Instance;
            GameObject hubObject = null;
            if (hub == null)
            {
                hubObject = new GameObject("Hub");
                m_Made.Add(hubObject);
                hub = hubObject.AddComponent<EventHub>();
                EventHub.Instance = hub;
            }
            bool console = hub.consoleEnabled, services = hub.servicesEnabled;
            hub.consoleEnabled = true;
            hub.servicesEnabled = false;
            var events = new List<string>();
            Application.LogCallback capture = (text, stack, type) => {
                if (text.StartsWith("Event " + EventHub.EventName(8) + ":"))
                    events.Add(hub.deltaSecondary);
            };
            Application.RegisterLogCallback(capture);
            try
            {
                LevelUpPanel panel = LevelUp(1, 4);
                int before = m_Profile.Data.SecondaryEarned;
                panel.OnShare();
                Assert.AreEqual(before, m_Profile.Data.SecondaryEarned, "sharing grants nothing");
                PopupManager.Dismiss();
                panel.OnClose();
                Assert.AreEqual(before + expected, m_Profile.Data.SecondaryEarned);
                Assert.AreEqual(4, m_Profile.Data.Level);
                Assert.IsFalse(LevelProgressMeter.levelUpPending);
                panel.OnClose();
                Assert.AreEqual(before + expected, m_Profile.Data.SecondaryEarned, "nothing more is due");
                Assert.AreEqual(expected.ToString(), events[0], "event 8 carries the reward");
            }
            finally
            {
                Application.RegisterLogCallback(null);
                hub.consoleEnabled = console;
                hub.servicesEnabled = services;
                if (hubObject != null)
                    EventHub.Instance = null;
            }
        }

        [Test]
        public void BothSocialSwitchesDisableTheShareButton()
        {
            bool tweets = SocialController.tweetsDisabled, posts = SocialController.postsDisabled,
                 social = SocialController.socialDisabled;
            try
            {
                SocialController.tweetsDisabled = SocialController.postsDisabled = true;
                SocialController.socialDisabled = true;
                Assert.AreEqual(UIWidget.Disabled, LevelUp(1, 2).shareButton.GetWidget().GetState());
                SocialController.socialDisabled = false;
                Assert.AreNotEqual(UIWidget.Disabled, LevelUp(1, 2).shareButton.GetWidget().GetState());
            }
            finally
            {
                SocialController.tweetsDisabled = tweets;
                SocialController.postsDisabled = posts;
                SocialController.socialDisabled = social;
            }
        }

        // ---- Invite panel ----

        [Test]
        public void TheFourthEmailRewardInADayWaitsItsHoursAndANewSeriesStartsAfter24Hours()
        {
            InvitePanel panel = Panel<InvitePanel>(ScreenID.Screen31);
            PlayerProfileData d = m_Profile.Data;
            int energy = m_Profile.GetEnergy();
            for (int i = 0; i < 3; i++)
            {
                panel.CountInvite(InvitePanel.EmailChannel);
                Assert.AreEqual(1, panel.rewardAmount, "no tuning record: 1 unit");
                Assert.IsTrue(PopupManager.IsShowing(), "the reward pop-up");
                Assert.AreEqual("You get one", PopupManager.GetShownData().bodyKey, "one entry, in the singular");
                PopupManager.GetShownData().button2Callback();
                GameClock.Advance(3600 * 2.5);
            }
            Assert.AreEqual(energy + 3, m_Profile.GetEnergy());
            Assert.AreEqual(3, d.emailInvitesSent);
            DateTime lastReward = d.emailRewardWindowStart;
            GameClock.Advance(3600 * 5.5);
            panel.rewardAmount = 0;
            panel.CountInvite(InvitePanel.EmailChannel);
            Assert.AreEqual(4, d.emailInvitesSent, "counted anyway");
            Assert.AreEqual(lastReward, d.emailRewardWindowStart, "a refused reward keeps the window");
            Assert.AreEqual(0, panel.rewardAmount, "no reward pop-up");
            // The third reward was 8 hours ago: 16 whole hours are left.
            Assert.AreEqual(LocalisationManager.Format(InvitePanel.EmailWaitKey, 16), PopupManager.GetShownData().bodyKey);
            PopupManager.Dismiss();
            panel.OnSocialInviteResult(false);
            Assert.AreEqual(0, d.socialInvitesSent, "a failed app request counts nothing");
            Assert.IsFalse(PopupManager.IsShowing());
            // The channels are apart: three e-mail rewards do not limit text messages.
            panel.CountInvite(InvitePanel.SmsChannel);
            Assert.AreEqual(1, panel.rewardAmount);
            PopupManager.Dismiss();
            GameClock.Advance(3600 * 19);
            panel.CountInvite(InvitePanel.EmailChannel);
            Assert.AreEqual(1, d.emailRewardCount, "a new series after 24 hours");
            Assert.AreEqual(1, panel.rewardAmount);
        }

        [Test]
        public void ASentMailOrMessageIsCountedOnceWhenPolledAndACancelledOneNot()
        {
            InvitePanel panel = Panel<InvitePanel>(ScreenID.Screen31);
            PlayerProfileData d = m_Profile.Data;
            Assert.IsTrue(iOS.CanSendEmail() && iOS.CanSendSMS(), "the device file's phone can mail and message");
            var cases = new[] { new { send = (Action)panel.OnEmailInvite, result = "cancelled", counted = 0 },
                                new { send = (Action)panel.OnEmailInvite, result = "sent", counted = 1 },
                                new { send = (Action)panel.OnSmsInvite, result = "cancelled", counted = 0 },
                                new { send = (Action)panel.OnSmsInvite, result = "sent", counted = 1 } };
            foreach (var c in cases)
            {
                int before = d.emailInvitesSent + d.smsInvitesSent;
                c.send();
                Assert.IsTrue(VantleHost.Probe.FeedInput("sheet " + c.result), c.result);
                panel.Tick();
                panel.Tick();
                Assert.AreEqual(before + c.counted, d.emailInvitesSent + d.smsInvitesSent, c.result + ", read once");
                Assert.AreEqual(c.counted == 1, PopupManager.IsShowing(), c.result);
                PopupManager.Dismiss();
            }
            Assert.AreEqual(1, d.emailInvitesSent);
            Assert.AreEqual(1, d.smsInvitesSent);
        }

        [Test]
        public void WaitHoursAreWholeHoursLeftAndAtLeastOne()
        {
            DateTime now = GameClock.UtcNow;
            var cases = new[] { new { ago = 0.0, left = 24 }, new { ago = 5.5, left = 19 }, new { ago = 23.9, left = 1 },
                                new { ago = 23.0, left = 1 }, new { ago = 22.99, left = 2 } };
            foreach (var c in cases)
                Assert.AreEqual(c.left, InvitePanel.HoursLeft(now.AddHours(-c.ago)), c.ago + " h ago");
            GameTuning.InviteRewards = new InviteRewardSettings { emailAmount = 4, smsAmount = 2, socialAmount = 6 };
            Assert.AreEqual(new[] { 4, 2, 6 }, new[] { InvitePanel.RewardAmountOf(0), InvitePanel.RewardAmountOf(1),
                                                      InvitePanel.RewardAmountOf(3) });
        }

        [Test]
        public void TheInviteIdIsEscapedInTheBodyAndEncodedInTheLink()
        {
            string body = InvitePanel.ComposeEmailBody("a<b>&\"c d");
            StringAssert.Contains("<p>a&lt;b&gt;&amp;&quot;c d</p>", body);
            StringAssert.Contains("?id=a%3Cb%3E%26%22c%20d\"", body, "the link's query");
            Assert.IsFalse(body.Contains("a<b>"), "the id never opens a tag");
            StringAssert.StartsWith("<html><body>", body);
            StringAssert.EndsWith("</body></html>", body);
            StringAssert.Contains(LocalisationManager.GetString(InvitePanel.EmailSignOffKey), body);
        }

        [Test]
        public void ButtonsOfChannelsTheDeviceCannotUseAreMovedOut()
        {
            InvitePanel panel = Panel<InvitePanel>(ScreenID.Screen31);
            bool invites = SocialController.invitesDisabled;
            try
            {
                SocialController.invitesDisabled = true;
                panel.OnShown(false);
                Assert.IsFalse(InvitePanel.IsShown(panel.socialButton), "invites off");
                Assert.AreEqual(iOS.CanSendEmail(), InvitePanel.IsShown(panel.emailButton));
                Assert.AreEqual(iOS.CanSendSMS(), InvitePanel.IsShown(panel.messageButton));
                Assert.IsNotNull(panel.pictureTexture, "the panel's picture");
                Assert.AreEqual(LocalisationManager.GetString(InvitePanel.TitleKey).ToUpper(), panel.title.Text);
            }
            finally
            {
                SocialController.invitesDisabled = invites;
            }
        }

        // ---- Stats panel ----

        [Test]
        public void StatsRowsFromThePlayerData()
        {
            PlayerProfileData d = m_Profile.Data;
            d.BestTimeHalf = 0f;
            d.BestTimeQuarter = 11.5f;
            d.PrimaryEarned = 25000;
            d.HasBoughtCar = false;
            d.RacesWon = 3;
            d.RacesRun = 8;
            d.MinutesPlayed = 62;
            d.MinutesOnScreen5 = 3;
            d.TotalDistance = 0f;
            if (d.Garage == null)
                d.Garage = new List<CarGarageInstance>();
            if (d.Garage.Count == 0)
                d.Garage.Add(new CarGarageInstance { CarKey = "starter" });
            GameRoot.playSeconds = 0;
            GameRoot.garageSeconds = 40;
            StatsPanel panel = Panel<StatsPanel>(ScreenID.Screen11);
            try
            {
                panel.OnShown(false);
            }
            finally
            {
                GameRoot.garageSeconds = 0;
            }
            Assert.AreEqual(8, panel.rowCount);
            string none = LocalisationManager.GetString(StatsPanel.NoneKey);
            var values = new List<string>();
            for (int row = 0; row < 8; row++)
                values.Add(panel.grid.GetCell(1, row).GetValue());
            Assert.AreEqual(none, values[0], "no half-mile time");
            Assert.AreEqual(StatsPanel.TimeText(11.5f), values[1]);
            Assert.AreEqual(UIUtils.HighlightPrimaryText(25000), values[2]);
            Assert.AreEqual(d.Garage.Count.ToString(), values[3], "the starter a new player races in counts");
            Assert.AreEqual("3 / 8", values[4]);
            Assert.AreEqual(none, values[7], "no distance");
            Assert.AreEqual(LocalisationManager.GetString(StatsPanel.WinsKey), panel.grid.GetCell(0, 4).GetValue());
            Assert.AreEqual(LocalisationManager.Format(StatsPanel.DurationPatternKey, 62, 5), StatsPanel.DurationText(3725));
            Assert.AreEqual(LocalisationManager.Format(StatsPanel.DurationPatternKey, 62, 0), values[5]);
            Assert.AreEqual(LocalisationManager.Format(StatsPanel.DurationPatternKey, 3, 40), values[6],
                            "the garage's minutes and the seconds of the minute under way");
            StringAssert.Contains("1.0", StatsPanel.DistanceText(1609.3f));
        }

        [Test]
        public void AShortGridFillsTheRowsItHas()
        {
            StatsPanel panel = Panel<StatsPanel>(ScreenID.Screen11);
            panel.grid.rowPrefabs.RemoveRange(3, 5);
            panel.OnShown(false);
            Assert.AreEqual(3, panel.rowCount, "the rows without cells are dropped");
            Assert.AreEqual(LocalisationManager.GetString(StatsPanel.EarnedKey), panel.grid.GetCell(0, 2).GetValue());
            panel.Release();
            Assert.IsNull(panel.grid);
        }

        // ---- Full-screen picture ----

        [Test]
        public void ThePictureIsTheScreenInUIUnits()
        {
            FullScreenPicturePanel panel = Panel<FullScreenPicturePanel>(ScreenID.Screen21);
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(UIScale.GetUnitsPerScreenWidth(), panel.picture.width, 1e-4f);
            Assert.AreEqual(UIScale.GetUnitsPerScreenHeight(), panel.picture.height, 1e-4f);
        }

        // ---- Hints ----

        [Test]
        public void HintsStopAtTheFirstMissingNumberAndTheLastIsNeverPicked()
        {
            RandomHintText.Reset();
            RandomHintText hints = RandomHintText.GetInstance();
            CollectionAssert.AreEqual(new[] { "HINT_0", "HINT_1", "HINT_2" }, hints.keys, "3 is missing: 4 is not reached");
            var picked = new HashSet<string>();
            for (int i = 0; i < 200; i++)
                picked.Add(hints.Pick());
            CollectionAssert.AreEquivalent(new[] { "zero", "one" }, picked, "uniform over all keys but the last");
            hints.keys.RemoveRange(1, 2);
            Assert.AreEqual("zero", hints.Pick(), "one key: always it");
            hints.keys.Clear();
            Assert.AreEqual(RandomHintText.FallbackText, hints.Pick());
            TableField.SetValue(LocalisationManager.Instance, null);
            var warnings = new List<string>();
            Application.LogCallback capture = (text, stack, type) => {
                if (text == RandomHintText.NoKeysWarning)
                    warnings.Add(text);
            };
            Application.RegisterLogCallback(capture);
            try
            {
                RandomHintText.Reset();
                RandomHintText none = RandomHintText.GetInstance();
                Assert.AreEqual(RandomHintText.FallbackText, none.Pick());
                Assert.AreEqual(RandomHintText.FallbackText, RandomHintText.GetInstance().Pick());
                Assert.AreEqual(1, warnings.Count, "the warning once, at creation");
            }
            finally
            {
                Application.RegisterLogCallback(null);
                RandomHintText.Reset();
            }
        }
    }
}
