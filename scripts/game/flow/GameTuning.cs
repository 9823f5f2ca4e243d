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

    // Race-entry units an event costs, by its kind: the last three of a ladder, kinds A, D, C, B, then E, F,
    // G and H. Until the tuning record is downloaded, these defaults.
    public static int[] EventEntryCosts = { 1, 1, 1, 1, 1, 1, 1, 1, 1 };

    public static int GetEventEntryCost(RaceEventData raceEvent)
    {
        if (raceEvent == null)
            return 0;
        int slot;
        if (raceEvent.IsInLastThreeOfGroup()) slot = 0;
        else if (raceEvent.IsRaceKindA()) slot = 1;
        else if (raceEvent.IsRaceKindD()) slot = 2;
        else if (raceEvent.IsRaceKindC()) slot = 3;
        else if (raceEvent.IsRaceKindB()) slot = 4;
        else if (raceEvent.IsRaceKindE()) slot = 5;
        else if (raceEvent.IsRaceKindF()) slot = 6;
        else if (raceEvent.IsRaceKindG()) slot = 7;
        else slot = 8;
        return slot < EventEntryCosts.Length ? EventEntryCosts[slot] : 1;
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
