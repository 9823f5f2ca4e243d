using VantleEngine;

// Builds a car from its definition and keeps its key numbers before and after upgrades and tuning; the
// one place upgrade deltas are added to or taken from a car.
public class CarTuningSnapshot
{
    // The upgrade types in the order fitted upgrades are applied.
    private static readonly eUpgradeType[] ApplyOrder = {
        eUpgradeType.Engine, eUpgradeType.Body, eUpgradeType.Turbo, eUpgradeType.Intake, eUpgradeType.Tyres,
        eUpgradeType.Gearbox, eUpgradeType.Nitrous
    };

    private CarPhysics car;
    private string tierName;
    private string baseTierName;
    private int spare;
    private string carKey;
    private string displayName;
    private CarInfo carInfo;
    private int baseHorsepower, horsepower;
    private float baseMass, mass;
    private float baseGrip, grip;
    private float baseRevRate, revRate;
    private float baseDragCoefficient, dragCoefficient;
    private float baseShiftTime, shiftTime;
    private float baseNitrousDuration, nitrousDuration;
    private float baseNitrousPower, nitrousPower;
    private int basePerformanceIndex;
    private int tier;
    private int driveType;
    private int baseTier;
    private int basePerformanceIndexCopy;
    private int performanceIndex;
    private int topSpeedMph;
    private bool anyUpgradeApplied;
    private bool upgradeType3Applied, upgradeType1Applied, upgradeType5Applied;
    private bool useBuildOptions;
    private bool isPlayerCar;

    public CarTuningSnapshot(CarInfo carInfo, CarPhysics car, bool isPlayerCar)
    {
        this.carInfo = carInfo;
        this.car = car;
        this.isPlayerCar = isPlayerCar;
    }

    public CarPhysics Car { get { return car; } set { car = value; } }
    public string TierName { get { return tierName; } set { tierName = value; } }
    public string BaseTierName { get { return baseTierName; } set { baseTierName = value; } }
    public int Spare { get { return spare; } set { spare = value; } }
    public string CarKey { get { return carKey; } set { carKey = value; } }
    public string DisplayName { get { return displayName; } set { displayName = value; } }
    public CarInfo CarInfo { get { return carInfo; } set { carInfo = value; } }
    public int BaseHorsepower { get { return baseHorsepower; } set { baseHorsepower = value; } }
    public int Horsepower { get { return horsepower; } set { horsepower = value; } }
    public float BaseMass { get { return baseMass; } set { baseMass = value; } }
    public float Mass { get { return mass; } set { mass = value; } }
    public float BaseGrip { get { return baseGrip; } set { baseGrip = value; } }
    public float Grip { get { return grip; } set { grip = value; } }
    public float BaseRevRate { get { return baseRevRate; } set { baseRevRate = value; } }
    public float RevRate { get { return revRate; } set { revRate = value; } }
    public float BaseDragCoefficient { get { return baseDragCoefficient; } set { baseDragCoefficient = value; } }
    public float DragCoefficient { get { return dragCoefficient; } set { dragCoefficient = value; } }
    public float BaseShiftTime { get { return baseShiftTime; } set { baseShiftTime = value; } }
    public float ShiftTime { get { return shiftTime; } set { shiftTime = value; } }
    public float BaseNitrousDuration { get { return baseNitrousDuration; } set { baseNitrousDuration = value; } }
    public float NitrousDuration { get { return nitrousDuration; } set { nitrousDuration = value; } }
    public float BaseNitrousPower { get { return baseNitrousPower; } set { baseNitrousPower = value; } }
    public float NitrousPower { get { return nitrousPower; } set { nitrousPower = value; } }
    public int BasePerformanceIndex { get { return basePerformanceIndex; } set { basePerformanceIndex = value; } }
    public int Tier { get { return tier; } set { tier = value; } }
    public int DriveType { get { return driveType; } set { driveType = value; } }
    public int BaseTier { get { return baseTier; } set { baseTier = value; } }
    public int BasePerformanceIndexCopy { get { return basePerformanceIndexCopy; } set { basePerformanceIndexCopy = value; } }
    public int PerformanceIndex { get { return performanceIndex; } set { performanceIndex = value; } }
    public int TopSpeedMph { get { return topSpeedMph; } set { topSpeedMph = value; } }
    public bool AnyUpgradeApplied { get { return anyUpgradeApplied; } set { anyUpgradeApplied = value; } }
    public bool UpgradeType3Applied { get { return upgradeType3Applied; } set { upgradeType3Applied = value; } }
    public bool UpgradeType1Applied { get { return upgradeType1Applied; } set { upgradeType1Applied = value; } }
    public bool UpgradeType5Applied { get { return upgradeType5Applied; } set { upgradeType5Applied = value; } }
    public bool UseBuildOptions { get { return useBuildOptions; } set { useBuildOptions = value; } }
    public bool IsPlayerCar { get { return isPlayerCar; } set { isPlayerCar = value; } }

