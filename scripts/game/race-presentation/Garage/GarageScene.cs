#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// The garage: loads a car's model, its extra asset and the backdrop through the bundle registry, and places
// the car once all three are there and the showroom camera is free.
public class GarageScene : MonoBehaviour
{
    public const int DefaultCarKey = 1;
    public const int DefaultExtraKey = 3;
    public const int DefaultBackdropKey = 4;
    public const string CarRootName = "Garage Car Root";
    public const string SecondCameraName = "Garage Second Camera";
    public const string FloorTextureProperty = "_FloorTex";
    public const string DefaultBackdropName = "backdrop_garage";
    public const float FadeDuration = 0.3f;
    public const float SwingGrace = 0.25f;

    public static GarageScene Instance;

    public GameObject Floor;
    public GameObject BackdropAnchor;
    public GameObject CameraObject;
    public GameObject CarRoot;
    public ShowroomCamera CameraHub;
    public Camera SecondCamera;
    public Material FloorMaterial;
    public string BackdropName;
    public event Action Ready;
    public CarInfo CurrentCar;
    public string CurrentExtraName;
    public CarInfo PlacedCar;
    public Component CarVisual;
    public int CarKey = DefaultCarKey;
    public int ExtraKey = DefaultExtraKey;
    public int BackdropKey = DefaultBackdropKey;
    public bool Active;
    public bool CarLoaded;
    public bool ExtraLoaded;
    public bool BackdropLoaded;

    // Counts the registry loads this scene started (read by its tests and benchmark).
    [NonSerialized] public int LoadsStarted;

    private bool resumeShotsAtHome;
    private Action defaultModeHandler;
    private BundleRegistry entryRegistry;
    private Action<BundleSlot, string> entryHandler;

    public void Awake()
    {
        Instance = this;
        CameraHub = CameraObject != null ? CameraObject.GetComponent<ShowroomCamera>() : null;
        Renderer floor = Floor != null ? Floor.GetComponent<Renderer>() : null;
        FloorMaterial = floor != null ? floor.material : null;
        CarRoot = new GameObject(CarRootName);
        Active = true;
    }

    public void OnEnable()
    {
        if (!Active)
            return;
        defaultModeHandler = CheckReady;
        ShowroomCamera.OnDefaultMode += defaultModeHandler;
        entryRegistry = BundleRegistry.Instance;
        if (entryRegistry != null)
        {
            entryHandler = (slot, entryName) => OnEntryUpdated(entryName);
            entryRegistry.EntryUpdated += entryHandler;
        }
        GameObject second = GameObject.Find(SecondCameraName);
        SecondCamera = second != null ? second.GetComponent<Camera>() : null;
        if (SecondCamera != null)
            SecondCamera.enabled = false;
        CarLoaded = false;
        PlacedCar = null;
        if (CameraHub != null)
            CameraHub.JumpToViewPoint();
        ScreenDimmer dimmer = ScreenDimmer.Instance;
        if (dimmer != null)
        {
            dimmer.SetColour(Color.black);
            dimmer.FadeTo(new Color(0f, 0f, 0f, 0f), FadeDuration);
        }
    }

    public void OnDisable()
    {
        PlacedCar = null;
        if (!Active)
            return;
        BundleRegistry registry = BundleRegistry.Instance;
        if (registry != null)
        {
            Deactivate(registry.GetInstanceObject((BundleSlot)CarKey));
            Deactivate(registry.GetInstanceObject((BundleSlot)BackdropKey));
            registry.RemoveCallbacksForRequester((BundleSlot)CarKey, gameObject);
            registry.RemoveCallbacksForRequester((BundleSlot)ExtraKey, gameObject);
            registry.RemoveCallbacksForRequester((BundleSlot)BackdropKey, gameObject);
        }
        if (defaultModeHandler != null)
            ShowroomCamera.OnDefaultMode -= defaultModeHandler;
        defaultModeHandler = null;
        if (entryRegistry != null && entryHandler != null)
            entryRegistry.EntryUpdated -= entryHandler;
        entryRegistry = null;
        entryHandler = null;
        if (SecondCamera != null)
            SecondCamera.enabled = true;
    }

