using VantleEngine;

// Plays the game flow's part on the services' test level (Content/tests/ui): brings in the services'
// prefab, shows home, pushes the screen to show, then shows every service with the band at rest, and at a
// set frame raises the modal cover.
public class UIServicesTestRig : MonoBehaviour
{
    public const string ServicesResource = "ui/services";

    public GameScreenNavigator navigator;
    public int shownScreen = 5;
    public int showFrame = 4;
    public int coverFrame = 60;
    public GameObject services;
    private int m_Frame;

    public void Start()
    {
        GameObject prefab = Resources.Load(ServicesResource) as GameObject;
        if (prefab == null)
            Debug.LogError("services rig: no prefab " + ServicesResource);
        else
            services = (GameObject)Object.Instantiate(prefab);
        navigator.RequestTransition(false, false, null);
        navigator.ApplyPendingTransition();
    }

    public void Update()
    {
        ++m_Frame;
        if (m_Frame == 2 && shownScreen != 0)
            navigator.PushScreen((ScreenID)shownScreen);
        navigator.ApplyPendingTransition();
        if (m_Frame == showFrame && UIServiceRegistry.Instance != null)
        {
            UIServiceRegistry.Instance.ShowAll();
            if (SlideGroup.Instance != null)
                SlideGroup.Instance.SnapToRest();
            Debug.Log("services rig shows the services on " + (int)navigator.GetCurrentScreenID());
        }
        if (m_Frame == coverFrame && ModalCover.Instance != null)
        {
            ModalCover.Instance.Show();
            Debug.Log("services rig shows the cover over " + (int)navigator.GetCurrentScreenID());
        }
    }
}
