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

    public void Awake()
    {
        Instance = this;
    }

    public void Start()
    {
        Add(GetOverlay(), "overlay");
        Add(GetDownloadBanner(), "download banner");
        Add(GetCurrencyBar(), "currency bar");
        Add(GetCarBanner(), "car banner");
        Add(GetBackdropBar(), "backdrop bar");
        Add(GetProgressMeter(), "progress meter");
        Add(GetGauge(), "gauge");
        Add(GetBubbleSpawner(), "bubble spawner");
        foreach (IUIService service in services)
            service.SetVisible(false);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
        {
            m_Handler = OnScreenChanged;
            navigator.ScreenChanged += m_Handler;
        }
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
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null && m_Handler != null)
            navigator.ScreenChanged -= m_Handler;
        m_Handler = null;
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
