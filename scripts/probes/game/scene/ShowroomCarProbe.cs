#if VANTLE_ENGINE_API
using System.Collections.Generic;
using System.IO;
using VantleEngine;

// The showroom test level's car: loads the starter car's model bundle into bundle slot 0 through the asset
// system (its database read from the bundle's Raw folder) and shows it on the mount; the first tap unloads
// the slot and the memory cache's unused bundles; once a sweep of unused assets (the input script's memory warning) has run after that, logs how
// many of the car's meshes are still loaded.
public class ShowroomCarProbe : MonoBehaviour
{
    public const string BundleName = "model_starter";

    public GameObject Mount;

    private readonly List<string> meshNames = new List<string>();
    private bool unloaded;
    private bool sweepSeen;
    private bool reported;

    void Start()
    {
        if (AssetRequestManager.Instance == null)
            gameObject.AddComponent<AssetRequestManager>();
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (client == null)
            client = gameObject.AddComponent<AssetDatabaseClient>();
        string path = Path.Combine(Path.Combine(Application.dataPath, "Raw"), AssetDatabaseClient.BuiltInFileName);
        if (!client.Database.Load(File.ReadAllText(path)))
        {
            Debug.LogError("showroom probe: the asset database does not load");
            return;
        }
        client.LocalIndex.Rebuild(client.Database);
        BundleRegistry.Instance.LoadAsync(BundleSlot.Slot0, BundleName, OnLoaded, this);
    }

    private void OnLoaded(bool ok, string name)
    {
        GameObject car = ok ? BundleRegistry.Instance.GetInstance(BundleSlot.Slot0) : null;
        if (car == null)
        {
            Debug.LogError("showroom probe: the starter car did not load from '" + name + "'");
            return;
        }
        ShowroomCarDisplay.Place(car, Mount.transform);
        foreach (Component filter in car.GetComponentsInChildren(typeof(MeshFilter)))
        {
            Mesh mesh = ((MeshFilter)filter).sharedMesh;
            if (mesh != null)
                meshNames.Add(mesh.name);
        }
        Debug.Log("showroom probe: car shown with " + meshNames.Count + " meshes");
    }

    void Update()
    {
        foreach (Touch touch in Input.touches)
            if (touch.phase == TouchPhase.Began && !unloaded)
            {
                unloaded = true;
                BundleRegistry.Instance.UnloadSlot(BundleSlot.Slot0);
                // The released bundle waits in the asset system's memory cache: drop the unused ones there.
                MemoryAssetCache.GetInstance().UnloadUnused();
                Debug.Log("showroom probe: slot 0 unloaded");
            }
        if (!unloaded || reported || AssetUnloader.Instance == null)
            return;
        if (AssetUnloader.Instance.Busy)
        {
            sweepSeen = true;
            return;
        }
        if (!sweepSeen)
            return;
        reported = true;
        int loaded = 0;
        foreach (Object mesh in Resources.FindObjectsOfTypeAll(typeof(Mesh)))
            if (meshNames.Contains(mesh.name))
                ++loaded;
        Debug.Log("showroom probe: after the sweep " + loaded + " of the car's meshes are loaded");
    }
}
#endif
