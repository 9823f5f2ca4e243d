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
        return LerpInto(new CameraState(), a, b, t);
    }

    // The blend of a and b written into result (which may be a or b), returned.
    public static CameraState LerpInto(CameraState result, CameraState a, CameraState b, float t)
    {
        Vector3 position = Vector3.Lerp(a.Position, b.Position, t);
        Quaternion rotation = Quaternion.Lerp(a.Rotation, b.Rotation, t);
        Vector3 aim = Vector3.Lerp(a.AimPoint, b.AimPoint, t);
        float fieldOfView = Mathf.Lerp(a.FieldOfView, b.FieldOfView, t);
        result.Position = position;
        result.Rotation = rotation;
        result.AimPoint = aim;
        result.FieldOfView = fieldOfView;
        return result;
    }

    // This record made a copy of source, returned.
    public CameraState CopyFrom(CameraState source)
    {
        Position = source.Position;
        Rotation = source.Rotation;
        AimPoint = source.AimPoint;
        FieldOfView = source.FieldOfView;
        return this;
    }

    // This record as a new one is, returned.
    public CameraState Clear()
    {
        Position = Vector3.zero;
        Rotation = default(Quaternion);
        AimPoint = Vector3.zero;
        FieldOfView = 0f;
        return this;
    }
}
