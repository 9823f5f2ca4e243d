using VantleEngine;

// The pop-up test level's rig (Content/tests/ui/popups): puts the bundle's language tables on the device and
// asks for the device language's, then shows the window prefab with a one-button notice (the first label
// empty, the window centring the single button) over the menu rig's home screen, counts taps on its second
// button, closes the window on one and, when asked, loads the next level (the frames scene) alone a few frames
// later.
public class UIPopupsTestRig : MonoBehaviour
{
    public bool loadNextLevel = true;
    public int framesBeforeNextLevel = 30;
    public PopupView view;
    public int secondTaps;
    // In front of the home screen's backdrop, which is in front of the frames scene the player loads beside
    // this level at start.
    public static readonly Vector3 WindowPosition = new Vector3(0f, 0f, -2f);
    // The standard text window, under the pop-up manager's window folder.
    public const string WindowPrefab = "window";
    private int m_SinceClose = -1;

    public void Awake()
    {
        TestDevice.SignIn(gameObject, "popup-player");
        TestDevice.PutBundlesOnDevice();
    }

    public void Start()
    {
        if (!LocalisationManager.IsLoaded)
            LocalisationManager.LoadLanguage();
    }

    public void Update()
    {
        if (view == null && LocalisationManager.IsLoaded)
            Show();
        if (m_SinceClose < 0 || !loadNextLevel)
            return;
        if (++m_SinceClose == framesBeforeNextLevel)
            Application.LoadLevel(1);
    }

    // The menu rig has shown its home screen by now; its taps (back from the current screen) would also take
    // the window's taps.
    private void Show()
    {
        var menu = (UITestRig)FindObjectOfType(typeof(UITestRig));
        if (menu != null)
            Destroy(menu);
        GameObject prefab = PopupManager.LoadPrefab(UIPopupsTestRig.WindowPrefab);
        if (prefab == null)
        {
            Debug.LogError("ui-popups: no window prefab");
            enabled = false;
            return;
        }
        GameObject window = (GameObject)Object.Instantiate(prefab, WindowPosition, Quaternion.identity);
        view = (PopupView)window.GetComponent(typeof(PopupView));
        view.Setup(PopupManager.CreateOneButtonPopup(CommonPopups.NoticeTitleKey, CommonPopups.NoticeTextKey, false,
                                                     OnSecondButton, PopupShortcuts.ConfirmLabel, "ui-popups"));
        Debug.Log("ui-popups shown " + view.GetShownPopupId());
    }

    public void OnSecondButton()
    {
        ++secondTaps;
        Debug.Log("ui-popups second button");
        view.Close();
        m_SinceClose = 0;
    }
}
