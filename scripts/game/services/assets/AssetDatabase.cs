#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using JsonTree;
using VantleEngine;

// The signed list of the game's downloadable assets: a header object, then the entries array. Entries are
// indexed by name and by asset type. The signature covers the entries as the JSON writer writes them again
// from the parsed values; the header is not covered.
public class AssetDatabase
{
    public const string VersionKey = "version";
    public const string ApplicationVersionKey = "appVersion";
    public const string DescriptionKey = "description";
    public const string SignatureKey = "signature";
    public const string NameKey = "name";
    public const string TypeKey = "type";
    public const string SHA1Key = "sha1";

    private JsonList entries = new JsonList();
    private JsonDict header = new JsonDict();
    private readonly Dictionary<string, JsonDict> byName = new Dictionary<string, JsonDict>();
    private readonly Dictionary<int, List<JsonDict>> byType = new Dictionary<int, List<JsonDict>>();
    private readonly Dictionary<int, Dictionary<string, JsonDict>> byTypeAndName = new Dictionary<int, Dictionary<string, JsonDict>>();
    private bool loaded;

    public void Clear()
    {
        entries = new JsonList();
        header = new JsonDict();
        byName.Clear();
        byType.Clear();
        byTypeAndName.Clear();
        loaded = false;
    }

    // The header object and the entries array, from one reader.
    private bool Read(JsonReader reader)
    {
        Clear();
        try
        {
            var readHeader = new JsonDict();
            var readEntries = new JsonList();
            if (!reader.Read() || !readHeader.ReadFrom(reader) || !reader.Read() || !readEntries.ReadFrom(reader))
            {
                Debug.LogError("AssetDatabase: the document is not a header object followed by an entries array");
                return false;
            }
            header = readHeader;
            entries = readEntries;
            return true;
        }
        catch (JsonException e)
        {
            Debug.LogError("AssetDatabase: the document does not parse: " + e.Message);
            return false;
        }
    }

    public bool LoadVerified(JsonReader reader)
    {
        if (!Read(reader))
            return false;
        string signature = header.GetValue(SignatureKey);
        string digest = AccountRequestBuilder.Sign(entries.ToString());
        return signature != null && AccountRequestBuilder.SameSignature(digest, signature);
    }

    public bool Load(string text)
    {
        return Load(new JsonReader(text ?? ""));
    }

    public bool Load(JsonReader reader)
    {
        if (!Read(reader))
            return false;
        var list = new List<JsonDict>(entries.Count);
        for (int i = 0; i < entries.Count; i++)
        {
            JsonDict entry;
            string name;
            if (!entries.GetDict(i, out entry) || (name = entry.GetValue(NameKey)) == null)
            {
                Debug.LogError("AssetDatabase: entry " + i + " has no name; the database is not usable");
                Clear();
                return false;
            }
            byName[name] = entry;
            list.Add(entry);
        }
        foreach (JsonDict entry in list)
        {
            int type = ParseValue(entry, TypeKey, entry.GetValue(NameKey));
            List<JsonDict> ofType;
            if (!byType.TryGetValue(type, out ofType))
                byType[type] = ofType = new List<JsonDict>();
            ofType.Add(entry);
        }
        foreach (KeyValuePair<int, List<JsonDict>> pair in byType)
        {
            var names = new Dictionary<string, JsonDict>();
            foreach (JsonDict entry in pair.Value)
                names[entry.GetValue(NameKey)] = entry;
            byTypeAndName[pair.Key] = names;
        }
        loaded = true;
        return true;
    }

    public bool IsLoaded()
    {
        return loaded;
    }

    public bool HasEntry(string name)
    {
        return name != null && byName.ContainsKey(name);
    }

    public bool TryGetEntry(string name, out JsonDict entry)
    {
        entry = null;
        return name != null && byName.TryGetValue(name, out entry);
    }

    public Dictionary<string, JsonDict> EntriesByName()
    {
        return byName;
    }

    public List<string> GetNames()
    {
        return new List<string>(byName.Keys);
    }

    public List<JsonDict> GetEntriesOfType(int type)
    {
        List<JsonDict> list;
        return byType.TryGetValue(type, out list) ? list : new List<JsonDict>();
    }

    public Dictionary<string, JsonDict> GetEntriesByTypeAndName(int type)
    {
        Dictionary<string, JsonDict> names;
        return byTypeAndName.TryGetValue(type, out names) ? names : null;
    }

    // A stored decimal integer; 0 when missing, and 0 with an error line when it is no number.
    internal static int ParseValue(JsonDict entry, string key, string name)
    {
        if (entry == null)
            return 0;
        object raw;
        if (!entry.TryGetValue(key, out raw) || raw == null)
            return 0;
        if (raw is int)
            return (int)raw;
        int value;
        string text = raw as string;
        if (text != null && int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value))
            return value;
        Debug.LogError("AssetDatabase: the value of '" + key + "' of '" + name + "' is not a number");
        return 0;
    }

    public int GetEntryValue(string name, string key)
    {
        JsonDict entry;
        return TryGetEntry(name, out entry) ? ParseValue(entry, key, name) : 0;
    }

    public int GetEntryDefaultValue(string name)
    {
        return GetEntryValue(name, VersionKey);
    }

    // The SHA-1 an entry lists for its bundle (40 hexadecimal digits, in lower case), or null.
    internal static string ListedSHA1(AssetDatabase database, string name)
    {
        JsonDict entry;
        if (database == null || !database.TryGetEntry(name, out entry))
            return null;
        string text = entry.GetValue(SHA1Key);
        if (text == null)
            return null;
        text = text.ToLowerInvariant();
        if (text.Length != 40)
            return null;
        foreach (char c in text)
            if (!(c >= '0' && c <= '9' || c >= 'a' && c <= 'f'))
                return null;
        return text;
    }

    public int GetVersionNumber()
    {
        int value;
        string text = header.GetValue(VersionKey);
        return text != null && int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out value) ? value : 0;
    }

    public string GetApplicationVersion()
    {
        return HeaderText(ApplicationVersionKey);
    }

    public string GetDescription()
    {
        return HeaderText(DescriptionKey);
    }

    private string HeaderText(string key)
    {
        string text = header.GetValue(key);
        if (text != null)
            return text;
        Debug.LogError("AssetDatabase: the header has no '" + key + "'");
        return "";
    }
}
#endif
