#if DEVELOPMENT_BUILD
using System;
using System.Collections.Generic;
using System.Globalization;
using VantleEngine;
using Object = VantleEngine.Object;

// Screen 43: the developer menu's entries in pages of nine on a paged list with page dots, the signed-in
// account's diagnostics, and the utilities the entries call.
public class DeveloperMenuScreen : MenuScreen
{
    public const int EntriesPerPage = 9;
    public const float PageMargin = 0.16f;
    public const string FirstTitleKey = "TEXT_DEVMENU_TITLE";
    public const string SecondTitleKey = "TEXT_DEVMENU_SUBTITLE";
    public const string AccountSeparator = " / ";
    public const string AccountEnd = "";
    public const string DetailsPattern = "{0} {1} {2} | db {3} {4} {5}";
    public const string ResetContextText = "reset";

    // One fixed car per tier for each of the two car-giving families.
    public static readonly string[] CarKeysA = { "starter", "coupe", "supercar", "supercar", "supercar" };
    public static readonly string[] CarKeysB = { "hatch", "coupe", "supercar", "supercar", "supercar" };

    public SpriteText firstTitle;
    public SpriteText secondTitle;
    public SpriteText accountLine;
    public SpriteText detailsLine;
    public GameObject indicatorHolder;
    [NonSerialized] public List<DevMenuEntry> entries = new List<DevMenuEntry>();
    public Transform anchor;

    public override ScreenID GetID()
    {
        return ScreenID.Screen43;
    }

    public override void OnShown(bool back)
    {
        Setup();
        base.OnShown(back);
        SetupWidgets();
    }

    public void Setup()
    {
        if (secondTitle != null)
            secondTitle.Text = LocalisationManager.GetString(SecondTitleKey);
        if (firstTitle != null)
            firstTitle.Text = LocalisationManager.GetString(FirstTitleKey);
        if (accountLine != null)
            accountLine.Text = AccountText();
        if (detailsLine != null)
            detailsLine.Text = DetailsText();
    }

    public static string AccountText()
    {
        AccountManager accounts = AccountManager.Instance;
        Account account = accounts != null ? accounts.CurrentAccount : null;
        if (account == null)
            return "-";
        return account.AccountId + AccountSeparator + account.PlayerId + AccountSeparator + account.ServerStackName +
               AccountEnd;
    }

    public static string DetailsText()
    {
        AccountManager accounts = AccountManager.Instance;
        Account account = accounts != null ? accounts.CurrentAccount : null;
        return string.Format(CultureInfo.InvariantCulture, DetailsPattern,
                             account != null ? account.ServerTextA : "", account != null ? account.ServerTextB : "",
                             account != null ? account.ServerTextC : "",
                             AssetDatabaseClient.GetManifestNumber().ToString(CultureInfo.InvariantCulture),
                             AssetDatabaseClient.GetManifestTextA(), AssetDatabaseClient.GetManifestTextB());
    }

    // The 49 entries in menu order.
    public static List<DevMenuEntry> CreateEntries()
    {
        return new List<DevMenuEntry>
        {
            new GrantPrimaryCurrencyEntry(), new GrantSecondaryCurrencyEntry(), new ResetProgressEntry(),
            new ValueLabelEntry(), new DatabaseChangedEntry(), new PollerNotifyEntry(), new ClearDownloadCacheEntry(),
            new EmptyEntry(), new UnlockAllEntry(), new LookupModeEntry(), new TestLevelEntry(),
            new PushScreen42Entry(), new MaxUpgradesEntry(), new AddServerValueEntry(), new SpendServerValueEntry(),
            new PushScreen45Entry(), new CompleteEventsEntry(), new LevelUpPreviewEntry(), new PushScreen46Entry(),
            new PushScreen40Entry(), new ClearThumbnailsEntry(), new TestSceneEntry(), new FastPollEntry(),
            new SlowPollEntry(), new HoldDownloadsEntry(), new CompletePromptEntry(), new RestartEventPickerEntry(),
            new RefreshPromptsEntry(), new PushScreen47Entry(),
            new Tier0EventsEntry(), new Tier1EventsEntry(), new Tier2EventsEntry(), new Tier3EventsEntry(),
            new Tier4EventsEntry(),
            new Tier0CarEntry(), new Tier1CarEntry(), new Tier2CarEntry(), new Tier3CarEntry(), new Tier4CarEntry(),
            new DiagnosticsEntry(), new ClearKeychainEntry(),
            new Tier0CarAltEntry(), new Tier1CarAltEntry(), new Tier2CarAltEntry(), new Tier3CarAltEntry(),
            new Tier4CarAltEntry(),
            new PresentationTestEntry(), new AddProgressEntry(), new ConfigDumpEntry(),
        };
    }

    // The entries split into pages of nine, the last one partial.
    public static List<List<DevMenuEntry>> Paginate(List<DevMenuEntry> all)
    {
        var pages = new List<List<DevMenuEntry>>();
        var page = new List<DevMenuEntry>();
        foreach (DevMenuEntry entry in all)
        {
            page.Add(entry);
            if (page.Count == EntriesPerPage)
            {
                pages.Add(page);
                page = new List<DevMenuEntry>();
            }
        }
        if (page.Count > 0)
            pages.Add(page);
        return pages;
    }

