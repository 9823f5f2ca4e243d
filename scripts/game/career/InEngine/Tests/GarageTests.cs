using System;
using System.IO;
using JsonTree;
using NUnit.Framework;
using VantleEngine;

namespace GameCareer.Tests
{
    [TestFixture, Property("Label", "career-record,fidelity-1")]
    public class GarageTests
    {
        private CareerWorld world;
        private PlayerProfile profile;
        private CarInfo starter, hatch;

        // Car definitions priced through an asset database of the test's own (primary, secondary).
        private CarInfo Car(string key, eCarTier tier)
        {
            CarInfo car = ScriptableObject.CreateInstance<CarInfo>();
            car.Key = key;
            car.AssetName = key;
            car.Tier = tier;
            return car;
        }

        private static JsonDict Priced(string name, int primary, int secondary)
        {
            var entry = new JsonDict();
            entry.SetValue(AssetDatabase.NameKey, name);
            entry.SetValue(AssetDatabase.TypeKey, "1");
            entry.SetValue(CarInfo.PriceKeyA, primary.ToString());
            entry.SetValue(CarInfo.PriceKeyB, secondary.ToString());
            return entry;
        }

        [SetUp]
        public void Start()
        {
            world = new CareerWorld();
            profile = world.Profile;
            profile.EnsureStarterCar();
            starter = Car("starter", eCarTier.Tier0);
            hatch = Car("hatch", eCarTier.Tier0);
            AssetDatabaseClient.Instance = null;
            AssetDatabaseClient client = world.Host.AddComponent<AssetDatabaseClient>();
            var entries = new JsonList();
            entries.AddDict(Priced("starter", 1000, 0));
            entries.AddDict(Priced("hatch", 3000, 40));
            entries.AddDict(Priced("upgrade", 500, 7));
            var header = new JsonDict();
            header.SetValue(AssetDatabase.VersionKey, "1");
            Assert.IsTrue(client.Database.Load(header + "\n" + entries));
            world.Account.GrantedPrimaryCurrency = 5000;
            world.Account.GrantedSecondaryCurrency = 50;
        }

        [TearDown]
        public void Stop()
        {
            AssetDatabaseClient.Instance = null;
            world.Dispose();
        }

        private static CarUpgradeData Upgrade()
        {
            return new CarUpgradeData { Name = "upgrade", Type = eUpgradeType.Turbo, Level = 1 };
        }

        [Test]
        public void CanBuyCarChecksTheChosenCurrencyFirstAndOwnershipOnlyAfterTheFirstPurchase()
        {
            Assert.AreEqual(PlayerProfile.CanBuy, profile.CanBuyCar(starter, "starter", false, PlayerProfile.PayPrimary),
                            "before the first purchase nothing counts as owned");
            world.Account.GrantedPrimaryCurrency = 100;
            Assert.AreEqual(PlayerProfile.NotEnoughPrimary, profile.CanBuyCar(hatch, "hatch", false, PlayerProfile.PayPrimary));
            Assert.AreEqual(PlayerProfile.CanBuy, profile.CanBuyCar(hatch, "hatch", false, PlayerProfile.PaySecondary),
                            "too little primary money does not matter when paying in the second currency");
            world.Account.GrantedSecondaryCurrency = 10;
            Assert.AreEqual(PlayerProfile.NotEnoughSecondary, profile.CanBuyCar(hatch, "hatch", false, PlayerProfile.PaySecondary));

            world.Account.GrantedPrimaryCurrency = 5000;
            profile.AddCarToGarage("hatch", 3000);
            Assert.AreEqual(PlayerProfile.AlreadyOwned, profile.CanBuyCar(hatch, "hatch", false, PlayerProfile.PayPrimary));
            Assert.AreEqual(PlayerProfile.NotEnoughSecondary, profile.CanBuyCar(hatch, "hatch", false, PlayerProfile.PaySecondary),
                            "the money check comes before ownership");
            Assert.AreEqual(PlayerProfile.CanBuy, profile.CanBuyCar(starter, "starter", false, PlayerProfile.PayPrimary));
        }

