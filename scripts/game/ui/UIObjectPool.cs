using System.Collections.Generic;
using VantleEngine;

// Pooled UI objects by resource name; a kind whose free instances are used up is served fresh, and the
// pool never grows.
public class UIObjectPool : MonoBehaviour
{
    public const string PrefabName = "ui/UIObjectPool";

    public static UIObjectPool Instance;

    public Dictionary<string, UIObjectPoolEntry> entries;
    public bool poolingEnabled = true;

    public static GameObject CreateFromPrefab()
    {
        var prefab = Resources.Load(PrefabName) as GameObject;
        return prefab != null ? Object.Instantiate(prefab) as GameObject : null;
    }

    public void Awake()
    {
        Instance = this;
    }

    public void Init()
    {
        if (!poolingEnabled)
            return;
        entries = new Dictionary<string, UIObjectPoolEntry>();
        foreach (UIObjectPoolEntry entry in GetComponentsInChildren<UIObjectPoolEntry>(true))
        {
            if (entry.resourceName == null || entries.ContainsKey(entry.resourceName))
            {
                Debug.LogWarning("UIObjectPool: a second entry for '" + entry.resourceName + "' is ignored");
                continue;
            }
            entry.Init();
            entries.Add(entry.resourceName, entry);
        }
    }

    public void DestroyAll()
    {
        if (entries == null)
            return;
        foreach (UIObjectPoolEntry entry in entries.Values)
            entry.DestroyFree();
        entries = null;
    }

    public GameObject Get(string name)
    {
        return Get(name, true);
    }

    public GameObject Get(string name, bool releaseWithScreen)
    {
        UIObjectPoolEntry entry;
        if (poolingEnabled && entries != null && name != null && entries.TryGetValue(name, out entry))
        {
            GameObject taken = releaseWithScreen ? entry.Take() : entry.TakeUntracked();
            if (taken != null)
                return taken;
        }
        Object resource = Resources.Load(name);
        if (resource == null)
            return null;
        return Object.Instantiate(resource) as GameObject;
    }

    public void ReleaseAll()
    {
        if (entries == null)
            return;
        foreach (UIObjectPoolEntry entry in entries.Values)
            entry.ReturnTaken();
    }

    public void Return(GameObject obj)
    {
        if (!GiveBack(obj))
            Object.Destroy(obj);
    }

    // Whether the object was one the pool handed out singly, now free again; any other is left alone, as is
    // everything once the pool is going (the player's shut-down).
    public bool GiveBack(GameObject obj)
    {
        if (entries == null || obj == null || this == null)
            return false;
        foreach (UIObjectPoolEntry entry in entries.Values)
            if (entry != null && entry.Return(obj))
                return true;
        return false;
    }
}
