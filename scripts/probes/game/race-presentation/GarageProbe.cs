#if VANTLE_ENGINE_API
using System.IO;
using VantleEngine;

// The garage test level: shows the starter car through the garage scene and, once it is placed, swings the
// camera to its touch view. Reports what the showroom camera makes of the input script's fingers: where the
// car is on screen when a one-finger drag begins, the turntable's yaw once the spin has died away beside the
// yaw the spin of the drag's last move integrates to along the orbit's decay curve, and each opening of the
// close-up screen.
public class GarageProbe : MonoBehaviour
{
    public const string CarBundle = "starter";
    public const string Prefix = "garage probe: ";

    public GarageScene Garage;

    private bool orbiting;
    private bool dragging;
    private bool moved;
    private bool reported;
    private float lastYaw;
    private float turned;
    private float turnedAtRelease;
    private float spinAtRelease;
    private bool zoomed;

    void Start()
    {
        if (AssetRequestManager.Instance == null)
            gameObject.AddComponent<AssetRequestManager>();
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (client == null)
            client = gameObject.AddComponent<AssetDatabaseClient>();
        string path = Path.Combine(Path.Combine(Application.dataPath, "Raw"), AssetDatabaseClient.BuiltInFileName);
        if (!client.Database.Load(File.ReadAllText(path)))
        {
            Debug.LogError(Prefix + "the asset database does not load");
            return;
        }
        client.LocalIndex.Rebuild(client.Database);
        Garage.Ready += OnPlaced;
        AssetRequestManager.Instance.RequestAsset(CarBundle, OnCarRecord, this);
    }

    private void OnCarRecord(string name, AssetBundle bundle, FileLoadResult result, object owner)
    {
        CarInfo car = bundle != null ? bundle.mainAsset as CarInfo : null;
        if (car == null)
        {
            Debug.LogError(Prefix + "no car record in '" + name + "'");
            return;
        }
        Debug.Log(Prefix + "showing " + car.Key);
        Garage.ShowCar(car);
    }

    private void OnPlaced()
    {
        Debug.Log(Prefix + "car placed");
        Garage.ShowTouchView();
    }

    private static GameObject Turntable()
    {
        BundleRegistry registry = BundleRegistry.Instance;
        return registry != null ? registry.GetInstanceObject((BundleSlot)GarageScene.DefaultCarKey) : null;
    }

    // After the frame's updates, so that the turntable has turned and the orbit's spin is this frame's.
    void LateUpdate()
    {
        ShowroomCamera hub = ShowroomCamera.Instance;
        if (hub == null)
            return;
        if (hub.ZoomedIn != zoomed)
        {
            zoomed = hub.ZoomedIn;
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            bool shown = navigator != null && navigator.IsInStack(ShowroomCamera.CloseUpScreen);
            Debug.Log(Prefix + "close-up " + (zoomed ? "open" : "closed") + " at frame " + Time.frameCount +
                      ", screen 20 " + (shown ? "shown" : "not shown"));
        }
        if (!hub.IsTouchOrbit)
            return;
        GameObject table = Turntable();
        if (table == null)
            return;
        float yaw = table.transform.localEulerAngles.y;
        if (!orbiting)
        {
            orbiting = true;
            lastYaw = yaw;
            Debug.Log(Prefix + "orbiting");
        }
        float step = yaw - lastYaw;
        turned += step > 180f ? step - 360f : step < -180f ? step + 360f : step;
        lastYaw = yaw;
        TrackDrag(hub.TouchOrbit);
    }

    // From the drag's last move on, the spin dies along the decay curve: the turntable turns on by the spin
    // of that frame times the decay time times the curve's area.
    private void TrackDrag(TouchOrbit orbit)
    {
        if (reported)
            return;
        if (Input.touchCount == 1)
        {
            if (!dragging)
            {
                dragging = true;
                turned = 0f;
                LogCarRect();
            }
            if (Input.GetTouch(0).deltaPosition.x != 0f)
            {
                moved = true;
                turnedAtRelease = turned;
                spinAtRelease = orbit.Spin;
            }
            return;
        }
        if (!moved || orbit.Spin != 0f)
            return;
        reported = true;
        const int steps = 1000;
        float area = 0f;
        for (int i = 0; i < steps; i++)
            area += orbit.DecayCurve.Evaluate((i + 0.5f) / steps) / steps;
        float expected = turnedAtRelease - spinAtRelease * orbit.SpinDecayTime * area;
        Debug.Log(Prefix + "turntable yaw " + turned.ToString("F2") + " after the drag, the decay curve integrates to " +
                  expected.ToString("F2") + " (spin " + spinAtRelease.ToString("F2") + " at the last move)");
    }

    private void LogCarRect()
    {
        GameObject car = Turntable();
        Camera main = Camera.main;
        if (car == null || main == null)
            return;
        float x0 = float.MaxValue, y0 = float.MaxValue, x1 = float.MinValue, y1 = float.MinValue;
        foreach (Component c in car.GetComponentsInChildren(typeof(Renderer)))
        {
            Bounds b = ((Renderer)c).bounds;
            for (int k = 0; k < 8; k++)
            {
                Vector3 corner = b.center + Vector3.Scale(b.extents, new Vector3((k & 1) != 0 ? 1f : -1f,
                                                                                 (k & 2) != 0 ? 1f : -1f,
                                                                                 (k & 4) != 0 ? 1f : -1f));
                Vector3 s = main.WorldToScreenPoint(corner);
                x0 = Mathf.Min(x0, s.x);
                y0 = Mathf.Min(y0, s.y);
                x1 = Mathf.Max(x1, s.x);
                y1 = Mathf.Max(y1, s.y);
            }
        }
        Debug.Log(Prefix + "car on screen " + (int)x0 + " " + (int)y0 + " " + (int)x1 + " " + (int)y1 + " of " +
                  Screen.width + " " + Screen.height);
    }
}

// The garage level's gyro eye (made a few frames into the run, once the device has turned to its orientation):
// once the input script has set an attitude, logs the screen's orientation, the
// pivot's rotation, the correction and the eye's rotation beside the gyroscope's attitude, each frame the
// attitude changes.
public class GarageGyroReport : MonoBehaviour
{
    public const string Prefix = "garage gyro: ";

    private Quaternion last = Quaternion.identity;

    private static string Q(Quaternion q)
    {
        return q.x.ToString("F4") + " " + q.y.ToString("F4") + " " + q.z.ToString("F4") + " " + q.w.ToString("F4");
    }

    // The frame the gyro eye is made on, once the device's orientation has settled.
    public int StartFrame = 20;

    void Update()
    {
        if (Time.frameCount >= StartFrame && GetComponent<CameraGyro>() == null)
            gameObject.AddComponent<CameraGyro>().UseGyro = true;
    }

    void LateUpdate()
    {
        CameraGyro gyro = GetComponent<CameraGyro>();
        if (gyro == null || gyro.Pivot == null)
            return;
        Quaternion attitude = Input.gyro.attitude;
        if (attitude.Equals(last))
            return;
        last = attitude;
        Debug.Log(Prefix + "orientation " + (int)Screen.orientation + ", supported " + gyro.GyroSupported + ", pivot " +
                  Q(gyro.Pivot.transform.rotation) + ", correction " + Q(gyro.Correction) + ", attitude " +
                  Q(attitude) + ", eye " + Q(transform.localRotation));
    }
}
#endif
