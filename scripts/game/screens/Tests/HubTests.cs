using System;
using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace GameScreens.Tests
{
    // A navigator that records the stack edits instead of making screens; its current screen is set by the test.
    public class HubTestNavigator : GameScreenNavigator
    {
        public readonly List<ScreenID> Pushed = new List<ScreenID>();
        public int Pops;
        public int PoppedTo = -1;

        public override void PushScreen(ScreenID id) { Pushed.Add(id); }
        public override void PushScreens(ScreenID last, ScreenID[] ids)
        {
            Pushed.AddRange(ids);
            Pushed.Add(last);
        }
        public override void PopScreen() { ++Pops; }
        public override void PopToScreen(ScreenID id) { PoppedTo = (int)id; }
    }

    public class HubTestPanel : MenuPanel
    {
        public ScreenID id;
        public override ScreenID GetID() { return id; }
    }

    // The music player's tracks as they are asked for.
    public class HubTestMusic : MusicPlayer
    {
        public readonly List<int> Tracks = new List<int>();
        public override void PlayTrack(int track) { Tracks.Add(track); }
    }

    public sealed class HubLog : IDisposable
    {
        public readonly List<string> Lines = new List<string>();
        public HubLog() { Application.RegisterLogCallback(Collect); }
        private void Collect(string condition, string stackTrace, LogType type) { Lines.Add(condition); }
        public int CountOf(string part)
        {
            int n = 0;
            foreach (string line in Lines)
                if (line.Contains(part))
                    ++n;
            return n;
        }
        public void Dispose() { Application.RegisterLogCallback(null); }
    }

    // The garage hub, the options, the small panels and the snapshot sharer on their shipped prefabs, in the
    // player's start on the shipped bundle.
    [TestFixture, Property("Label", "menu-hub")]
    public class HubTests
    {
        private const float Dt = 0.05f;
        private readonly List<Object> m_Made = new List<Object>();
        private GameScreenNavigator m_Shipped;
        private HubTestNavigator m_Navigator;
        private MusicPlayer m_Music;
        private PlayerProfileManager m_Profiles;
        private static GameObject s_Popups;

        private static bool s_StartedUp;

        // The player's start-up loads the menu level from its bundles on their own threads, and that load takes
        // every object of the scene with it: the tests begin once the game is up, however slow the machine. Each
        // test waits out a rating of the player's car that is still going (one can start after the first test).
        private static void WaitForTheStartUp()
        {
            if (s_StartedUp && IsStartedUp())
                return;
            var clock = System.Diagnostics.Stopwatch.StartNew();
            while (!IsStartedUp() && clock.Elapsed.TotalSeconds < 120)
            {
                VantleHost.Probe.RunFrames(1, Dt);
                // The sign-in's answers come on the main run loop.
                VantleHost.AccountProbe.PumpRunLoop();
            }
            Assert.IsTrue(GameReset.Ready, "the player's start-up is up; not ready: " + GameReset.FirstNotReady());
            Assert.IsTrue(IsStartedUp(), "the start-up's rating of the player's car is over");
            s_StartedUp = true;
        }

        // Up, the player's car rated, and the game services' sign-in of the start-up (which links the account and
        // asks for it again) done.
        private static bool IsStartedUp()
        {
            UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
            Kobrix_GameCenterController services = Kobrix_GameCenterController.Instance;
            bool signedIn = services == null || !services.IsAvailable() || services.IsSignedIn();
            return GameReset.Ready && (stats == null || !stats.IsRunning) && signedIn;
        }

        [SetUp]
        public void Start()
        {
            VantleHost.Probe.SetUpFrames();
            VantleHost.Probe.RunFrames(2, 0.02f);
            WaitForTheStartUp();
            PopupManager popups = PopupManager.GetInstance();
            if (popups == null || popups.textWindowPrefab != "window")
                s_Popups = (GameObject)Object.Instantiate(Resources.Load("startup/popups"));
            Assert.IsTrue(s_Popups != null || popups != null, "the start-up's pop-ups");
            PopupManager.Dismiss();
            PlayerProfileManager profiles = PlayerProfileManager.Instance;
            m_Profiles = profiles;
            if (profiles == null || profiles.Current == null)
            {
                var manager = (PlayerProfileManager)Keep(new GameObject("Hub Test Profiles")).AddComponent(typeof(PlayerProfileManager));
                PlayerProfileManager.Instance = manager;
                manager.Current = new PlayerProfile("hub");
                manager.Current.CreateNewData();
            }
            if (UpgradeStatsCalculator.Instance == null)
            {
                var stats = Keep(new GameObject("Hub Test Stats"));
                stats.active = false;
                stats.AddComponent(typeof(UpgradeStatsCalculator));
                stats.active = true;
                ((UpgradeStatsCalculator)stats.GetComponent(typeof(UpgradeStatsCalculator))).enabled = false;
            }
            m_Shipped = GameScreenNavigator.GetInstance();
            var o = Keep(new GameObject("Hub Test Navigator"));
            m_Navigator = (HubTestNavigator)o.AddComponent(typeof(HubTestNavigator));
            GameScreenNavigator.SetInstance(m_Navigator);
            m_Music = MusicPlayer.Instance;
            if (m_Music == null)
                Keep(new GameObject("Hub Test Music Player")).AddComponent(typeof(MusicPlayer));
            InputLock.lockTimer = 0f;
        }

        [TearDown]
        public void Finish()
        {
            PopupManager.Dismiss();
            MusicPlayer.Instance = m_Music;
            PlayerProfileManager.Instance = m_Profiles;
            foreach (Object o in m_Made)
                if (o != null)
                    Object.DestroyImmediate(o);
            m_Made.Clear();
            GameScreenNavigator.SetInstance(m_Shipped);
            GameServicesBridge.CurrentPlatform = () => Application.platform;
            SocialNetworkManager.sharingDisabled = false;
            InputLock.lockTimer = 0f;
        }

        private T Keep<T>(T o) where T : Object
        {
            m_Made.Add(o);
            return o;
        }

        // A screen of the shipped prefabs, ticked by the test alone.
        private T Screen<T>(string resource) where T : UIComponent
        {
            var prefab = (GameObject)Resources.Load(resource);
            Assert.IsNotNull(prefab, resource + " is a resource");
            var made = Keep((GameObject)Object.Instantiate(prefab));
            var screen = (T)made.GetComponentInChildren(typeof(T));
            Assert.IsNotNull(screen, resource + " holds a " + typeof(T).Name);
            screen.enabled = false;
            return screen;
        }

        private static PlayerProfile Profile()
        {
            PlayerProfileManager profiles = PlayerProfileManager.Instance;
            return profiles != null ? profiles.Current : null;
        }

        private static PopupData Text(string id)
        {
            return PopupManager.CreateOneButtonPopup("T", "B", false, null, "TEXT_BUTTON_OK", id);
        }

        private static bool Active(Component c)
        {
            return c != null && c.gameObject.active;
        }

        // ---- Garage hub ----

        // Two visits through a navigator: each takes its five rows, the list's four dividers and its three buttons
        // from the start-up's pool (the second the same objects), set up and sized as a fresh screen's (though
        // another screen scaled a row it had), and gives them all back when it closes, the dividers unclipped.
        [Test]
        public void AGarageVisitTakesItsRowsDividersAndButtonsFromThePoolAndGivesThemBack()
        {
            UIObjectPool pool = UIObjectPool.Instance;
            Assert.IsTrue(pool != null && pool.entries != null, "the start-up's pool");
            UIObjectPoolEntry rows = pool.entries[MenuScreen.PicturePoolName];
            UIObjectPoolEntry buttons = pool.entries["ui/buttons/Style2"];
            UIObjectPoolEntry dividers = pool.entries[ScrollList.DividerPoolName];
            int freeRows = rows.free.Count, freeButtons = buttons.free.Count, freeDividers = dividers.free.Count;
            int rowCount = GarageMenuScreen.EntryKeys.Length;
            Assert.GreaterOrEqual(freeDividers, rowCount - 1);
            Assert.GreaterOrEqual(freeRows, GarageMenuScreen.EntryKeys.Length);
            var scaled = new List<GameObject>();
            for (int i = 0; i < freeRows; i++)
            {
                scaled.Add(pool.Get(MenuScreen.PicturePoolName, false));
                scaled[i].transform.localScale = new Vector3(0.5f, 0.5f, 1f);
            }
            foreach (GameObject o in scaled)
                pool.Return(o);
            Vector3 prefabScale = ((GameObject)Resources.Load(MenuScreen.PicturePoolName)).transform.localScale;
            var navigator = (GameScreenNavigator)Keep(new GameObject("Hub Pool Navigator")).AddComponent(typeof(GameScreenNavigator));
            GameScreenNavigator.SetInstance(navigator);
            var first = new List<GameObject>();
            var firstDividers = new List<GameObject>();
            for (int visit = 0; visit < 2; visit++)
            {
                navigator.PushScreen(ScreenID.Screen05);
                navigator.ApplyPendingTransition();
                var garage = navigator.currentScreen as GarageMenuScreen;
                Assert.IsNotNull(garage, "visit " + visit);
                ListContainer list = garage.containers[0];
                Assert.AreEqual(GarageMenuScreen.EntryKeys.Length, list.items.Count);
                for (int i = 0; i < list.items.Count; i++)
                {
                    var row = (LabelPictureListItem)list.items[i];
                    Assert.AreEqual(i, row.GetValue());
                    Assert.AreEqual(LocalisationManager.GetString(GarageMenuScreen.EntryKeys[i]).ToUpper(), row.label.Text);
                    Assert.AreSame(garage.entryIcons[i], row.picture.GetComponent<Renderer>().sharedMaterial.mainTexture,
                                   "entry " + i + "'s icon");
                    Assert.IsFalse(row.selected || row.pressed, "entry " + i + " starts clear");
                    Assert.AreEqual(list.transform, row.transform.parent);
                    Vector3 scale = row.transform.lossyScale;
                    Assert.AreEqual(prefabScale.x, scale.x, 1e-4f, "entry " + i + "'s width scale is a fresh row's");
                    Assert.AreEqual(prefabScale.y, scale.y, 1e-4f, "entry " + i + "'s height scale is a fresh row's");
                    if (visit == 0)
                        first.Add(row.gameObject);
                    else
                        Assert.Contains(row.gameObject, first, "the pool's own row again");
                }
                Assert.AreEqual(freeRows - list.items.Count, rows.free.Count, "the rows came from the pool");
                var scroll = (ScrollList)list;
                int uiLayer = LayerMask.NameToLayer(UIMaterialNames.UILayer);
                Assert.AreEqual(rowCount - 1, scroll.dividers.Count, "a divider between each two rows");
                Assert.AreEqual(freeDividers - (rowCount - 1), dividers.free.Count, "the dividers came from the pool");
                for (int j = 0; j < scroll.dividers.Count; j++)
                {
                    AnimatedSprite divider = scroll.dividers[j];
                    string what = "divider " + j;
                    Assert.AreEqual(ScrollList.DividerPrefix + (j + 2), divider.name, what);
                    Assert.AreEqual(scroll.transform, divider.transform.parent, what);
                    Assert.AreEqual(uiLayer, divider.gameObject.layer, what);
                    Assert.IsTrue(divider.gameObject.active, what);
                    Material material = divider.GetComponent<Renderer>().sharedMaterial;
                    Assert.AreSame(scroll.dividerTexture, material.mainTexture, what + " shows the divider texture");
                    Assert.AreSame(scroll.barMaterial.shader, material.shader, what + " is drawn as the bar is");
                    Assert.AreEqual(scroll.rowSpacing, divider.height, 1e-5f, what);
                    if (visit == 0)
                        firstDividers.Add(divider.gameObject);
                    else
                        Assert.Contains(divider.gameObject, firstDividers, "the pool's own divider again");
                }
                VantleHost.Probe.RunFrames(1, 0.02f);
                Assert.IsTrue(scroll.dividers[scroll.dividers.Count - 1].Clipped, "the last divider is past the window");
                Assert.AreEqual(freeButtons - 2, buttons.free.Count, "the store and snapshot buttons came from it");
                foreach (StyledButtonSpawner spawner in garage.GetComponentsInChildren<StyledButtonSpawner>(true))
                {
                    Assert.IsNotNull(spawner.buttonPart, spawner.name);
                    Assert.AreSame(garage, spawner.buttonPart.clickTarget, spawner.name);
                    Assert.AreEqual(spawner.method, spawner.buttonPart.clickMethod, spawner.name);
                    Assert.AreEqual(spawner.method == "OnShareButton", spawner.buttonPart.ignoreInputLock, spawner.name);
                    Assert.AreEqual(spawner.transform, spawner.instance.transform.parent, spawner.name);
                }
                navigator.PushScreen(ScreenID.Screen06);
                navigator.ApplyPendingTransition();
                Assert.AreEqual(freeRows, rows.free.Count, "the rows are back");
                Assert.AreEqual(freeButtons, buttons.free.Count, "the buttons are back");
                Assert.AreEqual(freeDividers, dividers.free.Count, "the dividers are back");
                foreach (GameObject o in dividers.free)
                {
                    Assert.IsFalse(o.active, "a free divider is put away");
                    Assert.IsFalse(((AnimatedSprite)o.GetComponent(typeof(AnimatedSprite))).Clipped,
                                   "a divider goes back unclipped");
                }
                navigator.PopScreen();
                navigator.PopScreen();
                navigator.ApplyPendingTransition();
            }
        }

        [Test]
        public void TheAdviceRunsOnEveryOtherQualifyingVisitAndNeverWithTheFlagClear()
        {
            Assert.IsNotNull(Profile(), "the shipped start has a career");
            var garage = Screen<GarageMenuScreen>("ui/screens/screen05_prefab");
            GarageMenuScreen.adviceToggle = false;
            OverlayObjectHolder.Instance.Clear();
            var tried = new List<bool>();
            foreach (bool flag in new[] { false, false, true, true, true, false, true })
            {
                bool before = GarageMenuScreen.adviceToggle;
                garage.OnShown(flag);
                garage.Tick();
                garage.Tick();
                Assert.AreEqual(flag, garage.adviceChecked, "checked once on a qualifying visit");
                tried.Add(!before && GarageMenuScreen.adviceToggle);
                if (!flag)
                    Assert.AreEqual(before, GarageMenuScreen.adviceToggle, "a visit with the flag clear changes nothing");
            }
            CollectionAssert.AreEqual(new[] { false, false, true, false, true, false, false }, tried);
            // An overlay object up holds the advice back.
            GarageMenuScreen.adviceToggle = false;
            OverlayObjectHolder.Instance.Attach(Keep(new GameObject("Overlay Object")));
            garage.OnShown(true);
            garage.Tick();
            Assert.IsFalse(garage.adviceChecked);
            OverlayObjectHolder.Instance.Clear();
            garage.Tick();
            Assert.IsTrue(garage.adviceChecked);
            Assert.IsTrue(GarageMenuScreen.adviceToggle);
        }

        // A screen change under a pop-up (a delivery's, over the menus' start) shows the header's BACK: it stays
        // disabled until the pop-up closes, so a tap on it cannot leave the screen under the pop-up.
        [Test]
        public void TheBackButtonShownUnderAPopupStaysDisabledUntilThePopupCloses()
        {
            UIOverlay overlay = UIServiceRegistry.Instance.GetOverlay();
            ScreenID before = GameScreenNavigator.GetInstance().GetCurrentScreenID();
            Assert.IsTrue(UIOverlay.ScreenShowsBackButton(ScreenID.Screen05));
            try
            {
                Assert.IsTrue(PopupManager.Show(Text("up"), 0));
                overlay.OnScreenChanged(ScreenID.Screen05);
                Assert.IsTrue(overlay.IsBackButtonShown());
                Assert.AreEqual(2, overlay.BackControl().state, "disabled under the pop-up");
                PopupManager.Dismiss();
                Assert.AreEqual(0, overlay.BackControl().state, "enabled once it closes");
                overlay.OnScreenChanged(ScreenID.Screen05);
                Assert.AreEqual(0, overlay.BackControl().state, "and with no pop-up");
            }
            finally
            {
                PopupManager.Dismiss();
                overlay.OnScreenChanged(before);
            }
        }

        [Test]
        public void APopupUpWhenTheGarageIsShownPostponesTheSignInOfferAndThePrompts()
        {
            var garage = Screen<GarageMenuScreen>("ui/screens/screen05_prefab");
            Assert.IsTrue(PopupManager.Show(Text("up"), 0));
            garage.OnShown(true);
            for (int i = 0; i < 3; i++)
                garage.Tick();
            Assert.IsFalse(garage.signInOffered, "the sign-in offer waits");
            Assert.IsFalse(garage.promptsChecked, "the prompts wait");
            Assert.IsFalse(garage.adviceChecked, "the advice waits");
            PopupManager.Dismiss();
            garage.Tick();
            Assert.IsTrue(garage.signInOffered, "stats running " + (UpgradeStatsCalculator.Instance != null && UpgradeStatsCalculator.Instance.IsRunning) +
                          ", pop-up " + (PopupManager.Shown != null ? PopupManager.Shown.popupId : "none"));
            Assert.IsTrue(garage.promptsChecked);
            Assert.IsTrue(garage.adviceChecked);
            // The sign-in offer is tried once per screen object; the prompts again on the next visit.
            garage.OnShown(true);
            Assert.IsTrue(garage.signInOffered, "kept over a new visit");
            Assert.IsFalse(garage.promptsChecked);
        }

        // The notice that winning the Street series final opens the next tier stays, whatever else is won, until
        // that tier is open.
        [Test]
        public void TheNoTierNoticeStaysUntilTheNextTierIsOpen()
        {
            var garage = Screen<GarageMenuScreen>("ui/screens/screen05_prefab");
            Assert.IsNotNull(garage.noTierNotice, "the garage's no-tier notice");
            List<int> completed = Profile().Data.CompletedEventIds;
            var kept = new List<int>(completed);
            RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
            Assert.IsNotNull(tiers, "the game data");
            int opener = tiers.GetTierSet(1).ValueC;
            try
            {
                completed.Clear();
                foreach (RaceEventData e in tiers.TierSet0.KindH.Groups[0].Events)
                    completed.Add(e.Id);
                // The notice waits for the showroom at rest; seven seconds of the earlier tests' frames without
                // input may have taken it to its idle view.
                if (ShowroomOverlay.Instance != null)
                    ShowroomOverlay.Instance.SetState(ShowroomState.Orbit);
                garage.OnShown(true);
                // A visit's first ticks may go to the sign-in offer or a prompt (each on its own pop-up, taken
                // down here); the notice follows once the garage is idle.
                for (int i = 0; i < 3; i++)
                {
                    PopupManager.Dismiss();
                    garage.Tick();
                }
                Assert.IsTrue(Active(garage.noTierNotice), "Friend races won, no tier open (sign-in offered " +
                              garage.signInOffered + ", prompts checked " + garage.promptsChecked + ", pop-up " +
                              (PopupManager.Shown != null ? PopupManager.Shown.popupId : "none") + ", showroom " +
                              (ShowroomOverlay.Instance != null ? ((int)ShowroomOverlay.Instance.CurrentState).ToString() : "none") + ")");
                StringAssert.Contains("Street series final", LocalisationManager.GetString("GARAGE_NO_TIER"),
                                      "the notice names what opens the tier");
                completed.Add(opener);
                garage.Tick();
                Assert.IsFalse(Active(garage.noTierNotice), "the tier opened by the series final");
                garage.OnShown(true);
                Assert.IsFalse(Active(garage.noTierNotice), "and on the next visit");
            }
            finally
            {
                completed.Clear();
                completed.AddRange(kept);
            }
        }

        [Test]
        public void TheRaceEntryPushesTheEventListAFrameLaterWithSoundOneAndWaitsOutABusyStatsRun()
        {
            var music = Keep(new GameObject("Hub Test Music"));
            var recorder = (HubTestMusic)music.AddComponent(typeof(HubTestMusic));
            MusicPlayer.Instance = recorder;
            var garage = Screen<GarageMenuScreen>("ui/screens/screen05_prefab");
            garage.OnShown(false);
            Assert.AreEqual(0, garage.transitionState, "shown at once");
            var race = garage.containers[0].GetItem(4) as LabelPictureListItem;
            Assert.IsNotNull(race, "the fifth entry");
            Assert.AreEqual(4, race.GetValue());
            garage.OnItemEvent(race);
            Assert.IsTrue(garage.raceRequested);
            CollectionAssert.IsEmpty(m_Navigator.Pushed, "not in the same frame");
            UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
            Assert.IsNotNull(stats, "the shipped start's stats calculator");
            System.Reflection.FieldInfo running = typeof(UpgradeStatsCalculator).GetField(
                "isRunning", System.Reflection.BindingFlags.NonPublic | System.Reflection.BindingFlags.Instance);
            bool wasEnabled = stats.enabled;
            stats.enabled = false;
            running.SetValue(stats, true);
            Assert.IsTrue(stats.IsRunning, "a timed run is busy");
            garage.Tick();
            garage.Tick();
            CollectionAssert.IsEmpty(m_Navigator.Pushed, "the push waits for the run");
            running.SetValue(stats, false);
            stats.enabled = wasEnabled;
            garage.Tick();
            CollectionAssert.AreEqual(new[] { ScreenID.Screen02 }, m_Navigator.Pushed);
            CollectionAssert.AreEqual(new[] { 1 }, recorder.Tracks);
            Assert.IsFalse(garage.raceRequested);
            // The other entries push their screens; a closing screen ignores them.
            m_Navigator.Pushed.Clear();
            for (int i = 0; i < 4; i++)
                garage.OnItemEvent(garage.containers[0].GetItem(i));
            CollectionAssert.AreEqual(new[] { ScreenID.Screen17, ScreenID.Screen14, ScreenID.Screen32, ScreenID.Screen13 },
                                      m_Navigator.Pushed);
            garage.transitionState = 2;
            garage.OnItemEvent(garage.containers[0].GetItem(0));
            Assert.AreEqual(4, m_Navigator.Pushed.Count);
            garage.OpenStore();
            Assert.AreEqual(1, StoreScreen.productCategory);
            CollectionAssert.AreEqual(new[] { ScreenID.Screen29, ScreenID.Screen12 }, m_Navigator.Pushed.GetRange(4, 2));
        }

        [Test]
        public void SharingSwitchedOffIsAnsweredByTheAlertAndTakesNoSnapshot()
        {
            var garage = Screen<GarageMenuScreen>("ui/screens/screen05_prefab");
            SocialNetworkManager.sharingDisabled = true;
            garage.OnShown(true);
            Assert.IsFalse(Active(garage.shareButton), "both buttons hidden at set-up");
            Assert.IsFalse(Active(garage.alternativeButton));
            using (var log = new HubLog())
            {
                garage.OnShareButton();
                Assert.AreEqual(1, log.CountOf("Alert:"), string.Join("\n", log.Lines.ToArray()));
                Assert.AreEqual(1, log.CountOf(LocalisationManager.GetString(GarageMenuScreen.SharingOffKey)));
            }
            Assert.IsFalse(SnapshotSharer.Instance.busy, "no snapshot");
            Assert.IsFalse(garage.snapshotFrame.active);
            // A held input lock ignores the press; a finished snapshot shows a button again.
            SocialNetworkManager.sharingDisabled = false;
            InputLock.lockTimer = 0.2f;
            garage.OnShareButton();
            Assert.IsFalse(SnapshotSharer.Instance.busy);
            garage.OnSnapshotFinished();
            Assert.AreNotEqual(Active(garage.shareButton), Active(garage.alternativeButton));
        }

        // ---- Snapshot sharer ----

        private SnapshotSharer Sharer()
        {
            SnapshotSharer shipped = SnapshotSharer.Instance;
            var o = Keep(new GameObject("Hub Test Sharer"));
            var sharer = (SnapshotSharer)o.AddComponent(typeof(SnapshotSharer));
            Assert.AreSame(sharer, SnapshotSharer.Instance);
            m_Made.Add(o);
            m_RestoreSharer = shipped;
            return sharer;
        }

        private SnapshotSharer m_RestoreSharer;

        [TearDown]
        public void RestoreSharer()
        {
            if (m_RestoreSharer != null)
                SnapshotSharer.Instance = m_RestoreSharer;
            m_RestoreSharer = null;
        }

        [Test]
        public void ASecondShareIsCalledBackAtOnceAndAStaleSnapshotIsRemovedFirst()
        {
            SnapshotSharer sharer = Sharer();
            StringAssert.EndsWith("Snapshots/Snapshot.png", sharer.fullPath);
            Assert.AreEqual("Snapshots/Snapshot.png", sharer.relativePath);
            Assert.IsTrue(Directory.Exists(Path.GetDirectoryName(sharer.fullPath)), "the folder is made at wake");
            File.WriteAllText(sharer.fullPath, "stale");
            int first = 0, second = 0;
            sharer.Share(() => ++first);
            sharer.StopCoroutine(SnapshotSharer.CaptureRoutineName);
            Assert.IsFalse(File.Exists(sharer.fullPath), "the old file goes before the new screenshot");
            Assert.IsTrue(sharer.busy);
            sharer.Share(() => ++second);
            Assert.AreEqual(1, second, "answered at once");
            Assert.AreEqual(0, first);
            iOSEvents.ApplicationDidFailCopyingSnapshotToCameraRoll();
            Assert.AreEqual(1, first, "the running share calls only its own callback");
            Assert.AreEqual(1, second);
            Assert.IsFalse(sharer.busy);
            Assert.IsNull(PopupManager.GetShownData(), "no pop-up after a failed copy");
            iOSEvents.ApplicationDidFinishCopyingSnapshotToCameraRoll();
            Assert.AreEqual(1, first, "the handlers are gone once finished");
        }

        [Test]
        public void ASnapshotThatNeverAppearsIsGivenUpAtTheTwentySixthCheck()
        {
            SnapshotSharer sharer = Sharer();
            // The engine refuses this name, so no file ever appears.
            sharer.relativePath = "../outside.png";
            sharer.fullPath = sharer.fullPath + ".never";
            int finished = 0;
            sharer.Share(() => ++finished);
            int frames = 0;
            while (sharer.busy && frames++ < 400)
                VantleHost.Probe.RunFrames(1, Dt);
            Assert.AreEqual(1, finished);
            float timer = 0f;
            int checks = 0;
            while (timer < 5f)
            {
                timer += 0.2f;
                ++checks;
            }
            Assert.AreEqual(26, checks, "single precision gives up at the 26th check");
            Assert.AreEqual(timer, sharer.timer);
            Assert.Greater(frames * Dt, 5f, "about 5 s of waiting");
            Assert.IsNull(PopupManager.GetShownData());
        }

        [Test]
        public void ThePopupComesOnlyAfterBothAnswersAndOnlyOnScreensFiveSixteenAndThirtyTwo()
        {
            SnapshotSharer sharer = Sharer();
            var panelObject = Keep(new GameObject("Hub Test Panel"));
            var panel = (HubTestPanel)panelObject.AddComponent(typeof(HubTestPanel));
            m_Navigator.currentScreen = panel;
            foreach (int id in new[] { 5, 16, 32, 2, 28 })
            {
                panel.id = (ScreenID)id;
                PopupManager.Dismiss();
                int finished = 0;
                sharer.Share(() => ++finished);
                sharer.StopCoroutine(SnapshotSharer.CaptureRoutineName);
                iOSEvents.ApplicationDidFinishCopyingSnapshotToCameraRoll();
                Assert.IsNull(PopupManager.GetShownData(), "the tweet sheet is still open");
                Assert.AreEqual(0, finished);
                iOSEvents.ApplicationDidFinishWithTweetComposer();
                Assert.AreEqual(1, finished, "finished once both answered");
                bool expected = id == 5 || id == 16 || id == 32;
                Assert.AreEqual(expected, PopupManager.IsPopupShown(SnapshotSharer.PopupId), "screen " + id);
            }
            m_Navigator.currentScreen = null;
        }

        // ---- Options ----

        private OptionsPanel Options()
        {
            return Screen<OptionsPanel>("ui/screens/screen08_prefab");
        }

        private static string Label(StyledButtonSpawner button)
        {
            return button.textPart != null && button.textPart.label != null ? button.textPart.label.Text : null;
        }

        [Test]
        public void MusicToggledTwiceIsOnAgainAndTheSaveIsAskedOnlyOnBack()
        {
            PlayerProfile profile = Profile();
            Assert.IsNotNull(profile);
            profile.Data.musicOff = false;
            PlayerProfileManager.Instance.SaveRequested = false;
            OptionsPanel options = Options();
            options.OnShown(false);
            string label = Label(options.musicButton);
            Assert.AreEqual(LocalisationManager.GetString(OptionsPanel.MusicOnKey).ToUpperInvariant(), label);
            Assert.IsTrue(options.musicSwitch.isOn);
            Assert.IsTrue(options.musicSwitch.onObject.active);
            options.ToggleMusic();
            Assert.IsTrue(profile.Data.musicOff, "stored at once");
            Assert.IsFalse(options.musicSwitch.isOn);
            Assert.IsTrue(options.musicSwitch.offObject.active, "the off picture");
            Assert.IsFalse(options.musicSwitch.onObject.active);
            Assert.AreEqual(LocalisationManager.GetString(OptionsPanel.MusicOffKey).ToUpperInvariant(),
                            Label(options.musicButton));
            Assert.IsTrue(MusicPlayer.Instance.Muted);
            options.ToggleMusic();
            Assert.IsFalse(OptionsPanel.musicOff);
            Assert.IsFalse(profile.Data.musicOff);
            Assert.IsTrue(options.musicSwitch.isOn);
            Assert.AreEqual(label, Label(options.musicButton));
            Assert.IsFalse(MusicPlayer.Instance.Muted);
            Assert.IsFalse(PlayerProfileManager.Instance.SaveRequested, "not saved while the panel is up");
            options.OnBack();
            Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested);
            Assert.AreEqual(1, m_Navigator.Pops);
            // Its shutdown keeps the spawned object.
            options.spawnedObject = Keep(new GameObject("Spawned"));
            options.DestroySpawned();
            Assert.IsNotNull(options.spawnedObject);
            PlayerProfileManager.Instance.SaveRequested = false;
        }

        [Test]
        public void WithoutAProfileTheTogglesChangeTheSwitchesAndTheAudioAndStoreNothing()
        {
            PlayerProfileManager profiles = PlayerProfileManager.Instance;
            PlayerProfile profile = profiles.Current;
            bool storedMusic = profile.Data.musicOff, storedSound = profile.Data.soundOff;
            OptionsPanel options = Options();
            try
            {
                profiles.Current = null;
                OptionsPanel.musicOff = true;
                OptionsPanel.soundOff = false;
                options.OnShown(false);
                Assert.IsFalse(options.musicSwitch.isOn, "the statics keep their last values");
                options.ToggleMusic();
                options.ToggleSound();
                Assert.IsFalse(OptionsPanel.musicOff);
                Assert.IsTrue(OptionsPanel.soundOff);
                Assert.IsTrue(options.musicSwitch.isOn);
                Assert.IsFalse(options.soundSwitch.isOn);
                Assert.IsFalse(MusicPlayer.Instance.Muted);
                options.OnBack();
                Assert.IsFalse(profiles.SaveRequested, "nothing to save");
            }
            finally
            {
                profiles.Current = profile;
                options.ToggleSound();
            }
            Assert.AreEqual(storedMusic, profile.Data.musicOff);
            Assert.AreEqual(storedSound, profile.Data.soundOff);
        }

        [Test]
        public void TheSocialAndGameCenterLabelsAreEmptyWhileSignedOutOrUnnamed()
        {
            SocialController social = SocialController.Instance;
            Assert.IsNotNull(social, "the shipped start's social controller");
            bool signedIn = social.signedIn;
            string user = social.userValue1;
            OptionsPanel options = Options();
            try
            {
                var cases = new[] { new { signedIn = false, user = "Ann", shown = "" },
                                    new { signedIn = true, user = "", shown = "" },
                                    new { signedIn = true, user = "Ann", shown = OptionsPanel.SocialPrefix + "Ann" } };
                GameServicesBridge.CurrentPlatform = () => RuntimePlatform.OSXPlayer;
                foreach (var c in cases)
                {
                    social.signedIn = c.signedIn;
                    social.userValue1 = c.user;
                    options.OnShown(true);
                    Assert.AreEqual(c.shown, options.socialLabel.Text, c.signedIn + " " + c.user);
                    Assert.AreEqual("", options.gameCenterLabel.Text, "no Game Center off the device");
                }
                StringAssert.StartsWith(OptionsPanel.AccountPrefix, options.accountLabel.Text);
                StringAssert.StartsWith(LocalisationManager.GetString(OptionsPanel.VersionKey), options.versionLabel.Text);
            }
            finally
            {
                social.signedIn = signedIn;
                social.userValue1 = user;
            }
        }

        // ---- Game Center and account notice panels, small panels ----

        [Test]
        public void TheGameServicesWrappersActOnlyOnTheDevicePlatform()
        {
            int answers = 0;
            Action<List<GameServicesAchievementMetadata>> loaded = list => ++answers;
            Action<string> failed = error => ++answers;
            GameServicesEvents.AchievementMetadataLoaded += loaded;
            GameServicesEvents.AchievementMetadataFailedToLoad += failed;
            try
            {
                var panel = Screen<GameCenterPanel>("ui/screens/screen01_prefab");
                Assert.AreEqual(RuntimePlatform.IPhonePlayer, Application.platform, "the player answers the device");
                foreach (var c in new[] { new { platform = RuntimePlatform.OSXPlayer, answered = false },
                                          new { platform = RuntimePlatform.IPhonePlayer, answered = true } })
                {
                    answers = 0;
                    RuntimePlatform p = c.platform;
                    GameServicesBridge.CurrentPlatform = () => p;
                    Assert.AreEqual(c.answered && !Kobrix_GameCenterController.GameServicesDisabled, GameServicesBridge.IsActive());
                    panel.OnShown(false);
                    // A signed-in player's answer comes from the service on the main run loop.
                    var clock = System.Diagnostics.Stopwatch.StartNew();
                    do
                    {
                        VantleHost.Probe.RunFrames(5, Dt);
                        VantleHost.AccountProbe.PumpRunLoop();
                    } while (c.answered && answers == 0 && clock.Elapsed.TotalSeconds < 10);
                    Assert.AreEqual(c.answered && !Kobrix_GameCenterController.GameServicesDisabled, answers > 0, c.platform.ToString());
                }
                panel.spawnedObject = Keep(new GameObject("Spawned"));
                panel.DestroySpawned();
                Assert.IsNotNull(panel.spawnedObject, "its shutdown runs neither base");
                panel.OnBack();
                Assert.AreEqual(1, m_Navigator.Pops);
            }
            finally
            {
                GameServicesEvents.AchievementMetadataLoaded -= loaded;
                GameServicesEvents.AchievementMetadataFailedToLoad -= failed;
            }
        }

        [Test]
        public void TheLeaderboardPanelRequestsNoScoresWithoutCategoriesAndLetsGoOfTheEventOnRelease()
        {
            int scores = 0;
            Action<List<GameServicesScore>> counted = list => ++scores;
            GameServicesEvents.ScoresLoaded += counted;
            try
            {
                GameServicesBridge.CurrentPlatform = () => RuntimePlatform.IPhonePlayer;
                var panel = Screen<LeaderboardPanel>("ui/screens/screen07_prefab");
                panel.OnShown(false);
                VantleHost.Probe.RunFrames(5, Dt);
                Assert.AreEqual(0, scores, "no categories, no scores");
                panel.OnShown(true);
                var list = new List<GameServicesLeaderboard>();
                GameServicesEvents.RaiseLeaderboardCategoriesLoaded(list);
                Assert.AreSame(list, panel.categories, "the handler is added (once)");
                panel.OnShown(true);
                VantleHost.Probe.RunFrames(5, Dt);
                Assert.AreEqual(0, scores, "an empty list requests none");
                panel.Release();
                Assert.IsNull(panel.categories);
                GameServicesEvents.RaiseLeaderboardCategoriesLoaded(new List<GameServicesLeaderboard>());
                Assert.IsNull(panel.categories, "released: the manager's event no longer reaches it");
                panel.Close();
                Assert.AreEqual(1, m_Navigator.Pops);
            }
            finally
            {
                GameServicesEvents.ScoresLoaded -= counted;
            }
        }

        [Test]
        public void TheBannerIsAsWideAsTheScreenAndKeepsItsHeight()
        {
            Assert.AreEqual(640, VantleEngine.Screen.width, "the default phone");
            var panel = Screen<BannerPanel>("ui/screens/screen25_prefab");
            float height = panel.banner.height;
            float pixelHeight = panel.banner.pixelDimensions.y;
            panel.FitBannerToScreen();
            Assert.AreEqual(UIScale.PixelsToUnits(640), panel.banner.width, 1e-5f);
            Assert.AreEqual(640f, panel.banner.pixelDimensions.x);
            Assert.AreEqual(height, panel.banner.height, 1e-6f);
            Assert.AreEqual((float)(int)pixelHeight, panel.banner.pixelDimensions.y);
        }

        [Test]
        public void TheAccountNoticeClosesAShownPopupAndASecondSetUpShowsNoNotice()
        {
            var panel = Screen<AccountNoticePanel>("ui/screens/screen30_prefab");
            Assert.IsTrue(PopupManager.Show(Text("before"), 0));
            AccountNoticePanel.SetPendingMessage("You received 50.");
            panel.OnShown(false);
            Assert.IsNull(PopupManager.GetShownData(), "the pop-up is closed first");
            Assert.AreEqual("You received 50.", panel.noticeLabel.Text);
            Assert.AreEqual(AccountNoticePanel.linkText, panel.secondLabel.Text);
            panel.OnShown(true);
            Assert.AreEqual("", panel.noticeLabel.Text);
        }

        [Test]
        public void ASyncThatFindsGrantedCurrencyPushesTheNoticeWithTheAmountsAndStoresThem()
        {
            AccountManager accounts = AccountManager.Instance;
            Assert.IsNotNull(accounts);
            Account account = accounts.CurrentAccount;
            Assume.That(account != null, "the shipped start has an account");
            int primary = account.GrantedPrimaryCurrency, secondary = account.GrantedSecondaryCurrency;
            GameModeState mode = GameModeState.Instance;
            Assume.That(mode != null, "the shipped start's mode state");
            bool loaded = mode.LevelLoaded;
            GameMode loadedMode = mode.LoadedMode;
            LocalisationManager.LookupMode lookup = LocalisationManager.Mode;
            // The texts by their keys: the notice is made of the two amounts' texts.
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            try
            {
                mode.LevelLoaded = false;
                accounts.SyncGrantedCurrency(primary + 1, secondary);
                CollectionAssert.IsEmpty(m_Navigator.Pushed, "no notice while a mode is pending");
                Assert.AreEqual(primary + 1, account.GrantedPrimaryCurrency, "stored all the same");
                mode.LevelLoaded = true;
                mode.LoadedMode = GameMode.MenuScene;
                primary += 1;
                accounts.SyncGrantedCurrency(primary, secondary);
                CollectionAssert.IsEmpty(m_Navigator.Pushed, "no change, no notice");
                accounts.SyncGrantedCurrency(primary + 50, secondary + 3);
                CollectionAssert.AreEqual(new[] { ScreenID.Screen30 }, m_Navigator.Pushed);
                StringAssert.Contains(AccountManager.GrantSecondaryKey, AccountNoticePanel.pendingMessage);
                StringAssert.Contains(AccountManager.GrantPrimaryKey, AccountNoticePanel.pendingMessage);
                Assert.AreEqual(primary + 50, account.GrantedPrimaryCurrency, "stored");
                Assert.AreEqual(secondary + 3, account.GrantedSecondaryCurrency);
            }
            finally
            {
                mode.LevelLoaded = false;
                accounts.SyncGrantedCurrency(primary - 1, secondary);
                mode.LevelLoaded = loaded;
                mode.LoadedMode = loadedMode;
                LocalisationManager.Mode = lookup;
                AccountNoticePanel.SetPendingMessage("");
            }
        }

        [Test]
        public void TheTransitionAndPlainPanelsAreTheirPrefabs()
        {
            Assert.AreEqual(ScreenID.Screen38, Screen<TransitionPanel>("ui/screens/screen38_prefab").GetID());
            Assert.AreEqual(ScreenID.Screen06, Screen<PlainPanel>("ui/screens/screen06_prefab").GetID());
        }
    }
}
