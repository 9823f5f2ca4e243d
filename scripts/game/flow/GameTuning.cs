// The game's tuning record; until the game data is built it holds the defaults.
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

    public static int GetCarDeliveryMinutes(int tier)
    {
        return ByClass(CarDeliveryMinutes, tier);
    }

    // Delivery minutes of an upgrade of level 4 or 5 bought with the primary currency, by the car's class.
    public static int[] UpgradeDeliveryMinutes = { 2, 5, 10, 20, 30 };
    // Experience for a bought upgrade: a base and a step per level.
    public static int UpgradeExperienceBase = 10;
    public static int UpgradeExperiencePerLevel = 10;
    // The secondary-currency price of a new number plate text, of a dyno run, by the car's class.
    public static int[] PlatePrices = { 5, 5, 10, 15, 20 };
    public static int[] DynoPrices = { 2, 3, 4, 5, 6 };
    // The share of a livery's secondary price a won race pays back, in percent, by the car's class.
    public static int[] PaintValuePercent = { 10, 10, 12, 15, 20 };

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

    public static int GetUpgradeExperience(CarUpgradeData upgrade)
    {
        return upgrade != null ? UpgradeExperienceBase + UpgradeExperiencePerLevel * (upgrade.Level + 1) : 0;
    }

    public static int GetPlatePrice(int carClass)
    {
        return ByClass(PlatePrices, carClass);
    }

    public static int GetDynoPrice(int carClass)
    {
        return ByClass(DynoPrices, carClass);
    }

    public static int GetPaintValue(int carClass, int secondaryPrice)
    {
        return secondaryPrice > 0 ? (int)((long)secondaryPrice * ByClass(PaintValuePercent, carClass) / 100) : 0;
    }
}

// The race-entry units an invite earns, per channel.
public class InviteRewardSettings
{
    public int emailAmount = 1;
    public int smsAmount = 1;
    public int socialAmount = 1;
}
