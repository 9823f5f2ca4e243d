using System;
using System.Collections.Generic;
using VantleEngine;

// Draws an opponent's car for a tier, avoiding the cars the player owns and the last three drawn.
public class OpponentCarPicker
{
    public const int RecentLimit = 3;
    public const int MaxDraws = 20;

    private static Predicate<CarInfo> unavailable;

    public readonly Queue<string> RecentKeys = new Queue<string>();

    private static Predicate<CarInfo> Unavailable
    {
        get { return unavailable ?? (unavailable = c => !c.OpponentAvailable); }
    }

    public string PickOpponentCar(int tier)
    {
        RaceRandom.Seed(Time.frameCount);
        CarDatabase database = CarDatabase.Instance;
        List<CarInfo> list = TierPair(database, tier);
        list.RemoveAll(Unavailable);
        List<CarInfo> candidates = list.FindAll(c => !IsOwned(c.Key));
        if (candidates.Count > 0)
            return PickUnused(candidates).Key;
        if (list.Count > 0)
            return PickUnused(list).Key;
        // Lower tiers without filters, down to tier 0; below it the database's default car.
        for (int lower = tier - 1; lower >= 0; lower--)
        {
            list = TierPair(database, lower);
            if (list.Count > 0)
                return PickUnused(list).Key;
        }
        Debug.LogWarning("OpponentCarPicker: no car in tiers 0 to " + (tier + 1) + ", the default car races");
        return database.DefaultCar != null ? database.DefaultCar.Key : CarDatabase.DefaultCarKey;
    }

    public CarInfo PickUnused(List<CarInfo> cars)
    {
        CarInfo chosen = null;
        for (int i = 0; i < MaxDraws; i++)
        {
            chosen = cars[RaceRandom.IntRange(0, cars.Count)];
            if (!RecentKeys.Contains(chosen.Key))
                break;
        }
        if (RecentKeys.Count == RecentLimit)
            RecentKeys.Dequeue();
        RecentKeys.Enqueue(chosen.Key);
        return chosen;
    }

    public string PickRandomCarOfTier(int tier)
    {
        RaceRandom.Seed(Time.frameCount);
        CarInfo car = CarDatabase.Instance.GetRandomOpponentCar((eCarTier)tier);
        return car != null ? car.Key : null;
    }

    private static List<CarInfo> TierPair(CarDatabase database, int tier)
    {
        List<CarInfo> list = database.GetCarsOfTier((eCarTier)tier);
        list.AddRange(database.GetCarsOfTier((eCarTier)(tier + 1)));
        return list;
    }

    private static bool IsOwned(string key)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null || profile.GetGarage() == null)
            return false;
        return profile.GetGarage().Exists(g => g.CarKey == key);
    }
}