    public void Build()
    {
        BuildWith(CarUpgradeSetup.CreateCurrent());
        CaptureBaseFromCar();
        CaptureFromCar();
    }

    // The set-up's ValueA is a torque bonus in percent and ValueB an extra grip, both only with FlagA.
    public void BuildWith(CarUpgradeSetup setup)
    {
        carKey = carInfo.Key;
        displayName = LocalisationManager.GetString(carInfo.NameKey);
        car.GearBoxData = carInfo.GearBox.Clone();
        car.EngineData = carInfo.Engine.Clone();
        car.TireData = carInfo.Tires.Clone();
        car.ChassisData = carInfo.Chassis.Clone();
        car.NitrousData = carInfo.Nitrous.Clone();
        baseTierName = LocalisationManager.GetString(CarInfo.TierNameKeys[(int)carInfo.Tier]);
        baseTier = (int)carInfo.Tier;
        basePerformanceIndexCopy = basePerformanceIndex = carInfo.DefinitionNumber;
        tier = (int)carInfo.Tier;
        tierName = LocalisationManager.GetString(CarInfo.TierNameKeys[tier]);
        useBuildOptions = setup.FlagA;
        performanceIndex = basePerformanceIndexCopy;
        anyUpgradeApplied = upgradeType3Applied = upgradeType1Applied = upgradeType5Applied = false;
        driveType = (int)carInfo.DriveType;
        car.TorqueScale = setup.FlagA ? 1f + setup.ValueA / 100f : 1f;
        car.ExtraGrip = setup.FlagA ? setup.ValueB : 0;
        car.Initialise();
        car.DriveForceScale = (100f - carInfo.DrivetrainLossPercent) / 100f;
        car.Engine.Redline = carInfo.RedlineRpm;
        car.LaunchRpm = carInfo.LaunchRpm;
        car.GearBox.SetShiftSpeeds(carInfo.GearBox.shiftSpeedsMph);
        car.PowerDisplayScale = carInfo.QuotedPower / (float)car.Engine.GetPeakPowerAtMaxRpm();
        car.Tier = (int)carInfo.Tier;
    }

    public void CaptureBaseFromCar()
    {
        baseMass = car.ChassisData.mass;
        baseGrip = car.TireData.gripBase;
        baseRevRate = car.EngineData.revRate;
        baseDragCoefficient = car.ChassisData.dragCoefficient;
        baseShiftTime = car.GearBoxData.shiftTime;
        baseNitrousDuration = car.NitrousData.duration;
        baseNitrousPower = car.NitrousData.power;
        baseHorsepower = DisplayedHorsepower();
    }

    public void CaptureFromCar()
    {
        mass = car.ChassisData.mass;
        grip = car.TireData.gripBase;
        revRate = car.EngineData.revRate;
        dragCoefficient = car.ChassisData.dragCoefficient;
        shiftTime = car.GearBoxData.shiftTime;
        nitrousDuration = car.NitrousData.duration;
        nitrousPower = car.NitrousData.power;
        horsepower = DisplayedHorsepower();
    }

    private int DisplayedHorsepower()
    {
        return Mathf.RoundToInt(car.Engine.GetPeakPower() * car.PowerDisplayScale);
    }

    public void ApplyPlayerTuning()
    {
        ApplyPlayerGearTuning();
        ApplyPlayerNitrousTuning();
    }

    private CarGarageInstance PlayerGarageCar()
    {
        if (!isPlayerCar)
            return null;
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null ? profile.GetOrCreateGarageCar() : null;
    }

    public void ApplyPlayerGearTuning()
    {
        CarGarageInstance garageCar = PlayerGarageCar();
        if (garageCar != null)
            ApplyGearTuning(garageCar);
    }

    // The garage car's own ratios, as many as it holds, and its final drive when it has one.
    public void ApplyGearTuning(CarGarageInstance garageCar)
    {
        float[] ratios = garageCar.GearRatios;
        if (ratios != null)
            for (int i = 0; i < car.GearBox.GearCount && i < ratios.Length; i++)
                car.GearBoxData.ratios[i] = ratios[i];
        if (garageCar.FinalDrive > 0f)
            car.GearBox.FinalDrive = garageCar.FinalDrive;
    }

    public void ApplyPlayerNitrousTuning()
    {
        CarGarageInstance garageCar = PlayerGarageCar();
        if (garageCar != null)
            ApplyNitrousTuning(garageCar);
    }

