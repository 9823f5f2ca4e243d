using VantleEngine;

// The race behaviour of a loaded car: builds its simulation from the car data and the race
// configuration, carries its engine sound, spins its wheels and tilts its body every frame.
public class RaceCar : MonoBehaviour
{
    public const string EngineSoundPrefix = "enginesounds/";
    // The engine sound of a car whose own is missing.
    public static string DefaultEngineSound = "enginesounds/default";

    private CarPhysics car;
    private CarEngineAudio engineSound;
    private CarAppearance appearance;
    private Quaternion bodyRestRotation = Quaternion.identity;
    private bool isOpponent;
    private int carValue1;
    private int carValue2;

    public CarPhysics Car { get { return car; } set { car = value; } }
    public CarEngineAudio EngineSound { get { return engineSound; } set { engineSound = value; } }
    public CarAppearance Appearance { get { return appearance; } set { appearance = value; } }
    public int CarValue1 { get { return carValue1; } set { carValue1 = value; } }
    public int CarValue2 { get { return carValue2; } set { carValue2 = value; } }
    public bool IsOpponent { get { return isOpponent; } }
    public Quaternion BodyRestRotation { get { return bodyRestRotation; } }

    public void Start()
    {
        GameObject body = Body();
        if (body != null)
            bodyRestRotation = body.transform.rotation;
    }

    public void SetUp(CarInfo carInfo, CarAppearance appearance, bool isOpponent, CarUpgradeSetup configuration)
    {
        this.appearance = appearance;
        car = GetComponent<CarPhysics>();
        car.Frozen = false;
        RaceSetup setup = RaceSetup.GetInstance();
        CarTuningSnapshot builder = new CarTuningSnapshot(carInfo, car, configuration.FlagB);
        builder.BuildWith(configuration);
        builder.ApplyFittedUpgrades(configuration);
        if (configuration.FlagB && !setup.SameCarRace)
            builder.ApplyPlayerTuning();
        if (!isOpponent)
            new ShiftSpeedTable(car).Compute();
        builder.CaptureBaseFromCar();
        if (setup.Event != null && NotificationIdList.HasAllowanceLeft() && NotificationIdList.Contains(setup.Event.Id))
            builder.SetNitrousOverride(isOpponent ? 0f : 1f);
        builder.CaptureFromCar();
        this.isOpponent = isOpponent;
        carValue1 = builder.PerformanceIndex;
        carValue2 = builder.Horsepower;
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (!isOpponent && !setup.SameCarRace && profile != null && profile.Data != null)
            VersusPresenter.GarageFigures(profile.GetOrCreateGarageCar(), out carValue1, out carValue2);
        EventHub hub = EventHub.Instance;
        if (!isOpponent && hub != null)
            hub.carValueBefore = hub.carValueAfter = carValue2.ToString(System.Globalization.CultureInfo.InvariantCulture);
        LoadEngineSound(carInfo.EngineSoundName);
    }

    // The car's own engine sound, else the default; when neither loads the car runs silent.
    private void LoadEngineSound(string soundName)
    {
        GameObject prefab = null;
        if (!string.IsNullOrEmpty(soundName))
            prefab = Resources.Load(EngineSoundPrefix + soundName, typeof(GameObject)) as GameObject;
        if (prefab == null)
        {
            Debug.Log("RaceCar: no engine sound \"" + soundName + "\", the default plays");
            prefab = Resources.Load(DefaultEngineSound, typeof(GameObject)) as GameObject;
        }
        if (prefab == null)
        {
            Debug.LogWarning("RaceCar: no default engine sound either, " + gameObject.name + " runs silent");
            engineSound = null;
            return;
        }
        GameObject sound = Object.Instantiate(prefab) as GameObject;
        sound.transform.parent = transform;
        sound.transform.localPosition = Vector3.zero;
        engineSound = sound.GetComponent<CarEngineAudio>();
        if (engineSound != null)
            engineSound.Init(!isOpponent);
    }

    private GameObject Body()
    {
        return appearance != null ? appearance.bodyObject : null;
    }

    public void Update()
    {
        if (TimeScaleGuard.SlowMotion || car == null)
            return;
        SpinWheels();
        TiltBody();
    }

    public void SpinWheels()
    {
        if (appearance == null)
            return;
        float angle = car.WheelRevolutionsPerStep * 2f * 3.14159f;
        foreach (GameObject wheel in appearance.wheelObjects)
            if (wheel != null)
                wheel.transform.RotateAround(wheel.transform.position, new Vector3(1f, 0f, 0f), angle);
    }

    public void TiltBody()
    {
        GameObject body = Body();
        if (body != null)
            body.transform.rotation = bodyRestRotation * Quaternion.AngleAxis(car.BodyPitch, new Vector3(1f, 0f, 0f));
    }

    public void OnDestroy()
    {
        GameObject body = Body();
        if (body != null)
            body.transform.rotation = bodyRestRotation;
        if (engineSound != null)
            Object.Destroy(engineSound.gameObject);
        if (car != null)
            Object.Destroy(car);
    }
}
