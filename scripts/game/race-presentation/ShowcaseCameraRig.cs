using VantleEngine;

// The menus' camera stand for the car showcase: its mode (2 while a car is being loaded) and busy flag, and
// the return to the stand, which puts the main camera there and plays the stand's camera sequence looping.
public class ShowcaseCameraRig : MonoBehaviour
{
    public const int LoadingMode = 2;

    public static ShowcaseCameraRig Instance;

    public Transform Stand;
    public string SequenceName = ShowroomOverlay.SequenceS0;
    public int Mode;
    public bool Busy;

    public void Awake()
    {
        Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    public void ReturnToStand()
    {
        Camera main = Camera.main;
        if (main != null && Stand != null)
        {
            main.transform.position = Stand.position;
            main.transform.rotation = Stand.rotation;
        }
        SequenceManager director = SequenceManager.Instance;
        if (director != null)
            director.Play(SequenceName, true);
    }
}
