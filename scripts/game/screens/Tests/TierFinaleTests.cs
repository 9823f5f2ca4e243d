using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // The tier finale (46) and its reveal from the shipped prefab, in the player's start on the shipped bundle.
    [TestFixture, Property("Label", "race-event-menu")]
    public class TierFinaleTests
    {
        private readonly List<GameObject> m_Made = new List<GameObject>();
        private PlayerProfileManager m_PreviousProfiles;
        private PlayerProfile m_PreviousProfile;
        private GameObject m_Profiles;
        private PlayerProfile m_Profile;
        private static GameObject s_Popups;
        private ShareRewardSettings m_PreviousShare;
        private SocialController m_Social;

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
            m_Profile = new PlayerProfile("finale");
            m_Profile.CreateNewData();
            PlayerProfileManager.Instance.Current = m_Profile;
            // The share reward's window has just begun: no reward until the test allows one.
            m_Profile.Data.AllowanceWindowStartE = System.DateTime.UtcNow;
            if (CarTierTable.Instance == null)
                CarTierTable.Create();
            m_PreviousShare = ShareRewardSettings.Instance;
            ShareRewardSettings.Instance = new ShareRewardSettings { RewardIntervalHours = 24, RewardAmount = 7 };
            if (SocialController.Instance == null)
                m_Social = SocialController.Create();
        }

        [TearDown]
        public void Finish()
        {
            foreach (GameObject o in m_Made)
                if (o != null)
                    Object.DestroyImmediate(o);
            m_Made.Clear();
            ShareRewardSettings.Instance = m_PreviousShare;
            if (m_Social != null)
                m_Social.Forget();
            m_Social = null;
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

        private TierFinalePanel Finale()
        {
            var prefab = Resources.Load("ui/screens/screen46_prefab") as GameObject;
            Assert.IsNotNull(prefab, "the shipped bundle has screen 46");
            var o = (GameObject)Object.Instantiate(prefab);
            m_Made.Add(o);
            Object.DontDestroyOnLoad(o);
            var panel = o.GetComponent<TierFinalePanel>();
            Assert.AreEqual(ScreenID.Screen46, panel.GetID());
            panel.OnShown(false);
            return panel;
        }

        private static float MaterialAlpha(Component c)
        {
            return c.GetComponent<Renderer>().material.GetColor(TierFinalePanel.ColourProperty).a;
        }

        private static void RunUntil(System.Func<bool> done, int frames)
        {
            for (int i = 0; i < frames && !done(); i++)
                VantleHost.Probe.RunFrames(1, 0.02f);
        }

        [Test]
        public void TheLabelsFadeInFirstThenTheRevealPlaysToItsEnd()
        {
            OpenTier(2);
            TierFinalePanel panel = Finale();
            TierRevealAnimator reveal = panel.animator;
            Assert.AreEqual(0, panel.state);
            Assert.AreEqual(0.6f, panel.labelFadeSeconds, 1e-5f, "the last key of the fade curve");
            Assert.AreEqual(0f, MaterialAlpha(panel.headingLabel), "hidden before the fade");
            Assert.AreEqual(LocalisationManager.GetString("FINALE_Tier2_TITLE"), reveal.titleText.Text);
            Assert.AreEqual("3/5", reveal.figureText.Text, "the tier's first number and the suffix");
            Assert.AreEqual(LocalisationManager.GetString(TierFinalePanel.HeadingKey), panel.headingLabel.Text);
            Color tint = reveal.firstBar.middle.GetComponent<Renderer>().material.GetColor(TriSpriteBar.ColourProperty);
            Assert.AreEqual(CarTierColour.TierColours[eCarTier.Tier2], tint, "the first bar in the tier's colour");
            Color second = reveal.secondBar.middle.GetComponent<Renderer>().material.GetColor(TriSpriteBar.ColourProperty);
            Assert.AreEqual(reveal.secondBar.colour, second, "the second bar keeps its own");

            float labelAlpha = panel.headingLabel.Color.a;
            float last = -1f;
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(1, panel.state, "the fade begins");
            for (int i = 0; i < 40 && panel.state == 1; i++)
            {
                Assert.AreEqual(0, reveal.state, "the reveal waits for the fade");
                float a = MaterialAlpha(panel.captionLabel);
                Assert.GreaterOrEqual(a, last);
                Assert.AreEqual(a, MaterialAlpha(panel.headingLabel), 1e-5f, "both labels fade together");
                last = a;
                VantleHost.Probe.RunFrames(1, 0.02f);
            }
            Assert.AreEqual(labelAlpha, panel.headingLabel.Color.a, "only the materials fade");
            Assert.AreEqual(2, panel.state, "the fade has ended");
            Assert.AreEqual(1, reveal.state, "the reveal started: the bars move");
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(3, panel.state, "and the panel rests");
            Assert.AreEqual(1f, MaterialAlpha(panel.headingLabel), 1e-3f);
            RunUntil(() => reveal.state == 5, 200);
            Assert.AreEqual(5, reveal.state, "the reveal runs through");
            Assert.AreEqual(reveal.firstBarTarget, reveal.firstBar.transform.localPosition);
            Assert.AreEqual(reveal.secondBarTarget, reveal.secondBar.transform.localPosition);
            Assert.AreEqual(reveal.titleRestPosition, reveal.titleText.transform.localPosition);
            Assert.IsTrue(reveal.highlight.gameObject.active);
            Assert.IsFalse(reveal.spark.gameObject.active);
            Assert.AreEqual(1f, reveal.highlight.GetComponent<Renderer>().material.GetColor("_Color").a, 1e-3f);
            reveal.Rewind();
            reveal.Play();
            Assert.AreEqual(5, reveal.state, "state 5 is final");
            Assert.IsTrue(reveal.titleText.gameObject.active, "the finished reveal stays on screen");
        }

        [Test]
        public void AShareRewardRelabelsTheButtonWhileUpAndNotAfterShutdown()
        {
            OpenTier(1);
            TierFinalePanel panel = Finale();
            SpriteText label = panel.shareButton.textPart.label;
            Assert.AreEqual(LocalisationManager.GetString(TierFinalePanel.ShareKey).ToUpperInvariant(), label.Text);
            ShareRewardSettings.Instance.MaxRewardsPerInterval = 3;
            SocialController.Instance.onReward();
            string rewarded = string.Format(LocalisationManager.GetString(TierFinalePanel.ShareRewardKey),
                                            UIUtils.HighlightPrimaryText(7));
            rewarded = UIUtils.UpperCase(rewarded);
            StringAssert.EndsWith(UIUtils.HighlightPrimaryText(7), rewarded, "the reward in the cash colour and sign it is paid in");
            Assert.AreEqual(rewarded, label.Text, "the change event relabels at once");
            panel.DestroySpawned();
            ShareRewardSettings.Instance.MaxRewardsPerInterval = 0;
            if (SocialController.Instance.onReward != null)
                SocialController.Instance.onReward();
            Assert.AreEqual(rewarded, label.Text, "after shutdown the panel no longer reacts");
        }

        [Test]
        public void ContinueRewindsLogsEvent52AndReplacesThePanelWithTheCarOffer()
        {
            OpenTier(3);
            TierFinalePanel panel = Finale();
            RunUntil(() => panel.animator.state >= 2, 80);
            Assert.AreEqual(2, panel.animator.state, "the spark runs");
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
            int logged = 0;
            Application.LogCallback capture = (text, stack, type) => {
                if (text.StartsWith("Event " + EventHub.EventName(TierFinalePanel.FinaleEvent) + ":"))
                    logged++;
            };
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            Application.RegisterLogCallback(capture);
            try
            {
                CarOfferPanel.offerTier = -1;
                int depth = navigator.GetStackDepth();
                panel.OnContinue();
                Assert.AreEqual(0, panel.animator.state, "the reveal is rewound before the panel goes");
                Assert.IsFalse(panel.animator.spark.gameObject.active);
                Assert.AreEqual(1, logged, "event 52 once");
                Assert.AreEqual(CarOffer.GetLastReachedSlot(), CarOfferPanel.offerTier);
                Assert.AreEqual(ScreenID.Screen35, navigator.GetTargetScreenID(), "the car offer replaces it");
                Assert.AreEqual(System.Math.Max(depth, 1), navigator.GetStackDepth(), "replaced, not pushed");
                navigator.PopScreen();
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
        public void Tier4HandsTheNotificationTextsOfTiers4And5Over()
        {
            OpenTier(4);
            string pattern = LocalisationManager.GetString(TierFinalePanel.NotificationKey);
            string current = string.Format(pattern, Localisation.GetNumberedText(4));
            string next = string.Format(pattern, Localisation.GetNumberedText(5));
            Assert.AreNotEqual(current, next);
            NotificationManager._nativeNotificationFindMatchRemove(current);
            NotificationManager._nativeNotificationFindMatchRemove(next);
            NotificationManager._nativeNotificationAdd(3600, current, "Race");
            TierFinalePanel panel = Finale();
            Assert.AreEqual(0, NotificationManager._nativeNotificationFindMatchRemove(current),
                            "the notice naming the finished tier is gone");
            Assert.AreEqual(1, NotificationManager._nativeNotificationFindMatchRemove(next), "it names the next one");
            Assert.AreEqual(LocalisationManager.GetString("FINALE_Tier4_TITLE"), panel.animator.titleText.Text);
            Assert.AreEqual("5/5", panel.animator.figureText.Text);
        }

        [Test]
        public void WithBothSocialSwitchesOffTheShareButtonMovesOutButKeepsItsLabelAndHandler()
        {
            bool tweets = SocialController.tweetsDisabled, posts = SocialController.postsDisabled,
                 social = SocialController.socialDisabled;
            try
            {
                SocialController.tweetsDisabled = SocialController.postsDisabled = SocialController.socialDisabled = true;
                TierFinalePanel panel = Finale();
                Assert.AreEqual(UIWidget.Hidden, panel.shareButton.GetWidget().GetState());
                Assert.AreEqual(LocalisationManager.GetString(TierFinalePanel.ShareKey).ToUpperInvariant(),
                                panel.shareButton.textPart.label.Text);
                Assert.AreEqual("OnShare", panel.shareButton.method);
            }
            finally
            {
                SocialController.tweetsDisabled = tweets;
                SocialController.postsDisabled = posts;
                SocialController.socialDisabled = social;
            }
        }
    }

    // The reveal's steps on hand-made curves, on the shipped prefab.
    [TestFixture, Property("Label", "race-event-menu")]
    public class TierRevealTests
    {
        private GameObject m_Made;

        [TearDown]
        public void Finish()
        {
            if (m_Made != null)
                Object.DestroyImmediate(m_Made);
            m_Made = null;
        }

        private TierRevealAnimator Reveal()
        {
            m_Made = (GameObject)Object.Instantiate(Resources.Load("ui/screens/screen46_prefab"));
            Object.DontDestroyOnLoad(m_Made);
            m_Made.GetComponent<TierFinalePanel>().enabled = false;
            return m_Made.GetComponentInChildren<TierRevealAnimator>();
        }

        private static AnimationCurve OneKey(float value)
        {
            return new AnimationCurve(new[] { new Keyframe(0f, value) });
        }

        [Test]
        public void OneKeyCurvesEndTheirStatesOnTheFirstFrameWithTheirValue()
        {
            TierRevealAnimator reveal = Reveal();
            reveal.barCurve = OneKey(0.5f);
            reveal.highlightCurve = OneKey(0.8f);
            reveal.PrepareCurves();
            Assert.AreEqual(0f, reveal.barSeconds);
            Assert.AreEqual(0f, reveal.highlightSeconds);
            reveal.Play();
            Assert.AreEqual(1, reveal.state);
            reveal.Tick();
            Assert.AreEqual(2, reveal.state, "a one-key bar curve ends the movement at once");
            Assert.AreEqual(reveal.firstBarTarget, reveal.firstBar.transform.localPosition, "put exactly on target");
            reveal.SetState(4);
            reveal.Tick();
            Assert.AreEqual(5, reveal.state, "and a one-key highlight curve the fade");
            Assert.AreEqual(0.8f, reveal.highlight.GetComponent<Renderer>().material.GetColor("_Color").a, 1e-3f,
                            "with the curve's value applied");
        }

        [Test]
        public void TheTitleStartsOneHigherOnlyOnTheFrameItIsShown()
        {
            TierRevealAnimator reveal = Reveal();
            reveal.titleText.SetText("ONE\nTWO");
            float half = reveal.firstBar.middle.height / 2f;
            reveal.SetState(3);
            Assert.AreEqual(0f, reveal.timer);
            Vector3 start = reveal.GetTitleStart();
            Assert.AreEqual(reveal.titleRestPosition.y + half + 1f, start.y, 1e-4f, "lifted by 1.0 at timer 0");
            Assert.AreEqual(start, reveal.titleText.transform.localPosition, "shown at that start");
            reveal.timer = 0.01f;
            Assert.AreEqual(2, reveal.titleText.GetLineCount());
            Assert.AreEqual(reveal.titleRestPosition.y + half + reveal.titleText.LineStep * 2,
                            reveal.GetTitleStart().y, 1e-4f, "then by its two lines");
        }

        private class PlayCounter : Sonority.IEventListener
        {
            public int plays;

            public bool OnEvent(Sonority.EventRecord record)
            {
                if (record.action == Sonority.EventAction.Play)
                    plays++;
                return true;
            }
        }

        [Test]
        public void TheResetSoundIsPostedAsTheResetIsEnteredNotOnEveryFrameInIt()
        {
            GameObject audio = null;
            if (!Sonority.AudioComponentManager.FindInstance())
            {
                audio = new GameObject("Reveal Audio");
                Sonority.AudioComponentManager.instance = audio.AddComponent<Sonority.AudioComponentManager>();
                Sonority.AudioComponentManager.instance.keepAcrossLevels = false;
            }
            Sonority.AudioEventManager events = Sonority.AudioEventManager.Instance;
            Assert.IsNotNull(events);
            bool immediately = events.processImmediately;
            events.processImmediately = true;
            var counter = new PlayCounter();
            events.AddListener(counter, TierRevealAnimator.ResetSoundEvent);
            try
            {
                TierRevealAnimator reveal = Reveal();
                Assert.AreEqual(0, reveal.state);
                Assert.AreEqual(0, counter.plays, "the start-up's reset posts nothing");
                reveal.Rewind();
                Assert.AreEqual(1, counter.plays, "entering the reset posts once");
                for (int i = 0; i < 5; i++)
                    reveal.Tick();
                reveal.Rewind();
                Assert.AreEqual(1, counter.plays, "neither the frames at rest nor a rewind at rest post again");
                reveal.Play();
                reveal.Rewind();
                Assert.AreEqual(2, counter.plays, "a rewind from the bars posts again");
            }
            finally
            {
                events.RemoveListener(counter, TierRevealAnimator.ResetSoundEvent);
                events.processImmediately = immediately;
                if (audio != null)
                {
                    Sonority.AudioComponentManager.instance = null;
                    Object.DestroyImmediate(audio);
                }
            }
        }

        [Test]
        public void LayingABarOutTwiceGivesTheSameCaps()
        {
            TierRevealAnimator reveal = Reveal();
            TriSpriteBar bar = reveal.firstBar;
            bar.Layout();
            Vector3 left = bar.leftCap.transform.position, right = bar.rightCap.transform.position;
            bar.Layout();
            Assert.AreEqual(left, bar.leftCap.transform.position);
            Assert.AreEqual(right, bar.rightCap.transform.position);
            Vector3 m = bar.middle.transform.position;
            Assert.AreEqual(m.x - (bar.middleWidth / 2f + bar.leftCap.width / 2f - 0.01f), left.x, 1e-4f);
            Assert.AreEqual(m.x + (bar.middleWidth / 2f + bar.rightCap.width / 2f - 0.01f), right.x, 1e-4f);
        }
    }
}
