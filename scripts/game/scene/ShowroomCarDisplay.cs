using System;
using VantleEngine;

// Shows the player's current car at its own transform in the showroom: once the car database and the
// player's profile are there, and again whenever the current car changes, the car's bundles are loaded into
// two bundle slots and its model placed here.
public class ShowroomCarDisplay : MonoBehaviour
{
    public BundleSlot MainSlot = BundleSlot.Slot0;
    public BundleSlot ExtraSlot = BundleSlot.Slot1;
    // The slot of the shown car's livery, the paint shop's.
    public BundleSlot LiverySlot = BundleSlot.Slot2;
    public string ShownResource;
    // The showroom's two lights, written into the shown car's materials (none: the car's own defaults).
    public Light KeyLight;
    public Light FillLight;

    [NonSerialized] public string ShownCarKey;
    [NonSerialized] public GameObject ShownCar;
    [NonSerialized] public CarAssetRequest Request;
    // Raised once a car's model is placed and dressed (the car list fills its colours from it).
    public event Action CarLoaded;

    // The car the showroom widget was asked to show, else the current car of the player's profile; none
    // before the profile is loaded.
    public static string CurrentCarKey()
    {
        CarShowroomWidget widget = CarShowroomWidget.Instance;
        if (!ReferenceEquals(widget, null) && widget != null && !string.IsNullOrEmpty(widget.GetCurrentCarKey()))
            return widget.GetCurrentCarKey();
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null ? profile.GetCurrentCarKey() : null;
    }

    // The overlay's view states name the resource the car is shown through; the model stays the same.
    public void Show(string resource)
    {
        ShownResource = resource;
    }

    public void Update()
    {
        string key = CurrentCarKey();
        if (key == null || key == ShownCarKey || BundleRegistry.Instance == null)
            return;
        CarDatabase cars = CarDatabase.Instance;
        if (cars == null || !cars.IsLoaded || !cars.HasCar(key))
            return;
        ShowCar(key);
    }

    public void ShowCar(string key)
    {
        CarAssetRequest previous = Request;
        Request = null;
        if (previous != null)
            previous.Cancel();
        ShownCarKey = key;
        CarAssetRequest request = new CarAssetRequest(key, MainSlot, ExtraSlot, this);
        Request = request;
        request.Start((car, model, extra) => OnLoaded(request, model),
                      car => OnFailed(request, car));
    }

    private void OnLoaded(CarAssetRequest request, GameObject model)
    {
        if (request != Request)
            return;
        Request = null;
        if (model == null)
        {
            Debug.LogError("ShowroomCarDisplay: the model of car '" + request.CarKey + "' is not in its bundle");
            return;
        }
        if (ShownCar != null && ShownCar != model)
            ShownCar.SetActiveRecursively(false);
        ShownCar = model;
        Place(model, transform);
        Dress(model);
        if (CarLoaded != null)
            CarLoaded();
    }

    // The shown car through its appearance: the showroom's lights, its own wheels, and its paint baked at the
    // main camera's next render.
    public void Dress(GameObject model)
    {
        CarAppearance appearance = model.GetComponent<CarAppearance>();
        if (appearance == null)
            return;
        if (KeyLight != null)
            appearance.SetKeyLight(KeyLight);
        if (FillLight != null)
            appearance.SetFillLight(FillLight);
        appearance.ShowPrimaryWheels();
        if (appearance.baseTexture == null)
            return;
        CarGarageInstance garage = GarageEntry(ShownCarKey);
        appearance.SetVariant(garage != null ? garage.PaintIndex : 0);
        appearance.MarkDirty();
        string livery = garage != null ? garage.DecalName : null;
        BundleRegistry registry = BundleRegistry.Instance;
        if (!BundleRegistry.IsValidBundleName(livery) || registry == null)
        {
            appearance.ApplyDecals(null, false);
            return;
        }
        registry.LoadAsync(LiverySlot, livery, (ok, name) => OnLiveryLoaded(model, ok, name), this, true);
    }

    // The saved paint and livery of the player's current car, when it is the car shown.
    public static CarGarageInstance GarageEntry(string carKey)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null || profile.Data == null || carKey == null || carKey != profile.GetCurrentCarKey())
            return null;
        return profile.GetOrCreateGarageCar();
    }

    private void OnLiveryLoaded(GameObject model, bool ok, string name)
    {
        if (model == null || model != ShownCar)
            return;
        CarAppearance appearance = model.GetComponent<CarAppearance>();
        if (appearance == null)
            return;
        BundleRegistry registry = BundleRegistry.Instance;
        GameObject root = ok && registry != null ? registry.GetInstanceIfLoaded(LiverySlot) : null;
        if (root == null)
            Debug.LogWarning("ShowroomCarDisplay: the livery '" + name + "' of car '" + ShownCarKey + "' did not load; the car shows its paint alone");
        else
        {
            root.name = name;
            root.transform.parent = appearance.transform;
            root.transform.localPosition = Vector3.zero;
            root.transform.localRotation = Quaternion.identity;
        }
        appearance.MarkDirty();
        appearance.ApplyDecals(root, false);
    }

    // Stands the model on the mount, the middle of its footprint over the mount's position.
    public static void Place(GameObject model, Transform mount)
    {
        model.transform.parent = mount;
        model.transform.localPosition = Vector3.zero;
        model.transform.localRotation = Quaternion.identity;
        model.SetActiveRecursively(true);
        Component[] renderers = model.GetComponentsInChildren(typeof(Renderer));
        if (renderers.Length == 0)
            return;
        Bounds bounds = ((Renderer)renderers[0]).bounds;
        for (int i = 1; i < renderers.Length; i++)
        {
            Bounds more = ((Renderer)renderers[i]).bounds;
            bounds.Encapsulate(more.min);
            bounds.Encapsulate(more.max);
        }
        Vector3 offset = mount.position - bounds.center;
        offset.y = 0f;
        model.transform.position += offset;
    }

    private void OnFailed(CarAssetRequest request, string car)
    {
        if (request != Request)
            return;
        Request = null;
        Debug.LogError("ShowroomCarDisplay: car '" + car + "' could not be loaded");
    }

    // The model belongs to its bundle slot, which outlives the level: it goes back under the registry.
    public void OnDestroy()
    {
        if (Request != null)
        {
            CarAssetRequest request = Request;
            Request = null;
            request.Cancel();
        }
        BundleRegistry registry = BundleRegistry.Instance;
        if (ShownCar != null && registry != null && registry.Root != null)
        {
            ShownCar.transform.parent = registry.Root.transform;
            ShownCar.SetActiveRecursively(false);
        }
        ShownCar = null;
    }
}
