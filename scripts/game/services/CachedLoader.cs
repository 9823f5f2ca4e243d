#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// One load of one asset name and version, serving every request that waits on it.
public class CachedLoader
{
    public enum State
    {
        Failed = 0,
        Loading = 1,
    }

    public string name;
    public List<FileLoadRequest> requests = new List<FileLoadRequest>();
    public State state = State.Loading;
    public int quality;
    public int version;

    // A local file when the index holds this version on the device, else the asset server.
    internal string GetSourceURL(LocalAssetIndex index)
    {
        LocalAssetRecord record = index.FindRecord(name);
        if (record != null && LocalAssetIndex.IsAvailable(record) && record.version == version)
            return LocalAssetIndex.LocalURLPrefix + index.GetLocalPath(name);
        AssetQuality level = index.QualityLevel;
        quality = (int)level;
        string path = BuildPlatform.Name + "/" + level + "/" + LocalAssetIndex.FileName(name, level, version);
        return Endpoint.AssetURL(path.Replace("\\", "/"));
    }
}
#endif
