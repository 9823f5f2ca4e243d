using VantleEngine;

// Keeps the two background environments of the menus, each instantiated once from the game's resources,
// and shows at most one: mode 1 the first, mode 2 the second, modes 0 and 3 neither.
public class EnvironmentSwitcher : MonoBehaviour
{
    public const string SecondPrefabName = "environments/nightstrip";
    public const string FirstPrefabName = "environments/showroomhall";
    // The level that never shows an environment.
    public const string NoEnvironmentLevel = "Race";

    private static EnvironmentSwitcher instance;

    public GameObject secondEnvironment;
    public GameObject firstEnvironment;
    public int mode;
    public bool creating;
    public bool ready;
    // The two light effects that come with the second environment, the one that comes with the first (the
    // light effects make and destroy the environments), and the screen effect's renderer switched on when the
    // environments are made.
    public GameObject[] secondLights = new GameObject[0];
    public GameObject firstLight;
    public Renderer screenEffect;

    public static EnvironmentSwitcher Instance
    {
        get { return instance; }
        set { instance = value; }
    }

    public bool IsCreating
    {
        get { return creating; }
        set { creating = value; }
    }

    public bool IsReady
    {
        get { return ready; }
        set { ready = value; }
    }

    public void Awake()
    {
        instance = this;
    }

    public void OnDestroy()
    {
        if (instance == this)
            instance = null;
    }

    public void CreateEnvironments()
    {
        if (Application.loadedLevelName == NoEnvironmentLevel)
            return;
        if (secondEnvironment != null || firstEnvironment != null)
            return;
        creating = true;
        secondEnvironment = Make(SecondPrefabName);
        foreach (GameObject light in secondLights)
            if (light != null)
                light.active = false;
        firstEnvironment = Make(FirstPrefabName);
        if (firstLight != null)
            firstLight.active = false;
        if (screenEffect != null)
            screenEffect.enabled = true;
        creating = false;
        ready = true;
    }

    // A missing prefab leaves its environment none, which showing and hiding skip. A new environment starts
    // hidden, so that at most one is ever shown: the next mode shows the one it wants.
    private static GameObject Make(string prefabName)
    {
        var prefab = Resources.Load(prefabName, typeof(GameObject)) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("EnvironmentSwitcher: no environment prefab '" + prefabName + "' in the resources");
            return null;
        }
        var made = (GameObject)Instantiate(prefab);
        made.name = prefab.name;
        made.SetActiveRecursively(false);
        return made;
    }

    public void DestroyEnvironments()
    {
        ready = false;
        if (secondEnvironment != null)
            Destroy(secondEnvironment);
        secondEnvironment = null;
        if (firstEnvironment != null)
            Destroy(firstEnvironment);
        firstEnvironment = null;
        Release();
    }

    public void SetMode(int value, float duration)
    {
        SetMode(value, duration, false);
    }

    public void SetMode(int value, float duration, bool force)
    {
        if (value == mode && !force)
            return;
        mode = value;
        Apply();
    }

    private void Apply()
    {
        if (GameModeState.CurrentPendingMode() != 0 || !ready)
            return;
        switch (mode)
        {
            case 1:
                Hide(secondEnvironment);
                Release();
                Show(firstEnvironment);
                Show(firstLight);
                break;
            case 2:
                Hide(firstEnvironment);
                Show(secondEnvironment);
                foreach (GameObject light in secondLights)
                    Show(light);
                break;
            case 0:
            case 3:
                Hide(firstEnvironment);
                Hide(secondEnvironment);
                Release();
                break;
        }
    }

    private static void Hide(GameObject environment)
    {
        if (environment != null && environment.active)
            environment.SetActiveRecursively(false);
    }

    private static void Show(GameObject environment)
    {
        if (environment != null && !environment.active)
            environment.SetActiveRecursively(true);
    }

    // Frees the garage's car and extra slots when either holds an object.
    private static void Release()
    {
        BundleRegistry registry = BundleRegistry.Instance;
        if (registry == null)
            return;
        if (registry.GetInstanceObject(BundleSlot.Slot1) == null && registry.GetInstanceObject(BundleSlot.Slot3) == null)
            return;
        registry.UnloadSlot(BundleSlot.Slot1);
        registry.UnloadSlot(BundleSlot.Slot3);
        AssetUnloader unloader = AssetUnloader.Instance;
        if (unloader != null)
            unloader.StartSweep();
    }
}
