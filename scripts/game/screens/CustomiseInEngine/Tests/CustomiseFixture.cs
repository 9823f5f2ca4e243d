using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.CompilerServices;
using NUnit.Framework;
using VantleEngine;
using Object = VantleEngine.Object;

namespace VantleHost
{
    internal static class Probe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void SetUpFrames();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void RunFrames(int count, float deltaTime);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ClearLog();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern int LogCount();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string LogMessageAt(int index);
    }
}

namespace GameScreens.CustomiseTests
{
    // A navigator that records what the screens ask of it and moves no stack.
    public class RecordingNavigator : GameScreenNavigator
    {
        public readonly List<ScreenID> Pushed = new List<ScreenID>();
        public int Pops;

        public override void PushScreen(ScreenID id)
        {
            Pushed.Add(id);
        }

        public override void PopScreen()
        {
            Pops++;
        }
    }

    // The shipped cars and asset database, a profile driving the starter, an arrival schedule, an event hub that
    // writes its events to the log, the shipped pop-up manager and a recording navigator; all of it goes after
    // each test.
    public class CustomiseFixture
    {
        protected readonly List<Object> made = new List<Object>();
        protected GameObject host;
        protected CarDatabase database;
        protected PlayerProfile profile;
        protected CarGarageInstance car;
        protected ArrivalScheduler arrivals;
        protected RecordingNavigator navigator;
        protected EventHub hub;
        private WWW www;
        private AssetBundle bundle;
        private static GameObject s_Popups;
        private static GameObject s_Assets;

        protected T Keep<T>(T o) where T : Object
        {
            made.Add(o);
            return o;
        }

        public static string Data
        {
            get
            {
                return Path.GetFullPath(Path.Combine(Path.GetDirectoryName(typeof(CustomiseFixture).Assembly.Location),
                                                     "..", "bundle", "Data"));
            }
        }

        private static void LoadTexts()
        {
            if (LocalisationManager.IsLoaded)
                return;
            if (s_Assets == null)
            {
                s_Assets = new GameObject("Customise Assets");
                Object.DontDestroyOnLoad(s_Assets);
                s_Assets.AddComponent<AssetRequestManager>();
            }
            LocalisationManager.LoadLanguage();
            // The table loads on the real clock, whatever a frame of the host takes.
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && !LocalisationManager.IsLoaded;)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(LocalisationManager.IsLoaded, "the texts are loaded");
        }

        [SetUp]
        public void MakeWorld()
        {
            VantleHost.Probe.SetUpFrames();
            // The start-up level's game held deliveries back and its hub could take the events.
            ShippedStart.StopTheGame();
            ShippedStart.DropLevelHub();
            GameClock.Fix(new DateTime(2026, 12, 1, 12, 0, 0, DateTimeKind.Utc), TimeSpan.Zero, 1000);
            host = Keep(new GameObject("Customise World"));
            AssetDatabaseClient.Instance = null;
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            Assert.IsTrue(client.Database.Load(File.ReadAllText(Path.Combine(Data, "Raw", AssetDatabaseClient.BuiltInFileName))));
            client.LocalIndex.Rebuild(client.Database);
            LoadTexts();
            CarDatabase.Instance = null;
            database = host.AddComponent<CarDatabase>();
            www = new WWW("file://" + Path.Combine(Data, "AssetBundles/CustomAssetBundle-" + CarDatabase.BundleName));
            bundle = www.assetBundle;
            Assert.IsNotNull(bundle, www.error);
            database.Import(bundle.LoadAll(typeof(ScriptableObject)));
            Assert.IsTrue(database.IsLoaded);
            arrivals = host.AddComponent<ArrivalScheduler>();
            ArrivalScheduler.Instance = arrivals;
            var accounts = host.AddComponent<AccountManager>();
            AccountManager.Instance = accounts;
            accounts.CurrentAccount = new Account();
            var profiles = host.AddComponent<PlayerProfileManager>();
            PlayerProfileManager.Instance = profiles;
            profile = new PlayerProfile("customise");
            profile.CreateNewData();
            profile.Data.Garage.Clear();
            car = new CarGarageInstance();
            car.SetUp("starter");
            profile.Data.Garage.Add(car);
            profile.Data.CurrentCarKey = "starter";
            profile.Data.HasBoughtCar = true;
            profiles.Current = profile;
            BalanceSettings.Instance.TierPairs.PairsBase = 60;
            GuidedPromptController.instance = host.AddComponent<GuidedPromptController>();
            hub = host.AddComponent<EventHub>();
            hub.servicesEnabled = false;
            hub.analyticsEnabled = false;
            hub.logFileEnabled = false;
            hub.consoleEnabled = true;
            var nav = Keep(new GameObject("Navigator"));
            navigator = nav.AddComponent<RecordingNavigator>();
            GameScreenNavigator.SetInstance(navigator);
            if (s_Popups == null)
            {
                s_Popups = (GameObject)Object.Instantiate(Resources.Load("startup/popups"));
                Object.DontDestroyOnLoad(s_Popups);
            }
            PopupManager.Dismiss();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreSame(hub, EventHub.Instance, "the fixture's hub logs the events");
            VantleHost.Probe.ClearLog();
        }

        [TearDown]
        public void DropWorld()
        {
            PopupManager.Dismiss();
            foreach (Object o in made)
            {
                if (o != null)
                    Object.DestroyImmediate(o);
            }
            made.Clear();
            bundle.Unload(true);
            www.Dispose();
            GameScreenNavigator.SetInstance(null);
            ArrivalScheduler.Instance = null;
            PlayerProfileManager.Instance = null;
            AccountManager.Instance = null;
            GuidedPromptController.instance = null;
            AssetDatabaseClient.Instance = null;
            CarDatabase.Instance = null;
            UpgradeStatsCalculator.Instance = null;
            GameClock.Release();
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        protected void Funds(int primary, int secondary)
        {
            Account account = AccountManager.Instance.CurrentAccount;
            account.GrantedPrimaryCurrency = primary;
            account.GrantedSecondaryCurrency = secondary;
            profile.Data.PrimaryEarned = profile.Data.PrimarySpent = 0;
            profile.Data.SecondaryEarned = profile.Data.SecondarySpent = 0;
            Assert.AreEqual(primary, profile.GetPrimaryCurrencyBalance());
            Assert.AreEqual(secondary, profile.GetSecondaryCurrencyBalance());
        }

        protected T Screen<T>(int id) where T : MenuPanel
        {
            var prefab = Resources.Load(string.Format("ui/screens/screen{0:00}_prefab", id)) as GameObject;
            Assert.IsNotNull(prefab, "screen " + id + " is a shipped screen");
            var o = Keep((GameObject)Object.Instantiate(prefab));
            var screen = o.GetComponent(typeof(T)) as T;
            Assert.IsNotNull(screen, "screen " + id + " carries its screen");
            screen.OnShown(false);
            return screen;
        }

        // The events the hub logged since the last clear, by name.
        protected static List<string> Events(int id)
        {
            var lines = new List<string>();
            string prefix = "Event " + EventHub.EventName(id) + ":";
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
            {
                string line = VantleHost.Probe.LogMessageAt(i);
                if (line.StartsWith(prefix))
                    lines.Add(line);
            }
            return lines;
        }
    }
}
