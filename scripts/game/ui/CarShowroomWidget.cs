using VantleEngine;

// The car showroom's own state: which car it shows, the view value of the screen it is laid out for and its
// second state. The showroom scene places the car model and reads this state. Once the player's current car
// is rated, its rating goes into the car's garage entry (the figure the banner and the race rewards read).
// Laid out for the upgrades screen, the showroom holds the main camera at that screen's own view and the car
// at that screen's own place while the screen is shown, so that the car stands beside the screen's buy window;
// after it the car goes back to its mount's place and the camera to its stand.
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

    // The upgrades screen's view: a disabled camera whose position, rotation and field of view the main camera
    // takes there.
    public Camera UpgradesView;
    // The car's mount, and where it stands on the upgrades screen.
    public Transform CarMount;
    public Transform UpgradesCarPlace;

    [System.NonSerialized] private CarTuningSnapshot ratedSnapshot;
    [System.NonSerialized] private bool holdingCamera;
    [System.NonSerialized] private Vector3 mountPosition;

    public void Awake()
    {
        Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
    }

    // The current car's rated snapshot, each new one once, and again whenever the car's garage entry holds
    // another figure (a car just added to the garage starts with its game data's figure).
    public void Update()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        CarTuningSnapshot rated = profile != null && profile.Data != null ? profile.CurrentCarSnapshot : null;
        if (rated == null || rated.PerformanceIndex <= 0 || rated.CarKey != profile.GetCurrentCarKey())
            return;
        CarGarageInstance entry = profile.FindGarageCar(rated.CarKey);
        bool stale = entry != null && entry.DefinitionNumber != rated.PerformanceIndex;
        if (ReferenceEquals(rated, ratedSnapshot) && !stale)
            return;
        ratedSnapshot = rated;
        EventHub.RaiseCarDefinitionChanged(rated.PerformanceIndex);
        ShowRatingOnBanner(rated);
    }

    // The banner showing this car takes its figure at once, not on the next screen.
    private static void ShowRatingOnBanner(CarTuningSnapshot rated)
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        CarBanner banner = !ReferenceEquals(registry, null) && registry != null ? registry.GetCarBanner() : null;
        if (ReferenceEquals(banner, null) || banner == null || !banner.hasContent || rated.CarInfo == null)
            return;
        string key = rated.CarInfo.GetResourceNameB();
        if (banner.shownKey == key && banner.shownRating != rated.PerformanceIndex)
            banner.SetContent(key, banner.shownTier, rated.PerformanceIndex);
    }

    public void LateUpdate()
    {
        if (HoldsUpgradesView())
        {
            if (!holdingCamera && CarMount != null)
                mountPosition = CarMount.position;
            holdingCamera = true;
            if (CarMount != null && UpgradesCarPlace != null)
                CarMount.position = UpgradesCarPlace.position;
            TakeView(UpgradesView);
        }
        else if (holdingCamera)
        {
            holdingCamera = false;
            if (CarMount != null)
                CarMount.position = mountPosition;
            ShowcaseCameraRig rig = ShowcaseCameraRig.Instance;
            if (rig != null)
                rig.ReturnToStand();
        }
    }

    // Laid out for the upgrades screen while it is the navigator's current screen.
    public bool HoldsUpgradesView()
    {
        if (layoutScreen != ScreenID.Screen14 || UpgradesView == null)
            return false;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        return navigator != null && navigator.GetCurrentScreenID() == ScreenID.Screen14;
    }

    // The main camera at the view, taken from the shot director.
    public static void TakeView(Camera view)
    {
        Camera main = Camera.main;
        if (main == null || view == null)
            return;
        SequenceManager director = SequenceManager.Instance;
        if (director != null && director.Current != null)
            director.Stop();
        main.transform.position = view.transform.position;
        main.transform.rotation = view.transform.rotation;
        main.fieldOfView = view.fieldOfView;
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
        ShowCar(profile.GetCurrentCarKey());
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
