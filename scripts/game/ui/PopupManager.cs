#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// The one modal pop-up service: shows one window at a time by priority (a request of equal or lower priority than
// the shown one is refused, a higher one replaces it), moves the current screen's widgets and the overlay header
// out and switches touch gestures off while a window is up, and restores all three on dismissal. The window is a
// prefab of the resources chosen by the data's flags, instantiated under the manager. The builders make the data:
// the first and second buttons and the close control dismiss the pop-up before they run the caller's handler,
// the third button runs only the caller's.
public class PopupManager : MonoBehaviour
{
    // Resource folders of the window prefabs and of the pictures pop-ups show.
    public const string WindowPrefix = "ui/popups/";
    public const string ImagePrefix = "ui/popups/images/";
    public const string ObjectName = "Popups";
    public const int EventListScreen = 2;

    // The picture content pop-ups name when they show one.
    public static string defaultContentName = "speedup";

    public string imageWindowAltPrefab;
    public string textWindowAltPrefab;
    public string textWindowPrefab;
    public string imageWindowPrefab;
    public string textWindowThirdPrefab;
    public GameObject shownObject;
    public PopupData shownData;
    public string[] imageNames = new string[4];
    public string[] imageGroup1 = new string[5];
    public string[] imageGroup2 = new string[5];
    public int shownPriority;
    public bool savedTouchEnabled = true;
    public bool popupShown;

    private static PopupManager s_Instance;

    // The shared manager; one is made (without window names) when the scene has none, so callers never meet
    // a missing service.
    public static PopupManager GetInstance()
    {
        if (s_Instance == null)
        {
            var o = new GameObject(ObjectName);
            DontDestroyOnLoad(o);
            s_Instance = (PopupManager)o.AddComponent(typeof(PopupManager));
        }
        return s_Instance;
    }

    public static void SetInstance(PopupManager manager)
    {
        s_Instance = manager;
    }

    public void Awake()
    {
        s_Instance = this;
    }

    public void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    // False when refused: CanShowPopup says no, or a pop-up of equal or higher priority is shown.
    public static bool Show(PopupData popup, int priority)
    {
        return GetInstance().ShowData(popup, priority);
    }

    public bool ShowData(PopupData data, int priority)
    {
        if (data == null || !CanShowPopup())
            return false;
        if (shownData != null)
        {
            if (priority <= shownPriority)
                return false;
            Dismiss();
        }
        shownData = data;
        shownPriority = priority;
        UIOverlay overlay = Overlay();
        if (overlay != null && overlay.IsBackButtonShown())
            overlay.BlockBackButton();
        OpenWindow(data);
        SetScreenWidgets(UIWidget.Disabled);
        GestureInput gestures = GestureInput.GetInstance();
        if (gestures != null)
        {
            savedTouchEnabled = gestures.gesturesEnabled;
            gestures.gesturesEnabled = false;
        }
        popupShown = true;
        Debug.Log("PopupManager: " + data.popupId + " (priority " + priority + ")");
        return true;
    }

    // The window for the data's flags; a destroyed image counts as none.
    public string WindowPrefabFor(PopupData data)
    {
        if (data.image == null)
        {
            if (data.thirdWindow)
                return textWindowThirdPrefab;
            return data.altWindow ? textWindowAltPrefab : textWindowPrefab;
        }
        return data.altImageWindow ? imageWindowAltPrefab : imageWindowPrefab;
    }

    // A window that cannot be made is logged; the pop-up stays shown without one until it is dismissed.
    private void OpenWindow(PopupData data)
    {
        string name = WindowPrefabFor(data);
        GameObject prefab = string.IsNullOrEmpty(name) ? null : LoadPrefab(name);
        if (prefab == null)
        {
            Debug.LogError("PopupManager: no window prefab '" + WindowPrefix + name + "' for pop-up " + data.popupId);
            return;
        }
        shownObject = (GameObject)Instantiate(prefab);
        var window = (PopupView)shownObject.GetComponent(typeof(PopupView));
        // Parenting keeps the world position: the window is put back where its prefab puts it, now relative to
        // the manager, so it stands in front of the screens as the manager does.
        Vector3 at = shownObject.transform.localPosition;
        shownObject.transform.parent = transform;
        shownObject.transform.localPosition = at;
        if (window != null)
            window.Setup(data);
        int layer = gameObject.layer;
        foreach (Transform t in shownObject.GetComponentsInChildren<Transform>(true))
        {
            UIUtils.RoundLocalPosition(t);
            // The window's buttons are built from shared prefabs: all of it is drawn on the manager's layer.
            t.gameObject.layer = layer;
        }
    }