    private static void Deactivate(GameObject o)
    {
        if (o != null)
            o.active = false;
    }

    public void OnDestroy()
    {
        if (Instance == this)
            Instance = null;
        CarVisual = null;
        CameraHub = null;
        SecondCamera = null;
        BackdropAnchor = null;
        CameraObject = null;
        CarRoot = null;
        BundleRegistry registry = BundleRegistry.Instance;
        if (registry != null && registry.GetInstanceObject((BundleSlot)BackdropKey) != null)
            registry.GetInstanceObject((BundleSlot)BackdropKey);
    }

    private bool ObjectActive()
    {
        return gameObject.active;
    }

    public void ShowCar(CarInfo car)
    {
        ShowCar(car, null);
    }

    // extraName: the car's extra asset bundle, null or empty when it has none.
    public void ShowCar(CarInfo car, string extraName)
    {
        if (!ObjectActive() || car == null)
            return;
        CarLoaded = ExtraLoaded = BackdropLoaded = false;
        if (PlacedCar != null && PlacedCar == car && car == CurrentCar)
            return;
        CurrentCar = car;
        CurrentExtraName = extraName;
        PlacedCar = null;
        BundleRegistry registry = BundleRegistry.Instance;
        if (registry == null)
        {
            Debug.LogError("GarageScene: no bundle registry to load " + car.Key);
            return;
        }
        Load(registry, CarKey, car.ModelBundleName, OnCarLoaded);
        string extra = extraName;
        if (string.IsNullOrEmpty(extra))
        {
            registry.GetInstanceObject((BundleSlot)DefaultExtraKey);
            ExtraLoaded = true;
        }
        else
            Load(registry, ExtraKey, extra, OnExtraLoaded);
        if (CameraHub != null && !CameraHub.IsDefault)
            CameraHub.StartSwingToDefault();
        LoadBackdrop(car);
    }

    private void Load(BundleRegistry registry, int key, string name, Action<bool, string> callback)
    {
        LoadsStarted++;
        registry.LoadAsync((BundleSlot)key, name, callback, gameObject, true);
    }

    // The backdrop a car is shown in.
    public static string BackdropFor(CarInfo car)
    {
        return DefaultBackdropName;
    }

    public void LoadBackdrop(CarInfo car)
    {
        if (!ObjectActive())
            return;
        BundleRegistry registry = BundleRegistry.Instance;
        if (registry == null)
            return;
        string name = BackdropFor(car);
        if (registry.GetInstanceObject((BundleSlot)BackdropKey) == null)
            BackdropName = null;
        Load(registry, BackdropKey, name, OnBackdropLoaded);
    }

    // The object of a slot whose load has just arrived, made once from its bundle (the slot keeps it, a
    // child of the registry's root).
    private static GameObject Arrived(int key, bool loaded)
    {
        BundleRegistry registry = BundleRegistry.Instance;
        if (!loaded || registry == null)
            return null;
        GameObject made = registry.GetInstance((BundleSlot)key);
        if (made == null)
            Debug.LogError("GarageScene: the bundle of slot " + key + " holds no object");
        return made;
    }

    public void OnCarLoaded(bool loaded, string name)
    {
        CarLoaded = loaded;
        // Hidden until it is placed.
        GameObject car = Arrived(CarKey, loaded);
        if (car != null)
            car.active = false;
        CheckReady();
    }

    public void OnExtraLoaded(bool loaded, string name)
    {
        ExtraLoaded = loaded;
        GameObject extra = Arrived(ExtraKey, loaded);
        if (extra != null)
            extra.name = name;
        CheckReady();
    }

    public void OnBackdropLoaded(bool loaded, string name)
    {
        BackdropLoaded = loaded;
        Arrived(BackdropKey, loaded);
        CheckReady();
    }

    public void OnEntryUpdated(string entryName)
    {
        BundleRegistry registry = BundleRegistry.Instance;
        string current = registry != null ? registry.GetInstanceName((BundleSlot)CarKey) : null;
        if (PlacedCar != null && string.Equals(entryName, current, StringComparison.Ordinal))
            ShowCar(PlacedCar, CurrentExtraName);
    }

