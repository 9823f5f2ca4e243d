using VantleEngine;

// A simple follow camera outside the shot system: the camera sits at fixed world offsets from the car
// (the player's car unless a target is set) and looks at a point near it.
public class CarFollowRig : MonoBehaviour
{
    public GameObject Target;
    [System.NonSerialized] public Camera Camera;
    public float SideOffset;
    public float Height;
    public Vector3 AimOffset;

    public void Start()
    {
        Camera = GetComponent<Camera>();
        if (Camera == null)
            Camera = Camera.main;
    }

    // After the cars have moved for the frame.
    public void LateUpdate()
    {
        if (Target == null)
        {
            RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
            RaceCompetitor player = registry != null ? registry.GetPlayer() : null;
            if (player == null)
                return;
            Target = player.CarObject;
            if (Target == null)
                return;
        }
        if (Camera == null)
            return;
        Transform eye = Camera.transform;
        Vector3 target = Target.transform.position;
        Vector3 position = target;
        position += Vector3.up * Height;
        position += Vector3.right * SideOffset;
        eye.position = position;
        Vector3 look = Vector3.Normalize(target + AimOffset - position);
        Quaternion rotation = Quaternion.identity;
        rotation.SetLookRotation(look);
        eye.rotation = rotation;
    }
}
