#if VANTLE_ENGINE_API
// The profile save store's byte road; until it is built the files go straight through the file utilities.
public static class ProfileSaveStore
{
    public const string DefaultFolderPrefix = "sv/";
    public static string FolderPrefix = DefaultFolderPrefix;

    public static bool Exists(string name)
    {
        return FileUtils.Exists(FolderPrefix + name);
    }

    public static byte[] ReadBytes(string name)
    {
        byte[] bytes;
        return FileUtils.ReadBytes(FolderPrefix + name, out bytes) ? bytes : null;
    }

    public static void WriteBytes(string name, byte[] bytes)
    {
        FileUtils.WriteBytes(FolderPrefix + name, bytes);
    }
}
#endif
