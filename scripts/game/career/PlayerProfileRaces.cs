using System;
using VantleEngine;

// Race records, completed events with their per-tier counts, bonus races and the daily allowance with
// its streak. Days are UTC days of the year; a use a whole year later counts as the same day.
public partial class PlayerProfile
{
    public const int DailyUses = 3;

    // Set for a race that consumed a bonus race, cleared for one that did not (the race-events screen shows it).
    public static bool LastRaceUsedBonus;

    // The clock the day comparisons read; tests set their own.
    internal static Func<DateTime> UtcClock = () => DateTime.UtcNow;

    private static int Today()
    {
        return UtcClock().DayOfYear;
    }

    // The race-events screen hands over each finished race once, before the reward.
    public void RecordRaceResult(bool won, float raceTime, float thirdValue)
    {
        RaceSetup setup = RaceSetup.GetInstance();
        RaceEventData raceEvent = setup.Event;
        if (raceEvent == null || raceEvent.Reward == null)
            return;
        NotificationManager.CountRace();
        CarGarageInstance car = GetOrCreateGarageCar();
        bool uncounted = GuidedPromptController.IsSpecialRaceRunning();
        if (!uncounted && !setup.NoRecords && !NotificationIdList.Contains(raceEvent.Id))
        {
            if (car.BestValueC < thirdValue)
                car.BestValueC = thirdValue;
            RecordBestTime(raceEvent, raceTime);
        }
        if (!uncounted)
        {
            Data.RacesRun += 1;
            if (!setup.NoRecords)
                car.CounterA += 1;
        }
        if (HasBonusRaces() && !setup.NoRecords)
        {
            LastRaceUsedBonus = true;
            Data.BonusRacesLeft -= 1;
            Data.BonusRacesUsed += 1;
        }
        else
            LastRaceUsedBonus = false;
        if (won)
        {
            if (!uncounted)
            {
                Data.RacesWon += 1;
                if (!setup.NoRecords)
                    car.CounterB += 1;
            }
            RecordEventCompleted(raceEvent.Id);
        }
    }

    public void RecordBestTime(RaceEventData raceEvent, float time)
    {
        if (raceEvent.IsHalfMile)
            RecordBestTimeHalf(time);
        else
            RecordBestTimeQuarter(time);
    }

    public void RecordBestTimeQuarter(float time)
    {
        if (time < Data.BestTimeQuarter || Data.BestTimeQuarter == 0f)
            Data.BestTimeQuarter = time;
        CarGarageInstance car = GetOrCreateGarageCar();
        if (time < car.BestTimeA || car.BestTimeA == 0f)
            car.BestTimeA = time;
    }

    public void RecordBestTimeHalf(float time)
    {
        if (time < Data.BestTimeHalf || Data.BestTimeHalf == 0f)
            Data.BestTimeHalf = time;
        CarGarageInstance car = GetOrCreateGarageCar();
        if (time < car.BestTimeB || car.BestTimeB == 0f)
            car.BestTimeB = time;
    }

    public float GetBestTimeForCurrentEvent()
    {
        RaceEventData raceEvent = RaceSetup.GetInstance().Event;
        return raceEvent != null && raceEvent.IsHalfMile ? Data.BestTimeHalf : Data.BestTimeQuarter;
    }

    public void RecordEventCompleted(int eventId)
    {
        if (Data.CompletedEventIds.Contains(eventId))
            return;
        if (!GuidedPromptController.IsSpecialRaceRunning() && !RaceSetup.GetInstance().SkipKindTest)
        {
            RaceEventData raceEvent = RaceEventRegistry.Instance.FindById(eventId);
            if (raceEvent != null)
            {
                if (raceEvent.IsUncountedKind())
                    return;
                int tier = TierOf(raceEvent);
                int count;
                if (Data.TryGetCompletedEventsInTier(tier, out count))
                    Data.SetCompletedEventsInTier(tier, count + 1);
            }
        }
        Data.CompletedEventIds.Add(eventId);
        Data.CompletedEventIds.Sort();
    }

    // The tier of the set holding the event's kind; -1 when it has none.
    private static int TierOf(RaceEventData raceEvent)
    {
        if (raceEvent.Kind == null)
            return -1;
        TierEventSet set = raceEvent.Kind.GetTierSet();
        return set != null ? set.GetTier() : -1;
    }

    public int GetCompletedEventsInTier(int tier)
    {
        int count;
        if (Data.TryGetCompletedEventsInTier(tier, out count))
            return count;
        Debug.LogError("PlayerProfile: there is no tier " + tier + " to count completed events in");
        return 0;
    }

    public bool HasBonusRaces()
    {
        return Data.BonusRacesLeft > 0;
    }

    // May go below 0 when more than three uses were recorded on one day.
    public int GetDailyUsesLeft()
    {
        if (Today() != Data.DailyUseDay)
            Data.DailyUsesToday = 0;
        return DailyUses - Data.DailyUsesToday;
    }

    public void RecordDailyUse()
    {
        int today = Today();
        if (Data.DailyUsesToday == 0)
            Data.DailyStreak += 1;
        Data.DailyUseDay = today;
        Data.DailyUsesToday += 1;
    }

    public int GetDailyStreak()
    {
        int last = Data.DailyUseDay;
        int today = Today();
        if (IsNextDay(last, today))
            return Data.DailyStreak;
        if (today == last)
            return Data.DailyStreak - 1;
        Data.DailyStreak = 0;
        return 0;
    }

    public static bool IsNextDay(int previousDay, int today)
    {
        return today == previousDay + 1 || ((previousDay == 365 || previousDay == 366) && today == 1);
    }
}
