using System.Collections.Generic;
using System.IO;
using NUnit.Framework;
using VantleEngine;

namespace GameData.Tests
{
    // The database loading the shipped car bundle through the asset system: the bundle is on the device
    // where the local index looks for it, and the shipped asset database lists the cars.
    [TestFixture, Property("Label", "car-data,reliability-2")]
    public class CarDatabaseTests
    {
        private GameObject host;
        private CarDatabase database;
        private string localCopy, tableCopy;
        private int loads;

        [TestFixtureSetUp]
        public void Frames()
        {
            VantleHost.Probe.SetUpFrames();
        }

        [SetUp]
        public void Fresh()
        {
            MemoryAssetCache.GetInstance().UnloadAll();
            CachedLoaderRegistry.Instance.Loaders.Clear();
            // Loads keep the bundle in the download cache under its version: each test starts from the file.
            Caching.CleanCache();
            AssetRequestManager.Instance = null;
            CarDatabase.Instance = null;
            host = new GameObject("CarDatabaseTests");
            host.AddComponent<AssetRequestManager>();
            string folder = FileUtils.GetBaseDirectory("AssetBundles/Low");
            Directory.CreateDirectory(folder);
            localCopy = folder + "/" + CarDatabase.BundleName + "-Low-1";
            TestDevice.PlaceFile(ShippedCars.BundlePath, localCopy);
            tableCopy = folder + "/localisation_en-Low-1";
            TestDevice.PlaceFile(Path.Combine(Path.GetDirectoryName(ShippedCars.BundlePath), "CustomAssetBundle-localisation_en"), tableCopy);
            AssetDatabaseClient client = ShippedCars.Client(host);
            Assert.IsTrue(client.LocalIndex.FindRecord(CarDatabase.BundleName).onDisk);
            database = host.AddComponent<CarDatabase>();
            loads = 0;
            CarDatabase.CarsLoaded += CountLoad;
        }

        [TearDown]
        public void Clean()
        {
            CarDatabase.CarsLoaded -= CountLoad;
            VantleHost.Probe.RunFrames(2, 0.02f);
            Object.DestroyImmediate(host);
            File.Delete(localCopy);
            File.Delete(tableCopy);
            MemoryAssetCache.GetInstance().UnloadAll();
            AssetRequestManager.Instance = null;
            AssetDatabaseClient.Instance = null;
            CarDatabase.Instance = null;
        }

        private void CountLoad()
        {
            loads++;
        }

        private void LoadAndWait(int expectedLoads)
        {
            database.Load();
            Assert.IsFalse(database.IsLoaded);
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && loads < expectedLoads;)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreEqual(expectedLoads, loads);
        }

        [Test]
        public void TheBuiltCarsLoadThroughTheAssetSystemAndAnswerQueries()
        {
            Assert.AreSame(database, CarDatabase.Instance);
            Assert.IsNull(database.GetCarInfo("coupe"), "nothing before the first load");
            Assert.IsNull(database.GetUpgrade("coupe", eUpgradeType.Engine, 1));
            CarDatabase second = host.AddComponent<CarDatabase>();
            Assert.AreSame(database, CarDatabase.Instance, "a second database stays inert");
            Object.DestroyImmediate(second);

            LoadAndWait(1);
            Assert.IsTrue(database.IsLoaded);
            CollectionAssert.AreEquivalent(new[] { "starter", "hatch", "coupe", "supercar" },
                                           database.GetAllCars().ConvertAll(c => c.Key), "only definitions, no curve assets");
            Assert.AreEqual(CarDatabase.DefaultCarKey, database.DefaultCar.Key);
            Assert.AreSame(database.DefaultCar, database.GetCarInfo("no such car"));
            Assert.IsTrue(database.HasCar("hatch"));
            Assert.IsFalse(database.HasCar("no such car"));
            Assert.AreEqual("KESTREL", database.GetCarManufacturerKey("supercar"));
            CollectionAssert.AreEquivalent(new[] { "coupe", "supercar" },
                                           database.GetCarsOfManufacturer("KESTREL").ConvertAll(c => c.Key));
            Assert.AreEqual(LocalisationManager.GetString("CAR_coupe_NAME"), database.GetCarDisplayName("coupe"));

            CarUpgradeData first = database.GetUpgrade("coupe", eUpgradeType.Turbo, 1);
            Assert.AreEqual(eUpgradeType.Turbo, first.Type);
            Assert.AreEqual(0, first.Level);
            Assert.AreEqual(5, database.GetUpgrade("coupe", eUpgradeType.Nitrous, 5).Level + 1);
            Assert.IsNull(database.GetUpgrade("coupe", eUpgradeType.Turbo, 0));
            Assert.IsNull(database.GetUpgrade("coupe", eUpgradeType.Turbo, 6));
            Assert.AreEqual(5, database.GetUpgradesOfType("coupe", eUpgradeType.Tyres).Count);
            Assert.AreEqual(35, database.GetAllUpgrades("coupe").Count);

            for (int i = 0; i < 20; i++)
            {
                Assert.AreEqual("supercar", database.GetRandomCarInTierRange(eCarTier.Tier2, eCarTier.Tier2).Key);
                Assert.AreSame(database.DefaultCar, database.GetRandomCarInTierRange(eCarTier.Tier3, eCarTier.Tier1));
                StringAssert.IsMatch("^(starter|hatch)$", database.GetRandomOpponentCar(eCarTier.Tier0).Key);
                Assert.AreSame(database.DefaultCar, database.GetRandomOpponentCar(eCarTier.Tier4));
            }
            CollectionAssert.AreEquivalent(new[] { "starter", "hatch" }, database.GetCarsOfTier(eCarTier.Tier0).ConvertAll(c => c.Key));
        }

