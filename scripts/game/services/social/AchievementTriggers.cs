#if VANTLE_ENGINE_API
using System.Collections.Generic;

// The achievement rules: each decides whether a career figure, a named item or a race result unlocks an
// achievement; unlocking and reporting are the game-services controller's.
public static class AchievementTriggers
{
    public const string Separator = " | ";
    // The game data's three makes (a car of the make bought), then three items no screen sells yet.
    public static readonly string[] ItemNames = { "KESTREL", "ARDEN", "VALOR", "NeonKit", "TitanEngine", "CarbonHood" };
    private static Dictionary<string, int> itemNameTable;
    private static readonly Achievements[][] CompletionPairs =
    {
        new[] { (Achievements)1, (Achievements)2 }, new[] { (Achievements)3, (Achievements)4 },
        new[] { (Achievements)5, (Achievements)6 }, new[] { (Achievements)7, (Achievements)8 },
        new[] { (Achievements)40, (Achievements)41 },
    };

    public static Dictionary<string, int> ItemNameTable
    {
        get
        {
            if (itemNameTable == null)
            {
                itemNameTable = new Dictionary<string, int>(6);
                for (int k = 0; k < ItemNames.Length; k++)
                    itemNameTable[ItemNames[k]] = k;
            }
            return itemNameTable;
        }
    }

    private static bool Unlock(Achievements id)
    {
        Kobrix_GameCenterController controller = Kobrix_GameCenterController.Instance;
        return controller != null && controller.Unlock(id);
    }

    public static void CheckSecondarySpent(int total)
    {
        if (total >= 250)
            Unlock((Achievements)32);
    }

    public static void CheckPrimarySpent(int total)
    {
        if (total >= 5000000)
            Unlock((Achievements)27);
    }

    public static void Unlock31() { Unlock((Achievements)31); }
    public static void Unlock29() { Unlock((Achievements)29); }
    public static void Unlock28() { Unlock((Achievements)28); }
    public static void Unlock39() { Unlock((Achievements)39); }
    public static void Unlock25() { Unlock((Achievements)25); }
    public static void Unlock26() { Unlock((Achievements)26); }

    // A car bought in the car list: 31, and the make's own achievement when the make is a named item.
    public static void OnCarBought(string manufacturerKey, int unused)
    {
        Unlock31();
        CheckNamedItem(manufacturerKey);
    }

    // Another car made current: the full-upgrade rule reads the current car.
    public static void OnCurrentCarChanged(int unused)
    {
        CheckUpgradesMaxed();
    }

    // Every upgrade of the current car bought, those on their way counted.
    public static void CheckUpgradesMaxed()
    {
        PlayerProfile career = CompletedEvents.CurrentProfile();
        if (career == null || career.Data == null)
            return;
        CarGarageInstance car = career.GetOrCreateGarageCar();
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        int sum = 0;
        for (int t = 0; t < car.Upgrades.Length; t++)
        {
            sum += car.Upgrades[t].OwnedLevel;
            if (arrivals != null && arrivals.HasUpgradeArrival(car.CarKey, t))
                sum += 1;
        }
        if (sum == car.Upgrades.Length * CarUpgradeData.LevelsPerType)
            Unlock((Achievements)22);
    }

    // Cars of four tiers in the garage; eighteen cars, those on their way counted.
    public static void CheckGarage()
    {
        PlayerProfile career = CompletedEvents.CurrentProfile();
        if (career == null || career.Data == null || career.GetGarage() == null)
            return;
        bool[] tiers = new bool[5];
        foreach (CarGarageInstance car in career.GetGarage())
        {
            int tier = car != null ? (int)car.GetDefinitionTier() : -1;
            if (tier >= 0 && tier < tiers.Length)
                tiers[tier] = true;
        }
        int marked = 0;
        foreach (bool t in tiers)
            marked += t ? 1 : 0;
        if (marked >= 4)
            Unlock((Achievements)23);
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        int coming = arrivals != null ? arrivals.CountPendingCarArrivals() : 0;
        if (career.GetGarage().Count + coming >= 18)
            Unlock((Achievements)24);
    }

    public static string CheckNamedItem(string name)
    {
        int k;
        if (name == null || !ItemNameTable.TryGetValue(name, out k))
            return "";
        Achievements id = (Achievements)(33 + k);
        Unlock(id);
        return id.ToString();
    }

    // Once after each race. Without an opponent's result the rules that compare with it are skipped.
    public static void CheckRaceResult()
    {
        RaceResult player = RaceResults.LastResult;
        RaceResult opponent = RaceResults.OpponentResult;
        RaceSetup setup = RaceSetup.GetInstance();
        RaceEventData raceEvent = setup.Event;
        if (player == null || raceEvent == null)
            return;
        string unlocked = "";
        System.Action<Achievements> unlock = id =>
        {
            if (Unlock(id))
                unlocked += Separator + id;
        };
        bool hasOpponent = opponent != null;
        float d = hasOpponent ? player.FinishTime - opponent.FinishTime : 0;
        if (!raceEvent.IsHalfMile && player.FinishTime < 10.0f)
            unlock((Achievements)15);
        if (raceEvent.IsHalfMile && player.FinishTime < 15.0f)
            unlock((Achievements)16);
        if (player.FinishSpeedMph >= 180.0f)
            unlock((Achievements)17);
        if (hasOpponent && d < -1.0f)
            unlock((Achievements)18);
        if (hasOpponent && -0.01f < d && d < 0)
            unlock((Achievements)19);
        if (hasOpponent && 0 < d && d < 0.01f)
            unlock((Achievements)20);
        if (player.ShiftCount > 2 && player.ShiftCount == player.RatingCount1)
            unlock((Achievements)21);
        if (player.CarFigure > 152.4f)
            unlock((Achievements)14);
        if (hasOpponent && d < 0)
        {
            if (player.ShiftCount == 0)
                unlock((Achievements)30);
            switch (raceEvent.Id)
            {
                case 5383: unlock((Achievements)9); break;
                case 4273: unlock((Achievements)10); break;
                case 10133: unlock((Achievements)11); break;
                case 20133: unlock((Achievements)12); break;
                case 30133: unlock((Achievements)13); break;
            }
        }
        Kobrix_GameCenterController controller = Kobrix_GameCenterController.Instance;
        PlayerProfile career = CompletedEvents.CurrentProfile();
        if (career != null)
        {
            if (controller != null)
                controller.SubmitScore(career.GetPrimaryEarned(), Leaderboards.KX_LB_CAREER_TOTAL);
            for (int i = 0; i < CompletionPairs.Length; i++)
            {
                int size = AchievementEventLists.Sizes[i];
                if (size <= 0)
                    continue;
                if (career.GetCompletedEventsInTier(i) == size / 2)
                    unlock(CompletionPairs[i][0]);
                if (career.GetCompletedEventsInTier(i) == size)
                    unlock(CompletionPairs[i][1]);
            }
        }
        bool skip = GuidedPromptController.IsSpecialRaceRunning() ||
                    setup.SameCarRace || NotificationIdList.Contains(raceEvent.Id);
        if (!skip && controller != null && career != null)
            controller.SubmitScore(Kobrix_GameCenterController.SecondsToScore(player.FinishTime),
                                   Kobrix_GameCenterController.LeaderboardForTier((int)career.GetOrCreateGarageCar().Tier, raceEvent.IsHalfMile));
        EventHub hub = EventHub.Instance;
        if (hub != null)
        {
            hub.SetFourValues(0, 0, 0, 0);
            hub.LogEvent(51, unlocked, "", "", "");
        }
    }
}
#endif
