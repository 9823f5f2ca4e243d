using VantleEngine;

// A handheld shake in the camera's own image plane: a random impulse at every interval on a damped spring.
public class CameraShake : ShotElement
{
    public float Interval = 0.4f;
    public float Strength = 0.2f;
    // Per frame, so the damping depends on the frame rate.
    public float Damping = 0.97f;
    public float Spring = -1f;
    [System.NonSerialized] public Vector3 Offset;
    [System.NonSerialized] public Vector3 Velocity;
    [System.NonSerialized] public float Timer;

    public override void Begin()
    {
        Offset = Vector3.zero;
        Velocity = Vector3.zero;
        Timer = 0f;
    }

    public override void Apply(ref CameraState state)
    {
        float dt = Time.deltaTime;
        if (Application.isPlaying)
        {
            Timer += dt;
            if (Timer > Interval)
            {
                Timer -= Interval;
                float x = Random.value - 0.5f;
                float y = Random.value - 0.5f;
                Velocity += Vector3.Normalize(new Vector3(x, y, 0f)) * Strength;
            }
        }
        Velocity += (Spring * Offset) * dt;
        Offset += Velocity * dt;
        state.Position += (state.Rotation * Vector3.right) * Offset.x + (state.Rotation * Vector3.up) * Offset.y;
        Velocity *= Damping;
    }
}