        [Test]
        public void TheFirstCarEmptiesTheGarageAndLaterCarsKeepTheSelection()
        {
            profile.Data.RacesRun = 7;
            Assert.AreEqual(0, profile.BuyCar(hatch, null, false, PlayerProfile.PayPrimary));
            Assert.AreEqual(3000, profile.Data.PrimarySpent);
            Assert.AreEqual(7, profile.Data.RacesAtLastCarPurchase);
            Assert.AreEqual(1, profile.GetGarageCarCount(), "buying does not add the car");
            profile.AddCarToGarage("hatch", 3000);
            Assert.AreEqual(1, profile.GetGarageCarCount(), "the starter car is gone");
            Assert.AreEqual("hatch", profile.GetCurrentCarKey());
            Assert.AreEqual(3000, profile.FindGarageCar("hatch").AcquireValue);
            Assert.IsTrue(profile.Data.HasBoughtCar);
            Assert.AreEqual("hatch", profile.GetCurrentCarSetup().CarKey);

            profile.AddCarToGarage("starter", 1000);
            profile.AddCarToGarage("starter", 1000);
            Assert.AreEqual(3, profile.GetGarageCarCount(), "a key already owned is added again");
            Assert.AreEqual("hatch", profile.GetCurrentCarKey());
            profile.IncrementOwnedLevel("starter", 2);
            Assert.AreEqual(1, profile.Data.Garage[1].Upgrades[2].OwnedLevel);
            Assert.AreEqual(0, profile.Data.Garage[2].Upgrades[2].OwnedLevel, "only the first entry of a key");
            Assert.IsFalse(profile.IncrementOwnedLevel("supercar", 2));
        }

        [Test]
        public void ADetachedCurrentCarIsNotKeptAndSetUpsCarryOnlyFittedLevels()
        {
            profile.SetFittedLevel(1, 3);
            profile.SetOwnedLevel(1, 4);
            CarUpgradeSetup setup = profile.GetCurrentCarSetup();
            Assert.AreEqual(3, setup.Upgrades[1].FittedLevel);
            Assert.AreEqual(0, setup.Upgrades[1].OwnedLevel);
            Assert.AreEqual(3, profile.GetFittedLevel(1));

            CarUpgradeSetup none = profile.GetCarSetupFor("supercar");
            Assert.AreSame(CarUpgradeSetup.Current, none);
            Assert.AreSame(setup, profile.GetCurrentCarSetup(), "an unknown key leaves the current set-up");

            profile.Data.CurrentCarKey = "supercar";
            Assert.IsFalse(profile.HasCurrentCarInGarage());
            CarGarageInstance detached = profile.GetOrCreateGarageCar();
            detached.CounterA = 5;
            Assert.AreEqual("supercar", detached.CarKey);
            Assert.AreEqual(0, profile.GetOrCreateGarageCar().CounterA, "each call gives a fresh record");
            Assert.AreEqual(1, profile.GetGarageCarCount());

            Assert.Throws<ArgumentOutOfRangeException>(() => profile.GetOwnedLevel(7));
            Assert.Throws<ArgumentOutOfRangeException>(() => profile.SetFittedLevel(-1, 1));
            Assert.Throws<ArgumentOutOfRangeException>(() => profile.IncrementOwnedLevel("starter", 9));
        }

