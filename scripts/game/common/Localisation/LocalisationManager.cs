#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using Kobrix.Localisation.Types;
using VantleEngine;

// Turns text keys into the texts shown to the player, from the table of the device's language (the
// default language's when there is none). The table is requested once by the start-up sequence.
public class LocalisationManager
{
    public enum ISO6391
    {
        en = 0,
        de = 1,
        fr = 2,
        es = 3,
        it = 4,
        ja = 5,
        zh = 6,
        pt = 7,
        nl = 8,
        sv = 9,
        ru = 10,
        ko = 11,
        tr = 12,
    }

    public enum LookupMode
    {
        Normal = 0,
        Blank = 1,
        Keys = 2,
        Scrambled = 3,
    }

    public const string TablePrefix = "localisation_";
    public const string MissingMarker = "###";
    public const string EmptyKeyA = "TEXT_EMPTY";
    public const string EmptyKeyB = "TEXT_NONE";
    internal const string Placeholders = "x#*@&";

    private static readonly Dictionary<string, ISO6391> languageCodes;
    private static readonly LocalisationManager instance;

    private readonly Dictionary<string, string> fallbackTable;
    private Dictionary<string, string> currentTable;
    private LookupMode mode;

    static LocalisationManager()
    {
        languageCodes = new Dictionary<string, ISO6391>();
        instance = new LocalisationManager();
    }

    private LocalisationManager()
    {
        fallbackTable = new Dictionary<string, string>();
        fallbackTable.Add(EmptyKeyA, "");
        fallbackTable.Add(EmptyKeyB, "");
        foreach (ISO6391 language in Enum.GetValues(typeof(ISO6391)))
            languageCodes[language.ToString().ToUpperInvariant()] = language;
        currentTable = null;
        mode = LookupMode.Normal;
    }

    internal static LocalisationManager Instance
    {
        get { return instance; }
    }

    public static LookupMode Mode
    {
        get { return instance.mode; }
        set { instance.mode = value; }
    }

    public static bool IsLoaded
    {
        get { return instance.currentTable != null; }
    }

    public static string GetString(string key)
    {
        switch (instance.mode)
        {
            case LookupMode.Normal: return instance.Lookup(key);
            case LookupMode.Blank: return "";
            case LookupMode.Keys: return key;
            case LookupMode.Scrambled: return Scramble(instance.Lookup(key));
            default: return "";
        }
    }

    // The looked-up text formatted with the arguments; a text whose placeholders do not fit them is shown
    // unformatted.
    public static string Format(string key, params object[] arguments)
    {
        string text = GetString(key);
        try
        {
            return string.Format(CultureInfo.CurrentCulture, text, arguments);
        }
        catch (FormatException)
        {
            return text;
        }
    }

    public static bool HasString(string key)
    {
        Dictionary<string, string> table = instance.currentTable;
        if (table == null || key == null)
            return false;
        return table.ContainsKey(key) || instance.fallbackTable.ContainsKey(key);
    }

    public static void ClearCurrentTable()
    {
        instance.currentTable = null;
    }

    public static ISO6391 ParseLanguageCode(string code)
    {
        ISO6391 language;
        if (code == null || !languageCodes.TryGetValue(code.ToUpperInvariant(), out language))
            language = 0;
        if ((int)language == 5 || (int)language == 6)
            language = 0;
        return language;
    }

    // The language of a list of preferred language identifiers ("de-DE,en"): the first one's first two letters.
    internal static ISO6391 LanguageOf(string identifiers)
    {
        if (identifiers == null || identifiers.Length < 2)
            return 0;
        return ParseLanguageCode(identifiers.Substring(0, 2));
    }

    public static ISO6391 GetDeviceLanguage()
    {
        return LanguageOf(iOS.Locale.GetLanguages(1));
    }

    public static string GetTableName(ISO6391 language)
    {
        return TablePrefix + language.ToString();
    }

