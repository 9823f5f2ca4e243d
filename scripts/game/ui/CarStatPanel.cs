using VantleEngine;

// The car stat panel; until it is built, the navigator only shows or hides it.
public class CarStatPanel : MonoBehaviour
{
    private static CarStatPanel s_Instance;

    public static CarStatPanel GetInstance()
    {
        return s_Instance;
    }

    public void Start()
    {
        s_Instance = this;
        SetVisible(false);
    }

    public void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    public void SetVisible(bool visible)
    {
        gameObject.SetActiveRecursively(visible);
    }
}
