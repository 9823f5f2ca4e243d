#if VANTLE_ENGINE_API
using System.Collections;
using System.Diagnostics;
using VantleEngine;
using Debug = VantleEngine.Debug;

// Has the engine free the assets nothing references any more once bundles are dropped: on the platform's
// memory warning and when the game asks. A request while a sweep runs is dropped.
public class AssetUnloader : MonoBehaviour
{
    private static AssetUnloader instance;

    private bool busy;
    private readonly Stopwatch sweepWatch = new Stopwatch();

    public static AssetUnloader Instance
    {
        get { return instance; }
        set { instance = value; }
    }

    public bool Busy
    {
        get { return busy; }
    }

    // How long the last sweep took (the one running so far).
    public double SweepMilliseconds
    {
        get { return sweepWatch.Elapsed.TotalMilliseconds; }
    }

    public void Awake()
    {
        instance = this;
        iOSEvents.OnApplicationDidRecieveMemoryWarning += OnLifecycleNotification;
    }

    public void OnDestroy()
    {
        iOSEvents.OnApplicationDidRecieveMemoryWarning -= OnLifecycleNotification;
        if (instance == this)
            instance = null;
    }

    public void OnLifecycleNotification()
    {
        Debug.Log("AssetUnloader: memory warning, freeing unused assets");
        StartSweep();
    }

    public void StartSweep()
    {
        StartCoroutine(CreateSweepRoutine());
    }

    public void RequestSweepA()
    {
        StartSweep();
    }

    public void RequestSweepB()
    {
        StartSweep();
    }

    public void RequestSweepC()
    {
        StartSweep();
    }

    public IEnumerator CreateSweepRoutine()
    {
        if (busy)
            yield break;
        busy = true;
        sweepWatch.Reset();
        sweepWatch.Start();
        AsyncOperation unload = Resources.UnloadUnusedAssets();
        while (unload != null && !unload.isDone)
            yield return new WaitForEndOfFrame();
        sweepWatch.Stop();
        busy = false;
    }
}
#endif
