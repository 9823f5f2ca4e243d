using VantleEngine;

public enum CompetitorKind
{
    Player = 0,
    Computer = 1,
}

// One car of the race: its simulation, its look, its race behaviours, and the driver whose inputs reach
// the car once per frame.
public class RaceCompetitor
{
    private CarPhysics car;
    private CarAppearance appearance;
    private Transform transform;
    private GameObject carObject;
    private RaceCar raceCar;
    private CarEngineAudio engineSound;
    private CompetitorKind kind;

    public CarPhysics Car { get { return car; } set { car = value; } }
    public CarAppearance Appearance { get { return appearance; } set { appearance = value; } }
    public Transform Transform { get { return transform; } set { transform = value; } }
    public GameObject CarObject { get { return carObject; } set { carObject = value; } }
    public RaceCar RaceCar { get { return raceCar; } set { raceCar = value; } }
    public CarEngineAudio EngineSound { get { return engineSound; } set { engineSound = value; } }
    public CompetitorKind Kind { get { return kind; } set { kind = value; } }

    public virtual void Cleanup()
    {
        if (raceCar != null)
            Object.Destroy(raceCar);
        if (appearance != null && appearance.look != null)
            Object.Destroy(appearance.look);
    }

    public virtual void Attach(GameObject carObject)
    {
        car = carObject.GetComponent<CarPhysics>();
        appearance = carObject.GetComponent<CarAppearance>();
        transform = carObject.transform;
        this.carObject = carObject;
        raceCar = carObject.GetComponent<RaceCar>();
        engineSound = raceCar != null ? raceCar.EngineSound : null;
    }

    public virtual void RacingFixedStep()
    {
    }

    public virtual void LineUpFixedStep()
    {
    }

    public virtual void FinishUpdate()
    {
    }

    public virtual void RacingUpdate()
    {
    }

    public virtual void LineUpUpdate()
    {
    }

    protected void WriteInputs(DriverInputs inputs)
    {
        if (car != null)
            car.Inputs = inputs;
    }
}

// The player's car: the latched race inputs become its driver inputs.
public class PlayerCompetitor : RaceCompetitor
{
    public PlayerCompetitor()
    {
        Kind = CompetitorKind.Player;
        RaceController controller = RaceController.Instance;
        if (controller != null && controller.EventBus != null)
        {
            controller.EventBus.Subscribe(RaceEventBus.RaceRestart, OnRaceRestart);
            controller.EventBus.Subscribe(RaceEventBus.RaceLaunch, OnRaceLaunch);
            controller.EventBus.Subscribe(RaceEventBus.RaceStart, OnRaceStart);
        }
    }

    private void OnRaceRestart()
    {
    }

    private void OnRaceLaunch()
    {
    }

    private void OnRaceStart()
    {
    }

    public override void Attach(GameObject carObject)
    {
        base.Attach(carObject);
        if (Car != null)
        {
            Car.IsPlayerCar = true;
            if (RaceController.Instance != null)
                RaceHudLoader.GetInstance().ShowFor(Car, RaceSetup.GetInstance().RaceDistance);
        }
    }

    private static RaceInputFlags Latched()
    {
        RaceController controller = RaceController.Instance;
        RaceInputLatch sampler = controller != null ? controller.InputSampler : null;
        return sampler != null ? sampler.GetFlags() : new RaceInputFlags();
    }

    public override void LineUpUpdate()
    {
        RaceInputFlags latched = Latched();
        DriverInputs inputs = new DriverInputs();
        inputs.shiftUp = latched.input0;
        inputs.shiftDown = latched.input1;
        inputs.throttle = latched.input2 ? 1f : 0f;
        inputs.nitrous = false;
        WriteInputs(inputs);
    }

    public override void RacingUpdate()
    {
        RaceInputFlags latched = Latched();
        DriverInputs inputs = new DriverInputs();
        inputs.shiftUp = latched.input0 || InNeutral(Car);
        inputs.shiftDown = latched.input1;
        inputs.nitrous = latched.input3;
        inputs.throttle = latched.input2 ? 1f : 0f;
        WriteInputs(inputs);
    }

    internal static bool InNeutral(CarPhysics car)
    {
        return car != null && car.GearBox != null && car.GearBox.Gear == 0;
    }
}

// The opponent's car: the computer driver thinks once per frame and its inputs reach the car.
public class ComputerCompetitor : RaceCompetitor
{
    private AIPlayer driver;

    public ComputerCompetitor()
    {
        Kind = CompetitorKind.Computer;
        driver = null;
    }

    public AIPlayer Driver { get { return driver; } set { driver = value; } }

    public override void Cleanup()
    {
        base.Cleanup();
        if (driver != null)
            Object.Destroy(driver);
    }

    public override void Attach(GameObject carObject)
    {
        base.Attach(carObject);
        driver = carObject.GetComponent<AIPlayer>();
    }

    private bool Think()
    {
        if (driver == null)
            return false;
        driver.UpdateInputs();
        return true;
    }

    public override void LineUpUpdate()
    {
        if (Think())
            WriteInputs(driver.Inputs);
    }

    public override void FinishUpdate()
    {
        if (Think())
            WriteInputs(driver.Inputs);
    }

    public override void RacingUpdate()
    {
        if (!Think())
            return;
        DriverInputs thought = driver.Inputs;
        DriverInputs inputs = new DriverInputs();
        inputs.shiftUp = thought.shiftUp || PlayerCompetitor.InNeutral(Car);
        inputs.shiftDown = thought.shiftDown;
        inputs.throttle = inputs.shiftUp ? 0f : 1f;
        inputs.nitrous = thought.nitrous;
        WriteInputs(inputs);
    }
}
