using System;
using System.Collections.Generic;
using System.Reflection;
using NUnit.Framework;
using VantleEngine;

namespace GameFlow.Tests
{
    // The data sources' readiness, the resume runner's holds and order, the reload bookkeeping and the reset.
    [TestFixture, Property("Label", "game-flow")]
    public class GameResetTests
    {
        private GameObject host;
        private GameRoot root;
        private CarDatabase cars;
        private ManufacturerDatabase manufacturers;
        private AssetDatabaseClient client;
        private GameScreenNavigator navigator;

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
            GameReset.Ready = false;
            GameReset.ReloadPending = false;
            GameReset.RestoreArgument = 0;
            GameReset.FirstWaitReport = 10f;
            host = new GameObject("GameResetTests");
            root = GameRoot.GetInstance();
            CarDatabase.Instance = null;
            ManufacturerDatabase.Instance = null;
            AssetDatabaseClient.Instance = null;
            cars = host.AddComponent<CarDatabase>();
            manufacturers = host.AddComponent<ManufacturerDatabase>();
            client = host.AddComponent<AssetDatabaseClient>();
            navigator = FlowScreens.Navigator(host);
        }

        [TearDown]
        public void Clean()
        {
            FlowScreens.Show(navigator, 0);
            VantleEngine.Object.DestroyImmediate(host);
            VantleEngine.Object.DestroyImmediate(GameRoot.RootObject);
            GameRoot.Instance = null;
            CarDatabase.Instance = null;
            ManufacturerDatabase.Instance = null;
            AssetDatabaseClient.Instance = null;
            LocalisationManager.ClearCurrentTable();
            GameDataStore.GetInstance().IsLoaded = false;
            AIDriverDatabase.GetInstance().Loaded = false;
            RaceEventRegistry.Instance.IsLoaded = false;
            GameReset.Ready = false;
            GameReset.ReloadPending = false;
            GameReset.FirstWaitReport = 10f;
        }

        private void AllLoadedBut(string missing)
        {
            GameDataStore.GetInstance().IsLoaded = missing != "GameDataStore";
            AIDriverDatabase.GetInstance().Loaded = missing != "AIDriverDatabase";
            RaceEventRegistry.Instance.IsLoaded = missing != "RaceEventRegistry";
            manufacturers.IsLoaded = missing != "ManufacturerDatabase";
            cars.IsLoaded = missing != "CarDatabase";
            CurrentTable.SetValue(LocalisationInstance.GetValue(null, null),
                                  missing == "Localisation" ? null : new Dictionary<string, string>());
        }

        [TestCase("GameDataStore")]
        [TestCase("AIDriverDatabase")]
        [TestCase("RaceEventRegistry")]
        [TestCase("ManufacturerDatabase")]
        [TestCase("CarDatabase")]
        [TestCase("Localisation")]
        public void OneMissingSourceIsCountedAndNamedFirst(string missing)
        {
            AllLoadedBut(missing);
            Assert.AreEqual(1, GameReset.CountNotReady());
            Assert.AreEqual(missing, GameReset.FirstNotReady());
            Assert.IsFalse(GameReset.IsEverythingReady());
            AllLoadedBut(null);
            Assert.AreEqual(0, GameReset.CountNotReady());
            Assert.IsNull(GameReset.FirstNotReady());
            Assert.IsTrue(GameReset.IsEverythingReady());
        }

        [Test]
        public void TheFirstMissingSourceInOrderIsNamed()
        {
            AllLoadedBut(null);
            manufacturers.IsLoaded = false;
            cars.ClearLoaded();
            Assert.AreEqual(2, GameReset.CountNotReady());
            Assert.AreEqual("ManufacturerDatabase", GameReset.FirstNotReady());
        }

        private List<string> RecordingOperations()
        {
            var calls = new List<string>();
            GameReset.ReloadOperations = new List<Action>();
            for (int i = 0; i < 7; i++)
            {
                int index = i;
                GameReset.ReloadOperations.Add(() => calls.Add("op" + index + "@" + Time.frameCount));
            }
            return calls;
        }

        [Test]
        public void TheRunnerHoldsEveryOperationUntilReleasedThenRunsAllSevenInOneFrameInOrder()
        {
            AllLoadedBut(null);
            List<string> calls = RecordingOperations();
            root.StepsReleased = false;
            root.StartCoroutine(GameReset.ResumeRunner(root));
            VantleHost.Probe.RunFrames(5, 0.02f);
            Assert.AreEqual(0, calls.Count, "not released: nothing runs whatever the readiness");

            root.StepsReleased = true;
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(7, calls.Count);
            string frame = calls[0].Substring(calls[0].IndexOf('@'));
            for (int i = 0; i < 7; i++)
                Assert.AreEqual("op" + i + frame, calls[i]);
            Assert.IsFalse(GameReset.Ready, "screen 27 is not current yet");

            FlowScreens.Show(navigator, 27);
            using (var log = new LogLines())
            {
                VantleHost.Probe.RunFrames(1, 0.02f);
                Assert.IsTrue(GameReset.Ready);
                Assert.IsTrue(log.Any(GameReset.ReadyMessage));
            }
        }