        [Test]
        public void TheGameDatasExcludedCarsAreNeverARandomOpponent()
        {
            LoadAndWait(1);
            GameDataStore before = GameDataStore.Instance;
            try
            {
                GameDataStore.Instance = new GameDataStore { Data = new GameDataRoot() };
                Assert.AreEqual("supercar", database.GetRandomOpponentCar(eCarTier.Tier2).Key, "nothing excluded");
                GameDataStore.Instance.Data.ExcludedOpponentCars.Add("supercar");
                for (int i = 0; i < 10; i++)
                    Assert.AreSame(database.DefaultCar, database.GetRandomOpponentCar(eCarTier.Tier2));
                GameDataStore.Instance.Data.ExcludedOpponentCars.Add("starter");
                for (int i = 0; i < 10; i++)
                    Assert.AreEqual("hatch", database.GetRandomOpponentCar(eCarTier.Tier0).Key);
            }
            finally
            {
                GameDataStore.Instance = before;
            }
        }

        [Test]
        public void AFailedLoadAfterAGoodOneKeepsTheOldCars()
        {
            LoadAndWait(1);
            List<CarInfo> before = database.GetAllCars();
            // The bundle on the device is damaged now, and no copy is kept in memory or in the download cache.
            MemoryAssetCache.GetInstance().UnloadAll();
            Caching.CleanCache();
            File.WriteAllText(localCopy, "not a bundle");
            VantleHost.Probe.ClearLog();
            database.Load();
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && !ShippedCars.Logged("CarDatabase: loading");)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(ShippedCars.Logged("CarDatabase: loading 'cars' failed (Failed); the cars stay as they were"));
            Assert.IsFalse(database.IsLoaded);
            Assert.AreEqual(1, loads, "no second announcement");
            CollectionAssert.AreEqual(before, database.GetAllCars());
            Assert.AreEqual("coupe", database.GetCarInfo("coupe").Key);
        }

        // Every built car is made into a headless car and rated, one line per car.
        [Test]
        public void EachBuiltCarIsBuiltAndRated()
        {
            // The tier names come from the shipped English table, loaded through the same asset system.
            LocalisationManager.ClearCurrentTable();
            LocalisationManager.LoadLanguage();
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && !LocalisationManager.IsLoaded;)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(LocalisationManager.IsLoaded, "the English table loads");
            LoadAndWait(1);
            foreach (CarInfo info in database.GetAllCars())
            {
                CarTuningSnapshot snapshot = TuningTests.Built(info);
                snapshot.RateCar();
                System.Console.WriteLine("car " + info.Key + ": index " + snapshot.PerformanceIndex + ", tier " + snapshot.TierName);
                Assert.AreEqual(LocalisationManager.GetString(CarInfo.TierNameKeys[(int)info.Tier]), snapshot.TierName);
                Assert.That(snapshot.PerformanceIndex, Is.InRange(100, 1000));
                Assert.AreEqual((int)info.Tier, snapshot.Car.Tier);
                Assert.AreEqual(info.QuotedPower, snapshot.BaseHorsepower, 1, "the displayed peak is the quoted figure");
            }
            Assert.AreEqual("Pro", LocalisationManager.GetString(CarInfo.TierNameKeys[2]));
            LocalisationManager.ClearCurrentTable();
        }
    }
}
