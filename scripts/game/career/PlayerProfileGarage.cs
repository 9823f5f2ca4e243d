using System;
using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

// The garage, the current car and its set-up, and the prices and purchases of cars and upgrades.
public partial class PlayerProfile
{
    // Results of CanBuyCar.
    public const int CanBuy = 0;
    public const int AlreadyOwned = 1;
    public const int NotEnoughPrimary = 2;
    public const int NotEnoughSecondary = 3;

    // Currency modes of the buy and afford operations.
    public const int PayPrimary = 1;
    public const int PaySecondary = 2;
    public const int PayBoth = 3;

    public const int FirstUpgradeEventId = 37;
    private const string PurchaseSeparator = "|";

    private static EventHub Hub()
    {
        EventHub hub = EventHub.Instance;
        return ReferenceEquals(hub, null) || hub == null ? null : hub;
    }

    public string GetCurrentCarKey()
    {
        return Data.CurrentCarKey;
    }

    public void SetCurrentCar(string key)
    {
        Data.CurrentCarKey = key;
        EventHub hub = Hub();
        if (hub == null)
            return;
        hub.SetCurrentCarKey(key);
        hub.CaptureCounts(GetOrCreateGarageCar().Upgrades);
    }

    // The current car's garage entry; a detached bare entry (not kept) when the garage has none.
    public CarGarageInstance GetOrCreateGarageCar()
    {
        CarGarageInstance car = FindGarageCar(Data.CurrentCarKey);
        return car ?? new CarGarageInstance { CarKey = Data.CurrentCarKey };
    }

    // The highest car class (its definition's tier) among the garage cars; 0 for an empty garage.
    public int GetBestCarClass()
    {
        int best = 0;
        if (Data != null && Data.Garage != null)
            foreach (CarGarageInstance car in Data.Garage)
                if (car != null && (int)car.GetDefinitionTier() > best)
                    best = (int)car.GetDefinitionTier();
        return best;
    }

    public bool HasCurrentCarInGarage()
    {
        return FindGarageCar(Data.CurrentCarKey) != null;
    }

    public void SetCurrentCarDefinitionNumber(int value)
    {
        if (Data != null)
            GetOrCreateGarageCar().DefinitionNumber = value;
    }

    public void RebuildCarSetup(CarGarageInstance entry)
    {
        CurrentCarSetup = SetupOf(entry);
    }

    // A garage car's key and fitted levels as a set-up of their own.
    public static CarUpgradeSetup SetupOf(CarGarageInstance entry)
    {
        var setup = new CarUpgradeSetup();
        setup.CarKey = entry.CarKey;
        foreach (eUpgradeType type in Enum.GetValues(typeof(eUpgradeType)))
        {
            if (type == eUpgradeType.Spare || type == eUpgradeType.Reset)
                continue;
            setup.Upgrades[(int)type].FittedLevel = entry.Upgrades[(int)type].FittedLevel;
        }
        return setup;
    }

    public void RebuildCurrentCarSetup()
    {
        RebuildCarSetup(GetOrCreateGarageCar());
    }

    // Refreshes the current car's set-up and hands the car to the upgrade stats calculator, which rates it over
    // the next frames and keeps its snapshot as the current car's; nothing without a garage car or a calculator.
    public void RecomputeCarStats()
    {
        if (Data == null || GetGarageCarCount() == 0)
            return;
        RebuildCurrentCarSetup();
        UpgradeStatsCalculator calculator = UpgradeStatsCalculator.Instance;
        if (ReferenceEquals(calculator, null) || calculator == null)
            return;
        calculator.SetPlayerCar(GetOrCreateGarageCar(), false);
    }

    public CarUpgradeSetup GetCurrentCarSetup()
    {
        return CurrentCarSetup;
    }

    public CarUpgradeSetup GetCarSetupFor(string key)
    {
        CarGarageInstance entry = FindGarageCar(key);
        if (entry == null)
            return CarUpgradeSetup.CreateCurrent();
        RebuildCarSetup(entry);
        return CurrentCarSetup;
    }

    public void RefreshShowroomCar()
    {
        RebuildCurrentCarSetup();
        CarShowroomWidget showroom = CarShowroomWidget.Instance;
        if (ReferenceEquals(showroom, null) || showroom == null)
            return;
        showroom.ShowSetup(CurrentCarSetup, true);
        ShowroomCar = showroom.DisplayedCar;
        showroom.SetSecondState(false);
    }

