using VantleEngine;

// Switches its camera's rendering off and back to the mask it had when it was switched off.
public class CameraCullingToggle : MonoBehaviour
{
    [System.NonSerialized] public int SavedMask;
    [System.NonSerialized] public bool Hidden;

    private Camera Eye()
    {
        return GetComponent<Camera>();
    }

    // The mask is kept when the camera is switched off, not at the first frame: a toggle added and switched off
    // in one frame would otherwise keep the switched-off mask and never draw the scene again.
    public void Start()
    {
        Camera eye = Eye();
        if (eye != null && !Hidden)
            SavedMask = eye.cullingMask;
    }

    public void Hide()
    {
        Camera eye = Eye();
        if (eye == null)
            return;
        if (!Hidden)
            SavedMask = eye.cullingMask;
        Hidden = true;
        eye.cullingMask = 0;
    }

    public void Show()
    {
        Camera eye = Eye();
        if (eye == null || !Hidden)
            return;
        Hidden = false;
        eye.cullingMask = SavedMask;
    }
}
