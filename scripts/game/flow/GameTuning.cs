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
