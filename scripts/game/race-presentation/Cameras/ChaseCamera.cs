using VantleEngine;

// Films the race from the launch until the player's car is 25 m from the finish: chooses between and blends
// the framings of the car framing presets on its own object by the race's phase and the gap between the
// cars, then adds a nitrous kick, a speed jitter, a slow wobble and a zoom on each gear change.
// The presets' slots: trailing far behind CarFramingD (behind, looking ahead), around level CarFramingA
// (behind, looking ahead) and CarFramingC (ahead, looking back), leading clearly CarFramingE (well ahead,
// looking back), close finish CarFramingB (ahead, looking back through a long lens).
public class ChaseCamera : ShotElement
{
    public const int LaunchMode = 0, CloseFinishMode = 1, GapMode = 2;

    public AnimationCurve AheadCurve = new AnimationCurve();
    public AnimationCurve LevelCurve = new AnimationCurve();
    public AnimationCurve BehindCurve = new AnimationCurve();
    public AnimationCurve LaunchBlendCurve = new AnimationCurve();
    public AnimationCurve KickCurve = new AnimationCurve();
    public Vector3 KickOffset = new Vector3(0f, 0f, -0.3f);
    public Vector3 StartLine;
    public float WobbleDamping = 0.97f;
    public float WobbleStrength = 0.00015f;
    public float WobbleInterval = 1f;
    public float WobbleIntervalSpread = 0.5f;
    public float WobbleSpring = 0.001f;

    [System.NonSerialized] public Transform PlayerTransform, OpponentTransform;
    [System.NonSerialized] public CarPhysics PlayerCar, OpponentCar;
    [System.NonSerialized] public LaunchFraming LaunchPreset;
    [System.NonSerialized] public CarFramingPreset Preset2, Preset3, Preset4, Preset5, Preset6;
    [System.NonSerialized] public float TimeLeft, RacingTime;
    [System.NonSerialized] public int Mode;
    [System.NonSerialized] public float ChaseZoneLength, EndZoneLength, HoldTime;
    [System.NonSerialized] public float KickTimer, KickDuration;
    [System.NonSerialized] public int LastGear;
    [System.NonSerialized] public float GearZoomTimer, GearZoomDuration, GearZoomFactor;
    [System.NonSerialized] public float WobbleTimer;
    [System.NonSerialized] public Vector3 WobbleImpulse, WobbleVelocity, WobbleOffset;
    // The records this camera's blends are written into.
    [System.NonSerialized] private CameraState gapRecord = new CameraState();
    [System.NonSerialized] private CameraState launchGapRecord = new CameraState();
    [System.NonSerialized] private CameraState launchRecord = new CameraState();

    private bool m_MissingLogged;

    public override void Begin()
    {
        TimeLeft = 1f;
        RacingTime = 0f;
        Mode = LaunchMode;
        ChaseZoneLength = 80f;
        EndZoneLength = 25f;
        HoldTime = 0f;
        KickTimer = KickDuration = 0f;
        LastGear = 0;
        GearZoomTimer = 0f;
        GearZoomDuration = 0.6f;
        GearZoomFactor = 0.9f;
        WobbleTimer = 0f;
        WobbleImpulse = WobbleVelocity = WobbleOffset = Vector3.zero;
        PlayerTransform = OpponentTransform = null;
        PlayerCar = OpponentCar = null;
        m_MissingLogged = false;
        if (!NoRace())
        {
            RaceCompetitor player = RaceCompetitorRegistry.Instance.GetPlayer();
            PlayerTransform = player.Transform;
            PlayerCar = player.Car;
            RaceCompetitor opponent = Opponent();
            if (opponent != null)
            {
                OpponentTransform = opponent.Transform;
                OpponentCar = opponent.Car;
            }
        }
        LaunchPreset = GetComponent<LaunchFraming>();
        Preset2 = GetComponent<CarFramingD>();
        Preset3 = GetComponent<CarFramingA>();
        Preset4 = GetComponent<CarFramingC>();
        Preset5 = GetComponent<CarFramingE>();
        Preset6 = GetComponent<CarFramingB>();
    }

    public override float GetTimeRemaining(CameraState state)
    {
        return TimeLeft;
    }

    public override void Apply(ref CameraState state)
    {
        if (TimeScaleGuard.SlowMotion || NoRace() || PlayerTransform == null || PlayerCar == null)
            return;
        if (RaceController.Instance.IsRacing())
            RacingTime += Time.deltaTime;
        ChooseMode();
        if (Mode == LaunchMode)
            LaunchFramingOf(ref state);
        else if (Mode == CloseFinishMode)
        {
            if (Present(Preset6))
                state = Preset6.Framing;
        }
        else
            GapFraming(ref state);
        Kick(ref state);
        SpeedJitter(ref state);
        Wobble(ref state);
        GearZoom(ref state);
    }

    public void ChooseMode()
    {
        if (RacingTime < 2.5f)
        {
            Mode = LaunchMode;
            return;
        }
        float along = PlayerTransform.position.z - StartLine.z;
        float distance = RaceSetup.GetInstance().RaceDistance;
        if (along > distance - EndZoneLength)
        {
            TimeLeft = 0f;
            return;
        }
        if (OpponentTransform == null || OpponentCar == null || Mode == CloseFinishMode)
            return;
        if (along <= distance - ChaseZoneLength)
        {
            Mode = GapMode;
            return;
        }
        float gap = PlayerTransform.position.z - OpponentTransform.position.z;
        float closing = PlayerCar.Speed - OpponentCar.Speed;
        Mode = Mathf.Abs(gap) < 3f && Mathf.Abs(closing) < 2f && gap * closing < 0f ? CloseFinishMode : GapMode;
    }

