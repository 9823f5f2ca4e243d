using System;
using System.Collections.Generic;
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
    }
}

namespace GameScreens.CarTests
{
    // A navigator that records what the screens ask of it and moves no stack.
    public class CarsTestNavigator : GameScreenNavigator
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

    // The fleet of the car screens' bundle (24 cars) in a car database, a profile with an account, an arrival
    // schedule, the shipped pop-up manager and a recording navigator; all of it goes after each test.
    public class CarScreensFixture
    {
        public const int FleetSize = 24;
        protected readonly List<Object> made = new List<Object>();
        protected CarDatabase database;
        protected PlayerProfile profile;
        protected Account account;
        protected ArrivalScheduler arrivals;
        protected CarsTestNavigator navigator;
        protected CarShowroomWidget showroom;
        protected GameObject host;
        private static GameObject s_Popups;

        protected T Keep<T>(T o) where T : Object
        {
            made.Add(o);
            return o;
        }

        public static CarInfo Fleet(int i)
        {
            var car = Resources.Load(string.Format("tests/fleet/car{0:00}", i)) as CarInfo;
            Assert.IsNotNull(car, "fleet car " + i + " is a resource");
            return car;
        }

        public static List<CarInfo> FleetCars(int count)
        {
            var cars = new List<CarInfo>();
            for (int i = 0; i < count; i++)
                cars.Add(Fleet(i));
            return cars;
        }

        protected void UseCars(List<CarInfo> cars)
        {
            database.Cars.Clear();
            database.Cars.AddRange(cars);
            database.IsLoaded = true;
            database.DefaultCar = cars[0];
        }

        private static GameObject s_Assets;

        // The English table through the asset system, once.
        private static void LoadTexts()
        {
            if (LocalisationManager.IsLoaded)
                return;
            if (s_Assets == null)
            {
                s_Assets = new GameObject("Cars Assets");
                Object.DontDestroyOnLoad(s_Assets);
                s_Assets.AddComponent<AssetRequestManager>();
            }
            LocalisationManager.LoadLanguage();
            // The table loads on the real clock, whatever a frame of the host takes.
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && !LocalisationManager.IsLoaded;)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(LocalisationManager.IsLoaded, "the texts are loaded");
        }

        // A tap on a car slot, with the tap lock of an earlier tap run out.
        protected static void Tap(SingleCarSelectItem slot)
        {
            InputLock.lockTimer = 0f;
            InputLock.claimed = false;
            slot.OnTapped();
        }

        [SetUp]
        public void MakeWorld()
        {
            VantleHost.Probe.SetUpFrames();
            GameClock.Fix(new DateTime(2026, 12, 1, 12, 0, 0, DateTimeKind.Utc), TimeSpan.Zero, 1000);
            host = Keep(new GameObject("Cars World"));
            AssetDatabaseClient.Instance = null;
            AssetDatabaseClient client = host.AddComponent<AssetDatabaseClient>();
            Assert.IsTrue(client.LoadBuiltIn(), "the bundle's asset database");
            LoadTexts();
            database = host.AddComponent<CarDatabase>();
            UseCars(FleetCars(FleetSize));
            arrivals = host.AddComponent<ArrivalScheduler>();
            ArrivalScheduler.Instance = arrivals;
            var accounts = host.AddComponent<AccountManager>();
            AccountManager.Instance = accounts;
            account = new Account();
            accounts.CurrentAccount = account;
            var profiles = host.AddComponent<PlayerProfileManager>();
            PlayerProfileManager.Instance = profiles;
            profile = new PlayerProfile("cars-store");
            profile.CreateNewData();
            profile.Data.Garage.Clear();
            profiles.Current = profile;
            showroom = host.AddComponent<CarShowroomWidget>();
            CarShowroomWidget.Instance = showroom;
            EnergyManager.Instance = host.AddComponent<EnergyManager>();
            BalanceSettings.Instance.TierPairs.PairsBase = 60;
            BalanceSettings.Instance.Catalog.EventValues.EnergyMax = 10;
            CarSaleSettings.Instance = null;
            SaleDiscounts.SetOverride(false, 100);
            GuidedPromptController.instance = host.AddComponent<GuidedPromptController>();
            var nav = Keep(new GameObject("Navigator"));
            navigator = nav.AddComponent<CarsTestNavigator>();
            GameScreenNavigator.SetInstance(navigator);
            if (s_Popups == null)
            {
                s_Popups = (GameObject)Object.Instantiate(Resources.Load("startup/popups"));
                Object.DontDestroyOnLoad(s_Popups);
            }
            PopupManager.Dismiss();
            CarSelectScreen.selectCarKey = "";
            CarListScreen.listMode = 0;
            CarListScreen.offerCar = null;
            CarListScreen.savedManufacturerKey = "";
            CarListScreen.savedCarIndex = 0;
            CarListScreen.selectedColourIndex = 0;
            CarListScreen.restoreSelection = false;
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
            GameScreenNavigator.SetInstance(null);
            ArrivalScheduler.Instance = null;
            PlayerProfileManager.Instance = null;
            AccountManager.Instance = null;
            CarShowroomWidget.Instance = null;
            EnergyManager.Instance = null;
            GuidedPromptController.instance = null;
            AssetDatabaseClient.Instance = null;
            GameClock.Release();
            VantleHost.Probe.RunFrames(1, 0.02f);
        }