    public static string Scramble(string text)
    {
        var random = new System.Random(Environment.TickCount);
        var scrambled = new StringBuilder(text.Length);
        foreach (char c in text)
        {
            if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
                scrambled.Append(Placeholders[random.Next(Placeholders.Length)]);
            else
                scrambled.Append(c);
        }
        return scrambled.ToString();
    }

    public static void LoadLanguage()
    {
        if (instance.currentTable != null)
        {
            Debug.LogError("LocalisationManager: a language table is loaded already");
            return;
        }
        instance.mode = LookupMode.Normal;
        var names = new List<string>();
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (client != null && client.Database != null)
            foreach (JsonTree.JsonDict entry in client.Database.GetEntriesOfType(14))
                names.Add(entry.GetValue(AssetDatabase.NameKey));
        string identifiers = iOS.Locale.GetLanguages(1);
        ISO6391 language = LanguageOf(identifiers);
        string name = GetTableName(language);
        if (!names.Contains(name))
            name = GetTableName(0);
        // A device language other than the default one that ends on the default table has no table of its own.
        string code = identifiers != null && identifiers.Length > 2 ? identifiers.Substring(0, 2) : identifiers ?? "";
        if (name == GetTableName(0) && !string.Equals(code, ((ISO6391)0).ToString(), StringComparison.OrdinalIgnoreCase))
            Debug.Log("LocalisationManager: no table for the device language '" + code + "'; using " + name);
        AssetRequestManager requests = AssetRequestManager.Instance;
        if (requests == null)
        {
            Debug.LogError("LocalisationManager: no asset system to load " + name + " from");
            return;
        }
        requests.RequestAsset(name, instance.OnTableLoaded, instance);
    }

    public string Lookup(string key)
    {
        Dictionary<string, string> table = currentTable;
        if (table == null)
            return "";
        string text;
        if (key == null)
            return MissingMarker;
        if (table.TryGetValue(key, out text) || fallbackTable.TryGetValue(key, out text))
            return text;
        return MissingMarker + key;
    }

    public void OnTableLoaded(string assetName, AssetBundle bundle, FileLoadResult result, object owner)
    {
        if (result != FileLoadResult.Ok)
            return;
        AssetRequestManager requests = AssetRequestManager.Instance;
        if (currentTable != null)
        {
            Debug.LogError("LocalisationManager: the table " + assetName + " came while a table is loaded");
            if (requests != null)
                requests.ReleaseAsset(assetName, owner);
            return;
        }
        string problem;
        Dictionary<string, string> table = ReadTable(bundle, out problem);
        if (table != null)
        {
            currentTable = table;
            Debug.Log("LocalisationManager: loaded the table " + assetName + " (" + table.Count + " texts)");
        }
        else
            Debug.LogError("LocalisationManager: the table " + assetName + " is refused: " + problem);
        if (requests != null)
            requests.ReleaseAsset(assetName, owner);
    }

    // The table of a bundle whose first asset is a text asset holding a localisation table file.
    internal static Dictionary<string, string> ReadTable(AssetBundle bundle, out string problem)
    {
        problem = null;
        VantleEngine.Object[] assets = bundle != null ? bundle.LoadAll() : null;
        if (assets == null || assets.Length == 0)
        {
            problem = "the bundle holds no asset";
            return null;
        }
        var text = assets[0] as TextAsset;
        if (text == null)
        {
            problem = "its first asset is no text asset";
            return null;
        }
        return ParseTable(text.text, out problem);
    }

    internal static Dictionary<string, string> ParseTable(string text, out string problem)
    {
        problem = null;
        try
        {
            string trimmed = (text ?? "").TrimStart();
            LocalisationTypesRecord record =
                trimmed.StartsWith("{") ? JsonTree.JsonMapper.ToObject<LocalisationTypesRecord>(text) : null;
            if (record == null)
            {
                problem = "the text is not one JSON object";
                return null;
            }
            return record.table ?? new Dictionary<string, string>();
        }
        catch (Exception error)
        {
            problem = error.Message;
            return null;
        }
    }
}
#endif