    public void SetupWidgets()
    {
        DestroyPages();
        entries = CreateEntries();
        foreach (List<DevMenuEntry> page in Paginate(entries))
            AddPage(page);
        RefreshContainers();
        GameUI.PageDots dots = GetPageIndicator();
        PagedList pager = GetPager();
        if (dots != null && pager != null)
        {
            dots.Build(pager.GetCount());
            dots.SetCurrent(pager.GetCurrentIndex());
        }
    }

    public void AddPage(List<DevMenuEntry> page)
    {
        PagedList pager = GetPager();
        GameObject prefab = GetFirstPrefab();
        var design = prefab != null ? prefab.GetComponent(typeof(CompactEntryListItem)) as CompactEntryListItem : null;
        if (pager == null || design == null)
        {
            Debug.LogError(GetType().Name + ": no pager or no entry row prefab for the entry pages");
            return;
        }
        float designWidth = design.stripWidth;
        CompactEntryListItem row = AddCompactEntryItem(0, page);
        if (row == null)
            return;
        GameObject made = row.gameObject;
        // The strip is laid out for the wide screen; on a narrower one the whole row shrinks to fit.
        float fit = designWidth > 0f ? (UIScale.GetUnitsPerScreenWidth() - PageMargin) / designWidth : 1f;
        if (fit < 1f)
            made.transform.localScale = new Vector3(fit, fit, 1f);
        MenuLayers.ToUILayer(made);
    }

    public void DestroyPages()
    {
        PagedList pager = containers != null ? GetPager() : null;
        if (pager == null)
            return;
        var rows = new List<ListItem>(pager.items);
        pager.RemoveAllItems();
        foreach (ListItem row in rows)
            if (row != null)
            {
                row.Release();
                Object.Destroy(row.gameObject);
            }
    }

    public override void Tick()
    {
        if (entries != null)
            foreach (DevMenuEntry entry in entries)
                entry.Tick();
        base.Tick();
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

    public override void DestroySpawned()
    {
        DestroyPages();
        base.DestroySpawned();
    }

    public override void Release()
    {
        entries = null;
        base.Release();
    }

    public PagedList GetPager()
    {
        return GetCarousel();
    }

    public GameUI.PageDots GetPageIndicator()
    {
        return indicatorHolder != null ? (GameUI.PageDots)indicatorHolder.GetComponent(typeof(GameUI.PageDots)) : null;
    }

    public static RaceEventPresentation OpenPresentation(ScreenID below)
    {
        return RaceEventPresentation.Open(below);
    }

    public static void GiveCarA(int tier)
    {
        GiveCar(CarKeysA, tier);
    }

    public static void GiveCarB(int tier)
    {
        GiveCar(CarKeysB, tier);
    }

    private static void GiveCar(string[] keys, int tier)
    {
        PlayerProfile profile = CurrentProfile();
        if (tier < 0 || tier >= keys.Length || profile == null)
            return;
        // Tiers without a car of their own share one: the garage keeps one entry per car.
        if (profile.OwnsCar(keys[tier]))
        {
            Debug.Log("Developer menu: the garage already holds " + keys[tier]);
            return;
        }
        profile.AddCarToGarage(keys[tier], 0);
    }

    // The ids of the first group of the first race kind of tier t - 1, for t = 1..4; none otherwise.
    public static List<int> GetSeriesEventIds(int t)
    {
        if (t < 1 || t > 4)
            return null;
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        TierEventSet set = tiers != null ? tiers.GetTierSet(t - 1) : null;
        RaceKind kind = set != null ? set.GetKinds()[0] : null;
        if (kind == null || kind.Groups.Count == 0 || kind.Groups[0] == null)
            return new List<int>();
        var ids = new List<int>();
        foreach (RaceEventData raceEvent in kind.Groups[0].Events)
            if (raceEvent != null)
                ids.Add(raceEvent.Id);
        return ids;
    }

    public static void MarkEventsFinished(List<int> ids)
    {
        PlayerProfile profile = CurrentProfile();
        if (ids == null || profile == null)
            return;
        List<int> completed = profile.GetCompletedEventIds();
        foreach (int id in ids)
            if (!completed.Contains(id))
                completed.Add(id);
        completed.Sort();
    }

    // A fresh career saved at once, the account asked for again and the game restarted as a new career.
    public static void ResetProfile()
    {
        Kobrix_GameCenterController services = Kobrix_GameCenterController.Instance;
        if (services != null)
            services.ResetAchievementRecords();
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        PlayerProfile profile = manager != null ? manager.Current : null;
        if (profile != null)
        {
            profile.CreateNewData();
            if (!profile.Save())
                Debug.LogError("DeveloperMenuScreen: the fresh career was not written");
            manager.RequestSave();
        }
        AccountManager accounts = AccountManager.Instance;
        // The next account answer's values replace the account's own.
        if (accounts != null)
            accounts.RequestRestore();
        Account account = accounts != null ? accounts.CurrentAccount : null;
        if (account != null)
        {
            account.ServerTextA = ResetContextText;
            account.ServerTextB = "";
            account.ServerTextC = "";
        }
        if (ThumbnailCache.Instance != null)
            ThumbnailCache.Instance.Clear();
        if (accounts != null)
        {
            accounts.ReturnToIdle();
            accounts.StartAccountRequest();
        }
        AssetSystemManager.Restart(AssetSystemManager.Reason.NewCareer);
    }

    private static PlayerProfile CurrentProfile()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        return manager != null ? manager.Current : null;
    }
}
#endif
