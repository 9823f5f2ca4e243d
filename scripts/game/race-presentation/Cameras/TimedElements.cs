using VantleEngine;

// Shot elements that set or animate the field of view and the camera over the shot's time.

// Holds the field of view.
public class ConstantFieldOfView : ShotElement
{
    public float FieldOfView = 60f;

    public override void Begin()
    {
    }

    public override void Apply(ref CameraState state)
    {
        state.FieldOfView = FieldOfView;
    }
}

// Turns the camera from this object's rotation about its right axis at a steady speed.
public class TiltOverTime : ShotElement
{
    public float Speed = 10f;
    [System.NonSerialized] public float Elapsed;

    public override void Begin()
    {
        Elapsed = 0f;
    }

    public override void Apply(ref CameraState state)
    {
        state.Rotation = transform.rotation;
        Elapsed += Time.deltaTime;
        state.Rotation = state.Rotation * Quaternion.AngleAxis(Speed * Elapsed, transform.right);
    }
}

// Moves the camera along its view axis by a curve of the shot's time.
public class DollyZoom : ShotElement
{
    public AnimationCurve Curve = new AnimationCurve();
    public float Distance = 5f;
    [System.NonSerialized] public float Elapsed;

    public override void Begin()
    {
        Elapsed = 0f;
    }

    public override void Apply(ref CameraState state)
    {
        if (Application.isPlaying)
            Elapsed += Time.deltaTime;
        float k = Curve.Evaluate(Elapsed);
        state.Position += (state.Rotation * Vector3.forward) * k * Distance;
    }
}

// Sets the field of view to a base plus a curve of the shot's time.
public class FOV : ShotElement
{
    public AnimationCurve Curve = new AnimationCurve();
    public float BaseFieldOfView = 60f;
    [System.NonSerialized] public float Elapsed;

    public override void Begin()
    {
        Elapsed = 0f;
    }

    public override void Apply(ref CameraState state)
    {
        Elapsed += Time.deltaTime;
        state.FieldOfView = BaseFieldOfView + Curve.Evaluate(Elapsed);
    }
}

// Gives its shot a length.
public class Timer : ShotElement
{
    public float Duration = 3f;
    [System.NonSerialized] public float Elapsed;

    public override void Begin()
    {
        Elapsed = 0f;
    }

    public override void Apply(ref CameraState state)
    {
        Elapsed += Time.deltaTime;
    }

    public override float GetTimeRemaining(CameraState state)
    {
        return Duration - Elapsed;
    }
}

// Sends a message to a target when its shot starts.
public class MessageOnBegin : ShotElement
{
    public Component Target;
    public string Message;

    public override void Begin()
    {
        if (Target != null)
            Target.SendMessage(Message, SendMessageOptions.RequireReceiver);
    }

    public override void Apply(ref CameraState state)
    {
    }
}
