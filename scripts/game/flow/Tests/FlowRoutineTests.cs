using System;
using System.Collections;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;

namespace GameFlow.Tests
{
    // The flow's routines on the engine host's scheduler: two mode changes side by side, the reload's hold-back
    // by the number of data sources missing, and the enumerator contract (no reset, a dispose inside a loop).
    [TestFixture, Property("Label", "game-ui-routines")]
    public class FlowRoutineTests
    {
        private GameObject host;
        private GameRoot root;
        private GameModeState modes;
        private CarDatabase cars;
        private ManufacturerDatabase manufacturers;

        private static readonly FieldInfo CurrentTable =
            typeof(LocalisationManager).GetField("currentTable", BindingFlags.NonPublic | BindingFlags.Instance);

        private static readonly PropertyInfo LocalisationInstance =
            typeof(LocalisationManager).GetProperty("Instance", BindingFlags.NonPublic | BindingFlags.Static);

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
        }

        [SetUp]
        public void Fresh()
        {
            GameModeState.Instance = null;
            CarDatabase.Instance = null;
            ManufacturerDatabase.Instance = null;
            AssetDatabaseClient.Instance = null;
            GameReset.Ready = false;
            GameReset.FirstWaitReport = 1000f;
            host = new GameObject("FlowRoutineTests");
            VantleEngine.Object.DontDestroyOnLoad(host);
            modes = host.AddComponent<GameModeState>();
            cars = host.AddComponent<CarDatabase>();
            manufacturers = host.AddComponent<ManufacturerDatabase>();
            root = GameRoot.GetInstance();
            // The level's splash releases the start-up's held steps on its own.
            foreach (Type splashKind in new[] { typeof(SplashPanel), typeof(SplashSequence) })
                foreach (VantleEngine.Object splash in VantleEngine.Object.FindObjectsOfType(splashKind))
                    VantleEngine.Object.DestroyImmediate(((Component)splash).gameObject);
        }

        [TearDown]
        public void Clean()
        {
            VantleEngine.Object.DestroyImmediate(host);
            VantleEngine.Object.DestroyImmediate(GameRoot.RootObject);
            GameRoot.Instance = null;
            GameModeState.Instance = null;
            CarDatabase.Instance = null;
            ManufacturerDatabase.Instance = null;
            LocalisationManager.ClearCurrentTable();
            GameDataStore.GetInstance().IsLoaded = false;
            AIDriverDatabase.GetInstance().Loaded = false;
            RaceEventRegistry.Instance.IsLoaded = false;
            GameReset.Ready = false;
            GameReset.FirstWaitReport = 10f;
        }

        [Test]
        public void TwoSwitchesInARowRunTwoRoutinesAndThePreviousModeIsTheFirstOnesMode()
        {
            modes.CurrentMode = GameMode.MenuScene;
            modes.ChangeMode(GameMode.Race);
            modes.ChangeMode(GameMode.Paddock);
            Assert.AreEqual(2, modes.ChangesRunning, "each switch starts its own routine");
            Assert.AreEqual(GameMode.Race, modes.PreviousMode);
            Assert.AreEqual(GameMode.Paddock, modes.CurrentMode);
            for (var watch = System.Diagnostics.Stopwatch.StartNew();
                 watch.Elapsed.TotalSeconds < 60 && modes.IsChanging;)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(0, modes.ChangesRunning);
            Assert.AreEqual(0, modes.Phase);
            Assert.AreEqual("Paddock", Application.loadedLevelName);
            Assert.AreEqual(GameMode.Paddock, modes.LoadedMode);
            Assert.AreEqual(GameMode.Race, modes.PreviousMode);
        }

        // Which of the six data sources are missing.
        private void Missing(int count)
        {
            GameDataStore.GetInstance().IsLoaded = count < 1;
            AIDriverDatabase.GetInstance().Loaded = count < 2;
            RaceEventRegistry.Instance.IsLoaded = true;
            manufacturers.IsLoaded = true;
            cars.IsLoaded = true;
            CurrentTable.SetValue(LocalisationInstance.GetValue(null, null), new Dictionary<string, string>());
            Assert.AreEqual(count, GameReset.CountNotReady());
        }

