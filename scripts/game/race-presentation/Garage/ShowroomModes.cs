#if VANTLE_ENGINE_API
using VantleEngine;

// One of the showroom camera's modes; the hub hands each the car and the two view points.
public abstract class ShowroomMode : MonoBehaviour
{
    private GameObject target;
    private Camera touchViewPoint;
    private Camera viewPoint;

    public GameObject Target
    {
        get { return target; }
        set { target = value; }
    }

    public Camera TouchViewPoint
    {
        get { return touchViewPoint; }
        set { touchViewPoint = value; }
    }

    public Camera ViewPoint
    {
        get { return viewPoint; }
        set { viewPoint = value; }
    }

    private ShowroomCamera hub;

    // The hub on the same object, that added this mode.
    protected ShowroomCamera Hub
    {
        get
        {
            if (hub == null)
                hub = GetComponent<ShowroomCamera>();
            return hub;
        }
    }

    protected static void PostSound(string eventName, GameObject holder)
    {
        Sonority.AudioEventManager events = Sonority.AudioEventManager.Instance;
        if (events != null)
            events.PostEventAction(eventName, Sonority.EventAction.Play, null, holder);
    }
}

// The default mode: the camera stays where it is.
public class StaticView : ShowroomMode
{
}

// A timed move around the car to one of the two view points.
public abstract class ShowroomSwingMove : ShowroomMode
{
    public AnimationCurve Curve;
    public float Duration = 1.5f;
    public float StartTime;
    public Vector3 StartPosition;
    public Quaternion StartRotation;
    public float StartFov;
    public float StartDistance;
    public float StartHeight;
    public float EndDistance;
    public float EndHeight;
    public float Angle;

    protected abstract Camera Destination { get; }
    protected abstract string SoundEvent { get; }

    public virtual void Begin()
    {
        PostSound(SoundEvent, gameObject);
        enabled = true;
        StartTime = Time.time;
        Transform t = transform;
        StartPosition = t.position;
        StartRotation = t.rotation;
        Camera own = GetComponent<Camera>();
        StartFov = own != null ? own.fieldOfView : 60f;
        Camera destination = Destination;
        if (Target == null || destination == null)
        {
            Debug.LogError(GetType().Name + ": no car or view point to swing to");
            return;
        }
        Vector3 target = Target.transform.position;
        Vector3 end = destination.transform.position;
        StartDistance = (StartPosition - target).magnitude;
        EndDistance = (end - target).magnitude;
        StartHeight = StartPosition.y;
        EndHeight = end.y;
        Angle = ShowroomSwing.Angle(target, StartPosition, end);
    }

    // Places the camera for this frame; false once the move's time is up.
    protected bool Step(out float turned)
    {
        turned = 0f;
        float now = Time.time;
        if (now > StartTime + Duration)
            return false;
        Camera destination = Destination;
        if (Target == null || destination == null || ShowroomCamera.DirectorPlaying)
            return true;
        float t = (now - StartTime) / Duration;
        float c = Curve != null ? Curve.Evaluate(t) : t;
        Vector3 target = Target.transform.position;
        Transform own = transform;
        own.position = ShowroomSwing.Position(target, StartPosition, Angle, c, StartHeight, EndHeight,
                                              StartDistance, EndDistance);
        own.LookAt(target, Vector3.up);
        Camera cam = GetComponent<Camera>();
        if (cam != null)
            cam.fieldOfView = StartFov + (destination.fieldOfView - StartFov) * c;
        turned = Angle * c;
        return true;
    }

    public void Awake()
    {
        if (Curve == null)
            Curve = AnimationCurve.EaseInOut(0f, 0f, 1f, 1f);
    }
}

public class SwingToDefault : ShowroomSwingMove
{
    public const string SwingSound = "Showroom_SwingDefault";

    protected override Camera Destination { get { return ViewPoint; } }
    protected override string SoundEvent { get { return SwingSound; } }

    public void Update()
    {
        float turned;
        if (!Step(out turned))
        {
            ShowroomCamera hub = Hub;
            if (hub != null)
                hub.ToDefault();
        }
    }
}

public class SwingToTouch : ShowroomSwingMove
{
    public const string SwingSound = "Showroom_SwingTouch";

    public TouchOrbit OrbitMode;
    public float LastAngle;

    protected override Camera Destination { get { return TouchViewPoint; } }
    protected override string SoundEvent { get { return SwingSound; } }

    public override void Begin()
    {
        ShowroomCamera hub = Hub;
        OrbitMode = hub != null ? hub.TouchOrbit : null;
        LastAngle = 0f;
        base.Begin();
    }

