#if VANTLE_ENGINE_API
using System;
using Random = VantleEngine.Random;
using VantleEngine;

// Sits on an object of the first level and, when it starts, reports what the engine API answers about
// its transform, the scene and the engine's clocks and generator, so a run of the player shows the
// internal calls reaching the engine.
public class EngineApiReport : MonoBehaviour
{
    void Start()
    {
        Transform t = transform;
        Report("position " + t.position);
        Report("parent " + t.parent.name + ", root " + t.root.gameObject.name);
        t.Translate(new Vector3(1f, 0f, 0f), Space.World);
        Report("moved " + t.position + ", local " + t.localPosition);
        t.Rotate(0f, 90f, 0f);
        Vector3 forward = t.forward;
        Report("forward " + Mathf.RoundToInt(forward.x) + " " + Mathf.RoundToInt(forward.y) + " " +
               Mathf.RoundToInt(forward.z));
        GameObject made = new GameObject("Made By Script");
        Report("made " + made.name + " under " + (made.transform.parent == null ? "nothing" : "a parent"));
        DestroyImmediate(made);
        Report("destroyed equals null " + (made == null));
        Report("found " + GameObject.Find("Garage").name + ", tag " + gameObject.tag);
        Random.seed = 0;
        Report("random " + Random.RandomRangeInt(0, 1000));
        Report("mathf " + Mathf.RoundToInt(2.5f) + " " + Mathf.Clamp01(3f) + " " + Mathf.IsPowerOfTwo(64));
        Report("fixed step above zero " + (Time.fixedDeltaTime > 0f));
    }

    private static void Report(string line)
    {
        Console.WriteLine("-> EngineApiReport " + line);
        Console.Out.Flush();
    }
}
#endif
