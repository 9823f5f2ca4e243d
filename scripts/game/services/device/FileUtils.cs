#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using System.IO;
using System.Runtime.InteropServices;
using System.Text;
using VantleEngine;

// The game's one gateway to its own files. Written files live in the temporary cache folder; readers fall
// back to the folder of the files shipped with the application. Every writer hands its bytes to the durable
// writer thread, which writes a temporary file, flushes it to the disk, renames it over the target and
// flushes the folder, in the order the writes were made, so a failure keeps the old file and logs it. A
// reader or a change of a name first waits for that name's writes. Names are relative; a name that would
// lead outside its folder is refused.
public static class FileUtils
{
    // From the data folder to the shipped files, per platform family.
    private const string DeviceFolder = "/Raw/";
    private const string EditorFolder = "/StreamingAssets/";
    private const string SecondEditorFolder = "/Assets/StreamingAssets/";
    private const string DesktopFolder = "/StreamingAssets/";
    private const string Separator = "\\";
    private static readonly UTF8Encoding Utf8 = new UTF8Encoding(false);

    private static readonly string cacheFolder = Application.temporaryCachePath;

    // The ending of a cache picture's temporary file beside it while it is written.
    public const string WritingSuffix = ".writing";

    public static string CacheFolder
    {
        get { return cacheFolder; }
    }

    // A name that may become part of a file name: letters, digits, '_', '-', '.', not empty, not ".", no "..".
    public static bool IsPlainName(string name)
    {
        if (string.IsNullOrEmpty(name) || name == "." || name.Contains(".."))
            return false;
        foreach (char c in name)
            if (!(c >= 'a' && c <= 'z' || c >= 'A' && c <= 'Z' || c >= '0' && c <= '9' || c == '_' || c == '-' || c == '.'))
                return false;
        return true;
    }

    // A plain relative name: not rooted, no empty, "." or ".." part.
    public static bool IsInsideFolder(string name)
    {
        if (string.IsNullOrEmpty(name) || name[0] == '/' || name.IndexOf('\0') >= 0 || name.IndexOf('\\') >= 0)
            return false;
        foreach (string part in name.Split('/'))
            if (part.Length == 0 || part == "." || part == "..")
                return false;
        return true;
    }

    // A plain name joined under a folder of the cache folder ("" for the cache folder itself): the joined
    // relative name, or null when the name is not plain or the result would not stay in that folder.
    public static string JoinPlainName(string folder, string name)
    {
        if (!IsPlainName(name))
            return null;
        string joined = string.IsNullOrEmpty(folder) ? name : folder.TrimEnd('/') + "/" + name;
        if (!IsInsideFolder(joined))
            return null;
        string under = Path.GetFullPath(string.IsNullOrEmpty(folder) ? CacheFolder : CacheFolder + "/" + folder).TrimEnd('/') + "/";
        return Path.GetFullPath(CacheFolder + "/" + joined).StartsWith(under, StringComparison.Ordinal) ? joined : null;
    }

    private static void Check(string name)
    {
        if (!IsInsideFolder(name))
            throw new ArgumentException("FileUtils: the name '" + name + "' leads outside its folder");
    }

    public static string GetPath(string name)
    {
        Check(name);
        return CacheFolder + "/" + name;
    }

    public static string GetBaseDirectory(string name)
    {
        Check(name);
        string path;
        switch ((int)Application.platform)
        {
            case 8:
                path = Application.dataPath + DeviceFolder + name;
                break;
            case 11:
                path = Application.persistentDataPath + DeviceFolder + name;
                Debug.Log("FileUtils: base path " + path);
                Debug.Log("FileUtils: data path " + Application.dataPath);
                Debug.Log("FileUtils: persistent path " + Application.persistentDataPath);
                Debug.Log("FileUtils: name " + name);
                break;
            case 0:
                path = Path.GetFullPath(Application.dataPath + EditorFolder) + name;
                break;
            case 7:
                path = Path.GetFullPath(Application.dataPath + SecondEditorFolder) + name;
                break;
            case 1:
                path = Path.GetFullPath(Application.dataPath + DesktopFolder + name);
                break;
            default:
                path = Application.dataPath + EditorFolder + name;
                break;
        }
        return path.Replace(Separator, "/");
    }

    public static Stream OpenRead(string name)
    {
        if (!IsInsideFolder(name))
            return null;
        string path = GetPath(name);
        FileUtilsWaitForWrites(path);
        if (!File.Exists(path))
        {
            path = GetBaseDirectory(name);
            if (!File.Exists(path))
                return null;
        }
        return new FileStream(path, FileMode.Open, FileAccess.Read, FileShare.Read);
    }

