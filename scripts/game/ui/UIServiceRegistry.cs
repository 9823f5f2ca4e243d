using System.Collections.Generic;
using VantleEngine;

// The always-present UI pieces of the menus: shown or hidden together, told of every screen change.
public interface IUIService
{
    void OnScreenChanged(ScreenID id);
    void SetVisible(bool visible);
}

// Holds the menus' permanent UI services and keeps them in step with the navigator.
public class UIServiceRegistry : MonoBehaviour
{
    public static UIServiceRegistry Instance;

    public GameObject overlayObject;
    public GameObject downloadBannerObject;
    public GameObject currencyBarObject;
    public GameObject bannerObject;
    public GameObject backdropBarObject;
    public GameObject progressMeterObject;
    public GameObject gaugeObject;
    public GameObject bubbleSpawnerObject;
    public List<IUIService> services;

    private ScreenChangedHandler m_Handler;
    private GameScreenNavigator m_Followed;
    private bool m_Started;

    public UIServiceRegistry()
    {
        services = new List<IUIService>();
    }

    private static T Find<T>(GameObject holder) where T : Component
    {
        return holder != null ? holder.GetComponent(typeof(T)) as T : null;
    }

    public UIOverlay GetOverlay() { return Find<UIOverlay>(overlayObject); }
    public DownloadBanner GetDownloadBanner() { return Find<DownloadBanner>(downloadBannerObject); }
    public CurrencyBar GetCurrencyBar() { return Find<CurrencyBar>(currencyBarObject); }
    public CarBanner GetCarBanner() { return Find<CarBanner>(bannerObject); }
    public LevelProgressMeter GetProgressMeter() { return Find<LevelProgressMeter>(progressMeterObject); }
    public BackdropBar GetBackdropBar() { return Find<BackdropBar>(backdropBarObject); }
    public ServerValueGauge GetGauge() { return Find<ServerValueGauge>(gaugeObject); }
    public TipBubbleSpawner GetBubbleSpawner() { return Find<TipBubbleSpawner>(bubbleSpawnerObject); }
    // The menu header: the level meter, whose prompt flag lets it open the level-up screen.
    public LevelProgressMeter GetHeader() { return GetProgressMeter(); }

    // Switches the menu header's prompt flag (off while a purchase's pop-ups are up).
    public static void SetHeaderPromptFlag(bool on)
    {
        UIServiceRegistry registry = Instance;
        LevelProgressMeter header = registry != null ? registry.GetHeader() : null;
        if (header != null)
            header.SetLevelUpCheckPaused(!on);
    }

    public void Awake()
    {
        Instance = this;
    }

    public void Start()
    {
        if (!m_Started)
        {
            m_Started = true;
            Gather();
            foreach (IUIService service in services)
                service.SetVisible(false);
        }
        Follow(GameScreenNavigator.GetInstance());
    }

    private void Gather()
    {
        Add(GetOverlay(), "overlay");
        Add(GetDownloadBanner(), "download banner");
        Add(GetCurrencyBar(), "currency bar");
        Add(GetCarBanner(), "car banner");
        Add(GetBackdropBar(), "backdrop bar");
        Add(GetProgressMeter(), "progress meter");
        Add(GetGauge(), "gauge");
        Add(GetBubbleSpawner(), "bubble spawner");
    }

    // The entries again from the eight objects as they are now (a service object replaced since the start is
    // reached from here on); what each service shows is left as it is. Before the start the start fills them.
    public void ResetEntries()
    {
        if (!m_Started || services == null)
            return;
        services.Clear();
        Gather();
    }

    // Passes the navigator's screen changes on from now on, with one handler; a navigator that wakes after
    // the registry's start hands itself over here, and replaces the one followed before.
    public void Follow(GameScreenNavigator navigator)
    {
        if (navigator == null || services == null || ReferenceEquals(navigator, m_Followed))
            return;
        StopFollowing();
        m_Handler = OnScreenChanged;
        navigator.ScreenChanged += m_Handler;
        m_Followed = navigator;
    }

    private void StopFollowing()
    {
        if (!ReferenceEquals(m_Followed, null) && m_Handler != null)
            m_Followed.ScreenChanged -= m_Handler;
        m_Followed = null;
        m_Handler = null;
    }

    // A missing service is left out of the list, with one warning.
    private void Add(IUIService service, string role)
    {
        if (service == null)
        {
            Debug.LogWarning("UIServiceRegistry: no " + role + " service; it is skipped");
            return;
        }
        services.Add(service);
    }

    public void OnScreenChanged(ScreenID id)
    {
        foreach (IUIService service in services)
            service.OnScreenChanged(id);
    }

    public void ShowAll()
    {
        foreach (IUIService service in services)
            service.SetVisible(true);
    }

    public void HideAll()
    {
        foreach (IUIService service in services)
            service.SetVisible(false);
    }

    public void ShowAllAndAnnounce()
    {
        foreach (IUIService service in services)
            service.SetVisible(true);
        foreach (IUIService service in services)
            service.OnScreenChanged(ScreenID.Screen28);
    }

    public void OnDestroy()
    {
        StopFollowing();
        services = null;
        overlayObject = null;
        downloadBannerObject = null;
        currencyBarObject = null;
        bannerObject = null;
        backdropBarObject = null;
        progressMeterObject = null;
        gaugeObject = null;
        bubbleSpawnerObject = null;
    }
}
