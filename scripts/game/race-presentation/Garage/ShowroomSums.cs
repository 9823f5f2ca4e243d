using VantleEngine;

// The showroom camera's swing around the car: the angle it turns and the pose at a point of the move.
public static class ShowroomSwing
{
    // Degrees the camera turns from `from` to `to` around `target`; the camera is turned about the world up
    // axis by -angle, so a positive angle turns it in the negative sense. Of the two arcs between the
    // directions, the swing takes the short one when their bisector points to +x (or nowhere) and the long
    // one otherwise. The bisector and the arc do not change when start and destination swap, so the swing
    // back to the default view retraces the swing out to the touch view: the same degrees, negated.
    public static float Angle(Vector3 target, Vector3 from, Vector3 to)
    {
        Vector3 d1 = from - target;
        d1.y = 0f;
        d1 = d1.normalized;
        Vector3 d2 = to - target;
        d2.y = 0f;
        d2 = d2.normalized;
        float angle = Vector3.Angle(d1, d2);
        if (angle == 0f)
            return 0f;
        // The up component of d1 x d2: positive when d2 lies in the positive sense from d1.
        if (d1.z * d2.x - d1.x * d2.z > 0f)
            angle = -angle;
        float s = Vector3.Dot((d1 + d2).normalized, Vector3.right);
        if (s < 0f)
            angle += angle > 0f ? -360f : 360f;
        return angle;
    }

    // The camera's position at curve value c: the start turned about the target by -(angle * c) degrees, its
    // height and its distance to the target blended by c. The distance is reached by moving along the
    // horizontal line from the target, so that the blended height holds and the move ends on the view point.
    public static Vector3 Position(Vector3 target, Vector3 start, float angle, float c, float startHeight,
                                   float endHeight, float startDistance, float endDistance)
    {
        Vector3 turned = TurnAboutUp(start - target, -(angle * c));
        Vector3 flat = new Vector3(turned.x, 0f, turned.z).normalized;
        float height = startHeight + (endHeight - startHeight) * c;
        float distance = startDistance + (endDistance - startDistance) * c;
        float rise = height - target.y;
        float radius = Mathf.Sqrt(Mathf.Max(0f, distance * distance - rise * rise));
        return new Vector3(target.x + flat.x * radius, height, target.z + flat.z * radius);
    }

    // v turned about the world up axis by the given degrees, as a rotation of the engine turns it.
    public static Vector3 TurnAboutUp(Vector3 v, float degrees)
    {
        float r = degrees * 0.01745329f;
        float cos = Mathf.Cos(r), sin = Mathf.Sin(r);
        return new Vector3(v.x * cos + v.z * sin, v.y, -v.x * sin + v.z * cos);
    }

    // Whether the swing to the touch view hands over to the orbit before its time is up.
    // turnedThisFrame is signed like the swing's angle; its size is what counts.
    public static bool HandsOverEarly(float t, float turnedThisFrame, float startOrbitSpeed, float deltaTime)
    {
        return t > 0.7f && Mathf.Abs(turnedThisFrame) <= startOrbitSpeed * deltaTime;
    }
}

// The orbit's limits: how far the camera may drift sideways and up around the car.
public static class ShowroomOrbit
{
    public const float SideSlow = 0.3f;
    public const float SideStop = 0.4f;
    public const float RiseTop = 0.33f;
    public const float RiseBottom = -0.05f;
    public const float SideDamping = 0.7f;
    public const float MinSpin = 0.01f;

    // side: the horizontal direction from the target to the camera's first coordinate; rise: the second
    // coordinate of that direction with its first coordinate zeroed.
    // forward is that horizontal direction's third coordinate.
    public static void SideAndRise(Vector3 target, Vector3 camera, out float side, out float forward, out float rise)
    {
        Vector3 d = camera - target;
        Vector3 h = new Vector3(d.x, 0f, d.z).normalized;
        side = h.x;
        forward = h.z;
        Vector3 v = new Vector3(0f, d.y, d.z).normalized;
        rise = v.y;
    }

    // Applies the side and rise limits to the orbit and its impulse. A positive orbit turns the camera
    // about the up axis so that its side changes with the sign of forward; a positive rise lifts it.
    public static void Limit(float side, float forward, float rise, ref Vector2 orbit, ref Vector2 impulse)
    {
        bool outwards = side * forward * orbit.x > 0f;
        float a = Mathf.Abs(side);
        if (outwards && a > SideStop)
        {
            orbit.x = 0f;
            impulse.x = 0f;
        }
        else if (outwards && a > SideSlow)
            impulse.x *= SideDamping;
        if ((orbit.y > 0f && rise > RiseTop) || (orbit.y < 0f && rise < RiseBottom))
        {
            orbit.y = 0f;
            impulse.y = 0f;
        }
    }

    // The spin after decay and limit; 0 once it falls below the least spin that still turns the car.
    public static float Spin(float impulse, float decay, float maxSpin)
    {
        float spin = Mathf.Clamp(impulse * decay, -maxSpin, maxSpin);
        return Mathf.Abs(spin) >= MinSpin ? spin : 0f;
    }
}

// The camera's viewport between the menus' top bar and the overlay's bottom part.
public static class ShowroomViewport
{
    public const float BottomInset = 0.04f;

    public static Rect Compute(float topBarHeight, bool bottomEnabled, float bottomHeight, float unitsPerHeight)
    {
        float top = topBarHeight / unitsPerHeight;
        float bottom = bottomEnabled ? (bottomHeight - BottomInset) / unitsPerHeight : 0f;
        return new Rect(0f, bottom, 1f, 1f - (top + bottom));
    }
}

// The hub's two gestures on the touches of one frame: a pinch that opens or closes the close-up, and a tap.
public class ShowroomGestures
{
    public const float PinchThreshold = 30f;
    public const float GestureGap = 0.6f;
    public const float TapTime = 0.2f;
    public const float TapDistance = 15f;

    public bool Pinching;
    public float PinchStart;
    public float PinchEndTime = -100f;
    public bool Tracking;
    public float TouchTime;
    public Vector2 TouchStart;
    public Vector2 TouchNow;
    public float LastGesture = -100f;

    // With the positions of exactly two touches (else count != 2): +1 spread, -1 pinched, 0 nothing yet.
    public int Pinch(int count, Vector2 a, Vector2 b, float now)
    {
        if (count != 2)
        {
            Pinching = false;
            return 0;
        }
        float distance = (a - b).magnitude;
        if (!Pinching)
        {
            PinchStart = distance;
            Pinching = true;
            return 0;
        }
        if (Mathf.Abs(distance - PinchStart) <= PinchThreshold)
            return 0;
        Pinching = false;
        PinchEndTime = now;
        return distance >= PinchStart ? 1 : -1;
    }

    public bool TapAllowed(float now)
    {
        return now >= PinchEndTime + GestureGap && now >= LastGesture + GestureGap;
    }

    // One frame of the tap: counts says whether this frame's single touch counts; true when a tap ended.
    public bool Tap(bool counts, Vector2 position, float now, float deltaTime)
    {
        if (counts)
        {
            if (!Tracking)
            {
                Tracking = true;
                TouchTime = 0f;
                TouchStart = TouchNow = position;
            }
            else
            {
                TouchNow = position;
                TouchTime += deltaTime;
            }
            return false;
        }
        if (!Tracking)
            return false;
        Tracking = false;
        if (TouchTime < TapTime && (TouchNow - TouchStart).magnitude < TapDistance)
        {
            LastGesture = now;
            return true;
        }
        return false;
    }
}
