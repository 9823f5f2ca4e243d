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
    public Action ThirdCallback;
    public string ThirdLabel;
    public bool SecondOption;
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

    // False when another pop-up is on screen.
    public static bool Show(PopupInfo popup, int priority)
    {
        if (shown != null)
            return false;
        shown = popup;
        Debug.Log("PopupManager: " + popup.Identifier + " (priority " + priority + ")");
        return true;
    }

    public static bool ShowOneButtonPopupWithOptions(string title, string text, Action callback, string label)
    {
        return Show(CreateOneButtonPopup(title, text, true, callback, label, ""), 0);
    }

    public static bool ShowTwoButtonPopupWithOptions(string title, string text, Action first, Action second,
                                                     string firstLabel, string secondLabel)
    {
        return Show(CreateTwoButtonPopupWithOptions(title, text, first, second, firstLabel, secondLabel, null, null), 0);
    }

    // Two buttons and a third callback (a share button).
    public static bool ShowTwoButtonPopupWithOptions3(string title, string text, Action first, Action second, Action third,
                                                      string firstLabel, string secondLabel, string thirdLabel)
    {
        PopupInfo popup = CreateTwoButtonPopupWithOptions(title, text, first, second, firstLabel, secondLabel, null, null);
        popup.ThirdCallback = third;
        popup.ThirdLabel = thirdLabel;
        return Show(popup, 0);
    }

    // True while a pop-up is shown.
    public static bool PopupOnScreen
    {
        get { return shown != null; }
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