    public static bool Exists(string name)
    {
        if (!IsInsideFolder(name))
            return false;
        string path = GetPath(name);
        FileUtilsWaitForWrites(path);
        return File.Exists(path) || File.Exists(GetBaseDirectory(name));
    }

    // Returns once the writes queued so far for the file at this full path are done.
    public static void WaitForWritesTo(string path)
    {
        if (!string.IsNullOrEmpty(path))
            FileUtilsWaitForWrites(path);
    }

    // Returns once every write queued so far is done: the app's pause and quit wait so too.
    public static void FinishWrites()
    {
        FileUtilsFinishWrites();
    }

    // Only the cache folder's file; the shipped files are never changed.
    public static void Delete(string name)
    {
        string path = GetPath(name);
        FileUtilsWaitForWrites(path);
        if (File.Exists(path))
            File.Delete(path);
    }

    // Renames a cache-folder file to a name that is not taken, then flushes the folders; false when the file
    // is missing, the new name is taken or the rename fails.
    public static bool MoveWithoutReplacing(string name, string newName)
    {
        string from = GetPath(name);
        string to = GetPath(newName);
        FileUtilsWaitForWrites(from);
        FileUtilsWaitForWrites(to);
        if (!File.Exists(from) || File.Exists(to) || Directory.Exists(to))
            return false;
        EnsureDirectory(to);
        if (rename(from, to) != 0)
            return false;
        SyncFolderOf(to);
        if (FolderOf(from) != FolderOf(to))
            SyncFolderOf(from);
        return true;
    }

    public static void EnsureDirectory(string path)
    {
        int slash = path.LastIndexOf('/');
        if (slash <= 0)
            return;
        string folder = path.Substring(0, slash);
        if (!Directory.Exists(folder))
            Directory.CreateDirectory(folder);
    }

    public static string WriteText(string name, string text)
    {
        return Queue(name, Utf8.GetBytes(text ?? ""), false);
    }

    public static string WriteBytes(string name, byte[] bytes)
    {
        if (bytes == null)
            throw new ArgumentNullException("bytes");
        return Queue(name, bytes, false);
    }

    // For files the game can make again (the car pictures): the texture's pixels are taken now; its PNG is made
    // and written on the writer thread, after the file's queued writes, to a temporary file renamed to the
    // target, not flushed to the disk; the old file is deleted first, as renaming over a file makes the file
    // system write the new one out at once. A process killed mid-write keeps the old file or, just before the
    // rename, none; a power cut may leave none or a broken one. Its reader treats both as missing. False
    // (logged) when the texture is not a readable ARGB32 or RGB24 one; a failed write is logged.
    public static bool QueueCachePicture(string name, Texture2D texture)
    {
        if (texture == null)
            throw new ArgumentNullException("texture");
        string path = GetPath(name);
        EnsureDirectory(path);
        return FileUtilsQueuePicture(path, texture.GetInstanceID()) != 0;
    }

    // The same writes, returning once the file is on the disk (and every write queued before it): for a
    // caller that must not go on before then. An IOException when it could not be written.
    public static string WriteTextNow(string name, string text)
    {
        return WriteNow(name, Utf8.GetBytes(text ?? ""));
    }

    public static string WriteBytesNow(string name, byte[] bytes)
    {
        if (bytes == null)
            throw new ArgumentNullException("bytes");
        return WriteNow(name, bytes);
    }

    // Every line ends with a line feed. A failing enumeration writes nothing.
    public static void WriteLines(string name, IEnumerable<string> lines)
    {
        var text = new StringBuilder();
        foreach (string line in lines)
            text.Append(line).Append('\n');
        Queue(name, Utf8.GetBytes(text.ToString()), false);
    }

    public static void AppendText(string name, string text)
    {
        string path = GetPath(name);
        FileUtilsWaitForWrites(path);
        using (var writer = new StreamWriter(path, true, new UTF8Encoding(false)))
            writer.WriteLine(text);
    }

    // The text is compressed on the writer thread; a failure there is logged.
    public static bool WriteCompressedText(string name, string text)
    {
        Queue(name, Utf8.GetBytes(text ?? ""), true);
        return true;
    }

    public static string ReadCompressedText(string name)
    {
        if (!IsInsideFolder(name))
            return "";
        string path = GetPath(name);
        FileUtilsWaitForWrites(path);
        return iOS.ZLIBDecompressTextFromFile(path);
    }

    public static bool ReadText(string name, out string text)
    {
        text = null;
        Stream stream = OpenRead(name);
        if (stream == null)
            return false;
        using (var reader = new StreamReader(stream, Encoding.UTF8, true))
            text = reader.ReadToEnd();
        return true;
    }

