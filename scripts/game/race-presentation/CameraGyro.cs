using VantleEngine;

// Turns its object with the device's attitude, through a pivot that corrects for the screen orientation.
public class CameraGyro : MonoBehaviour
{
    public const string PivotName = "Gyro Pivot";

    [System.NonSerialized] public Gyroscope Gyro;
    public bool UseGyro;
    [System.NonSerialized] public bool GyroSupported;
    public Quaternion Correction = Quaternion.identity;
    [System.NonSerialized] public GameObject Pivot;

    public void Start()
    {
        Transform parent = transform.parent;
        Pivot = new GameObject(PivotName);
        Pivot.transform.position = transform.position;
        transform.parent = Pivot.transform;
        Pivot.transform.parent = parent;
        // The engine reports a gyroscope only once its motion sensing has been started: the gyro the
        // object would use is started first, and stopped again when the device has none.
        if (UseGyro)
            Input.gyro.enabled = true;
        GyroSupported = SystemInfo.supportsGyroscope;
        if (!GyroSupported || !UseGyro)
        {
            if (UseGyro)
                Input.gyro.enabled = false;
            return;
        }
        Gyro = Input.gyro;
        ScreenOrientation orientation = Screen.orientation;
        if (orientation == ScreenOrientation.LandscapeLeft)
        {
            Pivot.transform.eulerAngles = new Vector3(90f, 90f, 0f);
            Correction = new Quaternion(0f, 0f, 0.7071f, 0.7071f);
        }
        else if (orientation == ScreenOrientation.Portrait)
        {
            Pivot.transform.eulerAngles = new Vector3(90f, 180f, 0f);
            Correction = new Quaternion(0f, 0f, 1f, 0f);
        }
    }

    public void Update()
    {
        if (GyroSupported && UseGyro && Gyro != null)
            transform.localRotation = Gyro.attitude * Correction;
    }
}
