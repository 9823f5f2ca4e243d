using VantleEngine;

// The notice of currency the server granted (screen 30): the notice text, the publisher's player page as a
// second text, and a button that opens that page.
public class AccountNoticePanel : MenuPanel
{
    public const string PageAddress = "https://vantle.example/players";

    public static string pendingMessage = "";
    public static string linkText = PageAddress;

    public SpriteText noticeLabel;
    public SpriteText secondLabel;

    public override ScreenID GetID()
    {
        return ScreenID.Screen30;
    }

    public static void SetPendingMessage(string message)
    {
        pendingMessage = message ?? "";
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        PanelButtons.Build(this);
        if (PopupManager.IsShowing())
            PopupManager.Dismiss();
        if (secondLabel != null)
            secondLabel.SetText(linkText);
        if (noticeLabel != null)
            noticeLabel.SetText(pendingMessage);
        pendingMessage = "";
    }

    public void OpenLink()
    {
        Application.OpenURL(PageAddress);
    }
}
