using VantleEngine;

// Where the car's data assets come from.
public static class CarAssets
{
    // A new data asset of the type, made by the engine (its fields filled by its initialiser).
    public static T Create<T>() where T : ScriptableObject
    {
        return ScriptableObject.CreateInstance<T>();
    }
}
