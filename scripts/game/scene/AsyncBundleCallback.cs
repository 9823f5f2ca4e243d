#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// One caller waiting on a slot's load: the bundle it asked for, its callable (success, bundle name) and the
// component that asked.
public class AsyncBundleCallback
{
    private string bundleName;
    private Action<bool, string> callback;
    private VantleEngine.Object requester;

    public AsyncBundleCallback(string bundleName, Action<bool, string> callback, VantleEngine.Object requester)
    {
        this.bundleName = bundleName;
        this.callback = callback;
        this.requester = requester;
    }

    public string BundleName
    {
        get { return bundleName; }
        set { bundleName = value; }
    }

    public Action<bool, string> Callback
    {
        get { return callback; }
        set { callback = value; }
    }

    public VantleEngine.Object Requester
    {
        get { return requester; }
        set { requester = value; }
    }
}
#endif