        [Test]
        public void UpgradesPayTheirCurrenciesAndTheFirstOneOfACarLogsEvent37Once()
        {
            world.Account.ServerNumber = 1;
            var hubHost = new GameObject("Hub");
            try
            {
                EventHub hub = hubHost.AddComponent<EventHub>();
                EventHub.Instance = hub;
                hub.servicesEnabled = false;
                hub.analyticsEnabled = false;
                hub.logFileEnabled = true;
                string log = EventHub.GetLogFilePath(world.Account.AccountId);
                Func<int> lines = () => File.Exists(log) ? File.ReadAllLines(log).Length : 0;

                Assert.IsTrue(profile.CanAffordUpgrade(0, Upgrade(), PlayerProfile.PayBoth));
                world.Account.GrantedSecondaryCurrency = 6;
                Assert.IsFalse(profile.CanAffordUpgrade(0, Upgrade(), PlayerProfile.PayBoth));
                Assert.IsTrue(profile.CanAffordUpgrade(0, Upgrade(), PlayerProfile.PayPrimary));
                Assert.IsTrue(profile.CanAffordUpgrade(0, Upgrade(), 9), "any other mode pays nothing");

                Assert.IsTrue(profile.BuyUpgrade(0, Upgrade(), PlayerProfile.PayBoth));
                CarGarageInstance car = profile.GetOrCreateGarageCar();
                Assert.AreEqual(500, profile.Data.PrimarySpent);
                Assert.AreEqual(7, profile.Data.SecondarySpent);
                Assert.AreEqual(500, car.UpgradeSpend, "secondary payments are not upgrade spend");
                Assert.AreEqual(1, car.UpgradesBought);
                Assert.IsTrue(profile.Data.HasBoughtUpgrade);
                Assert.AreEqual(1, lines(), "event 37 for the first upgrade of the car");
                profile.BuyUpgrade(0, Upgrade(), PlayerProfile.PaySecondary);
                Assert.AreEqual(1, lines(), "no event for the second");
                Assert.AreEqual(500, car.UpgradeSpend);
                Assert.AreEqual(2, car.UpgradesBought);
            }
            finally
            {
                EventHub.Instance = null;
                VantleEngine.Object.DestroyImmediate(hubHost);
            }
        }

        [Test]
        public void FinishingADeliveryThatIsNotQueuedAnswersFalseAndSpendsNothing()
        {
            var scheduler = world.Host.AddComponent<ArrivalScheduler>();
            ArrivalScheduler.Instance = scheduler;
            try
            {
                Assert.IsFalse(profile.FinishCarArrivalNow("hatch"));
                Assert.IsFalse(profile.FinishUpgradeArrivalNow("starter", 1));
                Assert.AreEqual(0, profile.Data.SecondarySpent);
            }
            finally
            {
                ArrivalScheduler.Instance = null;
            }
            Assert.IsFalse(profile.FinishCarArrivalNow("hatch"), "nor without a scheduler");
        }

        [Test]
        public void SalePricesNeedAcceptedDataAndTruncate()
        {
            Assert.AreEqual(3000, SaleDiscounts.ApplyCarSale(hatch, 3000), "no accepted data, no sale");
            SaleDiscounts.SetOverride(true, 50);
            try
            {
                Assert.AreEqual(999, SaleDiscounts.ApplyCarSale(hatch, 999), "still no data");
                var store = new GameDataStore();
                GameDataStore saved = GameDataStore.Instance;
                GameDataStore.Instance = store;
                try
                {
                    store.Data = new GameDataRoot();
                    store.Data.Catalog.Sale = new SaleSettings { SaleMode = "Cars", StandardCarPercent = 80, PremiumPercent = 0 };
                    Assert.AreEqual(499, SaleDiscounts.ApplyCarSale(hatch, 999), "the override, truncated");
                    Assert.AreEqual(40, SaleDiscounts.ApplyUpgradeSale(hatch, 40), "cars only");
                    SaleDiscounts.SetOverride(false, 50);
                    Assert.AreEqual(100, SaleDiscounts.OverridePercent);
                    Assert.AreEqual(2400, SaleDiscounts.ApplyCarSale(hatch, 3000));
                    Assert.AreEqual(20, SaleDiscounts.GetAdvertisedDiscount(hatch));
                    Assert.AreEqual(PlayerProfile.CanBuy, profile.CanBuyCar(hatch, "hatch", true, PlayerProfile.PayPrimary));
                    world.Account.GrantedPrimaryCurrency = 2400;
                    Assert.AreEqual(PlayerProfile.CanBuy, profile.CanBuyCar(hatch, "hatch", true, PlayerProfile.PayPrimary));
                    Assert.AreEqual(PlayerProfile.NotEnoughPrimary, profile.CanBuyCar(hatch, "hatch", false, PlayerProfile.PayPrimary));

                    store.Data.Catalog.Sale = new SaleSettings { SaleMode = "upgrades", PremiumPercent = 0 };
                    Assert.AreEqual(100, SaleDiscounts.GetAdvertisedDiscount(hatch), "a premium percent of 0 on upgrades");
                    store.Data.Catalog.Sale = new SaleSettings { SaleMode = "all", StandardCarPercent = 0, PremiumPercent = 70 };
                    Assert.AreEqual(10, SaleDiscounts.GetAdvertisedDiscount(hatch), "a free car advertises 10");
                    store.Data.Catalog.Sale = new SaleSettings { SaleMode = "spring" };
                    Assert.AreEqual(0, SaleDiscounts.GetAdvertisedDiscount(hatch));
                }
                finally
                {
                    GameDataStore.Instance = saved;
                }
            }
            finally
            {
                SaleDiscounts.SetOverride(false, 100);
            }
        }

