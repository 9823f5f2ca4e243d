using VantleEngine;

// Parks its object at a fixed distance from the target on the line from the main camera, looking at it.
public class LookAtCameraShot : ShotElement
{
    public GameObject Target;
    public float FieldOfView = 35f;
    public float Distance = 3f;

    public override void Begin()
    {
        if (Target == null)
            return;
        Camera main = Camera.main;
        Vector3 target = Target.transform.position;
        Vector3 from = main != null ? main.transform.position : transform.position;
        Vector3 d = (from - target).normalized;
        transform.localPosition = target + d * Distance;
        transform.LookAt(Target.transform);
    }

    public override void Apply(ref CameraState state)
    {
        state.Position = transform.position;
        state.Rotation = transform.rotation;
        state.FieldOfView = FieldOfView;
    }
}
