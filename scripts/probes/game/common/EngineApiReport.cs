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
        ReportCamera();
    }

    // The level's camera through the camera API: the main-camera search, fields, viewport, conversions.
    private void ReportCamera()
    {
        GameObject holder = GameObject.Find("Main Camera");
        Camera camera = holder.camera;
        CameraReport("main before tagging " + (Camera.main == null ? "none" : Camera.main.name));
        holder.tag = "MainCamera";
        CameraReport("main " + Camera.main.name + ", same " + (Camera.main == camera) + ", mainCamera " +
                     (Camera.mainCamera == camera));
        CameraReport("fov " + camera.fov + ", current " + (Camera.current == null ? "none" : "a camera"));
        camera.fieldOfView = 45f;
        CameraReport("fieldOfView " + camera.fov);
        Rect rect = camera.rect;
        CameraReport("rect " + rect.x + " " + rect.y + " " + rect.width + " " + rect.height);
        CameraReport("pixels " + camera.pixelWidth + " x " + camera.pixelHeight);
        Vector3 screen = camera.WorldToScreenPoint(new Vector3(0f, 2f, 4f));
        CameraReport("ahead on screen " + Mathf.RoundToInt(screen.x) + " " + Mathf.RoundToInt(screen.y) + " " +
                     Mathf.RoundToInt(screen.z));
        Ray ray = camera.ScreenPointToRay(new Vector3(screen.x, screen.y, 123f));
        CameraReport("ray " + Mathf.RoundToInt(ray.direction.x) + " " + Mathf.RoundToInt(ray.direction.y) + " " +
                     Mathf.RoundToInt(ray.direction.z));
        camera.rect = new Rect(0.5f, 0f, 0.5f, 1f);
        CameraReport("half width " + camera.pixelWidth + ", left " + camera.pixelRect.x);
        camera.rect = rect;
        camera.Render();
        CameraReport("rendered, current after " + (Camera.current == null ? "none" : Camera.current.name));
        camera.enabled = false;
        CameraReport("disabled main " + (Camera.main == null ? "none" : Camera.main.name));
        camera.enabled = true;
        CameraReport("enabled again " + camera.enabled);
    }

    private static void CameraReport(string line)
    {
        Console.WriteLine("-> CameraApiReport " + line);
        Console.Out.Flush();
    }

    private static void Report(string line)
    {
        Console.WriteLine("-> EngineApiReport " + line);
        Console.Out.Flush();
    }
}
#endif
