#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// A pop-up's description.
public class PopupInfo
{
    public string Title;
    public string Text;
    public bool Modal;
    public Action ButtonCallback;
    public string ButtonLabel;
    public string Identifier;
}

// The pop-ups; until they are built a shown pop-up is only logged and kept until dismissed.
public static class PopupManager
{
    private static PopupInfo shown;

    public static PopupInfo CreateOneButtonPopup(string title, string text, bool modal, Action callback, string label, string identifier)
    {
        return new PopupInfo { Title = title, Text = text, Modal = modal, ButtonCallback = callback, ButtonLabel = label, Identifier = identifier };
    }

    public static void Show(PopupInfo popup, int priority)
    {
        if (shown != null)
            return;
        shown = popup;
        Debug.Log("PopupManager: " + popup.Identifier + " (priority " + priority + ")");
    }

    public static void Dismiss()
    {
        shown = null;
    }

    public static bool IsAnyPopupShown()
    {
        return shown != null;
    }

    public static PopupInfo Shown
    {
        get { return shown; }
    }

    public static bool IsPopupShown(string identifier)
    {
        return shown != null && shown.Identifier == identifier;
    }
}
#endif
