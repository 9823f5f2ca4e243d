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

    // The race-entry units a race costs, the post-race reward factors, the livery bonus per secondary price
    // and the five car-class rating bands (lower, upper); until the tuning record is downloaded, defaults.
    public static int EventEntryCost = 1;
    public static RewardMultipliers RaceRewardFactors = new RewardMultipliers();
    public static float PaintValuePerSecondary = 25f;
    public static int[,] ClassBands = { { 0, 200 }, { 200, 400 }, { 400, 600 }, { 600, 800 }, { 800, 1000 } };

    public static int GetEventEntryCost(RaceEventData raceEvent)
    {
        return raceEvent != null ? EventEntryCost : 0;
    }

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
        if (tier < 0 || tier >= CarDeliveryMinutes.Length)
            return CarDeliveryMinutes[CarDeliveryMinutes.Length - 1];
        return CarDeliveryMinutes[tier];
    }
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
