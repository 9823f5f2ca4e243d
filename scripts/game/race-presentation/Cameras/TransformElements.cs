using VantleEngine;

// Shot elements that place or turn the camera from transforms.

// Sets the camera to this object's world position.
public class DefaultPosition : ShotElement
{
    public override void Begin()
    {
    }

    public override void Apply(ref CameraState state)
    {
        state.Position = transform.position;
    }
}

// Sets the camera to this object's world rotation.
public class DefaultRotation : ShotElement
{
    public override void Begin()
    {
    }

    public override void Apply(ref CameraState state)
    {
        state.Rotation = transform.rotation;
    }
}

// Sets the camera to a target's world position.
public class PositionAtTransform : ShotElement
{
    public Transform Target;

    public override void Begin()
    {
    }

    public override void Apply(ref CameraState state)
    {
        if (Target != null)
            state.Position = Target.position;
    }
}

// Sets the camera to a target's world rotation.
public class RotationOfTransform : ShotElement
{
    public Transform Target;

    public override void Begin()
    {
    }

    public override void Apply(ref CameraState state)
    {
        if (Target != null)
            state.Rotation = Target.rotation;
    }
}

// Turns the camera to look at a target.
public class LookAtTransform : ShotElement
{
    public Component Target;

    public override void Begin()
    {
    }

    public override void Apply(ref CameraState state)
    {
        if (Target != null)
            state.Rotation = Quaternion.LookRotation(Vector3.Normalize(Target.transform.position - state.Position));
    }
}

// Moves the camera by an offset in its own axes.
public class PositionOffset : ShotElement
{
    public Vector3 Offset;

    public override void Begin()
    {
    }

    public override void Apply(ref CameraState state)
    {
        state.Position += state.Rotation * Offset;
    }
}
