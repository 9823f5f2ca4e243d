#if VANTLE_ENGINE_API
using VantleEngine;

// The snapshot image's place: where the snapshot sharer writes it.
public static class SnapshotHolder
{
    public static string SnapshotPath
    {
        get { return SnapshotSharer.SnapshotPath; }
    }
}
#endif
