#if VANTLE_ENGINE_API
using System;
using System.Globalization;
using System.IO;
using System.Text;
using JsonTree;

// What the developer tool vantle-save-dump prints of a save file: whether its digest holds under the
// build's signing key (never shown), then every member of the career document by its record field.
public static class CareerDocumentDump
{
    public const string DigestOk = "digest ok";
    public const string DigestMismatch = "digest mismatch";

    // The report's lines; the first says whether the digest holds.
    public static string Describe(string path)
    {
        byte[] bytes;
        try
        {
            bytes = File.ReadAllBytes(path);
        }
        catch (Exception e)
        {
            if (!(e is IOException || e is UnauthorizedAccessException || e is ArgumentException || e is NotSupportedException))
                throw;
            return "cannot read " + path + " (" + e.GetType().Name + ")\n";
        }
        bool compressed = bytes.Length >= 2 && bytes[0] == 0x1f && bytes[1] == 0x8b;
        string content = compressed ? iOS.ZLIBDecompressTextFromFile(Path.GetFullPath(path)) : new UTF8Encoding(false).GetString(bytes);
        var report = new StringBuilder();
        string text;
        bool lineBreak;
        report.Append(ProfileSaveStore.CheckContent(content ?? "", out text, out lineBreak) ? DigestOk : DigestMismatch).Append('\n');
        report.Append(compressed ? "compressed" : "plain").Append(lineBreak ? "" : ", no digest line").Append('\n');
        var document = new JsonDict();
        if (!document.Parse(text))
        {
            report.Append("the text is not a JSON object\n");
            return report.ToString();
        }
        foreach (CareerMember member in CareerDocumentTable.Members)
        {
            object value;
            report.Append(member.Field);
            if (document.TryGetValue(member.Key, out value))
                report.Append(" = ").Append(Show(value));
            else
                report.Append(" (missing)");
            report.Append('\n');
        }
        return report.ToString();
    }

    private static string Show(object value)
    {
        if (value == null)
            return "null";
        if (value is string)
            return "\"" + value + "\"";
        if (value is bool)
            return (bool)value ? "true" : "false";
        if (value is JsonDict || value is JsonList)
            return value.ToString();
        return Convert.ToString(value, CultureInfo.InvariantCulture);
    }
}
#endif
