using VantleEngine;

// Switches the 3D scene behind the menus; until it is built, it keeps the mode it was asked for.
public class EnvironmentSwitcher : MonoBehaviour
{
    public static EnvironmentSwitcher Instance;

    public int mode;

    public void Awake()
    {
        Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public void SetMode(int value, float extra)
    {
        if (value != mode)
            mode = value;
    }
}
