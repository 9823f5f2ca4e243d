using VantleEngine;

// Switches its camera's rendering off and back to the mask it had at start.
public class CameraCullingToggle : MonoBehaviour
{
    [System.NonSerialized] public int SavedMask;

    private Camera Eye()
    {
        return GetComponent<Camera>();
    }

    public void Start()
    {
        Camera eye = Eye();
        if (eye != null)
            SavedMask = eye.cullingMask;
    }

    public void Hide()
    {
        Camera eye = Eye();
        if (eye != null)
            eye.cullingMask = 0;
    }

    public void Show()
    {
        Camera eye = Eye();
        if (eye != null)
            eye.cullingMask = SavedMask;
    }
}
