using System;
using VantleEngine;

// One pop-up as the pop-up manager shows it and the pop-up view fills its window from it. Texts are
// localisation keys unless their literal flag is set; an empty label hides its button.
public class PopupData
{
    // The identifier of a pop-up whose caller gives none.
    public const string DefaultPopupId = "popup";

    public string popupId;
    public string titleKey;
    public string bodyKey;
    public string button1Label;
    public string button2Label;
    public Action button1Callback;
    public Action button2Callback;
    public Action button3Callback;
    public Action closeCallback;
    public Texture2D image;
    public string imageCaptionKey;
    public string extraText1;
    public string extraText2;
    public bool showExtra;
    public bool altWindow;
    public bool altImageWindow;
    public bool thirdWindow;
    public int number;
    public bool titleIsText;
    public bool bodyIsText;
    public bool belowOverlayBar;

    public PopupData()
    {
        popupId = DefaultPopupId;
        titleKey = "";
        bodyKey = "";
        button1Label = "";
        button2Label = "";
        imageCaptionKey = "";
        extraText1 = "";
        extraText2 = "";
        number = -1;
        belowOverlayBar = true;
    }

    public override string ToString()
    {
        return "PopupData(title: " + titleKey + ", body: " + bodyKey + ", button 1: " + button1Callback +
               ", button 2: " + button2Callback + ", button 3: " + button3Callback + ")";
    }
}
