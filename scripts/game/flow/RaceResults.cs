using System.Collections.Generic;

// One car's result of a race: the figures the result screen, the achievement rules and the car offer read.
// A new record is all zero.
public class RaceResult
{
    public List<float> GearTimes;
    public bool Won;
    // Seconds; the player's is truncated to whole milliseconds.
    public float FinishTime;
    public float TopSpeedMph;
    public float FinishSpeedMph;
    // The first two split times of the car's timing (a split of 0 or less was not measured).
    public float SplitTime1;
    public float SplitTime2;
    public float CarFigure;
    public int ShiftCount;
    // The gear-change logic's four rating counters: early, good, perfect and over-rev shifts.
    public int RatingCount2;
    public int RatingCount3;
    public int RatingCount1;
    public int RatingCount4;
    // The good-launch flag of the gear-change logic.
    public bool ShiftFlag;
    public bool BoostUsed;
    public bool NotificationMatch;
    public int CarValue1;
    public int CarValue2;
    // The race event's id, 0 without an event.
    public int EventId;

    // Set once a lost car-offer race has been charged its stake.
    public bool OfferStakeCharged;
    // The result screen's reward figures: the perfect and good shift counts it pays for, whether the launch
    // bonus was earned, and the car's class and rating on its badge.
    public int CountA;
    public int CountB;
    public bool BonusEarned;
    public int CarClass;
    public int CarRating;

    // The result screen's names of the top speed and the two splits.
    public float TopSpeed { get { return TopSpeedMph; } set { TopSpeedMph = value; } }
    public float SplitA { get { return SplitTime1; } set { SplitTime1 = value; } }
    public float SplitB { get { return SplitTime2; } set { SplitTime2 = value; } }

    // A member-wise copy with a list of gear times of its own.
    public virtual RaceResult Clone()
    {
        RaceResult copy = (RaceResult)MemberwiseClone();
        if (GearTimes != null)
            copy.GearTimes = new List<float>(GearTimes);
        return copy;
    }

    public RaceResult Copy()
    {
        return Clone();
    }
}

// The results of the current series of races (same car, same kind of race): the player's last, previous
// and best figures, and the opponent's last result.
public static class RaceResults
{
    private static RaceResult lastResult;
    private static string seriesCarKey = string.Empty;
    private static bool seriesHalfMile;
    private static bool seriesSameCar;

    public static RaceResult LastResult { get { return lastResult; } private set { lastResult = value; } }
    public static RaceResult OpponentResult { get; set; }
    public static RaceResult PreviousResult { get; set; }
    public static RaceResult BestResult { get; set; }

    public static string SeriesCarKey { get { return seriesCarKey; } }
    public static bool SeriesHalfMile { get { return seriesHalfMile; } }
    public static bool SeriesSameCar { get { return seriesSameCar; } }

    // The race flow's record of the player's result: a changed series starts afresh; the best starts as a
    // copy of the series' first result and is improved field by field from each later one.
    public static void RecordResult(RaceResult result)
    {
        if (result == null)
        {
            Clear();
            return;
        }
        ResetSeriesIfChanged();
        PreviousResult = lastResult;
        if (lastResult != null && BestResult == null)
            BestResult = lastResult.Clone();
        if (BestResult != null)
            Improve(BestResult, result);
        lastResult = result;
    }

    private static void Improve(RaceResult best, RaceResult result)
    {
        if (result.SplitTime1 > 0f && result.SplitTime1 < best.SplitTime1)
            best.SplitTime1 = result.SplitTime1;
        if (result.SplitTime2 > 0f && result.SplitTime2 < best.SplitTime2)
            best.SplitTime2 = result.SplitTime2;
        if (result.FinishTime < best.FinishTime)
            best.FinishTime = result.FinishTime;
        if (result.FinishSpeedMph > best.FinishSpeedMph)
            best.FinishSpeedMph = result.FinishSpeedMph;
    }

    // A series ends when the event turns half mile, the current car changes or the race becomes a same-car
    // race; the changes back do not end it.
    public static void ResetSeriesIfChanged()
    {
        RaceSetup setup = RaceSetup.GetInstance();
        RaceEventData raceEvent = setup.Event;
        if (raceEvent == null)
            return;
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        string carKey = profile != null && profile.Data != null ? profile.GetCurrentCarKey() : null;
        bool reset = (raceEvent.IsHalfMile && !seriesHalfMile) || carKey != seriesCarKey ||
                     (setup.SameCarRace && !seriesSameCar);
        if (!reset)
            return;
        Clear();
        seriesHalfMile = raceEvent.IsHalfMile;
        seriesCarKey = carKey;
        seriesSameCar = setup.SameCarRace;
    }

    public static void Clear()
    {
        BestResult = null;
        PreviousResult = null;
        lastResult = null;
    }

    // The menus' way to make a result current: the old one becomes the previous; the best keeps the lowest
    // positive splits, the lowest time and the highest top speed, starting from the old current. Null
    // clears the previous and the best.
    public static void SetCurrent(RaceResult result)
    {
        if (result == null)
        {
            Clear();
            return;
        }
        RaceResult old = lastResult;
        PreviousResult = old;
        if (old != null)
        {
            if (BestResult == null)
                BestResult = old.Clone();
            else
                KeepBest(BestResult, old);
        }
        lastResult = result;
    }

    private static void KeepBest(RaceResult best, RaceResult other)
    {
        if (other.FinishTime > 0f && (best.FinishTime <= 0f || other.FinishTime < best.FinishTime))
            best.FinishTime = other.FinishTime;
        if (other.SplitTime1 > 0f && (best.SplitTime1 <= 0f || other.SplitTime1 < best.SplitTime1))
            best.SplitTime1 = other.SplitTime1;
        if (other.SplitTime2 > 0f && (best.SplitTime2 <= 0f || other.SplitTime2 < best.SplitTime2))
            best.SplitTime2 = other.SplitTime2;
        if (other.TopSpeedMph > best.TopSpeedMph)
            best.TopSpeedMph = other.TopSpeedMph;
    }
}
