using VantleEngine;

// The camera record a shot's elements pass along: where the camera is, where it looks and how wide it sees.
// Records are shared by reference.
public class CameraState
{
    public Vector3 Position;
    public Quaternion Rotation;
    // Carried and blended with the record; only Set and the blends write it.
    public Vector3 AimPoint;
    public float FieldOfView;

    public void Set(Vector3 position, Vector3 eulerAngles, float fieldOfView)
    {
        Position = position;
        Rotation = Quaternion.Euler(eulerAngles);
        FieldOfView = fieldOfView;
        AimPoint = Vector3.zero;
    }

    // A new record between a and b; t is clamped to 0..1 and the rotation is blended component-wise.
    public static CameraState Lerp(CameraState a, CameraState b, float t)
    {
        CameraState result = new CameraState();
        result.Position = Vector3.Lerp(a.Position, b.Position, t);
        result.Rotation = Quaternion.Lerp(a.Rotation, b.Rotation, t);
        result.AimPoint = Vector3.Lerp(a.AimPoint, b.AimPoint, t);
        result.FieldOfView = Mathf.Lerp(a.FieldOfView, b.FieldOfView, t);
        return result;
    }
}
