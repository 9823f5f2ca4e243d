using System;
using System.Collections.Generic;
using System.Runtime.CompilerServices;
using JsonTree;
using VantleEngine;

namespace VantleHost
{
    internal static partial class AccountProbe
    {
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string ScheduledNotices();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern void ResetNotices();
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern bool DismissAlert(int buttonIndex);
        [MethodImpl(MethodImplOptions.InternalCall)]
        public static extern string TakeAnalytics();
    }

    internal static partial class Probe
    {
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

namespace GameCareer.Tests
{
    // The career world with the timed behaviours: a fixed clock (29 March 2026, 00:30 UTC, the device one
    // hour ahead of UTC, up 1000 s), texts shown as their keys, no notices scheduled, game data with the
    // settings these read, four cars (starter, hatch, coupe, supercar by rising rank) priced in a database
    // that also lists race assets, and a delivery scheduler.
    internal sealed class TimersWorld : IDisposable
    {
        public static readonly DateTime Start = new DateTime(2026, 3, 29, 0, 30, 0, DateTimeKind.Utc);
        public readonly CareerWorld Career;
        public readonly GameDataStore Store;
        public readonly CarDatabase Cars;
        public readonly ArrivalScheduler Scheduler;
        private readonly GameDataStore savedStore;
        private readonly HighestTierData savedTable;
        private readonly TierPairSettings savedPairs;
        private readonly CatalogSettings savedCatalog;
        private readonly LocalisationManager.LookupMode savedMode;

        public TimersWorld()
        {
            Career = new CareerWorld();
            GameClock.Fix(Start, TimeSpan.FromHours(1), 1000);
            VantleHost.AccountProbe.ResetNotices();
            PopupManager.Dismiss();
            // Texts are their keys, so that every notice has a text.
            savedMode = LocalisationManager.Mode;
            LocalisationManager.Mode = LocalisationManager.LookupMode.Keys;
            savedStore = GameDataStore.Instance;
            savedTable = HighestTierSettings.Table;
            savedPairs = BalanceSettings.Instance.TierPairs;
            Store = new GameDataStore { Data = new GameDataRoot(), IsLoaded = true };
            Store.Data.ChallengeHours = 24;
            Store.Data.HighestTierData.RewardARaceThreshold = 10;
            Store.Data.HighestTierData.RewardAMaxClaims = 5;
            GameDataStore.Instance = Store;
            HighestTierSettings.Table = Store.Data.HighestTierData;
            BalanceSettings.Instance.TierPairs = new TierPairSettings { PairsBase = 50 };
            savedCatalog = BalanceSettings.Instance.Catalog;
            BalanceSettings.Instance.Catalog = new CatalogSettings();
            BalanceSettings.Instance.Catalog.EventValues.EnergyMax = 10;
            Career.Account.LastSeenTime = Start;
            CarDatabase.Instance = null;
            Cars = Career.Host.AddComponent<CarDatabase>();
            string[] keys = { "starter", "hatch", "coupe", "supercar" };
            for (int i = 0; i < keys.Length; i++)
                Cars.Cars.Add(Car(keys[i], (eCarTier)(i / 2), 1000 * (i + 1)));
            Cars.DefaultCar = Cars.Cars[0];
            AssetDatabaseClient.Instance = null;
            AssetDatabaseClient client = Career.Host.AddComponent<AssetDatabaseClient>();
            var entries = new JsonList();
            for (int i = 0; i < keys.Length; i++)
                entries.AddDict(Entry(keys[i], "1", 1000 * (i + 1)));
            foreach (string race in new[] { "hatch_strip_day", "hatch_strip_night", "coupe_strip_day" })
                entries.AddDict(Entry(race, "5", 0));
            var header = new JsonDict();
            header.SetValue(AssetDatabase.VersionKey, "1");
            if (!client.Database.Load(header + "\n" + entries))
                throw new InvalidOperationException("the test's asset database does not load");
            Cars.IsLoaded = true;
            ArrivalScheduler.Instance = null;
            Scheduler = Career.Host.AddComponent<ArrivalScheduler>();
        }

        private static JsonDict Entry(string name, string type, int primary)
        {
            var entry = new JsonDict();
            entry.SetValue(AssetDatabase.NameKey, name);
            entry.SetValue(AssetDatabase.TypeKey, type);
            entry.SetValue(CarInfo.PriceKeyA, primary.ToString());
            return entry;
        }

        public PlayerProfile Profile
        {
            get { return Career.Profile; }
        }

        private CarInfo Car(string key, eCarTier tier, int rank)
        {
            CarInfo car = ScriptableObject.CreateInstance<CarInfo>();
            car.Key = key;
            car.AssetName = key;
            car.Tier = tier;
            car.DefinitionNumber = rank;
            return car;
        }

        // The scheduled notices' bodies, in the centre's order.
        public static List<string> Notices()
        {
            return NoticeFields(1);
        }

        // The whole seconds until each scheduled notice fires.
        public static List<int> NoticeDelays()
        {
            return NoticeFields(3).ConvertAll(int.Parse);
        }

        private static List<string> NoticeFields(int field)
        {
            var values = new List<string>();
            foreach (string line in VantleHost.AccountProbe.ScheduledNotices().Split('\n'))
                if (line.Length > 0)
                    values.Add(line.Split('\t')[field]);
            return values;
        }

        public static int LoggedCount(string fragment)
        {
            int count = 0;
            for (int i = 0; i < VantleHost.Probe.LogCount(); i++)
                if (VantleHost.Probe.LogMessageAt(i).Contains(fragment))
                    count++;
            return count;
        }

        public static Arrival CarArrival(string key, float delay)
        {
            return new Arrival { Kind = Arrival.CarKind, CarId = key, DelaySeconds = delay };
        }

        public static Arrival UpgradeArrival(string key, int type, float delay)
        {
            return new Arrival { Kind = Arrival.UpgradeKind, CarId = key, UpgradeType = type, DelaySeconds = delay };
        }

        public void Dispose()
        {
            PopupManager.Dismiss();
            VantleHost.AccountProbe.ResetNotices();
            ArrivalScheduler.Instance = null;
            CarDatabase.Instance = null;
            AssetDatabaseClient.Instance = null;
            EnergyManager.Instance = null;
            ChallengeManager.Instance = null;
            GameDataStore.Instance = savedStore;
            HighestTierSettings.Table = savedTable;
            BalanceSettings.Instance.TierPairs = savedPairs;
            BalanceSettings.Instance.Catalog = savedCatalog;
            GameClock.Release();
            LocalisationManager.Mode = savedMode;
            Career.Dispose();
        }
    }
}