        [Test]
        public void IsReloadDoneIsTrueBeforeFalseWhileTheReloadRunsAndTrueOnceReady()
        {
            Assert.IsTrue(GameReset.IsReloadDone());
            root.StepsReleased = false;
            GameReset.RegisterReloadOperations();
            Assert.AreEqual(7, GameReset.ReloadOperations.Count);
            Assert.IsTrue(GameReset.ReloadPending);
            Assert.IsFalse(GameReset.IsReloadDone());
            VantleHost.Probe.RunFrames(3, 0.02f);
            Assert.IsFalse(GameReset.IsReloadDone());
            GameReset.RestoreAll();
            Assert.IsTrue(GameReset.Ready);
            Assert.IsTrue(GameReset.IsReloadDone());
            Assert.IsFalse(GameReset.ReloadPending);
        }

        // The modal cover's veil under the UI services before the restore switches them on: idle and clear (as
        // the cover's wake-up leaves it), shown by the cover, or fading out; whether it is on afterwards.
        [TestCase("clear", false)]
        [TestCase("shown", true)]
        [TestCase("fading", true)]
        public void TheRestoreLeavesTheCoverVeilOffUnlessTheCoverShowsIt(string before, bool onAfter)
        {
            var services = new GameObject("UI Services");
            var widgets = new GameObject("UI Widget Manager");
            try
            {
                widgets.AddComponent<UIWidgetManager>();
                services.AddComponent<UIServiceRegistry>();
                var coverObject = new GameObject("Modal Cover");
                coverObject.transform.parent = services.transform;
                var veil = new GameObject(ModalCover.VeilName);
                veil.transform.parent = coverObject.transform;
                MaterialFader fader = veil.AddComponent<MaterialFader>();
                coverObject.AddComponent<ModalCover>();
                Assert.IsFalse(veil.active, "the cover's wake-up puts its veil away");
                if (before == "shown")
                    fader.StartFade(0f, false);
                else if (before == "fading")
                    fader.StartFade(1.5f, true);

                GameReset.RestoreAll();
                Assert.AreEqual(onAfter, veil.active);
                VantleHost.Probe.RunFrames(1, 0.02f);
                Assert.AreEqual(onAfter, coverObject.active, "a cover without its veil switches itself off");
            }
            finally
            {
                VantleEngine.Object.DestroyImmediate(services);
                VantleEngine.Object.DestroyImmediate(widgets);
                UIServiceRegistry.Instance = null;
            }
        }

        [Test]
        public void TheRunnerNeverWaitsInSilence()
        {
            AllLoadedBut("CarDatabase");
            GameReset.ReloadOperations = new List<Action>();
            GameReset.FirstWaitReport = 0f;
            root.StepsReleased = true;
            using (var log = new LogLines())
            {
                root.StartCoroutine(GameReset.ResumeRunner(root));
                VantleHost.Probe.RunFrames(2, 0.02f);
                Assert.AreEqual(1, log.CountOf("GameReset: not ready"), string.Join("\n", log.Lines.ToArray()));
                Assert.IsTrue(log.Any("not ready after 0 s: CarDatabase"));
            }
            Assert.IsFalse(GameReset.Ready);
        }

        [Test]
        public void AResetWhileTheGameIsNotUpOnlyLogs()
        {
            AllLoadedBut(null);
            using (var log = new LogLines())
            {
                GameReset.ResetGame(4);
                Assert.IsTrue(log.Any(GameReset.NotUpMessage));
            }
            Assert.AreEqual(0, GameReset.RestoreArgument);
            Assert.AreEqual(0, GameReset.CountNotReady(), "nothing was cleared");
        }

        // Reason, whether the asset database client is reset.
        [TestCase(4, false)]
        [TestCase(5, true)]
        [TestCase(6, true)]
        public void AResetSwitchesTheManagersOffClearsTheDataAndResetsTheAssetDatabaseOnlyForReasonsFiveAndSix(
            int reason, bool databaseReset)
        {
            AllLoadedBut(null);
            var queueObject = new GameObject("Queue");
            queueObject.transform.parent = host.transform;
            ServerRequestQueue previousQueue = ServerRequestQueue.Instance;
            ServerRequestQueue.Instance = queueObject.AddComponent<ServerRequestQueue>();
            AssetDatabase database = client.Database;
            GameReset.Ready = true;
            try
            {
                GameReset.ResetGame(reason);
                Assert.IsFalse(GameReset.Ready);
                Assert.AreEqual(reason, GameReset.RestoreArgument);
                Assert.IsFalse(queueObject.active, "the request queue is switched off");
                Assert.AreEqual("GameDataStore", GameReset.FirstNotReady());
                Assert.IsFalse(cars.IsLoaded);
                Assert.IsFalse(manufacturers.IsLoaded);
                Assert.IsFalse(RaceEventRegistry.Instance.IsLoaded);
                Assert.IsFalse(LocalisationManager.IsLoaded);
                Assert.AreEqual(databaseReset, !ReferenceEquals(database, client.Database));
            }
            finally
            {
                ServerRequestQueue.Instance = previousQueue;
            }
        }
    }
}
