using VantleEngine;

// The car framing presets: each works out its own camera record around the player's car every frame, for
// the chase element to choose between; none changes the shot's record.
public abstract class CarFramingPreset : ShotElement
{
    [System.NonSerialized] public CameraState Framing = new CameraState();
    [System.NonSerialized] public Transform CarTransform;

    public override void Begin()
    {
        RaceCompetitor player = Player();
        if (player != null)
            CarTransform = player.Transform;
    }

    public override void Apply(ref CameraState state)
    {
        if (!NoRace() && CarTransform != null)
            Frame();
    }

    protected abstract void Frame();
}

// A fixed offset from the car in world axes, fixed angles and a field of view.
public abstract class OffsetFraming : CarFramingPreset
{
    public Vector3 Offset;
    public Vector3 EulerAngles;
    public float FieldOfView;

    protected OffsetFraming(Vector3 offset, Vector3 eulerAngles, float fieldOfView)
    {
        Offset = offset;
        EulerAngles = eulerAngles;
        FieldOfView = fieldOfView;
    }

    protected override void Frame()
    {
        Framing.Set(CarTransform.position + Offset, EulerAngles, FieldOfView);
    }
}

// Behind the car on its right, looking ahead across it.
public class CarFramingA : OffsetFraming
{
    public CarFramingA() : base(new Vector3(4.5f, 1.6f, -1f), new Vector3(10f, 300f, 2f), 45f)
    {
    }
}

// Ahead of the car on its right, looking back at it through a long lens.
public class CarFramingB : CarFramingPreset
{
    private static readonly Vector3 kOffset = new Vector3(5.83f, 2.75f, 3.3f);
    private static readonly Vector3 kEulerAngles = new Vector3(16f, 260.86f, 3f);
    private const float kFieldOfView = 24f;

    protected override void Frame()
    {
        Framing.Set(CarTransform.position + kOffset, kEulerAngles, kFieldOfView);
    }
}

// Ahead of the car on its right, looking back at it.
public class CarFramingC : OffsetFraming
{
    public CarFramingC() : base(new Vector3(4.5f, 2.72f, 2.5f), new Vector3(18.8f, 254.3f, 0f), 43f)
    {
    }
}

// Further behind the car on its right, looking ahead.
public class CarFramingD : OffsetFraming
{
    public CarFramingD() : base(new Vector3(4.2f, 1.55f, -2.6f), new Vector3(8.3f, 306f, 0f), 38f)
    {
    }
}

// Well ahead of the car on its right, looking back diagonally.
public class CarFramingE : OffsetFraming
{
    public CarFramingE() : base(new Vector3(4.2f, 1.55f, 4.9f), new Vector3(8.3f, 225f, 0f), 41f)
    {
    }
}

// The launch: from a fixed spot beside the start, looking at a point by the car.
public class LaunchFraming : CarFramingPreset
{
    private static readonly Vector3 kPosition = new Vector3(6f, 2.5f, 0.5f);
    private static readonly Vector3 kAimOffset = new Vector3(-2f, 0f, 1f);

    public override void Begin()
    {
        base.Begin();
        if (!NoRace())
            RaceCompetitorRegistry.Instance.RefreshPaint();
    }

    protected override void Frame()
    {
        Framing.Position = kPosition;
        Framing.AimPoint = Vector3.zero;
        Framing.FieldOfView = 55f;
        Framing.Rotation = Quaternion.LookRotation(Vector3.Normalize((CarTransform.position + kAimOffset) - Framing.Position));
    }
}

// A fixed camera far off the track, set up once the race has a player car.
public class FixedTrackCamera : ShotElement
{
    [System.NonSerialized] public GameObject CarObject;
    [System.NonSerialized] public Vector3 TrackPosition;
    [System.NonSerialized] public Quaternion TrackRotation;

    public override void Begin()
    {
        if (RaceController.Instance == null)
            return;
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        RaceCompetitor player = registry != null ? registry.GetPlayer() : null;
        CarObject = player != null ? player.CarObject : null;
        if (CarObject != null)
        {
            // Seventy thousand, not seven.
            TrackPosition = new Vector3(70000.11f, 2.03f, 396.2f);
            TrackRotation = Quaternion.Euler(351.58f, 298f, 3f);
        }
    }

    public override void Apply(ref CameraState state)
    {
        if (CarObject != null)
        {
            state.Position = TrackPosition;
            state.Rotation = TrackRotation;
        }
    }
}
