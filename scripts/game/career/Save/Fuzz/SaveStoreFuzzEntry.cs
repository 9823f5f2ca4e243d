using System;
using System.IO;

// The profile save store's reader of file bytes for the engine host's fuzz target. The first byte picks
// compressed or plain, the rest is the file. Whatever the bytes, nothing is lost: a loaded file stays as it
// was, a refused one is either left where it was or set aside byte for byte.
public static class SaveStoreFuzzEntry
{
    // One file a process: the fuzz run and the seeds' replay may read at the same time.
    private static readonly string Name = "fuzzed-" + System.Diagnostics.Process.GetCurrentProcess().Id;

    public static void Read(byte[] data)
    {
        if (data.Length == 0)
            return;
        ProfileSaveStore.UseDefaultFolder();
        ProfileSaveStore.Compressed = (data[0] & 1) != 0;
        string path = FileUtils.GetPath(ProfileSaveStore.DefaultFolderPrefix + Name);
        string folder = Path.GetDirectoryName(path);
        Directory.CreateDirectory(folder);
        var file = new byte[data.Length - 1];
        Array.Copy(data, 1, file, 0, file.Length);
        File.WriteAllBytes(path, file);

        string text;
        bool loaded = ProfileSaveStore.Load(Name, out text);
        string[] rejected = Directory.GetFiles(folder, Name + ProfileSaveStore.RejectedMarker + "*");
        try
        {
            if (text == null)
                throw new InvalidOperationException("Load handed back no text");
            if (rejected.Length > 1)
                throw new InvalidOperationException("one refusal left " + rejected.Length + " copies");
            string kept = rejected.Length == 1 ? rejected[0] : path;
            if (loaded && rejected.Length != 0)
                throw new InvalidOperationException("a loaded save was set aside");
            if (rejected.Length == 1 && File.Exists(path))
                throw new InvalidOperationException("a set-aside save is still in its place");
            if (!Same(File.ReadAllBytes(kept), file))
                throw new InvalidOperationException("the save's bytes changed");
        }
        finally
        {
            foreach (string copy in rejected)
                File.Delete(copy);
            File.Delete(path);
        }
    }

    private static bool Same(byte[] a, byte[] b)
    {
        if (a.Length != b.Length)
            return false;
        for (int i = 0; i < a.Length; ++i)
            if (a[i] != b[i])
                return false;
        return true;
    }
}
