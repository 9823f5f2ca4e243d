#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using System.IO;
using VantleEngine;

// A profile's save text on the device under the profile's name, behind a digest line: the hexadecimal
// signature of the text, one line feed, then the text. Every name is put under one switchable folder
// prefix and must be a plain name. A present save that does not load is set aside beside itself before
// anything can overwrite it; when that is impossible, saving under that name is refused for the run. A
// build without the signing key reads saves unchecked and writes none.
public static class ProfileSaveStore
{
    public const string DefaultFolderPrefix = "sv/";
    internal const string MismatchReport = "Save file digest failed";
    internal const string RejectedMarker = ".rejected-";
    private const string StampFormat = "yyyyMMddHHmmss";
    private const char LineFeed = '\n';
    private const char CarriageReturn = '\r';
    private static readonly char[] LineBreaks = { LineFeed, CarriageReturn };

    public static bool Compressed = true;
    public static string FolderPrefix = DefaultFolderPrefix;

    // Prefixed names whose file could not be set aside.
    private static readonly HashSet<string> kept = new HashSet<string>();

    public static void UseDefaultFolder()
    {
        FolderPrefix = DefaultFolderPrefix;
    }

    public static void UseRootFolder()
    {
        FolderPrefix = "";
    }

    // The prefixed name of a plain name, or null (logged) when the name is refused.
    private static string Checked(string name)
    {
        string joined = FileUtils.JoinPlainName(FolderPrefix, name);
        if (joined == null)
            Debug.LogError("ProfileSaveStore: the name '" + name + "' is not a plain name; nothing is read or written");
        return joined;
    }

    private static bool Writable(string file)
    {
        if (!kept.Contains(file))
            return true;
        Debug.LogError("ProfileSaveStore: not writing over " + FileUtils.GetPath(file) + ", which could not be set aside");
        return false;
    }

    // False, writing nothing, in a build without the signing key: its digest would be one that anybody can
    // make and that the real key refuses, so the save on the device stays as it is.
    public static bool Save(string name, string text)
    {
        string file = Checked(name);
        if (file == null || !AccountRequestBuilder.HasSigningKey || !Writable(file))
            return false;
        text = text ?? "";
        string content = AccountRequestBuilder.Sign(text) + LineFeed + text;
        if (Compressed)
            return FileUtils.WriteCompressedText(file, content);
        FileUtils.WriteText(file, content);
        return true;
    }

    // True when the stored digest matches the text; the text is handed back in either case. A present file
    // that is refused is set aside; a missing or empty one is not.
    public static bool Load(string name, out string text)
    {
        text = "";
        string file = Checked(name);
        if (file == null)
            return false;
        string content;
        try
        {
            string refusal;
            if (!ReadContent(file, out content, out refusal))
            {
                if (refusal != null)
                    SetAsideFile(file, refusal);
                return false;
            }
        }
        catch (Exception e)
        {
            if (!(e is IOException || e is UnauthorizedAccessException || e is NotSupportedException))
                throw;
            SetAsideFile(file, "it cannot be read (" + e.GetType().Name + ")");
            return false;
        }
        bool lineBreak;
        if (CheckContent(content, out text, out lineBreak))
            return true;
        // A build without the key cannot check a digest: a save of the stored form is taken as it stands (the
        // builder has said so once); anything else is refused as under a key.
        if (!AccountRequestBuilder.HasSigningKey && HasDigestLine(content))
            return true;
        SaveSync.PostValue(MismatchReport);
        SetAsideFile(file, lineBreak ? "its digest does not match" : "it has no line break");
        return false;
    }

    // Splits a save's content at its first line break into the stored digest and the text; true when the
    // digest is the text's. Without a line break the whole content is the digest and the text is empty.
    internal static bool CheckContent(string content, out string text, out bool hasLineBreak)
    {
        text = "";
        int lineBreak = content.IndexOfAny(LineBreaks);
        hasLineBreak = lineBreak >= 0;
        string digest = content;
        if (lineBreak >= 0)
        {
            digest = content.Substring(0, lineBreak);
            int skip = content[lineBreak] == CarriageReturn && lineBreak + 1 < content.Length && content[lineBreak + 1] == LineFeed ? 2 : 1;
            text = content.Substring(lineBreak + skip);
        }
        return AccountRequestBuilder.SameSignature(AccountRequestBuilder.Sign(text), digest);
    }

    // Whether the content starts with a line of the form Sign writes (40 lower-case hexadecimal digits).
    private static bool HasDigestLine(string content)
    {
        const int DigestLength = 40;
        if (content.Length <= DigestLength || Array.IndexOf(LineBreaks, content[DigestLength]) < 0)
            return false;
        for (int i = 0; i < DigestLength; ++i)
        {
            char c = content[i];
            if (!(c >= '0' && c <= '9') && !(c >= 'a' && c <= 'f'))
                return false;
        }
        return true;
    }

    // False with no refusal when there is no file or no content; false with a refusal when it cannot be taken.
    private static bool ReadContent(string file, out string content, out string refusal)
    {
        content = "";
        refusal = null;
        if (Compressed)
        {
            string path = FileUtils.GetPath(file);
            FileUtils.WaitForWritesTo(path);
            if (!File.Exists(path) || new FileInfo(path).Length == 0)
                return false;
            content = FileUtils.ReadCompressedText(file) ?? "";
            if (content.Length == 0)
            {
                refusal = "it does not decompress";
                return false;
            }
            return true;
        }
        return FileUtils.ReadText(file, out content) && content.Length > 0;
    }

    public static bool WriteBytes(string name, byte[] bytes)
    {
        string file = Checked(name);
        if (file == null || !Writable(file))
            return false;
        FileUtils.WriteBytes(file, bytes);
        return true;
    }

    public static byte[] ReadBytes(string name)
    {
        string file = Checked(name);
        byte[] bytes;
        return file != null && FileUtils.ReadBytes(file, out bytes) ? bytes : null;
    }

    public static bool Exists(string name)
    {
        string file = Checked(name);
        return file != null && FileUtils.Exists(file);
    }

    // Renames prefix + name to <name>.rejected-<UTC time> in its folder (a counter added while that is taken)
    // and logs why. False when it cannot; the name is then never written again in this run. Nothing to set
    // aside is true.
    public static bool SetAside(string name, string reason)
    {
        string file = Checked(name);
        return file != null && SetAsideFile(file, reason);
    }

    private static bool SetAsideFile(string file, string reason)
    {
        string path = FileUtils.GetPath(file);
        FileUtils.WaitForWritesTo(path);
        if (!File.Exists(path))
            return true;
        string stamped = file + RejectedMarker + DateTime.UtcNow.ToString(StampFormat, System.Globalization.CultureInfo.InvariantCulture);
        string target = stamped;
        for (int n = 1; File.Exists(FileUtils.GetPath(target)) || Directory.Exists(FileUtils.GetPath(target)); ++n)
            target = stamped + "-" + n;
        bool moved;
        try
        {
            moved = FileUtils.MoveWithoutReplacing(file, target);
        }
        catch (IOException)
        {
            moved = false;
        }
        if (!moved)
        {
            kept.Add(file);
            Debug.LogError("ProfileSaveStore: " + path + " is refused (" + reason + ") and cannot be set aside; it is not written again in this run");
            return false;
        }
        Debug.LogError("ProfileSaveStore: " + path + " is refused (" + reason + "); set aside as " + FileUtils.GetPath(target));
        return true;
    }
}
#endif
