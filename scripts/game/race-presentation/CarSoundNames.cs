// The names the car sounds use in the audio project.
public static class CarSoundNames
{
    public const string TyreEvent = "car_tyres";
    public const string WindEvent = "car_wind";
    public const string GearChangeEvent = "car_gearchange";
    public const string NitrousEvent = "car_nitrous";
    public const string RpmParameter = "rpm";
    public const string TyreSpinParameter = "spin";
    public const string TyreSpeedParameter = "speed";
    // The engine whose wind is played quietly.
    public const string QuietWindEngine = "car_engine_electric";
    public static readonly string[] PassByEvents = {
        "car_passby_1", "car_passby_2", "car_passby_3", "car_passby_4", "car_passby_5", "car_passby_6"
    };
    public const string PassByComponentPrefix = "Sound/CarTime/PassBys/";
    // The components that switch between normal and slow-motion sound.
    public static readonly string[] TimeComponents = {
        "Sound/CarTime/Engines", "Sound/CarTime/Music", "Sound/CarTime/Tyres", "Sound/CarTime/Wind",
        "Sound/CarTime/Gears", "Sound/CarTime/Nitrous", "Sound/CarTime/PassBys"
    };
    // The race level's own sound roots, which the sound switch silences with the audio bank.
    public static readonly string[] RaceRoots = { "Sound/CarEvents", "Sound/CarTime" };
    public const string TracksideRoot = "Trackside";
    public static readonly string[] TracksideNames = { "Pylon", "Lamp", "Sign", "Tree", "Stand", "Gantry" };
}
