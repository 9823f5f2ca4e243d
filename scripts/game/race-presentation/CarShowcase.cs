using VantleEngine;

// Shows the player's current garage car on the menus' stand: the car's bundles are loaded, the car wears the
// player's paint for it, and a garage picture is taken when the thumbnail cache has none; then the camera
// rig goes back to its stand. The menus show the car only after a request.
public class CarShowcase : MonoBehaviour
{
    public static CarShowcase Instance;

    public BundleSlot MainSlot = BundleSlot.Slot0;
    public BundleSlot ExtraSlot = BundleSlot.Slot1;
    // Where the car stands; the showcase's own transform when none is set.
    public Transform Mount;

    private CarAssetRequest loader;
    private CarAppearance carVisual;
    private GameObject shownCar;
    private bool busy;
    private bool shown;

    public CarAssetRequest Loader { get { return loader; } }
    public CarAppearance CarVisual { get { return carVisual; } set { carVisual = value; } }
    public GameObject ShownCar { get { return shownCar; } }
    public bool Busy { get { return busy; } }
    public bool Shown { get { return shown; } set { shown = value; } }

    public void Awake()
    {
        Instance = this;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
        carVisual = null;
        CancelLoad();
    }

    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    public void Request()
    {
        busy = true;
        Show();
    }

    public void Refresh()
    {
        if (busy)
            Show();
    }

    public void Show()
    {
        if (!busy)
            return;
        shown = false;
        ShowcaseCameraRig rig = ShowcaseCameraRig.Instance;
        if (rig != null)
        {
            rig.Mode = ShowcaseCameraRig.LoadingMode;
            rig.Busy = true;
        }
        PlayerProfile profile = Profile();
        if (profile == null || profile.Data == null)
        {
            Debug.LogError("CarShowcase: no player profile; no car is shown");
            return;
        }
        CancelLoad();
        CarAssetRequest request = new CarAssetRequest(profile.GetOrCreateGarageCar().CarKey, MainSlot, ExtraSlot, this);
        loader = request;
        request.Start((key, car, extra) =>
        {
            if (request == loader)
                OnLoaded(car);
        }, key =>
        {
            if (request == loader)
                OnFailed();
        });
    }

    private void CancelLoad()
    {
        CarAssetRequest request = loader;
        loader = null;
        if (request != null)
            request.Cancel();
    }

    public void OnLoaded(GameObject car)
    {
        if (!gameObject.active)
            return;
        loader = null;
        if (car == null)
        {
            Debug.LogError("CarShowcase: the car's bundle holds no model; no car is shown");
            return;
        }
        carVisual = car.GetComponent<CarAppearance>();
        PlayerProfile profile = Profile();
        if (carVisual != null && profile != null && profile.Data != null)
        {
            carVisual.SetVariant(profile.GetOrCreateGarageCar().PaintIndex);
            carVisual.MarkDirty();
        }
        shownCar = car;
        ShowroomCarDisplay.Place(car, Mount != null ? Mount : transform);
        CaptureThumbnail(car);
    }

    public void OnFailed()
    {
        if (!gameObject.active)
            return;
        loader = null;
    }

    public void Hide()
    {
        CancelLoad();
        if (shownCar != null)
            shownCar.SetActiveRecursively(false);
    }

    public void CaptureThumbnail(GameObject car)
    {
        if (!gameObject.active)
            return;
        ThumbnailCache cache = ThumbnailCache.Instance;
        PlayerProfile profile = Profile();
        CarGarageInstance record = profile != null && profile.Data != null ? profile.GetOrCreateGarageCar() : null;
        if (cache == null || record == null || cache.Exists(record))
        {
            Done();
            return;
        }
        cache.Capture(record, car, null, picture => Done());
    }

    public void Done()
    {
        if (!gameObject.active)
            return;
        shown = true;
        ShowcaseCameraRig rig = ShowcaseCameraRig.Instance;
        if (rig != null)
        {
            rig.ReturnToStand();
            rig.Busy = false;
        }
    }
}
