// One car's result of a race: the figures the result screen, the achievement rules and the car offer read.
// A new record is all zero.
public class RaceResult
{
    public float FinishTime;
    public float FinishSpeedMph;
    public float CarFigure;
    public int ShiftCount;
    public int RatingCount1;
    // Whether the player won, and the race event's id.
    public bool Won;
    public int EventId;
    // Set once a lost car-offer race has been charged its stake.
    public bool OfferStakeCharged;
    // Top speed and the two timed splits (a split of 0 or less was not measured).
    public float TopSpeed;
    public float SplitA;
    public float SplitB;
    // The two counted shift ratings the reward rows pay for, and whether the bonus was earned.
    public int CountA;
    public int CountB;
    public bool BonusEarned;
    // The car's class and rating.
    public int CarClass;
    public int CarRating;

    public RaceResult Copy()
    {
        return (RaceResult)MemberwiseClone();
    }
}

// The results of the current series: the player's last and previous result, the opponent's, and the best
// figures of the player's results so far (until the race flow is built, set by whoever records a race).
public static class RaceResults
{
    public static RaceResult LastResult { get; private set; }
    public static RaceResult OpponentResult { get; set; }
    public static RaceResult PreviousResult { get; private set; }
    public static RaceResult BestResult { get; set; }

    public static void RecordResult(RaceResult result)
    {
        LastResult = result;
    }

    // Makes a result current: the old one becomes the previous; the best keeps the lowest positive splits,
    // the lowest time and the highest top speed, starting from the old current. Null clears the previous
    // and the best.
    public static void SetCurrent(RaceResult result)
    {
        if (result == null)
        {
            LastResult = null;
            PreviousResult = null;
            BestResult = null;
            return;
        }
        RaceResult old = LastResult;
        PreviousResult = old;
        if (old != null)
        {
            if (BestResult == null)
                BestResult = old.Copy();
            else
                KeepBest(BestResult, old);
        }
        LastResult = result;
    }

    private static void KeepBest(RaceResult best, RaceResult other)
    {
        if (other.FinishTime > 0f && (best.FinishTime <= 0f || other.FinishTime < best.FinishTime))
            best.FinishTime = other.FinishTime;
        if (other.SplitA > 0f && (best.SplitA <= 0f || other.SplitA < best.SplitA))
            best.SplitA = other.SplitA;
        if (other.SplitB > 0f && (best.SplitB <= 0f || other.SplitB < best.SplitB))
            best.SplitB = other.SplitB;
        if (other.TopSpeed > best.TopSpeed)
            best.TopSpeed = other.TopSpeed;
    }
}
