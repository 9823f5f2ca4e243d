using VantleEngine;

// An object laid over the current screen (a marker, a picture) and whether it is shown; screens that own
// the moment of its showing clear it when they go.
public class OverlayObjectHolder
{
    private static OverlayObjectHolder s_Instance;

    public GameObject attached;
    public bool shown;

    public static OverlayObjectHolder Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new OverlayObjectHolder();
            return s_Instance;
        }
    }

    public void Attach(GameObject o)
    {
        attached = o;
        shown = o != null;
    }

    public void Clear()
    {
        if (attached != null)
        {
            attached.SetActiveRecursively(false);
            Object.Destroy(attached);
        }
        attached = null;
        shown = false;
    }
}
