using VantleEngine;

// The car showroom's own state: which car it shows, the view value of the screen it is laid out for and its
// second state. The showroom scene places the car model and reads this state. Once the player's current car
// is rated, its rating goes into the car's garage entry (the figure the banner and the race rewards read).
public class CarShowroomWidget : MonoBehaviour
{
    public const float UpgradeScreenView = 1.74f;
    public const float DefaultView = 1.6f;

    public static CarShowroomWidget Instance;

    public ShowroomCar DisplayedCar;
    public string currentCarKey = "";
    public ScreenID layoutScreen = ScreenID.None;
    public float viewValue = DefaultView;
    public bool secondState;

    [System.NonSerialized] private CarTuningSnapshot ratedSnapshot;

    public void Awake()
    {
        Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    // The current car's rated snapshot, each new one once.
    public void Update()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        CarTuningSnapshot rated = profile != null && profile.Data != null ? profile.CurrentCarSnapshot : null;
        if (rated == null || ReferenceEquals(rated, ratedSnapshot))
            return;
        ratedSnapshot = rated;
        if (rated.PerformanceIndex > 0 && rated.CarKey == profile.GetCurrentCarKey())
            EventHub.RaiseCarDefinitionChanged(rated.PerformanceIndex);
    }

    public string GetCurrentCarKey()
    {
        return currentCarKey;
    }

    // Shows the set-up's car; a missing set-up changes nothing.
    public void ShowSetup(CarUpgradeSetup setup, bool flag)
    {
        if (setup == null)
            return;
        ShowCar(setup.CarKey);
    }

    public void ShowCar(string key)
    {
        currentCarKey = key ?? "";
    }

    // Shows the player's current car; without a profile nothing changes.
    public void ShowPlayerCar()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        PlayerProfile profile = ReferenceEquals(manager, null) || manager == null ? null : manager.Current;
        if (profile == null || profile.Data == null)
            return;
        ShowCar(profile.Data.CurrentCarKey);
    }

    // The upgrades screen views the car closer than the others.
    public void LayoutForScreen(ScreenID id)
    {
        layoutScreen = id;
        viewValue = id == ScreenID.Screen14 ? UpgradeScreenView : DefaultView;
    }

    public void ResetSelection()
    {
        secondState = false;
    }

    public void SetSecondState(bool flag)
    {
        secondState = flag;
    }
}