    public void Update()
    {
        ShowroomCamera hub = Hub;
        float turned;
        if (!Step(out turned))
        {
            if (hub != null)
                hub.StartTouchOrbit();
            return;
        }
        float t = (Time.time - StartTime) / Duration;
        float speed = OrbitMode != null ? OrbitMode.StartOrbitSpeed : 0f;
        bool early = ShowroomSwing.HandsOverEarly(t, turned - LastAngle, speed, Time.deltaTime);
        LastAngle = turned;
        if (early && hub != null)
            hub.StartTouchOrbit();
    }
}

// A finger spins the car on its turntable and swings the camera around it, both dying away.
public class TouchOrbit : ShowroomMode
{
    public const string BackdropObjectName = "Garage Backdrop";
    public const string BackdropRotationProperty = "_Rotation";

    public AnimationCurve DecayCurve;
    public GameObject Turntable;
    public Material BackdropMaterial;
    public float StartOrbitSpeed = 10f;
    public float Reserved = 0.8f;
    public float SpinDecayTime = 2f;
    public float OrbitDecayTime = 2f;
    public float MaxSpin = 500f;
    public float OrbitFactor = 0.1f;
    public float TouchScale = 0.5f;
    public float SpinTouchTime;
    public float SpinImpulse;
    public float Spin;
    public float OrbitTouchTime;
    public Vector2 OrbitImpulse;
    public Vector2 Orbit;

    public void Awake()
    {
        if (DecayCurve == null)
            DecayCurve = AnimationCurve.EaseInOut(0f, 1f, 1f, 0f);
    }

    public void Start()
    {
        GameObject backdrop = GameObject.Find(BackdropObjectName);
        Renderer r = backdrop != null ? backdrop.GetComponent<Renderer>() : null;
        if (r != null)
            BackdropMaterial = r.material;
    }

    public void Begin()
    {
        BundleRegistry registry = BundleRegistry.Instance;
        GarageScene garage = GarageScene.Instance;
        int carKey = garage != null ? garage.CarKey : GarageScene.DefaultCarKey;
        Turntable = registry != null ? registry.GetInstanceObject((BundleSlot)carKey) : null;
        SpinTouchTime = OrbitTouchTime = Time.time;
        SpinImpulse = Spin = 0f;
        Orbit = OrbitImpulse = new Vector2(StartOrbitSpeed, 0f);
    }

    public static float Decay(AnimationCurve curve, float elapsed, float decayTime)
    {
        float t = decayTime > 0f ? elapsed / decayTime : 1f;
        return curve != null ? curve.Evaluate(t) : Mathf.Clamp01(1f - t);
    }

    public void Update()
    {
        if (Target == null || ShowroomCamera.DirectorPlaying)
            return;
        float now = Time.time, dt = Time.deltaTime;
        float c1 = Decay(DecayCurve, now - SpinTouchTime, SpinDecayTime);
        float c2 = Decay(DecayCurve, now - OrbitTouchTime, OrbitDecayTime);
        Vector3 target = Target.transform.position;
        Transform own = transform;
        float side, forward, rise;
        ShowroomOrbit.SideAndRise(target, own.position, out side, out forward, out rise);

        if (!PopupManager.IsShowing() && Input.touchCount == 1)
        {
            Touch touch = Input.GetTouch(0);
            Vector2 p = touch.position;
            Camera main = Camera.main;
            Vector2 normalized = new Vector2(p.x / Screen.width, p.y / Screen.height);
            if (main == null || main.rect.Contains(normalized))
            {
                Vector2 delta = touch.deltaPosition * TouchScale;
                delta.y = -delta.y;
                if (delta.x != 0f || delta.y != 0f)
                {
                    SpinTouchTime = now;
                    SpinImpulse = Spin + delta.x;
                    OrbitTouchTime = now;
                    OrbitImpulse = Orbit + delta;
                }
            }
        }

        Spin = ShowroomOrbit.Spin(SpinImpulse, c1, MaxSpin);
        if (Spin != 0f && Turntable != null)
        {
            Transform table = Turntable.transform;
            table.RotateAround(table.position, Vector3.up, -Spin * dt);
            if (BackdropMaterial != null)
                BackdropMaterial.SetFloat(BackdropRotationProperty, table.localEulerAngles.y * 0.01745329f);
        }

        Orbit = OrbitImpulse * c2;
        ShowroomOrbit.Limit(side, forward, rise, ref Orbit, ref OrbitImpulse);
        own.RotateAround(target, Vector3.up, Orbit.x * OrbitFactor * dt);
        own.RotateAround(target, own.right, Orbit.y * OrbitFactor * dt);
    }
}
#endif
