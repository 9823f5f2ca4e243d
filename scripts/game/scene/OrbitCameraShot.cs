using VantleEngine;

// Swings its own object (the shot's camera) around a target with the player's finger; the swing fades
// along a curve of the shot time and is held between two heights.
public class OrbitCameraShot : ShotElement
{
    public const float TopHeight = 4f;
    public const float BottomHeight = 0.2f;

    public GameObject Target;
    public AnimationCurve BlendCurve;
    public AnimationCurve HeightCurve;
    public float FarFieldOfView = 55f;
    public float Duration;
    public float SwipeScale = 360f;
    public float StartTime;
    public Vector2 SwipeVelocity;
    public Vector2 SwingVelocity;
    public float MaxSwingSpeed = 380f;

    public override void Begin()
    {
        SwipeVelocity = new Vector2(-12f, 0f);
        StartTime = Time.time;
    }

    // The shot time over the duration; a duration of 0 or less counts the shot as at its end.
    public float NormalizedTime()
    {
        return Duration > 0f ? (Time.time - StartTime) / Duration : 1f;
    }

    public override void Apply(ref CameraState state)
    {
        if (Target == null)
            return;
        float b = BlendCurve != null ? BlendCurve.Evaluate(NormalizedTime()) : 1f;
        if (!PopupManager.IsShowing())
        {
            Vector2 sum = SwipeSum();
            if (sum.sqrMagnitude != 0f)
            {
                StartTime = Time.time;
                SwipeVelocity = SwingVelocity + sum;
            }
        }
        SwingVelocity = SwipeVelocity * b;

        Transform camera = transform;
        float h = camera.position.y;
        if (HeightCurve != null)
            SwingVelocity.y *= SwingVelocity.y > 0f ? HeightCurve.Evaluate((h - 3.2f) / 0.8f)
                                                    : HeightCurve.Evaluate((h - 1f) / -0.8f);
        SwingVelocity.x = Limit(SwingVelocity.x, MaxSwingSpeed);
        SwingVelocity.y = Limit(SwingVelocity.y, MaxSwingSpeed);

        Vector3 pivot = Target.transform.position;
        float dt = Time.deltaTime;
        camera.RotateAround(pivot, Vector3.up, SwingVelocity.x * dt);
        camera.RotateAround(pivot, camera.right, SwingVelocity.y * dt);
        HoldHeight(camera, pivot);

        h = camera.position.y;
        Vector3 position = camera.position;
        Vector3 forward = camera.forward;
        state.Position = position + forward * (1.2f * Vector3.Dot(forward, (position - pivot).normalized));
        state.Rotation = camera.rotation;
        state.FieldOfView = Mathf.Lerp(state.FieldOfView, FarFieldOfView, Mathf.Clamp((h - 0.2f) / 3.8f, 0f, 1f));
    }

    public static float Limit(float value, float max)
    {
        return Mathf.Abs(value) > max ? (value < 0f ? -max : max) : value;
    }

    // Above the top height or below the bottom one, the camera turns about its right axis, at its distance
    // from the pivot, back to that height.
    private static void HoldHeight(Transform camera, Vector3 pivot)
    {
        Vector3 at = camera.position;
        float limit;
        float sign;
        if (at.y > TopHeight)
        {
            limit = TopHeight;
            sign = -1f;
        }
        else if (at.y < BottomHeight)
        {
            limit = BottomHeight;
            sign = 1f;
        }
        else
            return;
        Vector3 d = at - pivot;
        float distance = d.magnitude;
        Vector3 level = new Vector3(d.x, 0f, d.z).normalized;
        float rise = Mathf.Clamp(limit - pivot.y, -distance, distance);
        Vector3 toLimit = level * Mathf.Sqrt(distance * distance - rise * rise) + Vector3.up * rise;
        float a = Vector3.Angle(d, toLimit);
        camera.RotateAround(pivot, camera.right, sign * a);
    }

    // The finger movement this frame over the main camera's view, in degrees of swing (vertical negated).
    private Vector2 SwipeSum()
    {
        Vector2 sum = Vector2.zero;
        int count = Input.touchCount;
        if (count == 0)
            return sum;
        Camera main = Camera.main;
        if (main == null)
            return sum;
        Rect view = main.rect;
        float w = Screen.width;
        float hgt = Screen.height;
        for (int i = 0; i < count; i++)
        {
            Touch touch = Input.GetTouch(i);
            Vector2 p = touch.position;
            if (!view.Contains(new Vector2(p.x / w, p.y / hgt)))
                continue;
            Vector2 delta = touch.deltaPosition;
            sum += new Vector2(delta.x / w, delta.y / hgt) * SwipeScale;
        }
        sum.y = -sum.y;
        return sum;
    }
}