    // The launch framing holds for 1 s and blends into the gap framing over the next 1.5 s.
    private void LaunchFramingOf(ref CameraState state)
    {
        if (!Present(LaunchPreset))
            return;
        state = LaunchPreset.Framing;
        if (RacingTime > 1f)
        {
            CameraState other = launchGapRecord.Clear();
            GapFraming(ref other, launchGapRecord);
            float k = LaunchBlendCurve.Evaluate((RacingTime - 1f) / 1.5f);
            state = CameraState.LerpInto(launchRecord, LaunchPreset.Framing, other, k);
        }
    }

    private void GapFraming(ref CameraState state)
    {
        GapFraming(ref state, gapRecord);
    }

    // The blend is written into the given record of this camera's own: a new one every frame would be garbage.
    private void GapFraming(ref CameraState state, CameraState into)
    {
        float dt = Time.deltaTime;
        float gap = OpponentTransform == null ? 5f : PlayerTransform.position.z - OpponentTransform.position.z;
        CarFramingPreset a, b;
        float k;
        if (gap > 3f)
        {
            a = Preset4;
            b = Preset5;
            k = AheadCurve.Evaluate(Mathf.Clamp01((gap - 3f) / 10f));
            HoldTime = k > 0.99f ? HoldTime + dt : Mathf.Max(HoldTime - 5f * dt, 0f);
        }
        else if (gap > -5f)
        {
            a = Preset3;
            b = Preset4;
            k = LevelCurve.Evaluate(Mathf.Clamp01((gap + 5f) / 8f));
            HoldTime = 0f;
        }
        else
        {
            a = Preset2;
            b = Preset3;
            k = BehindCurve.Evaluate(Mathf.Clamp01((gap + 35f) / 30f));
            HoldTime = k < 0.01f ? HoldTime + dt : Mathf.Max(HoldTime - 5f * dt, 0f);
        }
        if (!Present(a) || !Present(b))
            return;
        state = CameraState.LerpInto(into, a.Framing, b.Framing, k);
        if (HoldTime > 1f)
        {
            float z = BehindCurve.Evaluate(Mathf.Clamp01((HoldTime - 1f) / 5f));
            state.FieldOfView = Mathf.Lerp(state.FieldOfView, state.FieldOfView * 1.4f, z);
        }
    }

    private void Kick(ref CameraState state)
    {
        Engine engine = PlayerCar.Engine;
        if (PlayerCar.NitrousActive && engine != null && engine.NitrousRemaining > KickDuration)
            KickTimer = KickDuration = engine.NitrousRemaining;
        if (KickTimer > 0f)
        {
            KickTimer -= Time.deltaTime;
            float t = (KickDuration - KickTimer) / KickDuration;
            float k = KickCurve.Evaluate(t);
            state.Position += KickOffset * k;
            state.Rotation = state.Rotation * Quaternion.Euler(0f, 0f, Random.Range(-0.5f, 0.5f));
        }
    }

    // Not centred: every component is non-negative.
    private void SpeedJitter(ref CameraState state)
    {
        float s = Mathf.Clamp01((PlayerCar.Speed - 15f) / 30f);
        float a = Mode == CloseFinishMode ? 0.03f : 0.025f;
        Vector3 v = new Vector3(Random.value, Random.value, Random.value);
        state.Position += v * (s * a);
    }

    private void Wobble(ref CameraState state)
    {
        WobbleTimer -= Time.deltaTime;
        float a = WobbleStrength * (Mode == LaunchMode ? 0.35f : 1f);
        if (WobbleTimer < 0f)
        {
            WobbleTimer = Random.Range(WobbleInterval - WobbleIntervalSpread, WobbleInterval + WobbleIntervalSpread);
            WobbleImpulse = new Vector3(Random.Range(-a, a), Random.Range(-a, a), Random.Range(-a, a));
        }
        WobbleVelocity += WobbleImpulse;
        WobbleVelocity += WobbleOffset * -WobbleSpring;
        WobbleVelocity *= WobbleDamping;
        WobbleOffset += WobbleVelocity;
        state.Position += WobbleOffset;
    }

    private void GearZoom(ref CameraState state)
    {
        GearBox box = PlayerCar.GearBox;
        if (box == null)
            return;
        int gear = box.Gear;
        if (gear != LastGear)
        {
            LastGear = gear;
            if (PlayerCar.Speed > 2f)
                GearZoomTimer = GearZoomDuration;
        }
        if (GearZoomTimer > 0f)
        {
            GearZoomTimer -= Time.deltaTime;
            float t = (GearZoomDuration - GearZoomTimer) / GearZoomDuration;
            float k = KickCurve.Evaluate(t);
            state.FieldOfView = Mathf.Lerp(state.FieldOfView, state.FieldOfView * GearZoomFactor, k);
        }
    }

    // A missing preset leaves the record as it is; said once per shot.
    private bool Present(CarFramingPreset preset)
    {
        if (preset != null)
            return true;
        if (!m_MissingLogged)
        {
            m_MissingLogged = true;
            Debug.LogWarning("ChaseCamera: '" + name + "' lacks a car framing preset; the camera passes through");
        }
        return false;
    }
}
