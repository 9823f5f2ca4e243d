#if VANTLE_ENGINE_API
using System.IO;
using VantleEngine;

// The dressing test level's start-up: the shader detail levels of a high-end device and the asset
// system, the request manager and the asset database read from the bundle's Raw folder, so that the car
// models load from their bundles on the device.
public class DressingServicesProbe : MonoBehaviour
{
    void Awake()
    {
        ShaderLodLevels.SetPresetHigh();
        if (AssetRequestManager.Instance == null)
            gameObject.AddComponent<AssetRequestManager>();
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (client == null)
            client = gameObject.AddComponent<AssetDatabaseClient>();
        string path = Path.Combine(Path.Combine(Application.dataPath, "Raw"), AssetDatabaseClient.BuiltInFileName);
        if (!client.Database.Load(File.ReadAllText(path)))
        {
            Debug.LogError("dressing probe: the asset database does not load");
            return;
        }
        client.LocalIndex.Rebuild(client.Database);
        CarDatabase cars = CarDatabase.Instance;
        if (cars != null)
            cars.IsLoaded = true;
    }
}
#endif
