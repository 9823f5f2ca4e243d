#if VANTLE_ENGINE_API
using System.Collections;
using System.Collections.Generic;
using VantleEngine;

// Runs each loader as a coroutine, one fixed step at a time, with a limit on concurrent downloads.
public class AssetLoaderQueue : MonoBehaviour
{
    public static bool DelayCompletionForTesting;

    private readonly List<CachedLoader> started = new List<CachedLoader>();
    private readonly List<CachedLoader> active = new List<CachedLoader>();
    private int maximumConcurrentDownloads = 1;
    // The frame of the last delivery of a download: one a frame, so that the bundles whose downloads end
    // together are not all handed over in one frame.
    private int deliveredInFrame = -1;

    public List<CachedLoader> Started
    {
        get { return started; }
    }

    public bool IsEmpty
    {
        get { return started.Count == 0; }
    }

    public int ActiveDownloads
    {
        get { return active.Count; }
    }

    public int FreeDownloadSlots
    {
        get { return maximumConcurrentDownloads - active.Count; }
    }

    public int MaximumConcurrentDownloads
    {
        get { return maximumConcurrentDownloads; }
        set { maximumConcurrentDownloads = value; }
    }

    public void StartLoader(CachedLoader loader)
    {
        StartCoroutine(LoadRoutine(loader));
    }

    public CachedLoader FindLoader(string name, int version)
    {
        return CachedLoaderRegistry.Instance.Find(name, version);
    }

    public void FailAllLoaders()
    {
        foreach (CachedLoader loader in started.ToArray())
        {
            loader.Fail();
            CachedLoaderRegistry.Instance.Remove(loader);
        }
    }

    private IEnumerator LoadRoutine(CachedLoader loader)
    {
        started.Add(loader);
        CachedLoaderRegistry.Instance.Add(loader);
        MemoryAsset hit = MemoryAssetCache.GetInstance().Find(loader.name, loader.version);
        if (hit != null)
        {
            hit.AddReference();
            yield return new WaitForFixedUpdate();
            loader.Deliver(hit);
        }
        else
        {
            while (active.Count > maximumConcurrentDownloads && loader.state != CachedLoader.State.Failed)
                yield return new WaitForFixedUpdate();
            if (loader.state != CachedLoader.State.Failed)
            {
                string url = loader.GetSourceURL();
                active.Add(loader);
                WWW download = WWW.LoadFromCacheOrDownload(url, loader.version, loader.sha1);
                float timer = 0;
                // At least one step: the loader's requests join after its routine has started.
                do
                {
                    yield return new WaitForFixedUpdate();
                    timer += Time.fixedDeltaTime;
                    if (timer > 5)
                        timer = 0;
                } while (string.IsNullOrEmpty(download.error) && !download.isDone && loader.state != CachedLoader.State.Failed);
                if (DelayCompletionForTesting)
                    yield return new WaitForSeconds(10);
                while (deliveredInFrame == Time.frameCount && loader.state != CachedLoader.State.Failed)
                    yield return new WaitForFixedUpdate();
                if (loader.state != CachedLoader.State.Failed)
                    deliveredInFrame = Time.frameCount;
                loader.OnDownloaded(download);
                active.Remove(loader);
            }
        }
        CachedLoaderRegistry.Instance.Remove(loader);
        started.Remove(loader);
    }
}
#endif
