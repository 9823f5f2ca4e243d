using VantleEngine;

// Shakes the interface root for the length of a curve, then puts it back and removes itself. The menu code
// adds it, calls Init and sets StartTime to the game time.
public class InterfaceShake : MonoBehaviour
{
    public AnimationCurve Curve;
    public float Interval = 0.1f;
    public float Strength = 0.4f;
    public float Damping = 0.97f;
    public float Spring = -1000f;

    [System.NonSerialized] public Vector3 Offset;
    [System.NonSerialized] public Vector3 Origin;
    [System.NonSerialized] public Vector3 Velocity;
    [System.NonSerialized] public float Timer = 1f;

    private float duration;
    private float startTime;
    private bool started;

    public float Duration
    {
        get { return duration; }
        set { duration = value; }
    }

    public float StartTime
    {
        get { return startTime; }
        set { startTime = value; }
    }

    private static Transform Root()
    {
        InterfaceRoot root = InterfaceRoot.Instance;
        return root != null ? root.transform : null;
    }

    public void Init(AnimationCurve curve)
    {
        Curve = curve;
        Keyframe[] keys = curve != null ? curve.keys : null;
        Duration = keys != null && keys.Length > 0 ? keys[keys.Length - 1].time : 0f;
    }

    public void Start()
    {
        Transform root = Root();
        if (root == null)
        {
            Debug.Log("InterfaceShake: no interface root to shake");
            return;
        }
        Origin = root.position;
        started = true;
    }

    public bool IsExpired()
    {
        return Time.time - StartTime >= Duration;
    }

    public void Update()
    {
        if (IsExpired())
        {
            Stop();
            return;
        }
        Transform root = Root();
        if (root != null)
            UIUtils.RoundLocalPosition(root);
    }

    public void FixedUpdate()
    {
        if (!IsExpired())
            Step();
    }

    public void Step()
    {
        Transform root = Root();
        if (root == null || !started)
            return;
        float h = Time.fixedDeltaTime;
        Timer += h;
        if (Timer > Interval)
        {
            Timer -= Interval;
            Vector3 d = Vector3.Normalize(new Vector3(Random.value - 0.5f, Random.value - 0.5f, 0f));
            Velocity += d * Strength;
        }
        Velocity += (Spring * Offset) * h;
        Offset += Velocity * h;
        float a = Curve != null ? Curve.Evaluate(Time.time - StartTime) : 0f;
        Quaternion r = root.rotation;
        root.position = Origin + ((r * Vector3.right) * Offset.x + (r * Vector3.up) * Offset.y) * a;
        Velocity *= Damping;
    }

    // Puts the root back where the shake found it and removes the shake.
    public void Stop()
    {
        Transform root = Root();
        if (root != null && started)
            root.position = Origin;
        started = false;
        Destroy(this);
    }
}