    // A balance between longer and stronger nitrous, from the garage car's tuning value (0..1).
    public void ApplyNitrousTuning(CarGarageInstance garageCar)
    {
        float b = garageCar.TuningValue * 100f - 50f;
        car.Engine.NitrousDurationBonus = b;
        car.Engine.NitrousPowerBonus = -b;
    }

    public void ApplyFittedUpgrades(CarUpgradeSetup setup)
    {
        foreach (eUpgradeType type in ApplyOrder)
            ApplyUpgradeLevels(setup.CarKey, type, 1, setup.Upgrades[(int)type].FittedLevel);
    }

    public void ApplyUpgradeLevels(string key, eUpgradeType type, int fromLevel, int toLevel)
    {
        for (int level = fromLevel; level <= toLevel; level++)
        {
            CarUpgradeData upgrade = FindUpgrade(key, type, level);
            if (upgrade != null)
                Apply(upgrade, 1f);
        }
        GearBox box = car.GearBox;
        float topRatio = box.GearBoxData.finalDrive * box.GetGearRatio(box.GearCount);
        topSpeedMph = Mathf.CeilToInt(CarPhysics.RpmToSpeed(car.Engine.Redline, topRatio, car.TireData.radius) * 2.236f);
    }

    public void ApplyUpgrade(string key, eUpgradeType type, int level)
    {
        CarUpgradeData upgrade = FindUpgrade(key, type, level);
        if (upgrade != null)
            Apply(upgrade, 1f);
    }

    public void RemoveUpgrade(string key, eUpgradeType type, int level)
    {
        CarUpgradeData upgrade = FindUpgrade(key, type, level);
        if (upgrade != null)
            Apply(upgrade, -1f);
    }

    private static CarUpgradeData FindUpgrade(string key, eUpgradeType type, int level)
    {
        CarDatabase database = CarDatabase.Instance;
        CarUpgradeData upgrade = ReferenceEquals(database, null) || database == null
                                     ? null
                                     : database.GetUpgrade(key, type, level);
        if (upgrade == null)
            Debug.LogWarning("CarTuningSnapshot: car '" + key + "' has no upgrade of type " + type + " at level " + level);
        return upgrade;
    }

    // Adds (sign 1) or takes away (sign -1) one upgrade's deltas.
    private void Apply(CarUpgradeData upgrade, float sign)
    {
        upgrade.BuildTorqueDelta();
        if (upgrade.TorqueDelta != null)
        {
            if (sign > 0f)
                car.Engine.TorqueCurve.Add(upgrade.TorqueDelta);
            else
                car.Engine.TorqueCurve.Subtract(upgrade.TorqueDelta);
        }
        car.ChassisData.mass += sign * upgrade.MassDelta;
        car.TireData.gripBase += sign * upgrade.GripDelta;
        car.EngineData.revRate += sign * upgrade.RevRateDelta;
        car.ChassisData.dragCoefficient += sign * upgrade.DragCoefficientDelta;
        car.NitrousData.duration += sign * upgrade.NitrousDurationDelta;
        car.NitrousData.power += sign * upgrade.NitrousPowerDelta;
        car.GearBoxData.shiftTime += sign * upgrade.ShiftTimeDelta;
        car.Engine.Redline += sign * upgrade.RedlineDelta;
        car.NitrousData.HoldToBurn = upgrade.NitrousHoldToBurn;
        anyUpgradeApplied = true;
        if (upgrade.Type == eUpgradeType.Turbo)
            upgradeType1Applied = true;
        else if (upgrade.Type == eUpgradeType.Nitrous)
            upgradeType3Applied = true;
        else if (upgrade.Type == eUpgradeType.Tyres)
            upgradeType5Applied = true;
    }

    // Nothing for scale 0 (an opponent's zero weight).
    public void SetNitrousOverride(float scale)
    {
        if (scale == 0f)
            return;
        car.Engine.NitrousOverride = true;
        car.Engine.NitrousOverrideScale = scale;
        car.Wheels.NitrousGrip = true;
    }

    public CarPhysics RateCar()
    {
        PerformanceRatingRun run = new PerformanceRatingRun(car, -1);
        run.UseCarTier = true;
        run.RunToEnd();
        run.Rate();
        TakeRating(run);
        return car;
    }

    public void TakeRating(PerformanceRatingRun run)
    {
        run.Rate();
        performanceIndex = run.PerformanceIndex;
        car.Tier = tier;
    }

    public void SetPerformanceIndex(int value)
    {
        performanceIndex = value;
        car.Tier = tier;
    }
}