        protected void Own(params int[] fleet)
        {
            profile.Data.HasBoughtCar = true;
            foreach (int i in fleet)
                profile.Data.Garage.Add(new CarGarageInstance { CarKey = Fleet(i).Key });
            profile.Data.CurrentCarKey = Fleet(fleet[0]).Key;
        }

        protected Arrival Arriving(int fleet, float seconds)
        {
            var arrival = new Arrival { CarId = Fleet(fleet).Key, DelaySeconds = seconds, Kind = Arrival.CarKind };
            arrivals.Schedule(arrival);
            return arrival;
        }

        protected T Screen<T>(string id) where T : MenuScreen
        {
            var prefab = Resources.Load("ui/screens/" + id + "_prefab") as GameObject;
            Assert.IsNotNull(prefab, id + " is a shipped screen");
            var o = Keep((GameObject)Object.Instantiate(prefab));
            var screen = o.GetComponent(typeof(T)) as T;
            Assert.IsNotNull(screen, id + " carries its screen");
            screen.OnShown(false);
            return screen;
        }
    }

    [TestFixture, Property("Label", "menu-cars-store")]
    public class CarSelectTests : CarScreensFixture
    {
        private static List<string> PageKeys(CarSelectScreen screen, int page)
        {
            var keys = new List<string>();
            CarGridListItem row = screen.GetPage(page);
            for (int j = 0; j < CarSelectScreen.CarsPerPage; j++)
            {
                SingleCarSelectItem slot = row.GetCell(j);
                if (slot != null && !slot.IsEmpty())
                    keys.Add(slot.GetCarKey());
            }
            return keys;
        }

        [Test]
        public void OwnedCarsInGarageOrderThenTheArrivingOneThenTheRestBySortOrderInPagesOfEight()
        {
            Own(15, 5, 10);
            Arriving(20, 600f);
            var screen = Screen<CarSelectScreen>("screen13");
            Assert.AreEqual(3, screen.GetPager().GetCount(), "24 cars in three pages");
            // The cars not owned by their sort order: the fleet's numbers fall as its index rises.
            CollectionAssert.AreEqual(new[] { "fleet15", "fleet05", "fleet10", "fleet20", "fleet23", "fleet22", "fleet21", "fleet19" },
                                      PageKeys(screen, 0));
            CollectionAssert.AreEqual(new[] { "fleet18", "fleet17", "fleet16", "fleet14", "fleet13", "fleet12", "fleet11", "fleet09" },
                                      PageKeys(screen, 1));
            Assert.AreEqual(3, screen.GetIndicator().dots.Count, "a dot per page");
        }

        [Test]
        public void SixteenCarsMakeTwoFullPagesAndSeventeenAThirdWithOneCar()
        {
            var cases = new[] { new { cars = 16, pages = 2, last = 8 }, new { cars = 17, pages = 3, last = 1 } };
            foreach (var c in cases)
            {
                UseCars(FleetCars(c.cars));
                var screen = Screen<CarSelectScreen>("screen13");
                Assert.AreEqual(c.pages, screen.GetPager().GetCount(), c.cars + " cars");
                Assert.AreEqual(c.last, PageKeys(screen, c.pages - 1).Count, c.cars + " cars: the last page");
                Object.DestroyImmediate(screen.gameObject);
            }
        }

        private static SingleCarSelectItem SlotOf(CarSelectScreen screen, string key)
        {
            for (int i = 0; i < screen.GetPager().GetCount(); i++)
            {
                for (int j = 0; j < CarSelectScreen.CarsPerPage; j++)
                {
                    SingleCarSelectItem slot = screen.GetPage(i).GetCell(j);
                    if (slot != null && !slot.IsEmpty() && slot.GetCarKey() == key)
                        return slot;
                }
            }
            Assert.Fail(key + " is on no page");
            return null;
        }

        [Test]
        public void ACarNotOwnedOpensTheDealerOnlyPastTheEarlyStepsAndNotWhileItArrives()
        {
            Own(0);
            Arriving(3, 600f);
            var cases = new[] {
                new { progress = 2, car = "fleet05", pushed = 0 },
                new { progress = 5, car = "fleet05", pushed = 1 },
                new { progress = 5, car = "fleet03", pushed = 0 },
            };
            foreach (var c in cases)
            {
                navigator.Pushed.Clear();
                GuidedPromptController.instance.progress = c.progress;
                var screen = Screen<CarSelectScreen>("screen13");
                Tap(SlotOf(screen, c.car));
                string name = "step " + c.progress + ", " + c.car;
                Assert.AreEqual(c.pushed, navigator.Pushed.Count, name);
                if (c.pushed == 1)
                    Assert.AreEqual(ScreenID.Screen17, navigator.Pushed[0], name);
                Assert.AreEqual("fleet00", profile.Data.CurrentCarKey, name + ": the current car stays");
                Assert.AreEqual(0, navigator.Pops, name);
                Object.DestroyImmediate(screen.gameObject);
            }
        }

        [Test]
        public void TappingTheCurrentCarGoesBackAndAnotherOwnedCarBecomesCurrentAndStays()
        {
            Own(0, 1);
            var screen = Screen<CarSelectScreen>("screen13");
            Tap(SlotOf(screen, "fleet01"));
            Assert.AreEqual("fleet01", profile.Data.CurrentCarKey);
            Assert.AreEqual("fleet01", showroom.GetCurrentCarKey(), "shown in the showroom");
            Assert.AreEqual(0, navigator.Pops, "another car: the screen stays");
            Assert.AreEqual(1, SlotOf(screen, "fleet01").mode, "the new current car is highlighted");
            Assert.AreEqual(0, SlotOf(screen, "fleet00").mode);

            Tap(SlotOf(screen, "fleet01"));
            Assert.AreEqual(1, navigator.Pops, "the current car again: back");
        }

        // The header's garage level-up check: asked once per car select screen, it opens the level-up panel
        // once per run of the game, and only when a level was reached.
        [Test]
        public void TheCarSelectScreenOpensTheLevelUpPanelOnceARunWhenALevelWasReached()
        {
            Own(0);
            var registryObject = Keep(new GameObject("registry"));
            registryObject.AddComponent<LevelProgressMeter>();
            UIServiceRegistry registry = registryObject.AddComponent<UIServiceRegistry>();
            registry.progressMeterObject = registryObject;
            UIServiceRegistry previousRegistry = UIServiceRegistry.Instance;
            UIServiceRegistry.Instance = registry;
            LevelSettings settings = PlayerLevels.Instance.Settings;
            PlayerLevels.Instance.SetSettings(new LevelSettings { LevelBaseXp = 100, LevelGrowthPercent = 0 });
            LevelProgressMeter.garageLevelUpShown = false;
            LevelProgressMeter.levelUpPending = false;
            try
            {
                var cases = new[] { new { xp = 50, opens = false, what = "no level reached" },
                                    new { xp = 100, opens = true, what = "level 2 reached" },
                                    new { xp = 200, opens = false, what = "once a run" } };
                foreach (var c in cases)
                {
                    profile.Data.Experience = c.xp;
                    navigator.Pushed.Clear();
                    var screen = Screen<CarSelectScreen>("screen13");
                    screen.Tick();
                    screen.Tick();
                    Assert.AreEqual(c.opens ? 1 : 0, navigator.Pushed.FindAll(id => id == ScreenID.Screen26).Count, c.what);
                    if (c.opens)
                        Assert.AreEqual(new[] { 1, 2 }, new[] { LevelUpPanel.fromLevel, LevelUpPanel.toLevel });
                    LevelProgressMeter.levelUpPending = false;
                    Object.DestroyImmediate(screen.gameObject);
                }
            }
            finally
            {
                PlayerLevels.Instance.SetSettings(settings);
                UIServiceRegistry.Instance = previousRegistry;
                LevelProgressMeter.garageLevelUpShown = false;
                LevelProgressMeter.levelUpPending = false;
            }
        }

        private static bool Made(CarSelectScreen screen, int page)
        {
            return screen.GetMadePage(page) != null;
        }

        // Only the shown page is made at set-up; a page asked for, one a car is shown on and, a frame each, the
        // current page's neighbours are made when needed, each with the keys and the highlight it would have had.
        [Test]
        public void TheSetUpMakesTheShownPageAndTheOthersAreMadeWhenNeeded()
        {
            Own(0);
            var screen = Screen<CarSelectScreen>("screen13");
            Assert.AreEqual(3, screen.GetPager().GetCount(), "24 cars in three pages");
            Assert.AreEqual(3, screen.GetIndicator().dots.Count, "a dot per page");
            Assert.IsTrue(Made(screen, 0), "the current car's page");
            Assert.IsFalse(Made(screen, 1) || Made(screen, 2), "the others wait");
            screen.Tick();
            Assert.IsTrue(Made(screen, 1) ^ Made(screen, 2), "a neighbour a frame");
            screen.Tick();
            Assert.IsTrue(Made(screen, 1) && Made(screen, 2), "both neighbours");
            Assert.AreEqual(1, SlotOf(screen, "fleet00").mode, "the current car stays highlighted");
            Object.DestroyImmediate(screen.gameObject);

            // The current car on the last page: that page is the one made and selected.
            profile.Data.Garage.Clear();
            Own(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
            profile.Data.CurrentCarKey = "fleet16";
            screen = Screen<CarSelectScreen>("screen13");
            Assert.AreEqual(2, screen.GetPager().GetCurrentIndex());
            Assert.IsTrue(Made(screen, 2));
            Assert.IsFalse(Made(screen, 0) || Made(screen, 1));
            Assert.AreEqual("fleet16", showroom.GetCurrentCarKey());
            screen.HighlightCar("fleet03");
            Assert.IsFalse(Made(screen, 0), "a highlight makes no page");
            CollectionAssert.AreEqual(new[] { "fleet00", "fleet01", "fleet02", "fleet03", "fleet04", "fleet05", "fleet06", "fleet07" },
                                      PageKeys(screen, 0));
            Assert.AreEqual(1, SlotOf(screen, "fleet03").mode, "made with the highlight it was given");
            Assert.AreEqual(0, SlotOf(screen, "fleet02").mode);
            screen.ShowCar("fleet09");
            Assert.AreEqual(1, screen.GetPager().GetCurrentIndex(), "a car shown selects its page, made for it");
            Assert.AreEqual(1, SlotOf(screen, "fleet09").mode);
            Tap(SlotOf(screen, "fleet05"));
            Assert.AreEqual("fleet05", profile.Data.CurrentCarKey);
            Assert.AreEqual(0, SlotOf(screen, "fleet03").mode, "a choice clears the earlier highlights");
            Assert.AreEqual(0, SlotOf(screen, "fleet16").mode);
            Assert.AreEqual(1, SlotOf(screen, "fleet05").mode);
        }

        [Test]
        public void ACarToOpenOnSelectsItsPageAndIsUsedOnce()
        {
            Own(0, 1, 2, 3, 4, 5, 6, 7, 8, 9);
            CarSelectScreen.selectCarKey = "fleet09";
            var screen = Screen<CarSelectScreen>("screen13");
            Assert.AreEqual(1, screen.GetPager().GetCurrentIndex(), "the tenth owned car is on page 2");
            Assert.AreEqual("fleet09", showroom.GetCurrentCarKey());
            Assert.AreEqual("", CarSelectScreen.selectCarKey, "consumed");
            Assert.AreEqual(1, SlotOf(screen, "fleet09").mode);

            Object.DestroyImmediate(screen.gameObject);
            screen = Screen<CarSelectScreen>("screen13");
            Assert.AreEqual(0, screen.GetPager().GetCurrentIndex(), "next time the current car's page");
        }
    }

    [TestFixture, Property("Label", "menu-cars-store")]
    public class CarListTests : CarScreensFixture
    {
        private CarListScreen List(string manufacturer)
        {
            CarListScreen.manufacturerKey = manufacturer;
            return Screen<CarListScreen>("screen10");
        }

        private static List<string> Keys(List<CarInfo> cars)
        {
            return cars.ConvertAll(c => c.Key);
        }

        [Test]
        public void CarsNotReleasedOrWithoutTheirPictureOrBundleAreLeftOutAndTheRestGoByListOrder()
        {
            // fleet21 has no picture in the database, fleet22 is not released.
            List<CarInfo> kestrel = database.GetCarsOfManufacturer("KESTREL");
            CollectionAssert.Contains(Keys(kestrel), "fleet21");
            CollectionAssert.Contains(Keys(kestrel), "fleet22");
            CollectionAssert.AreEqual(new[] { "fleet23", "fleet18", "fleet15", "fleet12", "fleet09", "fleet06", "fleet03", "fleet00" },
                                      Keys(CarListScreen.ListableCars(kestrel)));
            CarListScreen screen = List("KESTREL");
            Assert.AreEqual(8, screen.GetCarList().GetCount(), "a row per listed car");
            Assert.AreEqual("fleet23", screen.GetSelectedCar().Key);
        }

        [Test]
        public void TheSameManufacturerRestoresCarAndColourAndAnotherStartsAtColourZero()
        {
            CarListScreen screen = List("KESTREL");
            screen.GetCarList().SetCurrentIndex(2);
            screen.OnCarChosen();
            CarListScreen.selectedColourIndex = 3;
            Object.DestroyImmediate(screen.gameObject);

            screen = List("KESTREL");
            Assert.AreEqual(2, screen.GetCarList().GetCurrentIndex(), "the same car again");
            Assert.AreEqual("fleet15", CarListScreen.selectedCarKey);
            Assert.IsTrue(screen.restoreColourPending, "its colour is selected once the colours are listed");
            Assert.AreEqual(3, CarListScreen.selectedColourIndex);
            Object.DestroyImmediate(screen.gameObject);

            screen = List("ARDEN");
            Assert.AreEqual(0, CarListScreen.selectedColourIndex, "another manufacturer: colour 0");
            Assert.AreEqual(0, screen.GetCarList().GetCurrentIndex());
        }

        [Test]
        public void AFlickLoadsOnlyTheCarTheListStopsOn()
        {
            CarListScreen screen = List("KESTREL");
            PagedList cars = screen.GetCarList();
            foreach (ListItem row in cars.items)
                ((LabelPictureListItem)row).pictureShown = true;
            Assert.AreEqual("fleet23", showroom.GetCurrentCarKey());
            var shown = new List<string>();
            for (int i = 1; i <= 4; i++)
            {
                cars.springVelocity = 3f;
                cars.SetCurrentIndex(i);
                screen.UpdateSettleTimer(0.1f);
                shown.Add(showroom.GetCurrentCarKey());
            }
            CollectionAssert.AreEqual(new[] { "fleet23", "fleet23", "fleet23", "fleet23" }, shown, "nothing while the list moves");
            cars.springVelocity = 0f;
            screen.UpdateSettleTimer(0.3f);
            Assert.AreEqual("fleet23", showroom.GetCurrentCarKey(), "not before the settle time");
            screen.UpdateSettleTimer(0.2f);
            Assert.AreEqual("fleet09", showroom.GetCurrentCarKey(), "the car the list stopped on");
            Assert.IsFalse(screen.carChoicePending);
        }

        [Test]
        public void ACarAboveTheOpenTiersShowsOnlyTheSecondaryPriceWhileTheSwitchIsOn()
        {
            // fleet06 is of tier 1, above the open tier 0; it costs 7000 and 6.
            CarListScreen screen = List("KESTREL");
            screen.ShowCarActions("fleet06");
            PurchaseOptions bar = screen.GetActionBar();
            Assert.IsFalse(bar.primaryPriceText.gameObject.active, "no primary price");
            Assert.IsTrue(bar.secondaryPriceText.gameObject.active);
            Assert.AreEqual(UIUtils.FormatOpenBrace(6), bar.secondaryPriceText.Text);

            CarSaleSettings.Instance.allowLockedTierPurchase = false;
            screen.ShowCarActions("fleet06");
            Assert.IsTrue(bar.primaryPriceText.gameObject.active, "switch off: both prices");
            Assert.AreEqual(UIUtils.FormatCloseBrace(7000), bar.primaryPriceText.Text);
            Assert.IsTrue(bar.secondaryPriceText.gameObject.active);
        }

        [Test]
        public void ADeliveryCountdownTurnsIntoTheOwnedMessageWhenItEnds()
        {
            profile.Data.HasBoughtCar = true;
            Arriving(23, 90f);
            CarListScreen screen = List("KESTREL");
            Assert.IsTrue(screen.countdownShown);
            StringAssert.EndsWith("1:30", screen.GetActionText());
            GameClock.Advance(30);
            screen.UpdateDeliveryCountdown();
            StringAssert.EndsWith("1:00", screen.GetActionText(), "the countdown runs");
            GameClock.Advance(61);
            arrivals.CheckArrivals();
            PopupManager.Dismiss();
            Assert.IsTrue(profile.OwnsCar("fleet23"), "delivered");
            screen.UpdateDeliveryCountdown();
            Assert.IsFalse(screen.countdownShown);
            Assert.AreEqual(LocalisationManager.GetString(CarListScreen.OwnedKey).ToUpper(),
                            screen.GetActionBar().captionText.Text);
        }
    }

    [TestFixture, Property("Label", "menu-cars-store")]
    public class CarPurchaseTests : CarScreensFixture
    {
        private CarListScreen ListOn(string manufacturer, int index)
        {
            CarListScreen.manufacturerKey = manufacturer;
            var screen = Screen<CarListScreen>("screen10");
            screen.GetCarList().SetCurrentIndex(index);
            screen.OnCarChosen();
            return screen;
        }

        private void Funds(int primary, int secondary)
        {
            account.GrantedPrimaryCurrency = primary;
            account.GrantedSecondaryCurrency = secondary;
        }

        // Presses a price button and confirms with the confirmation's second button.
        private static void BuyAndConfirm(CarListScreen screen, bool secondary)
        {
            screen.BuyCar(secondary);
            PopupData confirm = PopupManager.Shown;
            Assert.IsNotNull(confirm, "a confirmation");
            Assert.AreEqual(CarListScreen.ConfirmTitleKey, confirm.titleKey);
            confirm.button2Callback();
        }

        [Test]
        public void ThePrimaryCurrencyStartsADeliveryOfTheTiersMinutesAndShowsItsPopup()
        {
            Own(1);
            Funds(50000, 0);
            // fleet00 (tier 0, 1000 and 0): the eighth KESTREL car by list order.
            CarListScreen screen = ListOn("KESTREL", 7);
            Assert.AreEqual("fleet00", screen.GetSelectedCar().Key);
            BuyAndConfirm(screen, false);
            Arrival arrival = arrivals.FindCarArrival("fleet00");
            Assert.IsNotNull(arrival, "on its way");
            Assert.AreEqual(GameTuning.GetCarDeliveryMinutes(0) * 60f, arrival.DelaySeconds);
            Assert.IsFalse(profile.OwnsCar("fleet00"), "not yet in the garage");
            Assert.AreEqual(49000, profile.GetPrimaryCurrencyBalance());
            Assert.AreEqual(CarListScreen.DeliveryTitleKey, PopupManager.Shown.titleKey);
            Assert.IsTrue(screen.countdownShown, "the action bar counts down");
            CollectionAssert.Contains(profile.Data.PurchaseLog, "fleet00|1000|0");
        }

        [Test]
        public void TheSecondaryCurrencyPutsTheCarInTheGarageAtOnceAndRefillsTheAllowance()
        {
            Own(1);
            Funds(0, 100);
            profile.Data.Energy = 2;
            // fleet03 (tier 0, 4000 and 3), the seventh KESTREL car.
            CarListScreen screen = ListOn("KESTREL", 6);
            BuyAndConfirm(screen, true);
            Assert.IsTrue(profile.OwnsCar("fleet03"));
            Assert.IsNull(arrivals.FindCarArrival("fleet03"));
            Assert.AreEqual(97, profile.GetSecondaryCurrencyBalance());
            Assert.AreEqual(10, profile.GetEnergy(), "allowance refilled");
            Assert.AreEqual(CarListScreen.BoughtTitleKey, PopupManager.Shown.titleKey);
            StringAssert.Contains(LocalisationManager.GetString(Fleet(3).GetResourceNameB()), PopupManager.Shown.bodyKey);
            Assert.AreEqual("fleet03", screen.pendingCarKey);
            PopupManager.Shown.button2Callback();
            Assert.AreEqual("fleet03", profile.Data.CurrentCarKey, "make current");
        }

        // The menu header's prompt flag (its level-up check) is off from the payment until the purchase's pop-up
        // is closed by any of its buttons, so that no level-up screen opens over it.
        [Test]
        public void ThePurchaseSwitchesTheHeadersPromptFlagOffUntilItsPopupCloses()
        {
            var registryObject = Keep(new GameObject("registry"));
            LevelProgressMeter header = registryObject.AddComponent<LevelProgressMeter>();
            UIServiceRegistry registry = registryObject.AddComponent<UIServiceRegistry>();
            registry.progressMeterObject = registryObject;
            UIServiceRegistry previousRegistry = UIServiceRegistry.Instance;
            UIServiceRegistry.Instance = registry;
            try
            {
                Assert.AreSame(header, registry.GetHeader());
                // fleet00 (1000 and 0) by cash: the delivery pop-up; fleet03 (4000 and 3) by gold: the bought pop-up.
                var cases = new[] { new { index = 7, gold = false, button = 1, title = CarListScreen.DeliveryTitleKey, current = "fleet01" },
                                    new { index = 6, gold = true, button = 1, title = CarListScreen.BoughtTitleKey, current = "fleet01" },
                                    new { index = 6, gold = true, button = 2, title = CarListScreen.BoughtTitleKey, current = "fleet03" } };
                foreach (var c in cases)
                {
                    profile.Data.Garage.Clear();
                    arrivals.Queue = new ArrivalQueue();
                    Own(1);
                    Funds(50000, 100);
                    CarListScreen screen = ListOn("KESTREL", c.index);
                    BuyAndConfirm(screen, c.gold);
                    PopupData shown = PopupManager.Shown;
                    Assert.AreEqual(c.title, shown.titleKey);
                    Assert.IsFalse(header.IsLevelUpCheckEnabled(), c.title + ": off under the pop-up");
                    PopupManager.Dismiss();
                    PlayerProfileManager.Instance.SaveRequested = false;
                    (c.button == 1 ? shown.button1Callback : shown.button2Callback)();
                    Assert.IsTrue(header.IsLevelUpCheckEnabled(), c.title + " button " + c.button + ": on again");
                    Assert.AreEqual(c.current, profile.Data.CurrentCarKey);
                    if (c.button == 2)
                        Assert.IsTrue(PlayerProfileManager.Instance.SaveRequested, "the car made current is saved");
                    Object.DestroyImmediate(screen.gameObject);
                }
            }
            finally
            {
                UIServiceRegistry.Instance = previousRegistry;
            }
        }

        [Test]
        public void APriceButtonOnARunningDeliveryOffersToFinishItInstead()
        {
            Own(1);
            Funds(50000, 100);
            Arriving(0, 600f);
            CarListScreen screen = ListOn("KESTREL", 7);
            screen.OnBuyPrimary();
            Assert.AreEqual(CarListScreen.SpeedUpTitleKey, PopupManager.Shown.titleKey);
            Assert.AreEqual(50000, profile.GetPrimaryCurrencyBalance(), "nothing bought again");
            PopupManager.Shown.button2Callback();
            Assert.IsTrue(profile.OwnsCar("fleet00"), "finished at once");
            Assert.AreEqual(90, profile.GetSecondaryCurrencyBalance(), "600 s at 60 s a unit");
            Assert.IsNull(arrivals.FindCarArrival("fleet00"));
        }

        [Test]
        public void InOfferModeTheTestConfirmationAndPaymentUseTheOfferPrices()
        {
            Own(1);
            SaleDiscounts.SetOverride(true, 50);
            GameDataStore saved = GameDataStore.Instance;
            GameDataStore.Instance = new GameDataStore { Data = new GameDataRoot() };
            GameDataStore.Instance.Data.Catalog.Sale.SaleMode = SaleDiscounts.BothMode;
            CarListScreen.listMode = 1;
            CarListScreen.offerCar = Fleet(9);
            // fleet09 costs 10000: half of it affordable, the whole not.
            Funds(6000, 0);
            CarListScreen screen = Screen<CarListScreen>("screen10");
            Assert.AreEqual("fleet09", screen.GetSelectedCar().Key);
            screen.BuyCar(false);
            PopupData confirm = PopupManager.Shown;
            Assert.IsNotNull(confirm, "affordable at the offer price");
            StringAssert.Contains("5000", confirm.bodyKey);
            confirm.button2Callback();
            Assert.AreEqual(1000, profile.GetPrimaryCurrencyBalance(), "paid the offer price");
            GameDataStore.Instance = saved;
            SaleDiscounts.SetOverride(false, 100);
        }

        [Test]
        public void ACarAboveTheOpenTiersWarnsAboveTheConfirmation()
        {
            Funds(0, 100);
            CarListScreen screen = ListOn("KESTREL", 5);
            Assert.AreEqual(1, (int)screen.GetSelectedCar().Tier);
            screen.BuyCar(true);
            string warning = LocalisationManager.GetString(CarListScreen.TierWarningKey) + CarListScreen.TierWarningSeparator;
            StringAssert.StartsWith(warning, PopupManager.Shown.bodyKey);
            PopupManager.Dismiss();
            screen.GetCarList().SetCurrentIndex(7);
            screen.OnCarChosen();
            screen.BuyCar(true);
            Assert.IsFalse(PopupManager.Shown.bodyKey.StartsWith(warning), "tier 0: no warning");
        }

        [Test]
        public void ThePurchaseEventCarriesTheBalanceChangesAsNegativeAmounts()
        {
            Own(1);
            Funds(50000, 100);
            EventHub hub = host.AddComponent<EventHub>();
            VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.AreSame(hub, EventHub.Instance, "the hub started");
            CarListScreen screen = ListOn("KESTREL", 6);
            BuyAndConfirm(screen, true);
            Assert.AreEqual("0", hub.deltaPrimary);
            Assert.AreEqual("-3", hub.deltaSecondary);
        }

        [Test]
        public void PayingToFinishADeliveryThatArrivedMeanwhileNeitherPaysNorAddsItTwice()
        {
            Own(1);
            Funds(0, 100);
            Arriving(0, 600f);
            CarListScreen screen = ListOn("KESTREL", 7);
            screen.OnBuyPrimary();
            PopupData speedUp = PopupManager.Shown;
            PopupManager.Dismiss();
            GameClock.Advance(601);
            arrivals.CheckArrivals();
            PopupManager.Dismiss();
            Assert.IsTrue(profile.OwnsCar("fleet00"), "arrived");
            speedUp.button2Callback();
            Assert.AreEqual(100, profile.GetSecondaryCurrencyBalance(), "nothing paid");
            Assert.AreEqual(1, profile.Data.Garage.FindAll(c => c.CarKey == "fleet00").Count, "one garage entry");
            Assert.IsNull(PopupManager.Shown, "no bought pop-up");
        }
    }

    [TestFixture, Property("Label", "menu-cars-store")]
    public class ManufacturerListTests : CarScreensFixture
    {
        private ManufacturerDatabase Manufacturers()
        {
            ManufacturerDatabase.Instance = null;
            var manufacturers = host.AddComponent<ManufacturerDatabase>();
            manufacturers.Load();
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && !manufacturers.IsLoaded;)
                VantleHost.Probe.RunFrames(1, 0.02f);
            Assert.IsTrue(manufacturers.IsLoaded, "the shipped manufacturer list");
            return manufacturers;
        }

        [TearDown]
        public void ForgetManufacturers()
        {
            ManufacturerDatabase.Instance = null;
            ManufacturerListScreen.selectedIndex = 0;
        }

        [Test]
        public void VisibleManufacturersByDisplayOrderTheOneWithoutCarsGreyedAndTheSelectedOneOpensItsCarList()
        {
            Manufacturers();
            UseCars(FleetCars(FleetSize).FindAll(c => c.ManufacturerKey != "VALOR"));
            var screen = Screen<ManufacturerListScreen>("screen17");
            CollectionAssert.AreEqual(new[] { "KESTREL", "ARDEN", "VALOR" }, screen.manufacturers.ConvertAll(m => m.Key));
            PagedList rows = screen.GetCarousel();
            Assert.AreEqual(3, rows.GetCount());
            Assert.IsFalse(rows.GetItem(0).disabled);
            Assert.IsTrue(rows.GetItem(2).disabled, "no car: greyed out");

            rows.SetCurrentIndex(1);
            Assert.AreEqual(1, ManufacturerListScreen.selectedIndex);
            screen.OnItemEvent(rows.GetItem(0));
            Assert.IsEmpty(navigator.Pushed, "a row other than the selected one opens nothing");
            screen.OnItemEvent(rows.GetItem(1));
            CollectionAssert.AreEqual(new[] { ScreenID.Screen10 }, navigator.Pushed);
            Assert.AreEqual("ARDEN", CarListScreen.manufacturerKey);
            Assert.AreEqual(0, CarListScreen.listMode);
        }

        [Test]
        public void WithoutAVisibleManufacturerTheScreenClosesItself()
        {
            // A database that lists the manufacturer list but none of their badges, logos or banners.
            Assert.IsTrue(AssetDatabaseClient.Instance.Database.Load(
                "{\"version\": \"1\"}\n[{\"name\": \"manufacturers\", \"type\": \"16\", \"version\": \"1\"}]"));
            Manufacturers();
            var screen = Screen<ManufacturerListScreen>("screen17");
            Assert.IsEmpty(screen.manufacturers);
            Assert.AreEqual(1, navigator.Pops, "popped during its set-up");
            Assert.AreEqual(0, screen.GetCarousel().GetCount());
        }

        [Test]
        public void SelectingQuicklyShowsOnlyTheLogoOfTheRowSelectedLast()
        {
            Manufacturers();
            var screen = Screen<ManufacturerListScreen>("screen17");
            PagedList rows = screen.GetCarousel();
            rows.SetCurrentIndex(1);
            rows.SetCurrentIndex(2);
            rows.SetCurrentIndex(1);
            Assert.IsNull(screen.logoTexture, "nothing until it loads");
            for (var watch = System.Diagnostics.Stopwatch.StartNew(); watch.Elapsed.TotalSeconds < 30 && screen.logoTexture == null;)
                VantleHost.Probe.RunFrames(1, 0.02f);
            VantleHost.Probe.RunFrames(10, 0.02f);
            Assert.IsNotNull(screen.logoTexture, "the logo loaded");
            Assert.AreEqual("arden_logo", screen.logoTexture.name, "the last selected row's logo");
            Assert.IsTrue(screen.logoSprite.gameObject.active);
            Assert.AreEqual(screen.logoTexture.width / 200f, screen.logoSprite.width, 1e-4f);
        }
    }

    [TestFixture, Property("Label", "menu-cars-store")]
    public class CarDetailTests : CarScreensFixture
    {
        [Test]
        public void TheDetailPanelShowsTheCarOnlyWhenAskedAndClearsTheDetailViewWhenItGoes()
        {
            var prefab = Resources.Load("ui/screens/screen20_prefab") as GameObject;
            Assert.IsNotNull(prefab);
            CarListScreen.selectedCarKey = "fleet04";
            showroom.ShowCar("fleet01");
            var o = Keep((GameObject)Object.Instantiate(prefab));
            var panel = (CarDetailPanel)o.GetComponent(typeof(CarDetailPanel));
            panel.OnShown(false);
            Assert.AreEqual("fleet01", showroom.GetCurrentCarKey(), "opened again: the model stays");
            panel.OnShown(true);
            Assert.AreEqual("fleet04", showroom.GetCurrentCarKey(), "the list's car shown");
            ShowroomView.detailMode = true;
            panel.Release();
            Assert.IsFalse(ShowroomView.detailMode, "closing clears the detail view");
        }
    }
}