    // A touch orbit the shot director has since taken the camera from swings to the touch view again.
    public void ShowTouchView()
    {
        if (CameraHub == null)
            return;
        if ((CameraHub.IsTouchOrbit || CameraHub.IsSwingToTouch) && !ShowroomCamera.DirectorPlaying)
            return;
        CameraHub.StartSwingToTouch();
    }

    // Back to the default view point unless the camera is already there or on its way; once there the
    // showroom's shots go on.
    public void ShowDefaultView()
    {
        if (CameraHub == null || CameraHub.IsDefault)
            return;
        resumeShotsAtHome = true;
        CameraHub.StartSwingToDefault();
    }

    public void CheckReady()
    {
        if (CameraHub == null)
            return;
        if (resumeShotsAtHome && CameraHub.IsDefault)
        {
            resumeShotsAtHome = false;
            if (ShowroomOverlay.Instance != null)
                ShowroomOverlay.Instance.ResumeShots();
        }
        bool free = CameraHub.IsDefault;
        if (!CameraHub.IsSwingToDefault && !free)
        {
            SwingToTouch touch = CameraHub.SwingToTouch;
            if (CarLoaded && ExtraLoaded && touch != null && touch.enabled &&
                Time.time - touch.StartTime < SwingGrace)
                free = true;
            else
                CameraHub.StartSwingToDefault();
        }
        if (CarLoaded && ExtraLoaded && BackdropLoaded && free)
            PlaceCar();
    }

    public void PlaceCar()
    {
        PlacedCar = CurrentCar;
        BundleRegistry registry = BundleRegistry.Instance;
        if (registry != null && registry.GetInstanceObject((BundleSlot)BackdropKey) != null)
            ApplyBackdrop();
        GameObject car = registry != null ? registry.GetInstanceObject((BundleSlot)CarKey) : null;
        GameObject extra = registry != null ? registry.GetInstanceObject((BundleSlot)ExtraKey) : null;
        CarAppearance visual = null;
        if (car != null)
        {
            car.active = true;
            if (CarRoot != null)
                car.transform.position = CarRoot.transform.position;
            visual = car.GetComponent<CarAppearance>();
            if (visual == null)
                Debug.LogError("GarageScene: the car model " + car.name + " has no CarAppearance; it is shown undressed");
        }
        CarVisual = visual;
        if (visual != null)
        {
            // The visual keeps the extra asset's component; the close-up shows the extra asset on the car.
            visual.linkA = extra != null ? extra.transform : null;
            if (CameraHub != null && CameraHub.ZoomedIn)
                AttachLinked(visual);
        }
        if (Ready != null)
            Ready();
    }

    // The extra asset the visual is linked to rides on the car; nothing when it is linked to none.
    public static void AttachLinked(CarAppearance visual)
    {
        var linked = visual.linkA as Transform;
        if (linked != null)
            Attach(visual, linked.gameObject);
    }

    // The extra asset rides on the car, at the car's own origin.
    public static void Attach(CarAppearance visual, GameObject extra)
    {
        extra.active = true;
        extra.transform.parent = visual.transform;
        extra.transform.localPosition = Vector3.zero;
        extra.transform.localRotation = Quaternion.identity;
    }

    public void ApplyBackdrop()
    {
        BundleRegistry registry = BundleRegistry.Instance;
        GameObject backdrop = registry != null ? registry.GetInstanceObject((BundleSlot)BackdropKey) : null;
        if (backdrop == null || backdrop.name == BackdropName)
            return;
        BackdropName = backdrop.name;
        GarageBackdrop look = backdrop.GetComponent<GarageBackdrop>();
        if (look == null)
            return;
        backdrop.active = true;
        if (BackdropAnchor != null)
        {
            backdrop.transform.position = BackdropAnchor.transform.position;
            backdrop.transform.rotation = BackdropAnchor.transform.rotation;
        }
        if (FloorMaterial != null && look.FloorTexture != null)
            FloorMaterial.SetTexture(FloorTextureProperty, look.FloorTexture);
    }
}

// A backdrop bundle's own component: the floor texture laid under the car with it.
public class GarageBackdrop : MonoBehaviour
{
    public Texture FloorTexture;
}
#endif
