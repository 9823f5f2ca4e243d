using System;
using VantleEngine;

// What a car in a scene asks of the engine: the clocks, its sibling components, its transform, the
// drift prefab, the race's start event. A headless car asks none of it but nothing here for its clock.
public static class CarScene
{
    // Replaced by the scene's own loaders where the engine offers them; null finds nothing.
    public static Func<CarPhysics, Type, MonoBehaviour> FindSibling;
    public static Action<CarPhysics, Vector3> PositionWriter;
    public static Func<string, LaneDriftCurve> DriftLoader;
    public static Action<MonoBehaviour> ComponentDestroyer;

    public static float FixedDeltaTime()
    {
        return Time.fixedDeltaTime;
    }

    public static float FrameDeltaTime()
    {
        return Time.deltaTime;
    }

    public static T FindComponent<T>(CarPhysics car) where T : MonoBehaviour
    {
        Func<CarPhysics, Type, MonoBehaviour> find = FindSibling;
        return find != null ? find(car, typeof(T)) as T : null;
    }

    public static void WritePosition(CarPhysics car, Vector3 position)
    {
        Action<CarPhysics, Vector3> write = PositionWriter;
        if (write != null)
            write(car, position);
    }

    public static LaneDriftCurve LoadDriftPrefab(string name)
    {
        Func<string, LaneDriftCurve> load = DriftLoader;
        return load != null ? load(name) : null;
    }

    // Registers the callback for the race's start on the race's event hub, when there is one.
    public static void OnRaceStart(CarPhysics car, Action callback)
    {
        RaceEventHub hub = RaceEventHub.Current;
        if (!ReferenceEquals(hub, null))
            hub.AddListener(CarPhysics.RaceStartEvent, callback);
    }

    public static void DestroyComponent(MonoBehaviour component)
    {
        Action<MonoBehaviour> destroy = ComponentDestroyer;
        if (destroy != null && !ReferenceEquals(component, null))
            destroy(component);
    }
}
