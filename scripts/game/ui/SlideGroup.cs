using System.Collections.Generic;
using VantleEngine;

// Moves the menus' top band together between its rest positions and 0.65 units higher, at once or in a
// 0.3 s linear slide. States: 0 sliding to rest, 1 at rest, 2 away, 3 sliding away.
public class SlideGroup : MonoBehaviour
{
    public const float SlideSeconds = 0.3f;
    public const string DroppedWarning = "SlideGroup: a registered object was destroyed; it is dropped";

    public static SlideGroup Instance;

    public List<GameObject> objects;
    public List<Vector3> restPositions;
    public int state;
    public float clock;
    public Vector3 offset;
    public float lastFactor;

    public SlideGroup()
    {
        objects = new List<GameObject>();
        restPositions = new List<Vector3>();
        state = 2;
        offset = new Vector3(0f, 0.65f, 0f);
        lastFactor = -1f;
    }

    public void Awake()
    {
        if (Instance == null)
            Instance = this;
    }

    public void OnDestroy()
    {
        objects = null;
        restPositions = null;
    }

    public void Register(GameObject o)
    {
        if (o == null || objects == null)
            return;
        objects.Add(o);
        restPositions.Add(o.transform.localPosition);
        lastFactor = -1f;
    }

    public void SnapToRest()
    {
        state = 1;
        Apply(0f, true);
    }

    public void SnapAway()
    {
        state = 2;
        Apply(1f, true);
    }

    public void SlideToRest()
    {
        clock = SlideSeconds;
        state = 0;
        Step(Time.deltaTime);
    }

    public void SlideAway()
    {
        clock = SlideSeconds;
        state = 3;
    }

    public bool IsSettled()
    {
        return state == 1 || state == 2;
    }

    public bool IsAtRest()
    {
        return state == 1;
    }

    public float GetRestFactor()
    {
        return state == 1 ? 1f : 0f;
    }

    // A destroyed object is dropped with its rest position (one warning), so the others keep moving.
    public void Apply(float factor, bool forced)
    {
        if (objects == null || (factor == lastFactor && !forced))
            return;
        for (int i = objects.Count - 1; i >= 0; --i)
            if (objects[i] == null)
            {
                Debug.LogWarning(DroppedWarning);
                objects.RemoveAt(i);
                restPositions.RemoveAt(i);
            }
        for (int i = 0; i < objects.Count; ++i)
            objects[i].transform.localPosition = restPositions[i] + factor * offset;
        lastFactor = factor;
    }

    public void Update()
    {
        Step(Time.deltaTime);
    }

    public void Step(float dt)
    {
        switch (state)
        {
        case 0:
            clock -= dt;
            if (clock <= 0f)
            {
                clock = 0f;
                state = 1;
                UIOverlay overlay = UIServiceRegistry.Instance != null ? UIServiceRegistry.Instance.GetOverlay() : null;
                if (overlay != null)
                    overlay.SyncDimmerContent();
            }
            Apply(clock / SlideSeconds, false);
            break;
        case 1:
            Apply(0f, false);
            break;
        case 2:
            Apply(1f, false);
            break;
        case 3:
            clock -= dt;
            if (clock <= 0f)
            {
                clock = 0f;
                state = 2;
            }
            Apply(1f - clock / SlideSeconds, false);
            break;
        }
    }

    // Registration on the group of the scene, when there is one.
    public static void RegisterWithInstance(GameObject o)
    {
        if (Instance != null)
            Instance.Register(o);
    }

    public static bool IsInstanceAtRest()
    {
        return Instance != null && Instance.IsAtRest();
    }
}
