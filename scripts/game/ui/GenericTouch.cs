using VantleEngine;

// One touch of the game's gesture layer: an identity for its whole life, its start, velocity and a
// coarse 0.1 s position history.
public struct GenericTouch
{
    public const float SampleStep = 0.1f;

    public Vector2 samplePosition;
    public Vector2 previousSamplePosition;
    public float sampleTime;
    public int touchId;
    public int fingerId;
    public Vector2 position;
    public Vector2 velocity;
    public Vector2 startPosition;
    public Vector2 deltaPosition;
    public float time;
    public int phase;
    public bool valid;

    public static readonly GenericTouch Invalid = new GenericTouch { touchId = -1, fingerId = -1 };

    public static GenericTouch Began(int touchId, int fingerId, Vector2 at)
    {
        return new GenericTouch { touchId = touchId, fingerId = fingerId, position = at, startPosition = at,
                                  samplePosition = at, previousSamplePosition = at, phase = 0, valid = true };
    }

    public Vector2 GetOffsetFromStart()
    {
        return position - startPosition;
    }

    public float GetDistanceFromStart()
    {
        return GetOffsetFromStart().magnitude;
    }

    public Vector2 GetSwipeVelocity()
    {
        return (position - previousSamplePosition) / (sampleTime + SampleStep);
    }

    // At most one 0.1 s sample per frame.
    public void Sample()
    {
        if (time - sampleTime > SampleStep)
        {
            sampleTime += SampleStep;
            previousSamplePosition = samplePosition;
            samplePosition = position;
        }
    }
}

// A recognised gesture waiting for the dispatcher: 0 tap, 1 swipe, 2 drag began.
public struct GestureSample
{
    public int kind;
    public float time;
    public int touchId;
}

// Mouse button 0 as one touch where the engine has no multi-touch input.
public static class MouseTouch
{
    public const float StillDistance = 10f;

    public static int counter;
    public static GenericTouch current = GenericTouch.Invalid;
    public static GenericTouch last = GenericTouch.Invalid;
    public static bool active;

    public static void Update()
    {
        last = current;
        if (!active)
        {
            current = GenericTouch.Invalid;
            Begin();
            return;
        }
        if (current.phase == 3)
            active = false;
        Continue();
    }

    public static void Begin()
    {
        if (!Input.GetMouseButton(0))
            return;
        active = true;
        Vector3 mouse = Input.mousePosition;
        current = GenericTouch.Began(++counter, 0, new Vector2(mouse.x, mouse.y));
    }

    public static void Continue()
    {
        float step = Time.fixedDeltaTime;
        current.time += step;
        Vector3 mouse = Input.mousePosition;
        current.position = new Vector2(mouse.x, mouse.y);
        current.deltaPosition = current.position - last.position;
        current.velocity = current.deltaPosition / step;
        current.Sample();
        bool down = Input.GetMouseButton(0);
        if (!down)
            current.phase = 3;
        else
            current.phase = current.GetDistanceFromStart() > StillDistance ? 1 : 2;
    }
}

// The engine's touches as the game's, carried from last frame's by finger ID.
public static class TouchConverter
{
    public static int counter;

    public static GenericTouch Convert(Touch touch, GenericTouch[] previous, int previousCount)
    {
        return Convert(touch.fingerId, touch.position, (int)touch.phase, Time.fixedDeltaTime, previous, previousCount);
    }

    public static GenericTouch Convert(int fingerId, Vector2 at, int phase, float step, GenericTouch[] previous,
                                       int previousCount)
    {
        if (phase == 0)
            return GenericTouch.Began(++counter, fingerId, at);
        int found = -1;
        for (int i = 0; i < previousCount; ++i)
            if (previous[i].fingerId == fingerId)
            {
                found = i;
                break;
            }
        if (found < 0)
            return GenericTouch.Invalid;
        GenericTouch p = previous[found];
        if (p.phase == 3 || !p.valid)
            return GenericTouch.Invalid;
        GenericTouch t = p;
        t.position = at;
        t.phase = phase;
        t.time = p.time + step;
        t.deltaPosition = at - p.position;
        t.velocity = t.deltaPosition / step;
        t.Sample();
        return t;
    }
}

// This frame's and last frame's touches; the two arrays are kept from frame to frame.
public class TouchTracker
{
    public GenericTouch[] previousTouches = new GenericTouch[8];
    public GenericTouch[] currentTouches = new GenericTouch[8];
    private int m_PreviousCount;
    private int m_CurrentCount;

    public void Update()
    {
        GenericTouch[] swap = previousTouches;
        previousTouches = currentTouches;
        currentTouches = swap;
        m_PreviousCount = m_CurrentCount;
        m_CurrentCount = 0;
        if (Input.multiTouchEnabled)
        {
            int n = Input.touchCount;
            for (int i = 0; i < n; ++i)
                Append(TouchConverter.Convert(Input.GetTouch(i), previousTouches, m_PreviousCount));
        }
        else if (MouseTouch.active)
            Append(MouseTouch.current);
    }

    // A frame of touches given directly: (finger, position, phase) each.
    public void UpdateWith(int[] fingers, Vector2[] positions, int[] phases, int count, float step)
    {
        GenericTouch[] swap = previousTouches;
        previousTouches = currentTouches;
        currentTouches = swap;
        m_PreviousCount = m_CurrentCount;
        m_CurrentCount = 0;
        for (int i = 0; i < count; ++i)
            Append(TouchConverter.Convert(fingers[i], positions[i], phases[i], step, previousTouches, m_PreviousCount));
    }

    private void Append(GenericTouch touch)
    {
        if (m_CurrentCount == currentTouches.Length)
        {
            System.Array.Resize(ref currentTouches, currentTouches.Length * 2);
            System.Array.Resize(ref previousTouches, currentTouches.Length);
        }
        currentTouches[m_CurrentCount++] = touch;
    }

    public int GetCount()
    {
        return m_CurrentCount;
    }

    public GenericTouch GetTouch(int index)
    {
        return index < 0 || index >= m_CurrentCount ? GenericTouch.Invalid : currentTouches[index];
    }

    public GenericTouch FindById(int touchId)
    {
        for (int i = 0; i < m_CurrentCount; ++i)
            if (currentTouches[i].touchId == touchId)
                return currentTouches[i];
        return GenericTouch.Invalid;
    }
}