    public static bool ReadBytes(string name, out byte[] bytes)
    {
        bytes = null;
        Stream stream = OpenRead(name);
        if (stream == null)
            return false;
        using (stream)
        {
            bytes = new byte[stream.Length];
            int at = 0;
            while (at < bytes.Length)
            {
                int n = stream.Read(bytes, at, bytes.Length - at);
                if (n <= 0)
                    break;
                at += n;
            }
        }
        return true;
    }

    public static bool ReadLines(string name, out List<string> lines)
    {
        lines = null;
        Stream stream = OpenRead(name);
        if (stream == null)
            return false;
        var text = new StringBuilder();
        var chunk = new char[32768];
        using (var reader = new StreamReader(stream, Encoding.UTF8, true))
        {
            int n;
            while ((n = reader.Read(chunk, 0, chunk.Length)) > 0)
                text.Append(chunk, 0, n);
        }
        lines = new List<string>(text.ToString().Split('\n'));
        return true;
    }

    public static int ClearCacheFolder()
    {
        FileUtilsFinishWrites();
        return Directory.Exists(CacheFolder) ? ClearFolder(CacheFolder) : 0;
    }

    private static int ClearFolder(string folder)
    {
        int count = 0;
        foreach (string sub in Directory.GetDirectories(folder))
            count += ClearFolder(sub);
        foreach (string file in Directory.GetFiles(folder))
        {
            File.Delete(file);
            ++count;
        }
        return count;
    }

    public static string Truncate(string text, int n)
    {
        if (string.IsNullOrEmpty(text) || n <= 0)
            return "";
        return n >= text.Length ? text : text.Substring(0, n);
    }

    public static string PickNewer(string pathA, string pathB)
    {
        WaitForWritesTo(pathA);
        WaitForWritesTo(pathB);
        if (!File.Exists(pathA))
            return pathB;
        if (!File.Exists(pathB))
            return pathA;
        return File.GetLastWriteTimeUtc(pathA) > File.GetLastWriteTimeUtc(pathB) ? pathA : pathB;
    }

    // The one write road: the bytes are copied and queued for the writer thread, which writes a temporary
    // file, flushes it to the disk, renames it over the target, flushes the folder and sets the backup mark on
    // the new file; when anything fails there, the temporary file is removed and the failure logged.
    private static string Queue(string name, byte[] bytes, bool compress)
    {
        string path = GetPath(name);
        long abandon = AbandonWritesAfter;
        FileUtilsQueueWrite(path, bytes, bytes.Length, compress ? 1 : 0, abandon);
        if (abandon >= 0)
        {
            FileUtilsWaitForWrites(path);
            throw new WriteAbandoned();
        }
        return path;
    }

    private static string WriteNow(string name, byte[] bytes)
    {
        if (AbandonWritesAfter >= 0)
            return Queue(name, bytes, false);
        string path = GetPath(name);
        if (FileUtilsWriteNow(path, bytes, bytes.Length) == 0)
            throw new IOException("FileUtils: cannot write " + path);
        return path;
    }

    // For the crash tests: when not negative, every write stops after this many bytes of its temporary file
    // and leaves it behind unrenamed, as a process killed at that point would, and throws once it has.
    internal static long AbandonWritesAfter = -1;

    internal sealed class WriteAbandoned : IOException
    {
        public WriteAbandoned() : base("FileUtils: the write was abandoned")
        {
        }
    }

    private static string FolderOf(string path)
    {
        int slash = path.LastIndexOf('/');
        return slash > 0 ? path.Substring(0, slash) : ".";
    }

    private static void SyncFolderOf(string path)
    {
        int folder = open(FolderOf(path), 0);
        if (folder >= 0)
        {
            fsync(folder);
            close(folder);
        }
    }

    // The durable writer's (Classes/CompressedTextFiles.cpp).
    [DllImport("__Internal")]
    private static extern void FileUtilsQueueWrite(string path, byte[] bytes, int length, int compress, long abandonAfter);
    [DllImport("__Internal")]
    private static extern int FileUtilsWriteNow(string path, byte[] bytes, int length);
    [DllImport("__Internal")]
    private static extern void FileUtilsWaitForWrites(string path);
    [DllImport("__Internal")]
    private static extern void FileUtilsFinishWrites();
    [DllImport("__Internal")]
    private static extern int FileUtilsQueuePicture(string path, int textureID);

    [DllImport("libc", SetLastError = true)]
    private static extern int rename(string from, string to);
    [DllImport("libc", SetLastError = true)]
    private static extern int open(string path, int flags);
    [DllImport("libc", SetLastError = true)]
    private static extern int fsync(int descriptor);
    [DllImport("libc", SetLastError = true)]
    private static extern int close(int descriptor);
}
#endif
