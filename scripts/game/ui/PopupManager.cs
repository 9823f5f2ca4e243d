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
    public Action SecondCallback;
    public string SecondLabel;
    public Action CloseCallback;
    public string OptionText;
}

// The pop-ups; until they are built a shown pop-up is only logged and kept until dismissed.
public static class PopupManager
{
    private static PopupInfo shown;

    public static PopupInfo CreateOneButtonPopup(string title, string text, bool modal, Action callback, string label, string identifier)
    {
        return new PopupInfo { Title = title, Text = text, Modal = modal, ButtonCallback = callback, ButtonLabel = label, Identifier = identifier };
    }

    // Two buttons and a close button; the options text is shown under the body (none: nothing).
    public static PopupInfo CreateTwoButtonPopupWithOptions(string title, string body, Action first, Action second,
                                                            string firstLabel, string secondLabel, Action close,
                                                            string options)
    {
        return new PopupInfo { Title = title, Text = body, Modal = true, ButtonCallback = first, ButtonLabel = firstLabel,
                               SecondCallback = second, SecondLabel = secondLabel, CloseCallback = close,
                               OptionText = options, Identifier = "" };
    }

    public static void Show(PopupInfo popup, int priority)
    {
        if (shown != null)
            return;
        shown = popup;
        Debug.Log("PopupManager: " + popup.Identifier + " (priority " + priority + ")");
    }

    public static PopupInfo Current
    {
        get { return shown; }
    }

    public static void Dismiss()
    {
        shown = null;
    }

    public static bool IsShowing()
    {
        return shown != null;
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
