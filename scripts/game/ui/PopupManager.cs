#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// The pop-ups; until they are built a shown pop-up is only logged and kept until dismissed. The builders
// make the data the pop-up view shows: the first and second buttons and the close control dismiss the
// pop-up before they run the caller's handler, the third button runs only the caller's.
public static class PopupManager
{
    // Resource folders of the window prefabs and of the pictures pop-ups show.
    public const string WindowPrefix = "ui/popups/";
    public const string ImagePrefix = "ui/popups/images/";

    // The standard text window, under the window folder.
    public static string textWindowPrefab = "window";
    // The picture content pops-ups name when they show one.
    public static string defaultContentName = "speedup";

    private static PopupData shown;

    // False when another pop-up is on screen.
    public static bool Show(PopupData popup, int priority)
    {
        if (shown != null)
            return false;
        shown = popup;
        Debug.Log("PopupManager: " + popup.popupId + " (priority " + priority + ")");
        return true;
    }

    // True while a pop-up is shown.
    public static bool PopupOnScreen
    {
        get { return shown != null; }
    }

    public static PopupData Current
    {
        get { return shown; }
    }

    public static bool Dismiss()
    {
        shown = null;
        return true;
    }

    // The handler every dismissing button starts with.
    public static void OnDismissCallback()
    {
        Dismiss();
    }

    public static bool IsShowing()
    {
        return shown != null;
    }

    public static bool IsAnyPopupShown()
    {
        return shown != null;
    }

    public static PopupData Shown
    {
        get { return shown; }
    }

    public static bool IsPopupShown(string identifier)
    {
        return shown != null && shown.popupId == identifier;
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
