using VantleEngine;

// The mode test level of Content/tests/routines: keeps the mode state and its cover across level loads,
// switches to its target mode when a touch begins, and logs each change of the switch's phase or of the
// loaded level with the frame it is first seen in.
public class RoutinesModeRig : MonoBehaviour
{
    public int targetMode = 2;
    private string m_Last = "";

    public void Awake()
    {
        DontDestroyOnLoad(gameObject);
    }

    public void Update()
    {
        GameModeState modes = GameModeState.Instance;
        if (modes == null)
            return;
        if (Input.touchCount > 0 && Input.GetTouch(0).phase == TouchPhase.Began)
        {
            Debug.Log("-> routines tap frame " + Time.frameCount);
            modes.ChangeMode((GameMode)targetMode);
        }
        string now = "phase " + modes.Phase + " level " + Application.loadedLevelName;
        if (now != m_Last)
            Debug.Log("-> routines frame " + Time.frameCount + " " + now);
        m_Last = now;
    }
}
