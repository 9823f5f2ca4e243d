using VantleEngine;

// The menu flow's showroom overlay; until it is built, it keeps the state it was asked for.
public class ShowroomOverlay : MonoBehaviour
{
    public static ShowroomOverlay Instance;

    public int TargetState = 2;

    public void Awake()
    {
        Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public void RequestState(int state)
    {
        TargetState = state;
    }
}