    // Closes the pop-up shown, if any, and puts the screen back; always true.
    public static bool Dismiss()
    {
        return s_Instance == null || s_Instance.DismissShown();
    }

    // With nothing shown the widgets and the header are still put back, but the touch flag is left as it is:
    // the saved flag belongs to a Show that has already been dismissed.
    public bool DismissShown()
    {
        bool wasShown = shownData != null || shownObject != null;
        SetScreenWidgets(UIWidget.Normal);
        PopupView window = GetShownWindow();
        if (window != null)
        {
            window.GiveBackButtons();
            window.Close();
        }
        if (shownObject != null)
            Destroy(shownObject);
        shownObject = null;
        shownData = null;
        popupShown = false;
        UIOverlay overlay = Overlay();
        if (overlay != null && overlay.IsBackButtonShown())
            overlay.EnableBackButton();
        GestureInput gestures = GestureInput.GetInstance();
        if (gestures != null && wasShown)
            gestures.gesturesEnabled = savedTouchEnabled;
        return true;
    }

    // The handler every dismissing button starts with.
    public static void OnDismissCallback()
    {
        Dismiss();
    }

    // No pop-up while the race-event list is starting a race.
    public static bool CanShowPopup()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null || (int)navigator.GetCurrentScreenID() != EventListScreen)
            return true;
        var list = navigator.GetCurrentScreen() as RaceEventListPanel;
        return list == null || !list.IsBusy;
    }

    private static UIOverlay Overlay()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        return registry != null ? registry.GetOverlay() : null;
    }

    // The current menu screen's widgets in place (Normal) or moved out (Disabled).
    private static void SetScreenWidgets(int state)
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        var screen = navigator != null ? navigator.GetCurrentScreen() as MenuScreen : null;
        if (screen == null || screen.containers == null)
            return;
        foreach (ListContainer widget in screen.containers)
            if (widget != null)
                widget.SetState(state);
    }

    public static bool IsPopupShown(string identifier)
    {
        if (s_Instance == null || s_Instance.shownData == null)
            return false;
        return s_Instance.shownData.popupId == identifier;
    }

    public static PopupData GetShownData()
    {
        return s_Instance != null ? s_Instance.shownData : null;
    }

    public static int GetShownPriority()
    {
        return s_Instance != null ? s_Instance.shownPriority : 0;
    }

    public PopupView GetShownWindow()
    {
        return shownObject != null ? (PopupView)shownObject.GetComponent(typeof(PopupView)) : null;
    }

    // True while a pop-up is shown.
    public static bool PopupOnScreen
    {
        get { return GetShownData() != null; }
    }

    public static PopupData Current
    {
        get { return GetShownData(); }
    }

    public static PopupData Shown
    {
        get { return GetShownData(); }
    }

    public static bool IsShowing()
    {
        return GetShownData() != null;
    }

    public static bool IsAnyPopupShown()
    {
        return GetShownData() != null;
    }

    // The window prefab of that name; null when there is none.
    public static GameObject LoadPrefab(string name)
    {
        VantleEngine.Object loaded = Resources.Load(WindowPrefix + name);
        if (loaded == null)
            return null;
        return (GameObject)loaded;
    }

    // The picture of that name; null when there is none.
    public static Texture2D LoadContent(string name)
    {
        VantleEngine.Object loaded = Resources.Load(ImagePrefix + name);
        if (loaded == null)
            return null;
        return (Texture2D)loaded;
    }

    // Builders ---------------------------------------------------------------------------------------

    public static PopupData NewPopupData()
    {
        PopupData data = new PopupData();
        data.button1Callback = OnDismissCallback;
        data.button2Callback = OnDismissCallback;
        data.closeCallback = OnDismissCallback;
        return data;
    }

    private static Action Dismissing(Action handler)
    {
        Action combined = OnDismissCallback;
        if (handler != null)
            combined += handler;
        return combined;
    }

    public static PopupData CreatePopupData(string titleKey, string bodyKey, bool flag, Action onButton1, Action onButton2,
                                            string label1, string label2, Texture2D image, string imageCaptionKey,
                                            bool titleIsText, bool bodyIsText, Action onButton3, string popupId,
                                            bool showExtra)
    {
        PopupData data = NewPopupData();
        data.popupId = popupId;
        data.titleKey = titleKey;
        data.bodyKey = bodyKey;
        data.altWindow = flag;
        data.altImageWindow = false;
        data.button1Callback = Dismissing(onButton1);
        data.button2Callback = Dismissing(onButton2);
        data.button3Callback = onButton3;
        data.button1Label = label1;
        data.button2Label = label2;
        data.image = image;
        data.imageCaptionKey = imageCaptionKey;
        data.titleIsText = titleIsText;
        data.bodyIsText = bodyIsText;
        data.showExtra = showExtra;
        return data;
    }

    public static PopupData CreateNoButtonPopup(string titleKey, string bodyKey, bool flag, bool isText)
    {
        return CreatePopupData(titleKey, bodyKey, flag, null, null, "", "", null, "", isText, isText, null,
                               PopupData.DefaultPopupId, false);
    }

    // The one button is the second.
    public static PopupData CreateOneButtonPopup(string titleKey, string bodyKey, bool flag, Action onButton, string label,
                                                 string popupId)
    {
        return CreatePopupData(titleKey, bodyKey, flag, null, onButton, "", label, null, "", false, false, null, popupId,
                               false);
    }

    public static PopupData CreateTwoButtonPopup(string titleKey, string bodyKey, bool flag, Action onButton1,
                                                 Action onButton2, string label1, string label2, string popupId)
    {
        return CreatePopupData(titleKey, bodyKey, flag, onButton1, onButton2, label1, label2, null, "", false, false, null,
                               popupId, false);
    }

    public static PopupData CreateOneButtonPopupWithOptions(string titleKey, string bodyKey, bool flag, Action onButton,
                                                            string label, bool titleIsText, bool bodyIsText,
                                                            string popupId)
    {
        return CreatePopupData(titleKey, bodyKey, flag, null, onButton, "", label, null, "", titleIsText, bodyIsText, null,
                               popupId, false);
    }

    public static PopupData CreateTwoButtonPopupWithOptions(string titleKey, string bodyKey, bool flag, Action onButton1,
                                                            Action onButton2, string label1, string label2,
                                                            bool titleIsText, bool bodyIsText, string popupId,
                                                            bool showExtra)
    {
        return CreatePopupData(titleKey, bodyKey, flag, onButton1, onButton2, label1, label2, null, "", titleIsText,
                               bodyIsText, null, popupId, showExtra);
    }

    public static PopupData CreateOneButtonContentPopup(string titleKey, string bodyKey, bool flag, Action onButton,
                                                        string label, Texture2D image, string imageCaptionKey,
                                                        string popupId)
    {
        return CreatePopupData(titleKey, bodyKey, flag, null, onButton, "", label, image, imageCaptionKey, false, false,
                               null, popupId, false);
    }

    public static PopupData CreateOneButtonContentPopupWithOptions(string titleKey, string bodyKey, bool flag,
                                                                   Action onButton, string label, Texture2D image,
                                                                   string imageCaptionKey, bool titleIsText,
                                                                   bool bodyIsText, string popupId)
    {
        return CreatePopupData(titleKey, bodyKey, flag, null, onButton, "", label, image, imageCaptionKey, titleIsText,
                               bodyIsText, null, popupId, false);
    }

    public static PopupData CreateTwoButtonContentPopup(string titleKey, string bodyKey, bool flag, Action onButton1,
                                                        Action onButton2, string label1, string label2, Texture2D image,
                                                        string imageCaptionKey, string popupId)
    {
        return CreatePopupData(titleKey, bodyKey, flag, onButton1, onButton2, label1, label2, image, imageCaptionKey,
                               false, false, null, popupId, false);
    }

    public static bool ShowOneButtonContentPopup(string titleKey, string bodyKey, bool flag, Action onButton,
                                                 string label, Texture2D image, string imageCaptionKey, int priority,
                                                 string popupId)
    {
        return Show(CreateTwoButtonContentPopup(titleKey, bodyKey, flag, null, onButton, "", label, image,
                                                imageCaptionKey, popupId),
                    priority);
    }

    public static bool ShowTwoButtonContentPopup(string titleKey, string bodyKey, bool flag, Action onButton1,
                                                 Action onButton2, string label1, string label2, Texture2D image,
                                                 string imageCaptionKey, int priority, string popupId)
    {
        return Show(CreateTwoButtonContentPopup(titleKey, bodyKey, flag, onButton1, onButton2, label1, label2, image,
                                                imageCaptionKey, popupId),
                    priority);
    }

    public static bool ShowOneButtonContentPopupWithOptions(string titleKey, string bodyKey, bool flag, Action onButton,
                                                            string label, Texture2D image, string imageCaptionKey,
                                                            bool titleIsText, bool bodyIsText, int priority,
                                                            string popupId)
    {
        return Show(CreateOneButtonContentPopupWithOptions(titleKey, bodyKey, flag, onButton, label, image,
                                                           imageCaptionKey, titleIsText, bodyIsText, popupId),
                    priority);
    }

    public static bool ShowOneButtonPopup(string titleKey, string bodyKey, bool flag, Action onButton, string label,
                                          int priority, string popupId)
    {
        return Show(CreateOneButtonPopup(titleKey, bodyKey, flag, onButton, label, popupId), priority);
    }

    public static bool ShowTwoButtonPopup(string titleKey, string bodyKey, bool flag, Action onButton1, Action onButton2,
                                          string label1, string label2, int priority, string popupId)
    {
        return Show(CreateTwoButtonPopup(titleKey, bodyKey, flag, onButton1, onButton2, label1, label2, popupId), priority);
    }

    public static bool ShowOneButtonPopupWithOptions(string titleKey, string bodyKey, bool flag, Action onButton,
                                                     string label, bool titleIsText, bool bodyIsText, int priority,
                                                     string popupId)
    {
        return Show(CreateOneButtonPopupWithOptions(titleKey, bodyKey, flag, onButton, label, titleIsText, bodyIsText,
                                                    popupId),
                    priority);
    }

    public static bool ShowTwoButtonPopupWithOptions(string titleKey, string bodyKey, bool flag, Action onButton1,
                                                     Action onButton2, string label1, string label2, bool titleIsText,
                                                     bool bodyIsText, int priority, string popupId)
    {
        return Show(CreateTwoButtonPopupWithOptions(titleKey, bodyKey, flag, onButton1, onButton2, label1, label2,
                                                    titleIsText, bodyIsText, popupId, false),
                    priority);
    }

    public static bool ShowTwoButtonPopupWithOptions3(string titleKey, string bodyKey, bool flag, Action onButton1,
                                                      Action onButton2, Action onButton3, string label1, string label2,
                                                      bool titleIsText, bool bodyIsText, int priority, string popupId)
    {
        return Show(CreatePopupData(titleKey, bodyKey, flag, onButton1, onButton2, label1, label2, null, "", titleIsText,
                                    bodyIsText, onButton3, popupId, false),
                    priority);
    }

    public static bool ShowTwoButtonContentPopupWithOptions(string titleKey, string bodyKey, bool flag, Action onButton1,
                                                            Action onButton2, string label1, string label2,
                                                            Texture2D image, string imageCaptionKey, bool titleIsText,
                                                            bool bodyIsText, int priority, string popupId)
    {
        return Show(CreatePopupData(titleKey, bodyKey, flag, onButton1, onButton2, label1, label2, image, imageCaptionKey,
                                    titleIsText, bodyIsText, null, popupId, false),
                    priority);
    }
}
#endif
