using VantleEngine;

// The orthographic UI camera: the screen is exactly as many UI units high as the scale says.
public class UICamera : MonoBehaviour
{
    public static UICamera Instance;

    public static UICamera GetInstance()
    {
        return Instance;
    }

    public static void SetInstance(UICamera value)
    {
        Instance = value;
    }

    public void Awake()
    {
        Instance = this;
        Camera cam = camera;
        cam.orthographicSize = UIScale.GetUnitsPerScreenHeight() / 2f;
        cam.useOcclusionCulling = false;
    }

    public void OnDestroy()
    {
        Instance = null;
    }

    public Vector2 WorldToScreen(Vector3 world)
    {
        Vector3 s = camera.WorldToScreenPoint(world);
        return new Vector2(s.x, s.y);
    }

    public Vector2 ScreenToWorld(Vector3 screen)
    {
        Vector3 w = camera.ScreenToWorldPoint(screen);
        return new Vector2(w.x, w.y);
    }

    public Vector3 WorldToCameraSpace(Vector3 world)
    {
        return world - transform.position;
    }

    public Vector3 ScreenToCameraSpace(Vector3 screen)
    {
        return camera.ScreenToWorldPoint(screen) - camera.transform.position;
    }

    // Design pixels (y from the top) to clip coordinates; only y is scaled by pixels per unit / 200.
    public static Vector2 DesignPixelToClip(float x, float y)
    {
        return DesignPixelToClip(x, y, Screen.width, Screen.height, UIScale.GetPixelsPerUnit());
    }

    public static Vector2 DesignPixelToClip(float x, float y, int width, int height, float pixelsPerUnit)
    {
        float yScaled = y * (pixelsPerUnit / 200f);
        float xf = x / width;
        float yf = yScaled / height;
        return new Vector2(2f * xf - 1f, -(2f * yf - 1f));
    }
}