    public CarGarageInstance FindGarageCar(string key)
    {
        if (Data.Garage == null)
            return null;
        foreach (CarGarageInstance car in Data.Garage)
        {
            if (string.Equals(car.CarKey, key, StringComparison.Ordinal))
                return car;
        }
        return null;
    }

    public bool OwnsCar(string key)
    {
        return FindGarageCar(key) != null;
    }

    public int GetGarageCarCount()
    {
        return Data.Garage != null ? Data.Garage.Count : 0;
    }

    public bool EnsureStarterCar()
    {
        // A save without a garage list reads as none.
        if (Data.Garage == null)
            Data.Garage = new List<CarGarageInstance>();
        if (Data.Garage.Count != 0)
            return false;
        Data.CurrentCarKey = PlayerProfileData.StarterCarKey;
        var car = new CarGarageInstance();
        car.SetUp(PlayerProfileData.StarterCarKey);
        Data.Garage.Add(car);
        return true;
    }

    public int GetHighestOwnedTier()
    {
        int highest = 0;
        CarDatabase database = CarDatabase.Instance;
        if (ReferenceEquals(database, null) || database == null)
            return 0;
        foreach (CarGarageInstance car in Data.Garage)
        {
            CarInfo info = database.GetCarInfo(car.CarKey);
            if (info != null && (int)info.Tier > highest)
                highest = (int)info.Tier;
        }
        return highest;
    }

    private static void CarPrices(CarInfo car, bool onSale, out int primary, out int secondary)
    {
        primary = car.GetAssetEntryValueA();
        secondary = car.GetAssetEntryValueB();
        if (!onSale)
            return;
        primary = SaleDiscounts.ApplyCarSale(car, primary);
        secondary = SaleDiscounts.ApplyUpgradeSale(car, secondary);
    }

    public int CanBuyCar(CarInfo car, string key, bool onSale, int currency)
    {
        int primary, secondary;
        CarPrices(car, onSale, out primary, out secondary);
        if (GetPrimaryCurrencyBalance() < primary && currency == PayPrimary)
            return NotEnoughPrimary;
        if (GetSecondaryCurrencyBalance() < secondary && currency == PaySecondary)
            return NotEnoughSecondary;
        if (!Data.HasBoughtCar)
            return CanBuy;
        return OwnsCar(key) ? AlreadyOwned : CanBuy;
    }

    public int BuyCar(CarInfo car, string ignored, bool onSale, int currency)
    {
        int primary, secondary;
        CarPrices(car, onSale, out primary, out secondary);
        Data.RacesAtLastCarPurchase = Data.RacesRun;
        if (currency == PayPrimary)
            SpendPrimaryCurrency(primary);
        else if (currency == PaySecondary)
            SpendSecondaryCurrency(secondary);
        return 0;
    }

    public int AddCarToGarage(string key, int acquireValue)
    {
        if (!Data.HasBoughtCar)
        {
            // The first car the player gets replaces the starter car.
            PlayerProfileManager manager = PlayerProfileManager.Instance;
            PlayerProfile current = !ReferenceEquals(manager, null) && manager != null ? manager.Current : null;
            if (current != null && current.Data != null)
            {
                current.Data.Garage.Clear();
                current.Data.CurrentCarKey = "";
            }
            Data.HasBoughtCar = true;
        }
        var entry = new CarGarageInstance();
        entry.SetUp(key);
        entry.AcquireValue = acquireValue;
        Data.Garage.Add(entry);
        if (string.Equals(Data.CurrentCarKey, "", StringComparison.Ordinal))
            Data.CurrentCarKey = key;
        RebuildCurrentCarSetup();
        return 0;
    }

    public void LogPurchase(string item, int first, int second)
    {
        Data.PurchaseLog.Add(item + PurchaseSeparator + first.ToString(CultureInfo.InvariantCulture) + PurchaseSeparator +
                             second.ToString(CultureInfo.InvariantCulture));
    }

