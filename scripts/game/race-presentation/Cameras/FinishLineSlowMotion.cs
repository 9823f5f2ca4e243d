using Sonority;
using VantleEngine;

// The finish-line camera: a fixed spot beside the finish of a quarter- or half-mile race, turned to follow
// the player's car; when the cars were close as the shot began it slows the game as the car comes side-on.
// The race flow restores normal time.
public class FinishLineSlowMotion : ShotElement
{
    // The audio component the slowed values go to, and the prefix of the slowed engine event.
    // The parent of every car sound of the race level: its volume and pitch carry down to them.
    public const string AudioComponentName = "Sound/CarTime";
    public const string SlowEventPrefix = "SlowMotion/";

    public AnimationCurve SlowMotionCurve = new AnimationCurve();
    [System.NonSerialized] public Transform CarTransform;
    [System.NonSerialized] public CarPhysics PlayerCar;
    [System.NonSerialized] public SoundComponent AudioComponent;
    public Vector3 QuarterMilePosition = new Vector3(12f, 2.6f, 404f);
    public Vector3 HalfMilePosition = new Vector3(12f, 2.6f, 806f);
    public float FieldOfView = 37f;
    public float SlowFieldOfView = 25f;
    [System.NonSerialized] public float SavedFixedStep;
    private readonly RepeatedPost slowPost = new RepeatedPost(EventAction.Play);
    // A field made with the shot: the runtime makes a literal text the first time the code naming it runs,
    // which would be a race frame.
    private readonly string slowEventPrefix = SlowEventPrefix;

    // Whether the opponent was within 3 m of the player as the shot began; read after the shot.
    public static bool CloseFinish;

    public override void Begin()
    {
        if (NoRace())
            return;
        RaceCompetitor player = RaceCompetitorRegistry.Instance.GetPlayer();
        CarTransform = player.Transform;
        RaceCompetitor opponent = Opponent();
        CloseFinish = opponent != null && CarTransform != null && opponent.Transform != null &&
                      Mathf.Abs(CarTransform.position.z - opponent.Transform.position.z) < 3f;
        PlayerCar = player.Car;
        SavedFixedStep = Time.fixedDeltaTime;
        AudioComponent = AudioComponentManager.FindInstance()
                             ? AudioComponentManager.GetInstance().GetComponentByName(AudioComponentName)
                             : null;
        if (player.EngineSound != null)
        {
            CarEngineAudio.EnterSlowTimeSound();
            // Through the manager the race's sounds answer on; looking the race level's own one up would
            // leave every later event of the race without a listener.
            slowPost.PostEvent(slowEventPrefix + player.EngineSound.EngineEvent, null);
        }
    }

    public override void Apply(ref CameraState state)
    {
        state.Position = QuarterMilePosition;
        if (!NoRace() && RaceSetup.GetInstance().RaceDistance != RaceSetup.QuarterMile)
            state.Position = HalfMilePosition;
        state.FieldOfView = FieldOfView;
        // Aims only at a live car.
        if (CarTransform == null)
            return;
        Vector3 target = CarTransform.position + new Vector3(0f, 1.2f, 1.4f);
        state.Rotation = Quaternion.LookRotation(Vector3.Normalize(target - state.Position));
        Vector3 e = state.Rotation.eulerAngles;
        float t = ShapeYaw(ref e.y);
        state.Rotation = Quaternion.Euler(e);
        if (!CloseFinish)
            return;
        float k = SlowMotionCurve.Evaluate(t);
        Time.timeScale = 1f - k * 0.99f;
        Time.fixedDeltaTime = SavedFixedStep * Time.timeScale;
        if (AudioComponent != null)
        {
            AudioComponent.volumeScale = 1f - k * 0.8f;
            AudioComponent.pitch = 1f - k * 0.5f;
        }
        state.FieldOfView = FieldOfView * (1f - k) + SlowFieldOfView * k;
    }

    // Turns less than the car's bearing while it approaches and reaches 270 (side-on) with it; answers the
    // pass progress 0..1.
    public static float ShapeYaw(ref float yaw)
    {
        float from = 190f, to = 225f;
        if (yaw > 270f)
        {
            from = 340f;
            to = 310f;
        }
        float t = Mathf.Clamp01((yaw - from) / (270f - from));
        yaw = to + t * (270f - to);
        return t;
    }
}
