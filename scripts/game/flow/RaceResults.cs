// One car's result of a race; until the race flow is built only the figures the achievement rules and the car
// offer read.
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
}

// The last results of the current series; until the race flow is built there are none.
public static class RaceResults
{
    public static RaceResult LastResult { get; private set; }
    public static RaceResult OpponentResult { get; set; }

    public static void RecordResult(RaceResult result)
    {
        LastResult = result;
    }
}
