using System;
using System.Collections.Generic;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // The race's fader, the result bar graph, and the pause, entry refill and entry pack panels from their
    // shipped prefabs, in the player's start on the shipped bundle.
    [TestFixture, Property("Label", "race-result")]
    public class RacePanelTests
    {
        private readonly List<Object> m_Made = new List<Object>();
        private TestCareer m_Career;
        private PlayerProfile m_Profile;
        private GameObject m_Energy;
        private EnergyManager m_PreviousEnergy;
        private GameDataRoot m_PreviousData;
        private CatalogSettings m_PreviousCatalog;
        private RaceEventData m_PreviousEvent;
        private object m_PreviousTable;
        private static GameObject s_Popups;

        private const string CoverShader =
            "Shader \"Test/Cover\" { Properties { _Color (\"Colour\", Color) = (0, 0, 0, 1) } SubShader { Pass {" +
            " Blend SrcAlpha OneMinusSrcAlpha Color [_Color] } } }";

        private static readonly System.Reflection.FieldInfo TableField = typeof(LocalisationManager).GetField(
            "currentTable", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance);

        private const string FixtureTable =
            "{\"language\": \"en\", \"table\": {" +
            "\"REFILL_SECONDS\": \"{0} s\", \"REFILL_MINUTES\": \"{0} min\", \"REFILL_FULL\": \"Full\"," +
            "\"REFILL_BUTTON\": \"Refill {0}\", \"REFILL_FREE\": \"free\", \"REFILL_TITLE\": \"Entries\"," +
            "\"PACK_AMOUNT_ONE\": \"one entry\", \"PACK_AMOUNT_MANY\": \"{0} entries\"," +
            "\"PACK_ACTIVE_TITLE\": \"Active\", \"PACK_ACTIVE_TEXT\": \"{0} entries left\"," +
            "\"PACK_OFFER_TITLE\": \"Packs\", \"PACK_OFFER_TEXT\": \"Buy\", \"PAUSE_RESTART\": \"Restart\"," +
            "\"DETAILS_NOT_AVAILABLE\": \"n/a\", \"DETAILS_SPLIT\": \"{0}{1:0.000}\", \"EVENT_NAME\": \"Street sprint\", \"TIER_NAME_2\": \"Muscle\"}}";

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
            if (ButtonPrefabNames.Instance == null && s_Popups == null)
                s_Popups = (GameObject)Object.Instantiate(Resources.Load("startup/popups"));
            PopupManager.Dismiss();
            m_Career = TestCareer.Begin("race-panels");
            m_Profile = m_Career.Profile;
            PlayerProfileManager.Instance.Current = m_Profile;
            m_PreviousEnergy = EnergyManager.Instance;
            m_Energy = new GameObject("Energy");
            Object.DontDestroyOnLoad(m_Energy);
            EnergyManager.Instance = m_Energy.AddComponent<EnergyManager>();
            EnergyManager.Instance.IsPaused = true;
            m_PreviousData = GameDataStore.Instance.Data;
            m_PreviousCatalog = BalanceSettings.Instance.Catalog;
            GameClock.Fix(new DateTime(2026, 3, 1, 12, 0, 0, DateTimeKind.Utc), TimeSpan.Zero, 1000);
            RaceSetup setup = RaceSetup.GetInstance();
            setup.FreeRun = setup.NotificationRace = setup.TestDrive = false;
            m_PreviousEvent = setup.Event;
            EntryRefillPanel.tutorialActive = false;
        }

        [TearDown]
        public void Finish()
        {
            PopupManager.Dismiss();
            TableField.SetValue(LocalisationManager.Instance, m_PreviousTable);
            foreach (Object o in m_Made)
                if (o != null)
                    Object.DestroyImmediate(o);
            m_Made.Clear();
            GameDataStore.Instance.Data = m_PreviousData;
            BalanceSettings.Instance.Catalog = m_PreviousCatalog;
            Object.DestroyImmediate(m_Energy);
            EnergyManager.Instance = m_PreviousEnergy;
            m_Career.EndProfile();
            RaceSetup setup = RaceSetup.GetInstance();
            setup.FreeRun = setup.NotificationRace = setup.TestDrive = false;
            setup.Event = m_PreviousEvent;
            RaceResults.SetCurrent(null);
            RaceResults.OpponentResult = null;
            EntryRefillPanel.tutorialActive = false;
            m_Career.EndAccount();
            if (GuidedPromptController.instance != null)
                GuidedPromptController.instance.progress = GuidedPromptController.NoPrompt;
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        private T Panel<T>(ScreenID id) where T : UIComponent
        {
            var prefab = Resources.Load(GameScreenNavigator.ScreenPathPrefix + id + ScreenNavigator.ScreenSuffix) as GameObject;
            Assert.IsNotNull(prefab, "the shipped bundle has the prefab of " + id);
            var o = (GameObject)Object.Instantiate(prefab);
            m_Made.Add(o);
            Object.DontDestroyOnLoad(o);
            var panel = o.GetComponent(typeof(T)) as T;
            Assert.IsNotNull(panel, id + " is a " + typeof(T).Name);
            Assert.AreEqual(id, panel.GetID());
            return panel;
        }

        // The game data with an allowance of at most 10, 600 s a unit and the given refill settings.
        private static void UseData(EntrySettings entries)
        {
            var data = new GameDataRoot { EnergySecondsPerPoint = 600, Entries = entries };
            data.Catalog.EventValues.EnergyMax = 10;
            GameDataStore.Instance.Data = data;
            BalanceSettings.Instance.Catalog = data.Catalog;
        }

        // ---- Screen fader ----

        private GameScreens.ScreenFader Fader()
        {
            var o = new GameObject("Race Fader");
            m_Made.Add(o);
            o.AddComponent(typeof(MeshFilter));
            var r = (MeshRenderer)o.AddComponent(typeof(MeshRenderer));
            var material = new Material(CoverShader);
            m_Made.Add(material);
            material.SetColor(GameScreens.ScreenFader.ColourProperty, new Color(0.2f, 0.4f, 0.6f, 0.5f));
            r.sharedMaterial = material;
            var fader = (GameScreens.ScreenFader)o.AddComponent(typeof(GameScreens.ScreenFader));
            fader.target = r;
            fader.curve = new AnimationCurve(new[] { new Keyframe(0f, 0f, 1f, 1f), new Keyframe(1f, 1f, 1f, 1f) });
            return fader;
        }

        private static Color Colour(GameScreens.ScreenFader fader)
        {
            return fader.target.material.GetColor(GameScreens.ScreenFader.ColourProperty);
        }

        [Test]
        public void AFadeHoldsItsStartForTheDelayThenBlendsAndEndsOpaqueOrOff()
        {
            GameScreens.ScreenFader fader = Fader();
            Assert.AreSame(fader, GameScreens.ScreenFader.GetInstance(), "it is the shared instance once awake");
            Assert.IsFalse(fader.gameObject.active, "it starts hidden");

            fader.FadeIn(1f, 0.5f);
            Assert.IsTrue(fader.gameObject.active);
            Assert.AreEqual(GameScreens.ScreenFader.FadingIn, fader.mode);
            fader.Step(0.4f);
            Assert.AreEqual(0f, Colour(fader).a, 1e-4f, "still in the delay");
            fader.Step(0.6f);
            Assert.AreEqual(0.5f, Colour(fader).a, 1e-3f, "half way after the delay");
            fader.Step(5f);
            Assert.AreEqual(1f, Colour(fader).a, 1e-4f);
            Assert.AreEqual(GameScreens.ScreenFader.Idle, fader.mode, "a finished fade-in is idle");
            Assert.IsTrue(float.IsPositiveInfinity(fader.elapsed));
            Assert.IsTrue(fader.gameObject.active, "and stays up, opaque");
            Assert.AreEqual(0.4f, Colour(fader).g, 1e-4f, "the colour is kept, only the alpha fades");

            fader.FadeOut(0.5f, 0f);
            fader.Step(0.25f);
            Assert.AreEqual(0.5f, Colour(fader).a, 1e-3f);
            fader.Step(0.25f);
            Assert.IsFalse(fader.gameObject.active, "a finished fade-out switches the cover off");
            Assert.AreEqual(GameScreens.ScreenFader.Idle, fader.mode);
        }

        [Test]
        public void AFadeOfNoLengthShowsItsEndAtOnceOrAfterItsDelay()
        {
            GameScreens.ScreenFader fader = Fader();
            fader.FadeIn(0f, 0f);
            Assert.AreEqual(1f, Colour(fader).a, 1e-4f, "opaque at once");
            Assert.IsFalse(float.IsNaN(Colour(fader).r));
            Assert.IsTrue(fader.gameObject.active);
            Assert.AreEqual(GameScreens.ScreenFader.Idle, fader.mode);

            fader.FadeOut(0f, 0.3f);
            Assert.IsTrue(fader.gameObject.active, "held through the delay");
            Assert.AreEqual(1f, Colour(fader).a, 1e-4f);
            fader.Step(0.2f);
            Assert.IsTrue(fader.gameObject.active);
            fader.Step(0.15f);
            Assert.IsFalse(fader.gameObject.active, "off once the delay is over");
        }

        // ---- Bar graph ----

        private static SpriteRoot Bar(GameObject parent, string name, float y)
        {
            var o = new GameObject(name);
            o.transform.parent = parent.transform;
            o.transform.localPosition = new Vector3(0.5f, y, 0f);
            o.AddComponent(typeof(MeshFilter));
            o.AddComponent(typeof(MeshRenderer));
            var s = (AnimatedSprite)o.AddComponent(typeof(AnimatedSprite));
            s.SetSize(0.05f, 0.05f);
            return s;
        }

        [TestCase(100f, 50f, 150f, 1f, 2f, 2f, TestName = "Ratios of the maximum, above 1 clamped to the length")]
        [TestCase(100f, -20f, 100f, 0f, 2f, 2f, TestName = "A negative value draws nothing")]
        [TestCase(0f, 50f, 80f, 0f, 0f, 0f, TestName = "A maximum of 0 draws empty bars")]
        public void BarsAreTheirValuesShareOfTheMaximum(float max, float a, float b, float sizeA, float sizeB, float marker)
        {
            var o = new GameObject("Graph");
            m_Made.Add(o);
            o.transform.localPosition = new Vector3(0.3f, 0f, 0f);
            var graph = (RaceBarGraph)o.AddComponent(typeof(RaceBarGraph));
            graph.barA = Bar(o, "Bar A", 0.1f);
            graph.capA = Bar(o, "Cap A", 0.1f);
            graph.barB = Bar(o, "Bar B", -0.1f);
            graph.capB = Bar(o, "Cap B", -0.1f);
            graph.markerA = Bar(o, "Marker A", 0.2f);
            graph.markerCapA = Bar(o, "Marker Cap A", 0.2f);
            graph.markerB = Bar(o, "Marker B", -0.2f);
            graph.markerCapB = Bar(o, "Marker Cap B", -0.2f);
            graph.length = 2f;
            graph.height = 0.12f;
            graph.maxValue = max;
            graph.valueA = a;
            graph.valueB = b;
            graph.Refresh();
            Assert.AreEqual(sizeA, graph.barA.width, 1e-4f);
            Assert.AreEqual(sizeB, graph.barB.width, 1e-4f);
            Assert.AreEqual(0.12f, graph.barA.height, 1e-4f);
            Assert.AreEqual(0.3f + sizeA, graph.capA.transform.localPosition.x, 1e-4f, "the cap at the bar's end");
            Assert.AreEqual(0.3f, graph.barB.transform.localPosition.x, 1e-4f);
            Assert.AreEqual(-0.1f, graph.barB.transform.localPosition.z, 1e-4f);
            Assert.AreEqual(-0.1f, graph.capB.transform.localPosition.y, 1e-4f, "a bar keeps its height on screen");
            Assert.AreEqual(0.05f, graph.capB.width, 1e-4f, "a cap keeps its width");
            Assert.AreEqual(marker, graph.markerA.width, 1e-4f);
            Assert.AreEqual(marker, graph.markerB.width, 1e-4f);
            Assert.AreEqual(0f, graph.markerCapB.transform.localPosition.z, 1e-4f);
        }

        // ---- Pause panel ----

        private RacePausePanel Pause()
        {
            var panel = Panel<RacePausePanel>(ScreenID.Screen41);
            panel.OnShown(false);
            return panel;
        }

        private static int Mode(StyledButtonSpawner button)
        {
            return button.GetWidget().GetState();
        }

        [Test]
        public void PauseModesFollowTheRace()
        {
            RaceSetup setup = RaceSetup.GetInstance();
            RacePausePanel panel = Pause();
            Assert.AreEqual(0, Mode(panel.restartButton), "a career race: restart usable");
            Assert.AreEqual(0, Mode(panel.quitButton));
            Assert.IsTrue(panel.restartButton.buttonPart.ignoreInputLock, "the buttons answer while time stands still");
            Assert.IsTrue(panel.resumeButton.buttonPart.ignoreInputLock);
            Assert.IsTrue(panel.quitButton.buttonPart.ignoreInputLock);

            setup.NotificationRace = true;
            panel.OnShown(true);
            Assert.AreEqual(2, Mode(panel.restartButton), "a scheduled event");
            Assert.AreEqual(2, Mode(panel.quitButton));
            Assert.IsTrue(panel.restartButton.gameObject.active, "shown, only disabled");
            setup.NotificationRace = false;
            setup.TestDrive = true;
            panel.OnShown(true);
            Assert.AreEqual(2, Mode(panel.restartButton), "a test drive");
            Assert.AreEqual(2, Mode(panel.quitButton));
            setup.TestDrive = false;

            GuidedPromptController prompts = GuidedPromptController.instance;
            Assert.IsNotNull(prompts, "the start made the guided-prompt controller");
            prompts.progress = 6;
            panel.OnShown(true);
            Assert.AreEqual(3, Mode(panel.restartButton), "step 6: out of view");
            Assert.AreEqual(3, Mode(panel.quitButton));
            Assert.IsFalse(panel.restartButton.gameObject.active);
            Assert.IsFalse(panel.quitButton.gameObject.active);
            prompts.progress = GuidedPromptController.NoPrompt;
            panel.OnShown(true);
            Assert.IsTrue(panel.restartButton.gameObject.active, "set-up brings them back");
            Assert.AreEqual(0, Mode(panel.restartButton));

            // The introduction race: one of the tiers' extra events raced in the race mode.
            GameModeState mode = GameModeState.Instance;
            Assert.IsNotNull(mode, "the start has its mode state");
            RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
            Assert.IsNotNull(tiers.ExtraEventA, "the game data has the introduction event");
            bool loaded = mode.LevelLoaded;
            GameMode loadedMode = mode.LoadedMode;
            try
            {
                setup.Event = tiers.ExtraEventA;
                mode.LevelLoaded = true;
                mode.LoadedMode = GameMode.Race;
                Assert.IsTrue(IntroRaceCheck.IsIntroductionRace());
                panel.OnShown(true);
                Assert.AreEqual(3, Mode(panel.restartButton), "the introduction race: only resume");
                Assert.AreEqual(3, Mode(panel.quitButton));
                Assert.IsFalse(panel.quitButton.gameObject.active);
            }
            finally
            {
                mode.LevelLoaded = loaded;
                mode.LoadedMode = loadedMode;
                setup.Event = m_PreviousEvent;
            }

            panel.OnShown(true);
            Assert.AreEqual(0, Mode(panel.quitButton), "a career race again");

            // Lining up: only the restart is disabled.
            var raceObject = new GameObject("Lining Up");
            raceObject.active = false;
            m_Made.Add(raceObject);
            var race = raceObject.AddComponent<RaceController>();
            race.Machine.CurrentState = new RaceStateBase(race.Machine, RaceStateEnum.LineUp);
            RaceController previous = RaceController.Instance;
            RaceController.Instance = race;
            try
            {
                panel.OnShown(true);
                Assert.AreEqual(2, Mode(panel.restartButton), "lining up");
                Assert.AreEqual(0, Mode(panel.quitButton), "quit keeps its mode");
                Assert.IsTrue(panel.quitButton.gameObject.active);
            }
            finally
            {
                RaceController.Instance = previous;
            }
        }

        [Test]
        public void TheRestartLabelAndItsEntryIconStandCentredAsOneLine()
        {
            RacePausePanel panel = Pause();
            SpriteText label = panel.restartButton.GetLabelButton().label;
            float w = Mathf.Abs(label.TotalWidth);
            Assert.Greater(w, 0f);
            float total = Mathf.Abs(panel.entryCostIcon.width) + w + 0.07f;
            Assert.AreEqual(UIUtils.Round2(-total / 2f - 0.01f), panel.entryCostIcon.transform.localPosition.x, 1e-4f);
            Assert.AreEqual(-0.1f, panel.entryCostIcon.transform.localPosition.z, 1e-4f);
            Assert.AreEqual(UIUtils.Round2(total / 2f - w / 2f), label.transform.localPosition.x, 1e-4f);
            Assert.IsTrue(panel.entryCostIcon.gameObject.active);

            RaceSetup.GetInstance().FreeRun = true;
            panel.OnShown(true);
            Assert.IsFalse(panel.entryCostIcon.gameObject.active, "a solo run restarts for free");
        }

        [Test]
        public void ARestartWithoutEntriesAsksAboutTheRefillAndASoloRunRestartsFree()
        {
            UseData(new EntrySettings());
            BalanceSettings.Instance.Catalog.EventValues.Other = 1;
            RaceSetup.GetInstance().Event = new RaceEventData();
            var hud = new GameObject(RacePausePanel.HudObjectName);
            m_Made.Add(hud);
            RacePausePanel panel = Pause();
            Assert.IsFalse(hud.active, "the HUD is hidden under the panel");
            m_Profile.Data.Energy = 0;
            PlayerProfileManager.Instance.SaveRequested = false;
            panel.OnRestart();
            Assert.AreEqual(0, m_Profile.Data.Energy);
            Assert.IsTrue(PopupManager.IsShowing(), "the refill question");
            Assert.AreEqual(RacePausePanel.RefillTitleKey, PopupManager.Shown.titleKey);
            Assert.IsFalse(PopupManager.Shown.belowOverlayBar);
            Assert.IsFalse(hud.active, "a refused restart leaves the HUD hidden");
            Assert.IsFalse(PlayerProfileManager.Instance.SaveRequested);

            PopupManager.Dismiss();
            RaceSetup.GetInstance().FreeRun = true;
            panel.OnRestart();
            Assert.IsFalse(PopupManager.IsShowing(), "nothing is asked");
            Assert.IsTrue(hud.active, "the restart shows the HUD again");
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested);
            Assert.AreEqual(0, m_Profile.Data.Energy, "and charges nothing");
        }

        [Test]
        public void ResumingShowsTheHudAsItWasWithItsTemplatesStillOff()
        {
            var hud = new GameObject(RacePausePanel.HudObjectName);
            var gauge = new GameObject("Gauge");
            var template = new GameObject("Tick Template");
            m_Made.Add(hud);
            gauge.transform.parent = hud.transform;
            template.transform.parent = gauge.transform;
            template.active = false;
            RacePausePanel panel = Pause();
            Assert.IsFalse(hud.active);
            Assert.IsFalse(gauge.active, "the HUD is hidden whole");
            panel.OnShown(true);
            panel.OnResume();
            Assert.IsTrue(hud.active);
            Assert.IsTrue(gauge.active);
            Assert.IsFalse(template.active, "an object that was off before the pause stays off");
        }

        [Test]
        public void ARestartOfACareerRaceChargesItsEntryCost()
        {
            UseData(new EntrySettings());
            BalanceSettings.Instance.Catalog.EventValues.Other = 2;
            RaceSetup.GetInstance().Event = new RaceEventData();
            m_Profile.Data.Energy = 5;
            RacePausePanel panel = Pause();
            panel.OnRestart();
            Assert.IsFalse(PopupManager.IsShowing());
            Assert.AreEqual(3, m_Profile.Data.Energy);
        }

        // ---- Entry refill panel ----

        [TestCase(true, 59, "59 s")]
        [TestCase(true, 60, "1 min")]
        [TestCase(true, 119, "1 min")]
        [TestCase(false, 119, "Full")]
        public void TheCountdownShowsSecondsUnderAMinuteElseWholeMinutes(bool belowMax, int seconds, string shown)
        {
            Assert.AreEqual(shown, EntryRefillPanel.CountdownText(belowMax, seconds));
        }

        [Test]
        public void AFullAllowanceDisablesTheRefill()
        {
            UseData(new EntrySettings { RefillPrice = 7 });
            m_Profile.Data.EnergyRefillsBought = 1;
            m_Profile.Data.Energy = 10;
            var panel = Panel<EntryRefillPanel>(ScreenID.Screen34);
            panel.OnShown(false);
            Assert.AreEqual(2, panel.refillButton.GetWidget().GetState());
            Assert.AreEqual("FULL", panel.refillButton.GetLabelButton().label.Text);
            Assert.AreEqual(3, panel.countdownButton.GetWidget().GetState(), "one full text: the countdown goes");
            Assert.AreEqual("ENTRIES", panel.titleLabel.Text);
            Assert.IsFalse(panel.captionA.gameObject.active, "no next free entry to wait for");
            Assert.AreEqual(EntryRefillPanel.CountText(10, 10), panel.countLabel.Text, "the entries left by the picture");

            m_Profile.Data.Energy = 3;
            panel.RefreshCountdown();
            Assert.IsTrue(panel.captionA.gameObject.active, "the next free entry's caption over its countdown");
            Assert.AreEqual(2, panel.countdownButton.GetWidget().GetState(), "the countdown shown as a display");
            Assert.AreEqual(EntryRefillPanel.CountText(3, 10), panel.countLabel.Text);
            panel.RefreshRefillButton();
            Assert.AreEqual(0, panel.refillButton.GetWidget().GetState());
            StringAssert.EndsWith(UIUtils.HighlightText(7), panel.refillButton.GetLabelButton().label.Text,
                                  "the price's colour changes as written");
        }

        [Test]
        public void TheFreeRefillIsGivenOnce()
        {
            UseData(new EntrySettings { RefillTutorialThreshold = 3 });
            m_Profile.Data.Energy = 0;
            var panel = Panel<EntryRefillPanel>(ScreenID.Screen34);
            panel.OnShown(false);
            Assert.IsTrue(EntryRefillPanel.tutorialActive, "an empty allowance of a player who never refilled");
            Assert.IsTrue(EnergyManager.Instance.IsPaused, "the allowance's tutorial flag");
            Assert.AreEqual(EntryRefillPanel.TutorialTitleKey, PopupManager.Shown.titleKey);
            PopupManager.Dismiss();
            panel.OnBack();
            Assert.AreEqual(EntryRefillPanel.TutorialTitleKey, PopupManager.Shown.titleKey, "back shows the tutorial again");
            PopupManager.Dismiss();

            panel.StartFreeRefill();
            Assert.AreEqual(2, panel.storeButton.GetWidget().GetState());
            Assert.AreEqual(2, panel.countdownButton.GetWidget().GetState());
            Assert.AreEqual("OnFreeRefill", panel.refillButton.buttonPart.clickMethod);
            StringAssert.EndsWith("REFILL FREE", panel.refillButton.GetLabelButton().label.Text);
            int secondary = m_Profile.GetSecondaryCurrencyBalance();
            panel.OnFreeRefill();
            Assert.AreEqual(10, m_Profile.Data.Energy, "filled to the maximum");
            Assert.AreEqual(secondary, m_Profile.GetSecondaryCurrencyBalance(), "for nothing");
            Assert.AreEqual(1, m_Profile.Data.EnergyRefillsBought);
            Assert.IsFalse(EntryRefillPanel.tutorialActive);
            Assert.IsFalse(EnergyManager.Instance.IsPaused);
            Assert.AreEqual("OnRefill", panel.refillButton.buttonPart.clickMethod);
            Assert.AreEqual(0, panel.storeButton.GetWidget().GetState());
            Assert.AreEqual(EntryRefillPanel.TutorialDoneTitleKey, PopupManager.Shown.titleKey);
            PopupManager.Dismiss();

            m_Profile.Data.Energy = 0;
            Assert.IsFalse(EntryRefillPanel.ShouldStartTutorial(), "the refill counted: never again");
            m_Profile.Data.EnergyRefillsBought = 0;
            m_Profile.Data.Energy = 2;
            Assert.IsFalse(EntryRefillPanel.ShouldStartTutorial(), "low, but event 537 is not done");
            m_Profile.Data.CompletedEventIds.Add(EntryRefillPanel.TutorialEventId);
            Assert.IsTrue(EntryRefillPanel.ShouldStartTutorial(), "low after event 537");
            m_Profile.Data.Energy = 3;
            Assert.IsFalse(EntryRefillPanel.ShouldStartTutorial(), "not below the threshold");
        }

        [Test]
        public void ABoughtRefillSpendsItsPriceAndFillsTheAllowance()
        {
            UseData(new EntrySettings { RefillPrice = 7 });
            m_Profile.Data.EnergyRefillsBought = 1;
            m_Profile.Data.Energy = 4;
            m_Profile.AddSecondaryCurrencyEarned(20);
            var panel = Panel<EntryRefillPanel>(ScreenID.Screen34);
            panel.OnShown(false);
            panel.OnRefill();
            Assert.AreEqual(OfferPopups.PriceTitleKey, PopupManager.Shown.titleKey);
            PopupManager.Dismiss();
            panel.ConfirmRefill();
            Assert.AreEqual(13, m_Profile.GetSecondaryCurrencyBalance());
            Assert.AreEqual(10, m_Profile.Data.Energy);
            Assert.AreEqual(2, m_Profile.Data.EnergyRefillsBought);
            Assert.AreEqual(2, panel.refillButton.GetWidget().GetState(), "full now");
        }

        // ---- Entry pack panel ----

        private static EntrySettings Packs()
        {
            var table = new EntryPackTable { CarClass = 0 };
            table.Options.Add(new EntryPackOption { amount = 1, price = 8 });
            table.Options.Add(new EntryPackOption { amount = 3, price = 20 });
            table.Options.Add(new EntryPackOption { amount = 5, price = 30 });
            var entries = new EntrySettings();
            entries.PackTables.Add(table);
            return entries;
        }

        [Test]
        public void PackAmountsOfOneAndMoreAndAnActivePack()
        {
            UseData(Packs());
            m_Profile.AddSecondaryCurrencyEarned(50);
            var panel = Panel<EntryPackPanel>(ScreenID.Screen24);
            panel.OnShown(false);
            Assert.AreEqual("ONE ENTRY", panel.optionLabels[0].Text, "one uses the singular text");
            Assert.AreEqual("3 ENTRIES", panel.optionLabels[1].Text);
            Assert.AreEqual("{8", panel.optionButtons[0].GetLabelButton().label.Text);
            Assert.AreEqual(0, panel.optionButtons[2].GetWidget().GetState());
            Assert.AreEqual("PACKS", panel.titleLabel.Text);

            panel.BuyOption1();
            Assert.AreEqual(OfferPopups.PriceTitleKey, PopupManager.Shown.titleKey);
            Assert.AreEqual(3, panel.pendingAmount);
            PopupManager.Dismiss();
            panel.ConfirmPurchase();
            Assert.AreEqual(30, m_Profile.GetSecondaryCurrencyBalance());
            Assert.AreEqual(3, m_Profile.Data.entryPackAmount);
            for (int i = 0; i < 3; i++)
            {
                Assert.AreEqual(3, panel.optionButtons[i].GetWidget().GetState(), "no option while a pack is active");
                Assert.AreEqual("", panel.optionLabels[i].Text);
            }
            Assert.AreEqual("ACTIVE", panel.titleLabel.Text);
            Assert.AreEqual("3 entries left", panel.textLabel.Text);

            panel.OnShown(true);
            Assert.AreEqual(3, panel.optionButtons[0].GetWidget().GetState(), "shown again: still the active pack");
        }

        [Test]
        public void APackAboveTheBalanceOffersTheStore()
        {
            UseData(Packs());
            var panel = Panel<EntryPackPanel>(ScreenID.Screen24);
            panel.OnShown(false);
            panel.BuyOption2();
            Assert.AreEqual(CommonPopups.StoreTitleKey, PopupManager.Shown.titleKey);
            Assert.AreEqual(0, m_Profile.Data.entryPackAmount);
        }

        // ---- Race details ----

        private static void Results(RaceResult previous, RaceResult current, RaceResult opponent)
        {
            RaceResults.SetCurrent(null);
            if (previous != null)
                RaceResults.SetCurrent(previous);
            RaceResults.SetCurrent(current);
            RaceResults.OpponentResult = opponent;
        }

        private static string Cell(RaceDetailsPanel panel, int row, int column)
        {
            return panel.table.GetCell(column, row).GetValue();
        }

        [Test]
        public void TheBestOfEachColumnIsMarkedAndTheCurrentRunKeepsTheFirstMarkInATie()
        {
            // The previous run becomes the best record too: its time ties with the current one.
            Results(new RaceResult { FinishTime = 11.5f, TopSpeed = 120f, SplitA = 2.1f, SplitB = 0f },
                    new RaceResult { FinishTime = 11.5f, TopSpeed = 118f, SplitA = 0f, SplitB = 7.4f, CarClass = 2, CarRating = 321 },
                    new RaceResult { FinishTime = 12.25f, TopSpeed = 125f, SplitA = 2.4f, SplitB = -1f });
            RaceEventData raceEvent = new RaceEventData { Name = "EVENT_NAME", EventRating = 450 };
            RaceSetup.GetInstance().Event = raceEvent;
            var panel = Panel<RaceDetailsPanel>(ScreenID.Screen39);
            panel.OnShown(false);

            CollectionAssert.AreEqual(new[] { 0, 2, 3 }, panel.bestTimeRows, "no sign test: every equal time");
            CollectionAssert.AreEqual(new[] { 1 }, panel.bestSpeedRows);
            CollectionAssert.AreEqual(new[] { 0 }, panel.bestSplitARows, "a current split of 0 stands unless below 0");
            CollectionAssert.AreEqual(new[] { 0 }, panel.bestSplitBRows, "splits of 0 or less of the others never win");
            Assert.AreEqual(RaceDetailsPanel.FirstMarkup, RaceDetailsPanel.GetCellPrefix(panel.bestTimeRows, 0));
            Assert.AreEqual(RaceDetailsPanel.SecondMarkup, RaceDetailsPanel.GetCellPrefix(panel.bestTimeRows, 3));
            Assert.AreEqual("", RaceDetailsPanel.GetCellPrefix(panel.bestTimeRows, 1));

            Assert.AreEqual(RaceDetailsPanel.FirstMarkup + "11.500", Cell(panel, 1, 1));
            Assert.AreEqual(RaceDetailsPanel.SecondMarkup + "11.500", Cell(panel, 4, 1));
            Assert.AreEqual("12.250", Cell(panel, 2, 1));
            Assert.AreEqual("n/a", Cell(panel, 1, 3), "a split of 0 is not available");
            Assert.AreEqual("n/a", Cell(panel, 2, 4));
            Assert.AreEqual("2.100", Cell(panel, 3, 3));
            StringAssert.EndsWith("Muscle  321", Cell(panel, 1, 0), "the player's class by its name and rating");
            StringAssert.EndsWith("Muscle  450", Cell(panel, 2, 0), "the opponent's rating of the event and its class");
            Assert.AreEqual("STREET SPRINT", panel.titleLabel.Text, "the localised event name");
        }

        // The rival's row reads the rating of the car the rival raced, which the result screen's badge shows too,
        // and falls back to the event's own figure only when the race rated no car.
        [TestCase(450, 560, "Muscle  450")]
        [TestCase(0, 420, "Muscle  420")]
        public void TheRivalsRatingIsTheOneItsRaceRecordShows(int raced, int eventRating, string caption)
        {
            Results(null, new RaceResult { FinishTime = 11f, TopSpeed = 110f, CarClass = 0, CarRating = 187 },
                    new RaceResult { FinishTime = 12f, TopSpeed = 100f, CarClass = 0, CarRating = raced });
            RaceSetup.GetInstance().Event = new RaceEventData { Name = "EVENT_NAME", EventRating = eventRating };
            var panel = Panel<RaceDetailsPanel>(ScreenID.Screen39);
            panel.OnShown(false);
            StringAssert.EndsWith(caption, Cell(panel, 2, 0));
        }

        [Test]
        public void ASoloRunsDetailsIgnoreBackAndHaveNoOpponent()
        {
            Results(null, new RaceResult { FinishTime = 12f, TopSpeed = 110f, SplitA = 2f, SplitB = 7f, CarClass = 1 }, null);
            RaceSetup.GetInstance().FreeRun = true;
            var panel = Panel<RaceDetailsPanel>(ScreenID.Screen39);
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            ScreenID before = navigator.GetCurrentScreenID();
            panel.OnShown(false);
            panel.OnBack();
            Assert.AreEqual(before, navigator.GetCurrentScreenID(), "back does nothing");
            for (int c = 1; c <= 4; c++)
                Assert.AreEqual("n/a", Cell(panel, 2, c));
            Assert.AreEqual(RaceDetailsPanel.SoloCaptionStart + 1 + RaceDetailsPanel.SoloCaptionEnd, Cell(panel, 2, 0));
            Assert.AreEqual("n/a", Cell(panel, 3, 1), "no previous run");
            RaceResults.SetCurrent(null);
        }

        // ---- Livery price ----

        [TestCase("40", 40)]
        [TestCase("0", 0)]
        [TestCase("-3", PaintShopScreen.Unavailable)]
        [TestCase("12a", PaintShopScreen.Unavailable)]
        [TestCase("", PaintShopScreen.Unavailable)]
        [TestCase(null, PaintShopScreen.Unavailable)]
        public void ALiveryPriceIsAWholeNumberOfAtLeastZero(string text, int price)
        {
            Assert.AreEqual(price, PaintShopScreen.ParsePrice(text));
        }
    }
}