    // Pays for finishing a queued delivery at once; false (nothing spent) when it cannot be paid or when no
    // such delivery is queued. The caller delivers.
    public bool FinishCarArrivalNow(string key)
    {
        ArrivalScheduler scheduler = ArrivalScheduler.Instance;
        Arrival arrival = !ReferenceEquals(scheduler, null) && scheduler != null ? scheduler.FindCarArrival(key) : null;
        return PayToFinish(arrival);
    }

    public bool FinishUpgradeArrivalNow(string key, int upgradeType)
    {
        ArrivalScheduler scheduler = ArrivalScheduler.Instance;
        Arrival arrival = !ReferenceEquals(scheduler, null) && scheduler != null ? scheduler.FindUpgradeArrival(key, upgradeType) : null;
        if (!PayToFinish(arrival))
            return false;
        Save();
        return true;
    }

    private bool PayToFinish(Arrival arrival)
    {
        if (arrival == null)
        {
            Debug.LogWarning("PlayerProfile: no such delivery is queued; nothing is finished or spent");
            return false;
        }
        int cost = arrival.FinishNowCost();
        if ((long)GetSecondaryCurrencyBalance() - cost < 0)
            return false;
        SpendSecondaryCurrency(cost);
        return true;
    }

    private static void CheckUpgradeType(int upgradeType)
    {
        if (upgradeType < 0 || upgradeType >= CarGarageInstance.UpgradeTypeCount)
            throw new ArgumentOutOfRangeException("upgradeType", upgradeType, "an upgrade type is 0 to 6");
    }

    public int GetOwnedLevel(int upgradeType)
    {
        CheckUpgradeType(upgradeType);
        return GetOrCreateGarageCar().Upgrades[upgradeType].OwnedLevel;
    }

    public int GetFittedLevel(int upgradeType)
    {
        CheckUpgradeType(upgradeType);
        return GetOrCreateGarageCar().Upgrades[upgradeType].FittedLevel;
    }

    public void SetOwnedLevel(int upgradeType, int value)
    {
        CheckUpgradeType(upgradeType);
        GetOrCreateGarageCar().Upgrades[upgradeType].OwnedLevel = value;
        RebuildCurrentCarSetup();
    }

    public void SetFittedLevel(int upgradeType, int value)
    {
        CheckUpgradeType(upgradeType);
        GetOrCreateGarageCar().Upgrades[upgradeType].FittedLevel = value;
        RebuildCurrentCarSetup();
    }

    public bool IncrementOwnedLevel(string key, int upgradeType)
    {
        CheckUpgradeType(upgradeType);
        CarGarageInstance car = FindGarageCar(key);
        if (car == null)
            return false;
        car.Upgrades[upgradeType].OwnedLevel += 1;
        return true;
    }

    public bool CanAffordUpgrade(int ignored, CarUpgradeData upgrade, int currency)
    {
        if ((currency == PayPrimary || currency == PayBoth) && GetPrimaryCurrencyBalance() < upgrade.GetAssetEntryValueA())
            return false;
        if ((currency == PaySecondary || currency == PayBoth) && GetSecondaryCurrencyBalance() < upgrade.GetAssetEntryValueB())
            return false;
        return true;
    }

    public bool BuyUpgrade(int ignored, CarUpgradeData upgrade, int currency)
    {
        CarGarageInstance car = GetOrCreateGarageCar();
        if (currency == PayPrimary || currency == PayBoth)
        {
            int primary = upgrade.GetAssetEntryValueA();
            SpendPrimaryCurrency(primary);
            car.UpgradeSpend += primary;
        }
        if (currency == PaySecondary || currency == PayBoth)
            SpendSecondaryCurrency(upgrade.GetAssetEntryValueB());
        if (car.UpgradesBought == 0)
        {
            EventHub hub = Hub();
            if (hub != null)
                hub.LogEvent(FirstUpgradeEventId, "", "", "", "");
        }
        car.UpgradesBought += 1;
        Data.HasBoughtUpgrade = true;
        return true;
    }

    public bool IsCurrentCarType3AtLevel5()
    {
        return GetFittedLevel(3) == 5;
    }

    public bool IsCurrentCarType6AboveLevel1()
    {
        return GetFittedLevel(6) > 1;
    }

    public bool IsCurrentCarType6AtLevel5()
    {
        return GetFittedLevel(6) == 5;
    }
}
