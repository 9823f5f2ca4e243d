#if VANTLE_ENGINE_API
using System;
using System.IO;
using JsonTree;
using VantleEngine;

// Owns the asset database in use: loads the cached copy of the player's server stack, or the copy shipped
// with the application, checks its signature and version, and keeps the local asset index in step with it.
public class AssetDatabaseClient : MonoBehaviour
{
    public enum ChangeType
    {
        Loaded = 0,
        DeveloperRefresh = 1,
    }

    public delegate void ChangeHandler(ChangeType kind);

    public const string CachePrefix = "AssetDatabase-";
    public const string BuiltInFileName = "AssetDatabase.json";
    public const string InvalidNoticeTitle = "Content error";
    public const string InvalidNoticeText = "The game's content list is damaged. Please reinstall the game.";
    public const string InvalidNoticeIdentifier = "AssetDatabaseInvalid";
    public const string DataErrorTitle = "Data error";
    public const string DataErrorText = "The game's data is damaged. Please reinstall the game.";
    public const string DataErrorIdentifier = "GameDataInvalid";

    private AssetDatabase database = new AssetDatabase();
    private LocalAssetIndex localIndex = new LocalAssetIndex();
    private bool invalid;

    public static AssetDatabaseClient Instance;
    // 1 where the device takes the assets' high variant (set by the device profile).
    public static int VariantFlag;
    public static event ChangeHandler Changed;

    public void Awake()
    {
        if (Instance != null)
            return;
        Instance = this;
        invalid = false;
    }

    public AssetDatabase Database
    {
        get { return database; }
    }

    public LocalAssetIndex LocalIndex
    {
        get { return localIndex; }
    }

    // The loaded database's header values: its version number, its application version and its description;
    // a missing one is logged and answers 0 or the empty text.
    public static int GetManifestNumber()
    {
        AssetDatabase db = LoadedDatabase("version");
        return db != null ? db.GetVersionNumber() : 0;
    }

    public static string GetManifestTextA()
    {
        AssetDatabase db = LoadedDatabase("application version");
        string text = db != null ? db.GetApplicationVersion() : null;
        if (db != null && text == null)
            Debug.LogError("AssetDatabaseClient: the content list names no application version");
        return text ?? "";
    }

    public static string GetManifestTextB()
    {
        AssetDatabase db = LoadedDatabase("description");
        string text = db != null ? db.GetDescription() : null;
        if (db != null && text == null)
            Debug.LogError("AssetDatabaseClient: the content list has no description");
        return text ?? "";
    }

    private static AssetDatabase LoadedDatabase(string what)
    {
        if (Instance == null || !Instance.database.IsLoaded())
        {
            Debug.LogError("AssetDatabaseClient: no content list is loaded for its " + what);
            return null;
        }
        return Instance.database;
    }

    public bool IsLoaded
    {
        get { return database.IsLoaded(); }
    }

    public bool IsInvalid
    {
        get { return invalid; }
        set { invalid = value; }
    }

    // The cached database's file name for the current account's server stack; null when that name is not
    // a plain name.
    public string CachePath
    {
        get
        {
            AccountManager accounts = AccountManager.Instance;
            Account account = accounts != null ? accounts.CurrentAccount : null;
            string stack = account != null ? account.ServerStackName : Account.DefaultServerStack;
            if (!FileUtils.IsPlainName(stack))
            {
                Debug.LogError("AssetDatabaseClient: the server stack name '" + stack + "' is not a plain name; no cached database");
                return null;
            }
            return CachePrefix + stack;
        }
    }

    // Forgets the database in use, as before the first load.
    public void ResetDatabase()
    {
        database = new AssetDatabase();
        localIndex = new LocalAssetIndex();
        invalid = false;
    }

    public void Load()
    {
        LoadCachedOrBuiltIn();
    }

    public void LoadCachedOrBuiltIn()
    {
        string path = CachePath;
        Stream cached = path != null ? FileUtils.OpenRead(path) : null;
        if (cached != null)
        {
            using (cached)
                if (LoadFromStream(cached))
                    return;
        }
        LoadBuiltIn();
    }

    public bool LoadBuiltIn()
    {
        DeleteBuiltInCopy();
        bool loaded = false;
        Stream shipped = FileUtils.OpenRead(BuiltInFileName);
        if (shipped == null)
            Debug.LogError("AssetDatabaseClient: the built-in asset database " + BuiltInFileName + " is missing");
        else
            using (shipped)
                loaded = LoadFromStream(shipped);
        if (invalid)
            ShowInvalidNotice();
        return loaded;
    }

    public bool LoadFromStream(Stream stream)
    {
        string text;
        try
        {
            text = new StreamReader(stream).ReadToEnd();
        }
        catch (IOException e)
        {
            Debug.LogError("AssetDatabaseClient: the asset database cannot be read: " + e.Message);
            return false;
        }
        if (!database.LoadVerified(new JsonReader(text)))
        {
            invalid = true;
            Debug.LogError("AssetDatabaseClient: the asset database's signature does not match");
            return false;
        }
        invalid = false;
        if (!database.Load(text))
            return false;
        localIndex.Rebuild(database);
        string installed = iOS.GetApplicationVersion();
        if (VersionCheck.CompareVersions(database.GetApplicationVersion(), installed) != 0)
        {
            Debug.Log("AssetDatabaseClient: the asset database belongs to application version " + database.GetApplicationVersion() +
                      ", not " + installed);
            return false;
        }
        if (localIndex.AllAvailable())
            return true;
        Debug.Log("AssetDatabaseClient: assets missing on the device: " + string.Join(", ", localIndex.MissingAssets().ToArray()));
        return false;
    }

    public void MoveFile(string name)
    {
        string path = CachePath;
        string text;
        if (path == null || !FileUtils.ReadText(name, out text))
            return;
        FileUtils.WriteTextNow(path, text);
        FileUtils.Delete(name);
    }

    public void DeleteBuiltInCopy()
    {
        FileUtils.Delete(BuiltInFileName);
    }

    public void ShowInvalidNotice()
    {
        PopupData popup = PopupManager.CreateNoButtonPopup(InvalidNoticeTitle, InvalidNoticeText, true, true);
        popup.popupId = InvalidNoticeIdentifier;
        PopupManager.Show(popup, 3);
    }

    // A blocking pop-up without buttons: the game data failed its check.
    public static void ShowDataErrorPopup()
    {
        PopupData popup = PopupManager.CreateNoButtonPopup(DataErrorTitle, DataErrorText, true, true);
        popup.popupId = DataErrorIdentifier;
        PopupManager.Show(popup, 3);
    }

    public static void RaiseChanged(ChangeType kind)
    {
        ChangeHandler handlers = Changed;
        if (handlers != null)
            handlers(kind);
    }
}
#endif
