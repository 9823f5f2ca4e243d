#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using VantleEngine;

// The owner of the five bundle slots: one loader per slot, each on a child object kept across level loads.
public class BundleRegistry : MonoBehaviour
{
    public const string SlotObjectPrefix = "Bundle ";
    // The name content gives a car part that has no bundle.
    public const string NoBundleName = "none";

    private static BundleRegistry instance;

    private List<BundleSlotLoader> loaders;
    private GameObject root;

    public static BundleRegistry Instance
    {
        get { return instance; }
        set { instance = value; }
    }

    // Raised with the slot and its bundle's name each time a load into a slot has arrived.
    public event Action<BundleSlot, string> EntryUpdated;

    public void RaiseEntryUpdated(BundleSlot slot, string bundleName)
    {
        if (EntryUpdated != null)
            EntryUpdated(slot, bundleName);
    }

    public List<BundleSlotLoader> Loaders
    {
        get { return loaders; }
    }

    public GameObject Root
    {
        get { return root; }
    }

    public void Awake()
    {
        instance = this;
        root = gameObject;
        DontDestroyOnLoad(gameObject);
        loaders = new List<BundleSlotLoader>();
        for (int slot = 0; slot <= (int)BundleSlot.Slot4; slot++)
            loaders.Add(CreateSlot((BundleSlot)slot));
        UnloadAll();
    }

    public BundleSlotLoader CreateSlot(BundleSlot slot)
    {
        var o = new GameObject(SlotObjectPrefix + slot);
        o.transform.parent = transform;
        DontDestroyOnLoad(o);
        BundleSlotLoader loader = o.AddComponent<BundleSlotLoader>();
        loader.Slot = slot;
        return loader;
    }

    private BundleSlotLoader Loader(BundleSlot slot)
    {
        return loaders != null ? loaders[(int)slot] : null;
    }

    public void LoadAsync(BundleSlot slot, string bundleName, Action<bool, string> callback, VantleEngine.Object requester)
    {
        LoadAsync(slot, bundleName, callback, requester, false);
    }

    public void LoadAsync(BundleSlot slot, string bundleName, Action<bool, string> callback, VantleEngine.Object requester,
                          bool reuse)
    {
        BundleSlotLoader loader = Loader(slot);
        if (loader != null)
            loader.LoadAsync(bundleName, callback, requester, reuse);
    }

    public void RemoveCallbacksForRequester(BundleSlot slot, VantleEngine.Object requester)
    {
        BundleSlotLoader loader = Loader(slot);
        if (loader != null)
            loader.RemoveCallbacksForRequester(requester);
    }

    public void UnloadSlot(BundleSlot slot)
    {
        BundleSlotLoader loader = Loader(slot);
        if (loader == null)
            return;
        loader.ClearCallbacks();
        loader.Unload();
    }

    public void UnloadAll()
    {
        if (loaders == null)
            return;
        foreach (BundleSlotLoader loader in loaders)
            loader.Unload();
    }

    public string GetRequestedName(BundleSlot slot)
    {
        BundleSlotLoader loader = Loader(slot);
        return loader != null ? loader.RequestedBundleName : null;
    }

    public string GetInstanceName(BundleSlot slot)
    {
        BundleSlotLoader loader = Loader(slot);
        return loader != null ? loader.InstanceBundleName : null;
    }

    public GameObject GetInstanceObject(BundleSlot slot)
    {
        BundleSlotLoader loader = Loader(slot);
        return loader != null ? loader.Instance : null;
    }

    public GameObject GetInstance(BundleSlot slot)
    {
        GameObject made = GetInstanceUnparented(slot);
        if (made != null)
            made.transform.parent = root.transform;
        return made;
    }

    public GameObject GetInstanceIfLoaded(BundleSlot slot)
    {
        return GetInstance(slot);
    }

    public GameObject GetInstanceUnparented(BundleSlot slot)
    {
        BundleSlotLoader loader = Loader(slot);
        return loader != null ? loader.GetInstance() : null;
    }

    public static bool IsValidBundleName(string name)
    {
        return !string.IsNullOrEmpty(name) && name != NoBundleName;
    }

    public void OnDestroy()
    {
        if (loaders == null)
            return;
        foreach (BundleSlotLoader loader in loaders)
            if (loader != null && loader.gameObject != null)
                Destroy(loader.gameObject);
        loaders.Clear();
        loaders = null;
        if (instance == this)
            instance = null;
    }
}
#endif
