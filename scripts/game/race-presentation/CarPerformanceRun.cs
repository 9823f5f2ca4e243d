// Drives a headless car step by step over a set distance with simple automatic inputs: full throttle,
// an upshift at each gear's shift speed, nitrous above a set speed.
public class CarPerformanceRun
{
    public const int DefaultMaxSteps = 2000;

    private CarPhysics car;
    private RaceTimingRecorder recorder;
    private bool shiftNext;
    private bool startPending;
    private float lastSpeedMph;
    private bool useNitrous = true;
    private float launchRpm;
    private float nitrousSpeedMph;
    private float distance = RaceTimingRecorder.Mile;
    private int stepsTaken;

    public CarPerformanceRun(CarPhysics car)
    {
        this.car = car;
    }

    public CarPhysics Car { get { return car; } }
    public float LastSpeedMph { get { return lastSpeedMph; } set { lastSpeedMph = value; } }
    public bool UseNitrous { get { return useNitrous; } set { useNitrous = value; } }
    public RaceTimingRecorder Recorder { get { return recorder; } set { recorder = value; } }
    public float LaunchRpm { get { return launchRpm; } set { launchRpm = value; } }
    public float NitrousSpeedMph { get { return nitrousSpeedMph; } set { nitrousSpeedMph = value; } }
    public float Distance { get { return distance; } set { distance = value; } }
    // Steps run since the last Reset.
    public int StepsTaken { get { return stepsTaken; } }

    public void Reset()
    {
        shiftNext = false;
        startPending = true;
        stepsTaken = 0;
        car.Reset();
        recorder = car.TimingRecorder;
    }

    // Runs up to maxSteps steps (-1: 2000); true when the car passed the distance within them.
    public bool Run(int maxSteps)
    {
        if (maxSteps == -1)
            maxSteps = DefaultMaxSteps;
        for (int i = 0; i < maxSteps; i++)
        {
            DriverInputs inputs = new DriverInputs();
            inputs.throttle = 1f;
            if (shiftNext)
            {
                inputs.shiftUp = true;
                shiftNext = false;
            }
            GetInputs(ref inputs);
            car.Inputs = inputs;
            car.Step();
            stepsTaken++;
            lastSpeedMph = car.SpeedMph;
            if (startPending)
            {
                car.EnableInputs();
                startPending = false;
                shiftNext = true;
            }
            if (car.Distance > distance)
                return true;
        }
        return false;
    }

    protected virtual void GetInputs(ref DriverInputs inputs)
    {
        if (startPending)
            car.Engine.RpmOverride = launchRpm;
        GearBox box = car.GearBox;
        if (box.Gear >= 1 && car.SpeedMph > box.ShiftSpeedMph(box.Gear))
            inputs.shiftUp = true;
        if (useNitrous && car.SpeedMph > nitrousSpeedMph)
            inputs.nitrous = true;
    }
}