        // Every operation holds the start-up back again after it ran; the number of releases the seven need is
        // the number of operations that wait for the release: while (run - 1) < missing + 2.
        [TestCase(0, 3)]
        [TestCase(2, 5)]
        public void TheReloadHoldsBackItsEarlyOperationsByTheSourcesMissing(int missing, int held)
        {
            Missing(missing);
            int run = 0;
            GameReset.ReloadOperations = new List<Action>();
            for (int i = 0; i < 7; i++)
                GameReset.ReloadOperations.Add(() => { run++; root.StepsReleased = false; });
            root.StepsReleased = false;
            root.StartCoroutine(GameReset.ResumeRunner(root));
            var afterRelease = new List<int>();
            for (int release = 0; release < 7 && run < 7; release++)
            {
                VantleHost.Probe.RunFrames(2, 0.02f);
                Assert.AreEqual(release, run, "nothing runs while held");
                root.StepsReleased = true;
                VantleHost.Probe.RunFrames(1, 0.02f);
                afterRelease.Add(run);
            }
            var expected = new List<int>();
            for (int i = 1; i < held; i++)
                expected.Add(i);
            expected.Add(7);
            CollectionAssert.AreEqual(expected, afterRelease);
        }

        [Test]
        public void ARoutineRefusesResetAndADisposeInsideItsListLoopEndsIt()
        {
            IEnumerator play = root.CountPlayTime(1);
            Assert.IsTrue(play.MoveNext());
            Assert.IsInstanceOf<WaitForSeconds>(play.Current);
            Assert.Throws<NotSupportedException>(() => play.Reset());

            Missing(0);
            int run = 0;
            GameReset.ReloadOperations = new List<Action> { () => run++, () => run++, () => run++ };
            root.StepsReleased = false;
            IEnumerator reload = GameReset.ResumeRunner(root);
            Assert.IsTrue(reload.MoveNext(), "held inside the loop over the operations");
            Assert.IsInstanceOf<WaitForEndOfFrame>(reload.Current);
            Assert.Throws<NotSupportedException>(() => reload.Reset());
            ((IDisposable)reload).Dispose();
            root.StepsReleased = true;
            GameReset.ReloadOperations.Add(() => run++);
            Assert.IsFalse(reload.MoveNext(), "ended by the dispose, the list's enumerator released");
            Assert.IsFalse(reload.MoveNext());
            Assert.AreEqual(0, run);
        }

        // Whether the user is still on screen 13 when the delay ends, the stack's depth after it.
        [TestCase(true, 1)]
        [TestCase(false, 2)]
        public void TheCarSelectScreenPopsItselfAfterItsDelayOnlyWhileItIsStillCurrent(bool stay, int depth)
        {
            GameScreenNavigator navigator = FlowScreens.Navigator(host);
            navigator.screenStack.Push((ScreenID)27);
            navigator.screenStack.Push((ScreenID)13);
            FlowScreens.Show(navigator, 13);
            var screenObject = new GameObject("Car Select Routine");
            try
            {
                screenObject.SetActiveRecursively(false);
                CarSelectScreen screen = screenObject.AddComponent<CarSelectScreen>();
                navigator.StartCoroutine(screen.CloseAfterDelay());
                VantleHost.Probe.RunFrames(7, 0.02f);
                Assert.AreEqual(2, navigator.GetStackDepth(), "0.14 s: still waiting");
                if (!stay)
                    FlowScreens.Show(navigator, 5);
                VantleHost.Probe.RunFrames(2, 0.02f);
                Assert.AreEqual(depth, navigator.GetStackDepth());
            }
            finally
            {
                FlowScreens.Show(navigator, 0);
                VantleEngine.Object.DestroyImmediate(screenObject);
            }
        }

        [Test]
        public void TheOverlayComesBackAfterItsDelayAndTheUnloadersSweepRunsOnceAtATimeAndIsTimed()
        {
            var overlay = new GameObject("Routine Overlay");
            try
            {
                overlay.active = false;
                OverlayRestorePanel.overlayObject = overlay;
                OverlayRestorePanel panel = host.AddComponent<OverlayRestorePanel>();
                panel.StartCoroutine(panel.ActivateAfterDelay(0.1f));
                VantleHost.Probe.RunFrames(4, 0.02f);
                Assert.IsFalse(overlay.active, "0.08 s");
                VantleHost.Probe.RunFrames(2, 0.02f);
                Assert.IsTrue(overlay.active);
            }
            finally
            {
                OverlayRestorePanel.overlayObject = null;
                VantleEngine.Object.DestroyImmediate(overlay);
            }

            AssetUnloader unloader = host.AddComponent<AssetUnloader>();
            IEnumerator first = unloader.CreateSweepRoutine();
            IEnumerator second = unloader.CreateSweepRoutine();
            first.MoveNext();
            Assert.IsTrue(unloader.Busy);
            Assert.IsFalse(second.MoveNext(), "a sweep while one runs ends at once");
            while (first.MoveNext())
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsFalse(unloader.Busy);
            Assert.Greater(unloader.SweepMilliseconds, 0.0);
        }
    }
}
