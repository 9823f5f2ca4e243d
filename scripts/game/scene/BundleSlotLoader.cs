#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using VantleEngine;

// One bundle slot: loads a bundle through the asset system for its newest caller, instantiates the bundle's
// object on demand and releases the bundle as soon as that object exists.
public class BundleSlotLoader : MonoBehaviour
{
    // A slot-4 bundle's object is named by the bundle name's first part and this suffix.
    public const string SlotFourSuffix = "_props";

    private string assetName;
    private List<AsyncBundleCallback> pendingCallbacks;
    private AssetBundle bundle;
    private string loadedBundleName;
    private string requestedBundleName;
    private string instanceBundleName;
    private GameObject instance;
    private BundleSlot slot;
    private bool reuseHit;
    private bool lastLoadSucceeded;

    public BundleSlotLoader()
    {
        pendingCallbacks = new List<AsyncBundleCallback>();
    }

    public string AssetName
    {
        get { return assetName; }
    }

    public List<AsyncBundleCallback> PendingCallbacks
    {
        get { return pendingCallbacks; }
    }

    public AssetBundle Bundle
    {
        get { return bundle; }
    }

    public string LoadedBundleName
    {
        get { return loadedBundleName; }
    }

    public string RequestedBundleName
    {
        get { return requestedBundleName; }
        set { requestedBundleName = value; }
    }

    public string InstanceBundleName
    {
        get { return instanceBundleName; }
        set { instanceBundleName = value; }
    }

    public GameObject Instance
    {
        get { return instance; }
        set { instance = value; }
    }

    public BundleSlot Slot
    {
        get { return slot; }
        set { slot = value; }
    }

    public bool ReuseHit
    {
        get { return reuseHit; }
    }

    public bool LastLoadSucceeded
    {
        get { return lastLoadSucceeded; }
    }

    public void LoadAsync(string bundleName, Action<bool, string> callback, VantleEngine.Object requester)
    {
        LoadAsync(bundleName, callback, requester, false);
    }

    public void LoadAsync(string bundleName, Action<bool, string> callback, VantleEngine.Object requester, bool reuse)
    {
        reuseHit = false;
        pendingCallbacks.Clear();
        pendingCallbacks.Add(new AsyncBundleCallback(bundleName, callback, requester));
        if (reuse && bundleName == instanceBundleName && instance != null)
        {
            reuseHit = true;
            instance.SetActiveRecursively(true);
            FireCallbacks(instanceBundleName);
            return;
        }
        ClearBundle();
        requestedBundleName = bundleName;
        AssetRequestManager manager = AssetRequestManager.Instance;
        if (manager == null)
        {
            Debug.LogError("BundleSlotLoader: no asset system to load the bundle '" + bundleName + "' into " + slot);
            lastLoadSucceeded = false;
            FireCallbacks(bundleName);
            return;
        }
        manager.RequestAsset(bundleName, OnAssetLoaded, this);
    }

    public void OnAssetLoaded(string name, AssetBundle loaded, FileLoadResult result, object userData)
    {
        if (result != FileLoadResult.Ok)
        {
            Debug.LogError("BundleSlotLoader: the bundle '" + requestedBundleName + "' of " + slot + " failed to load");
            lastLoadSucceeded = false;
            FireCallbacks(name);
            return;
        }
        if (name != requestedBundleName)
        {
            Release(name);
            RemoveCallbacksForName(name);
            return;
        }
        lastLoadSucceeded = true;
        loadedBundleName = name;
        bundle = loaded;
        ResolveAssetName();
        FireCallbacks(name);
        BundleRegistry registry = BundleRegistry.Instance;
        if (registry != null)
            registry.RaiseEntryUpdated(slot, name);
    }

    private void FireCallbacks(string name)
    {
        List<AsyncBundleCallback> matching = pendingCallbacks.FindAll(c => c.BundleName == name);
        foreach (AsyncBundleCallback pending in matching)
        {
            if (pending.Callback != null)
                pending.Callback(lastLoadSucceeded, name);
            pendingCallbacks.Remove(pending);
        }
    }

    // The object's name from the bundle's: slot 4 takes the part before the first underscore (the whole name
    // when there is none) and the suffix; the other slots the part after the second underscore, else after
    // the first, else the whole name. True when the bundle holds that object.
    public bool ResolveAssetName()
    {
        string name = loadedBundleName ?? "";
        if (slot == BundleSlot.Slot4)
        {
            int cut = name.IndexOf('_');
            assetName = (cut >= 0 ? name.Substring(0, cut) : name) + SlotFourSuffix;
        }
        else
        {
            int i = name.IndexOf('_') + 1;
            int second = i > 0 ? name.IndexOf('_', i) : -1;
            if (second >= 0)
                i = second + 1;
            assetName = name.Substring(i);
        }
        return bundle != null && bundle.Contains(assetName);
    }

    public GameObject GetInstance()
    {
        if (instance != null && reuseHit)
        {
            reuseHit = false;
            return instance;
        }
        if (instance != null)
            DestroyInstance();
        if (bundle == null)
            return null;
        GameObject original = bundle.Load(assetName, typeof(GameObject)) as GameObject;
        if (original == null)
            return null;
        instance = (GameObject)Instantiate(original);
        DontDestroyOnLoad(instance);
        instanceBundleName = loadedBundleName;
        ClearBundle();
        return instance;
    }

    private void DestroyInstance()
    {
        if (instance == null)
            return;
        instanceBundleName = null;
        foreach (Renderer renderer in instance.GetComponentsInChildren<Renderer>(true))
            foreach (Material material in renderer.materials)
                DestroyImmediate(material);
        DestroyImmediate(instance);
        instance = null;
    }

    private void ClearBundle()
    {
        bundle = null;
        if (string.IsNullOrEmpty(loadedBundleName))
            return;
        Release(loadedBundleName);
        loadedBundleName = null;
    }

    private void Release(string name)
    {
        AssetRequestManager manager = AssetRequestManager.Instance;
        if (manager != null)
            manager.ReleaseAsset(name, this);
    }

    public void Unload()
    {
        DestroyInstance();
        ClearBundle();
    }

    public void ClearCallbacks()
    {
        pendingCallbacks.Clear();
    }

    public void RemoveCallbacksForRequester(VantleEngine.Object requester)
    {
        pendingCallbacks.RemoveAll(c => !(c.Requester != requester));
    }

    public void RemoveCallbacksForName(string name)
    {
        pendingCallbacks.RemoveAll(c => c.BundleName == name);
    }
}
#endif
