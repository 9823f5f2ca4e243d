#if VANTLE_ENGINE_API
using VantleEngine;

// The snapshot image's place; until snapshots are built nothing is saved there.
public static class SnapshotHolder
{
    public static string SnapshotPath
    {
        get { return Application.persistentDataPath + "/Snapshots/Snapshot.png"; }
    }
}
#endif
