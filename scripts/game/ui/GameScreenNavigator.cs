using VantleEngine;

// The game's navigator: screens from the resources, the fade cover and the car stat panel per screen.
public class GameScreenNavigator : ScreenNavigator
{
    public const string ScreenPathPrefix = "ui/screens/";
    // Screen 35 after a tier's offer race: the race's result in place of the offer.
    public const string OfferResultPath = "ui/screens/caroffer_result";

    private static GameScreenNavigator s_Instance;

    public GameUI.ScreenFader screenFader;

    public static GameScreenNavigator GetInstance()
    {
        return s_Instance;
    }

    public static void SetInstance(GameScreenNavigator navigator)
    {
        s_Instance = navigator;
    }

    public override void OnScreenShown(bool back)
    {
        MenuPanel panel = GetCurrentPanel();
        bool showCarStats = false;
        if (panel != null)
        {
            showCarStats = panel.showCarStats;
            if (screenFader != null)
            {
                if (panel.backdropMode == 3)
                    screenFader.Show();
                else
                    screenFader.Hide();
            }
        }
        CarStatPanel stats = CarStatPanel.GetInstance();
        if (stats != null)
            stats.SetVisible(showCarStats);
        base.OnScreenShown(back);
    }

    public override void OnNavigatorAwake()
    {
        SetInstance(this);
        UIServiceRegistry services = UIServiceRegistry.Instance;
        if (services != null)
            services.Follow(this);
        base.OnNavigatorAwake();
    }

    public override GameObject GetScreenPrefab(ScreenID id)
    {
        if (id == ScreenID.Screen35 && CarOfferResultPanel.ResultShown)
            return Resources.Load(OfferResultPath) as GameObject;
        return Resources.Load(ScreenPathPrefix + id.ToString() + ScreenSuffix) as GameObject;
    }

    public void OnDestroy()
    {
        if (s_Instance == this)
            s_Instance = null;
    }

    // The pieces that follow the current screen (the UI services, the car stat panel) in line with it again.
    public void Refresh()
    {
        MenuPanel panel = GetCurrentPanel();
        CarStatPanel stats = CarStatPanel.GetInstance();
        if (stats != null)
            stats.SetVisible(panel != null && panel.showCarStats);
        UIServiceRegistry services = UIServiceRegistry.Instance;
        if (services != null && services.services != null)
            services.OnScreenChanged(GetCurrentScreenID());
    }

    public MenuPanel GetCurrentPanel()
    {
        return currentScreen as MenuPanel;
    }

    public float GetCurrentListHeight()
    {
        if (currentScreen == null)
            return 0f;
        ScreenID id = currentScreen.GetID();
        if (id == ScreenID.Screen12 || id == ScreenID.Screen13)
            return 0f;
        var screen = currentScreen as MenuScreen;
        return screen != null ? screen.GetListHeight() : 0f;
    }
}
