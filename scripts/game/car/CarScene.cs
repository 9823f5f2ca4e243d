using System;
using VantleEngine;

// What a car in a scene asks of the engine: the clocks, its sibling components, its transform, the
// drift prefab, the race's start event, the destruction of its parts. A headless car asks none of it.
public static class CarScene
{
    public static float FixedDeltaTime()
    {
        return Time.fixedDeltaTime;
    }

    public static float FrameDeltaTime()
    {
        return Time.deltaTime;
    }

    public static T FindComponent<T>(CarPhysics car) where T : Component
    {
        return car.GetComponent<T>();
    }

    public static void WritePosition(CarPhysics car, Vector3 position)
    {
        car.transform.position = position;
    }

    // The drift prefab's curve from the resources; none keeps the car to its lane.
    public static LaneDriftCurve LoadDriftPrefab(string name)
    {
        return Resources.Load(name, typeof(LaneDriftCurve)) as LaneDriftCurve;
    }

    // Registers the callback for the race's start on the race controller's event bus, when there is one.
    public static void OnRaceStart(CarPhysics car, Action callback)
    {
        RaceController controller = RaceController.Instance;
        if (ReferenceEquals(controller, null) || controller == null)
            controller = VantleEngine.Object.FindObjectOfType(typeof(RaceController)) as RaceController;
        if (!ReferenceEquals(controller, null) && controller != null && controller.EventBus != null)
            controller.EventBus.Subscribe(RaceEventBus.RaceStart, callback);
    }

    public static void DestroyComponent(MonoBehaviour component)
    {
        if (!ReferenceEquals(component, null) && component != null)
            VantleEngine.Object.Destroy(component);
    }
}
