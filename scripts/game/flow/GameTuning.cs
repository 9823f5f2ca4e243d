using System.Collections.Generic;

// The game's tuning record. No part of the game downloads one, so its values not read from the game data are
// these defaults.
public static class GameTuning
{
    public static int UpdatePromptIntervalHours = 24;
    // The invite rewards of the downloaded tuning record; none until it is downloaded.
    public static InviteRewardSettings InviteRewards;

    // Delivery minutes of a car bought with the primary currency, by its tier; until the tuning record is
    // downloaded, these defaults.
    public static int[] CarDeliveryMinutes = { 5, 10, 20, 40, 60 };
    // Experience awarded for a bought car.
    public static int CarPurchaseExperience = 100;

    // The post-race reward factors, the livery bonus per secondary price and the five car-class rating bands
    // (lower, upper); until the tuning record is downloaded, defaults.
    public static RewardMultipliers RaceRewardFactors = new RewardMultipliers();
    public static float PaintValuePerSecondary = 25f;
    public static int[,] ClassBands = { { 0, 200 }, { 200, 400 }, { 400, 600 }, { 600, 800 }, { 800, 1000 } };

    public static RewardMultipliers GetRewardMultipliers(RaceEventData raceEvent)
    {
        return RaceRewardFactors;
    }

    // The livery bonus of a car class value and a secondary-currency price (0 for a price of 0 or less).
    public static int GetPaintValue(int classValue, int secondaryPrice)
    {
        if (secondaryPrice <= 0)
            return 0;
        return (int)(secondaryPrice * PaintValuePerSecondary * (1 + (classValue < 0 ? 0 : classValue)));
    }

    public static int GetCarDeliveryMinutes(int tier)
    {
        return ByClass(CarDeliveryMinutes, tier);
    }

    // Delivery minutes of an upgrade of level 4 or 5 bought with the primary currency, by the car's class.
    public static int[] UpgradeDeliveryMinutes = { 2, 5, 10, 20, 30 };
    // The secondary-currency price of a new number plate text, of a dyno run, by the car's class.
    public static int[] PlatePrices = { 5, 5, 10, 15, 20 };
    public static int[] DynoPrices = { 2, 3, 4, 5, 6 };

    private static int ByClass(int[] table, int carClass)
    {
        if (carClass < 0 || carClass >= table.Length)
            return table[table.Length - 1];
        return table[carClass];
    }

    public static int GetUpgradeDeliveryMinutes(int carClass)
    {
        return ByClass(UpgradeDeliveryMinutes, carClass);
    }

    public static int GetPlatePrice(int carClass)
    {
        return ByClass(PlatePrices, carClass);
    }

    public static int GetDynoPrice(int carClass)
    {
        return ByClass(DynoPrices, carClass);
    }

    // The race-entry cost of an event, by its kind, from the game data; nothing without an event.
    public static int GetEventEntryCost(RaceEventData raceEvent)
    {
        return raceEvent != null ? BalanceSettings.Instance.GetEventValue(raceEvent) : 0;
    }

    private static EntrySettings Entries()
    {
        GameDataStore store = GameDataStore.Instance;
        return store != null && store.Data != null ? store.Data.Entries : null;
    }

    // The secondary-currency price of a refill to the maximum; 5 when the game data set none.
    public static int GetRefillPrice()
    {
        EntrySettings entries = Entries();
        return entries != null && entries.RefillPrice > 0 ? entries.RefillPrice : EntrySettings.DefaultRefillPrice;
    }

    // Below this allowance a player who has finished the first events is shown the free refill.
    public static int GetRefillTutorialThreshold()
    {
        EntrySettings entries = Entries();
        return entries != null ? entries.RefillTutorialThreshold : 0;
    }

    // The three entry packs offered for a car class: the class's own table, else the table of class 0; none
    // when the game data have neither.
    public static List<EntryPackOption> GetPackOptions(int carClass)
    {
        EntrySettings entries = Entries();
        if (entries == null || entries.PackTables == null)
            return null;
        EntryPackTable fallback = null;
        foreach (EntryPackTable table in entries.PackTables)
        {
            if (table == null)
                continue;
            if (table.CarClass == carClass)
                return table.Options;
            if (table.CarClass == 0)
                fallback = table;
        }
        return fallback != null ? fallback.Options : null;
    }
}

// The race-entry allowance's prices in the game data: the refill, the refill tutorial's threshold and the
// entry packs per car class.
public class EntrySettings
{
    public const int DefaultRefillPrice = 5;

    public int RefillPrice = DefaultRefillPrice;
    public int RefillTutorialThreshold;
    public List<EntryPackTable> PackTables = new List<EntryPackTable>();
}

public class EntryPackTable
{
    public int CarClass;
    public List<EntryPackOption> Options = new List<EntryPackOption>();
}

// One entry pack: the race entries it holds and its secondary-currency price.
public class EntryPackOption
{
    public int amount;
    public int price;
}

// The race-entry units an invite earns, per channel.
public class InviteRewardSettings
{
    public int emailAmount = 1;
    public int smsAmount = 1;
    public int socialAmount = 1;
}

// The post-race reward factors of the base amount: the bonus row, a counted first and second rating, and the
// consolation of a lost race.
public class RewardMultipliers
{
    public float Bonus = 0.25f;
    public float CountB = 0.05f;
    public float CountA = 0.1f;
    public float Consolation = 0.2f;
}