        // A premium car (priced in the second currency only, or of a tier above the first) takes the premium
        // percent; a car priced in the first currency, alone or with the second, takes the ordinary one.
        [Test]
        public void APremiumCarTakesThePremiumPercent()
        {
            var entries = new JsonList();
            entries.AddDict(Priced("hatch", 3000, 40));
            entries.AddDict(Priced("goldcar", 0, 60));
            entries.AddDict(Priced("cashcar", 2000, 0));
            var header = new JsonDict();
            header.SetValue(AssetDatabase.VersionKey, "2");
            Assert.IsTrue(AssetDatabaseClient.Instance.Database.Load(header + "\n" + entries));
            var store = new GameDataStore();
            GameDataStore saved = GameDataStore.Instance;
            GameDataStore.Instance = store;
            try
            {
                store.Data = new GameDataRoot();
                store.Data.Catalog.Sale = new SaleSettings { SaleMode = "cars", StandardCarPercent = 80, PremiumPercent = 50 };
                var cases = new[]
                {
                    new { car = Car("hatch", eCarTier.Tier0), price = 2400, discount = 20 },
                    new { car = Car("cashcar", eCarTier.Tier0), price = 2400, discount = 20 },
                    new { car = Car("goldcar", eCarTier.Tier0), price = 1500, discount = 50 },
                    new { car = Car("hatch", eCarTier.Tier2), price = 1500, discount = 50 },
                };
                foreach (var c in cases)
                {
                    string what = c.car.Key + " of " + c.car.Tier;
                    Assert.AreEqual(c.price, SaleDiscounts.ApplyCarSale(c.car, 3000), what);
                    Assert.AreEqual(c.discount, SaleDiscounts.GetAdvertisedDiscount(c.car), what);
                }
            }
            finally
            {
                GameDataStore.Instance = saved;
            }
        }

        // A new career buys its second tier-0 car and an upgrade for it, wins an event and shows its record.
        [Test]
        public void ANewCareerBuysASecondTierZeroCarAndWinsAnEvent()
        {
            Assert.AreEqual(PlayerProfile.CanBuy, profile.CanBuyCar(hatch, "hatch", false, PlayerProfile.PayPrimary));
            profile.BuyCar(hatch, "hatch", false, PlayerProfile.PayPrimary);
            profile.AddCarToGarage("hatch", hatch.GetAssetEntryValueA());
            profile.BuyUpgrade(0, Upgrade(), PlayerProfile.PayPrimary);
            profile.IncrementOwnedLevel("hatch", (int)eUpgradeType.Turbo);
            profile.SetFittedLevel((int)eUpgradeType.Turbo, 1);
            profile.RecordEventCompleted(1001);
            profile.Data.RacesRun = 1;
            profile.Data.RacesWon = 1;
            string text = profile.Data.ToString();
            Console.WriteLine(text);
            StringAssert.Contains("Primary balance (earned - spent): -3500\n", text);
            StringAssert.Contains("Current car key: hatch\nGarage car: hatch\n", text);
            StringAssert.Contains("  owned level 1: 1\n", text);
            StringAssert.Contains("  fitted level 1: 1\n", text);
            Assert.AreEqual(1500, profile.GetPrimaryCurrencyBalance());
            CollectionAssert.AreEqual(new[] { 1001 }, profile.Data.CompletedEventIds);
        }
    }
}
