#if VANTLE_ENGINE_API
using VantleEngine;

public enum FileLoadResult
{
    Ok = 0,
    Failed = 1,
}

public delegate void FileLoadCallback(string assetName, AssetBundle bundle, FileLoadResult result, object owner);

// A caller waiting on a loader.
public class FileLoadRequest
{
    public FileLoadCallback callback;
    public object owner;

    public FileLoadRequest(FileLoadCallback callback, object owner)
    {
        this.callback = callback;
        this.owner = owner;
    }

    public bool Matches(FileLoadCallback callback, object owner)
    {
        return this.callback == callback && ReferenceEquals(this.owner, owner);
    }

    public void Invoke(string name, AssetBundle bundle, FileLoadResult result)
    {
        callback(name, bundle, result, owner);
    }
}
#endif
