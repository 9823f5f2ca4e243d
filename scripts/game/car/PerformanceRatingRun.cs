using VantleEngine;

// The thresholds of the performance index, from the game data: six quarter-mile times (slowest first)
// and the index band of each tier.
public class PerformanceRatingSettings
{
    public float[] QuarterMileTimes = { 18f, 16f, 14.5f, 13f, 11.5f, 10f };
    public int[] BandLower = { 100, 300, 450, 600, 750 };
    public int[] BandUpper = { 299, 449, 599, 749, 1000 };

    private static PerformanceRatingSettings current;

    public static PerformanceRatingSettings GetCurrent()
    {
        if (current == null)
            current = new PerformanceRatingSettings();
        return current;
    }

    public static void SetCurrent(PerformanceRatingSettings settings)
    {
        current = settings;
    }
}

// Measures a car's performance index: a headless quarter-mile run mapped through the time thresholds.
public class PerformanceRatingRun
{
    public enum RatingRunStatus
    {
        Running = 1,
        Finished = 2,
        Cancelled = 3,
    }

    private readonly CarPerformanceRun run;
    private readonly CarPhysics car;
    private string tierName;
    private readonly int maxSteps;
    private bool useCarTier;
    private RatingRunStatus status;
    private int performanceIndex;
    private int tier;

    public PerformanceRatingRun(CarPhysics car, int maxSteps)
    {
        this.car = car;
        this.maxSteps = maxSteps;
        status = RatingRunStatus.Running;
        run = new CarPerformanceRun(car);
        run.Distance = RaceTimingRecorder.QuarterMile;
        run.LaunchRpm = car.LaunchRpm;
        run.NitrousSpeedMph = 60f;
        run.Reset();
    }

    public int PerformanceIndex { get { return performanceIndex; } set { performanceIndex = value; } }
    public string TierName { get { return tierName; } set { tierName = value; } }
    public int Tier { get { return tier; } set { tier = value; } }
    public bool UseCarTier { get { return useCarTier; } set { useCarTier = value; } }

    public RatingRunStatus Status { get { return status; } }
    public int StepsTaken { get { return run.StepsTaken; } }

    // The whole run at once: at most the run's step limit.
    public void RunToEnd()
    {
        if (status == RatingRunStatus.Running)
            Advance(-1);
    }

    // One poll of the configured number of steps per poll.
    public RatingRunStatus Advance()
    {
        return Advance(maxSteps);
    }

    // Steps at most n more steps (-1: what is left of the step limit); the run has ended once the car
    // passed the distance or the limit of CarPerformanceRun.DefaultMaxSteps steps is used up.
    public RatingRunStatus Advance(int n)
    {
        if (status != RatingRunStatus.Running)
            return status;
        int left = CarPerformanceRun.DefaultMaxSteps - run.StepsTaken;
        if (n < 0 || n > left)
            n = left;
        if ((n > 0 && run.Run(n)) || run.StepsTaken >= CarPerformanceRun.DefaultMaxSteps)
            status = RatingRunStatus.Finished;
        return status;
    }

    // A cancelled run answers Cancelled from then on.
    public void Cancel()
    {
        status = RatingRunStatus.Cancelled;
    }

    public void Rate()
    {
        performanceIndex = TimeToPerformanceIndex(car.TimingRecorder.quarterMileTime);
        int lower, upper;
        tier = GetTierBand(performanceIndex, out lower, out upper);
        if (useCarTier)
            tier = car.Tier;
        tierName = LocalisationManager.GetString(CarInfo.TierNameKeys[tier >= 0 && tier <= 4 ? tier : 0]);
    }

    private static int Interpolate(float t, float slow, float fast, int baseIndex)
    {
        return baseIndex - Mathf.RoundToInt((t - fast) / ((slow - fast) / 100f));
    }

    public static int TimeToPerformanceIndex(float t)
    {
        // A run that never reached the line (no time) is the slowest, not faster than any.
        if (t < 0f)
            return 100;
        float[] T = PerformanceRatingSettings.GetCurrent().QuarterMileTimes;
        int index;
        if (t <= T[5])
            index = Interpolate(t, T[5], 8f, 700);
        else if (t <= T[4])
            index = Interpolate(t, T[4], T[5], 600);
        else if (t <= T[3])
            index = Interpolate(t, T[3], T[4], 500);
        else if (t <= T[2])
            index = Interpolate(t, T[2], T[3], 400);
        else if (t <= T[1])
            index = Interpolate(t, T[1], T[2], 300);
        else if (t <= T[0])
            index = Interpolate(t, T[0], T[1], 200);
        else
            index = 100;
        return Mathf.Clamp(index, 100, 1000);
    }

    public static int GetTierBand(int index, out int lower, out int upper)
    {
        PerformanceRatingSettings settings = PerformanceRatingSettings.GetCurrent();
        for (int c = 0; c < 5; c++)
        {
            if (settings.BandLower[c] <= index && index <= settings.BandUpper[c])
            {
                lower = settings.BandLower[c];
                upper = settings.BandUpper[c];
                return c;
            }
        }
        lower = 100;
        upper = 200;
        return 0;
    }

    public static void GetBandRange(int tier, out int lower, out int upper)
    {
        PerformanceRatingSettings settings = PerformanceRatingSettings.GetCurrent();
        if (tier >= 0 && tier <= 4)
        {
            lower = settings.BandLower[tier];
            upper = settings.BandUpper[tier];
            return;
        }
        lower = upper = -1;
    }

    public static float BandProgress(int index)
    {
        int lower, upper;
        GetTierBand(index, out lower, out upper);
        return (float)(index - lower) / (upper - lower);
    }

    public static float TierProgress(int index, int maxTier)
    {
        int lower, upper;
        int tier = GetTierBand(index, out lower, out upper);
        if (tier > maxTier)
            GetTierBand(lower - 1, out lower, out upper);
        return Mathf.Clamp01((float)(index - lower) / (upper - lower));
    }
}
