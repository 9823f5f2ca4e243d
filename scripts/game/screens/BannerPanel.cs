using VantleEngine;

// A banner across the screen (screen 25) with a link to the publisher's page; opened from the options.
public class BannerPanel : MenuPanel
{
    public const string PageAddress = "https://vantle.example/news";

    public AnimatedSprite banner;

    public override ScreenID GetID()
    {
        return ScreenID.Screen25;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        PanelButtons.Build(this);
    }

    public void Start()
    {
        FitBannerToScreen();
    }

    // The banner as wide as the screen, its height kept.
    public void FitBannerToScreen()
    {
        if (banner == null)
        {
            Debug.LogError("BannerPanel: no banner");
            return;
        }
        float width = UIScale.PixelsToUnits(Screen.width);
        banner.SetSize(width, banner.height);
        banner.SetPixelDimensions(Screen.width, (int)banner.pixelDimensions.y);
    }

    public void OpenLink()
    {
        Application.OpenURL(PageAddress);
    }
}
