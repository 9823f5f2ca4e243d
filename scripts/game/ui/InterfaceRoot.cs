using VantleEngine;

// The top object of the user interface; its static instance is the object the interface shake moves.
public class InterfaceRoot : MonoBehaviour
{
    public static InterfaceRoot Instance;

    public void Awake()
    {
        if (Instance == null)
            Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }
}
