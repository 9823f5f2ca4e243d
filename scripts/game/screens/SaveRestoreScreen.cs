#if DEVELOPMENT_BUILD
using System;
using System.Collections.Generic;
using System.IO;
using VantleEngine;
using Object = VantleEngine.Object;

// Screen 47: the save files on the device, nine to a page; picking one asks the account server to restore
// it, and on success the account is reloaded and this screen and the one below it close.
public class SaveRestoreScreen : MenuScreen
{
    public const string FilePrefix = "devsave_";
    public const string FileWildcard = "*";
    public const int PageSize = 9;

    // A restore request is under way.
    public static bool busy;

    public List<SaveRestoreEntry> rows = new List<SaveRestoreEntry>();
    public GameObject pageIndicator;

    public override ScreenID GetID()
    {
        return ScreenID.Screen47;
    }

    public PagedList GetPager()
    {
        return containers != null && containers.Count > 0 ? containers[0] as PagedList : null;
    }

    public GameUI.PageDots GetPageIndicator()
    {
        return pageIndicator != null ? (GameUI.PageDots)pageIndicator.GetComponent(typeof(GameUI.PageDots)) : null;
    }

    // The folder the device keeps its save files in.
    public static string GetBaseDirectory()
    {
        return Application.persistentDataPath;
    }

    // The names of the save files in the folder, in the order the file system lists them: each file name
    // without its prefix. Only the file's own name is read, so a folder whose name holds the prefix gives
    // no name; a name that is not plain is left out, as the server takes only plain names.
    public static List<string> ListSaveNames(string directory)
    {
        var names = new List<string>();
        if (string.IsNullOrEmpty(directory) || !Directory.Exists(directory))
            return names;
        string[] files;
        try
        {
            files = Directory.GetFiles(directory, FilePrefix + FileWildcard);
        }
        catch (Exception e)
        {
            Debug.LogWarning("SaveRestoreScreen: cannot list " + directory + " (" + e.GetType().Name + ")");
            return names;
        }
        foreach (string path in files)
        {
            string file = Path.GetFileName(path);
            int at = file.IndexOf(FilePrefix, StringComparison.Ordinal);
            if (at < 0)
                continue;
            string name = file.Substring(at + FilePrefix.Length);
            if (!FileUtils.IsPlainName(name))
            {
                Debug.LogWarning("SaveRestoreScreen: '" + file + "' has no plain save name; it is not listed");
                continue;
            }
            names.Add(name);
        }
        return names;
    }

    public static List<string> ListSaveNames()
    {
        return ListSaveNames(GetBaseDirectory());
    }

    public override void HookContainers()
    {
        base.HookContainers();
        rows = new List<SaveRestoreEntry>();
        foreach (string name in ListSaveNames())
            rows.Add(new SaveRestoreEntry(name));
        for (int start = 0; start < rows.Count; start += PageSize)
        {
            int count = Math.Min(PageSize, rows.Count - start);
            AddPage(new List<DevMenuEntry>(rows.GetRange(start, count).ToArray()));
        }
        RefreshContainers();
        GameUI.PageDots dots = GetPageIndicator();
        PagedList pager = GetPager();
        if (dots != null)
        {
            dots.Build(pager != null ? pager.items.Count : 0);
            dots.SetCurrent(pager != null ? pager.GetCurrentIndex() : 0);
        }
    }

    // One page of entry rows on the pager, from the first row prefab.
    private void AddPage(List<DevMenuEntry> entries)
    {
        if (GetPager() == null || GetFirstPrefab() == null)
        {
            Debug.LogError(GetType().Name + ": no pager or no row prefab for the save pages");
            return;
        }
        EntryListItem row = AddEntryItem(0, entries);
        if (row != null)
            MenuLayers.ToUILayer(row.gameObject);
    }

    public override void OnCarouselEvent(ListItem item)
    {
        GameUI.PageDots dots = GetPageIndicator();
        PagedList pager = GetPager();
        if (dots != null && pager != null)
            dots.SetCurrent(pager.GetCurrentIndex());
    }

    public override void OnItemEvent(ListItem item)
    {
    }

    public override void Tick()
    {
        if (rows != null)
            foreach (SaveRestoreEntry entry in rows)
                entry.Tick();
        base.Tick();
    }
}

// One save of the restore screen: its button shows the save's name; its action asks the server, over the
// account service's queue, to restore the save of that name for the signed-in account.
public class SaveRestoreEntry : DevMenuEntry
{
    public const string RequestPath = "restore";
    public const string RequestKey = "save-restore";
    public const string NameField = "name";
    private const int PopCount = 2;

    public string fileName;

    public SaveRestoreEntry(string fileName)
    {
        this.fileName = fileName;
    }

    public override void ApplyLabel()
    {
        if (button != null)
            button.SetLabel(fileName, true, true);
    }

    public override void Execute()
    {
        if (SaveRestoreScreen.busy)
            return;
        ServerRequestQueue queue = ServerRequestQueue.Instance;
        if (queue == null)
        {
            Debug.LogWarning("SaveRestoreEntry: no account service queue; the save '" + fileName + "' is not restored");
            return;
        }
        var fields = new Dictionary<string, string>();
        fields.Add(NameField, fileName);
        queue.EnqueueRaw(RequestPath, RequestKey, fields, OnRestoreDone, 0, fileName);
        SaveRestoreScreen.busy = true;
    }

    public void OnRestoreDone(string answer, string error, int status, object userValue)
    {
        OnRestoreDone(error, status);
    }

    public void OnRestoreDone(string error, int status)
    {
        SaveRestoreScreen.busy = false;
        if (!string.IsNullOrEmpty(error) || status != 200)
        {
            Debug.LogWarning("SaveRestoreEntry: the save '" + fileName + "' was not restored (status " + status +
                             (string.IsNullOrEmpty(error) ? "" : ", " + error) + ")");
            return;
        }
        AccountManager manager = AccountManager.Instance;
        if (manager != null)
            manager.ReloadAccount();
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null)
            return;
        for (int i = 0; i < PopCount; i++)
            navigator.PopScreen();
    }
}
#endif
