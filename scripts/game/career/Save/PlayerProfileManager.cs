#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// Owns the player's career: loads the current account's career when the account becomes known or changes,
// makes a new one when none can be loaded, writes it at most once per frame after a save was asked for,
// and can load the career kept in the older save folder so that the game can offer it back.
public class PlayerProfileManager : MonoBehaviour
{
    public const string GuestName = "guest-profile-on-this-device";
    internal const string LoadFailedText = "Profile load failed for ";
    internal const string LoadFailedEnd = "; a new career is made";
    internal const string RestoreFailedText = "Restore load failed for ";
    internal const string RestoreFailedEnd = "; nothing to restore";
    internal const string GuestText = "Guest career made";

    public static PlayerProfileManager Instance;

    public PlayerProfile Current;
    public PlayerProfile RestoreCandidate;
    public PlayerProfile Guest;
    public bool SaveRequested;

    private bool subscribed;
    // The garage entry last handed to the upgrade stats calculator here, and the snapshot it was given.
    private CarGarageInstance handedCar;
    private CarTuningSnapshot handedModel;

    public PlayerProfile GetCurrent() { return Current; }
    public void SetCurrent(PlayerProfile profile) { Current = profile; }
    public PlayerProfile GetRestoreCandidate() { return RestoreCandidate; }
    public void SetRestoreCandidate(PlayerProfile profile) { RestoreCandidate = profile; }
    public PlayerProfile GetGuest() { return Guest; }
    public void SetGuest(PlayerProfile profile) { Guest = profile; }

    void Awake()
    {
        if (!ReferenceEquals(Instance, null) && Instance != null && Instance != this)
        {
            Debug.LogError("PlayerProfileManager: there is already a player profile manager; this one on " + name + " does nothing");
            return;
        }
        Instance = this;
        AccountManager.RequestSucceeded += OnAccountRequestSucceeded;
        AccountManager.CurrentAccountChanged += OnCurrentAccountChanged;
        iOSEvents.OnApplicationDidEnterBackground += OnEnteredBackground;
        CarDatabase.CarsLoaded += EnsureStarterCar;
        AssetSystemManager.Restarted += OnRestarted;
        subscribed = true;
    }

    void OnDestroy()
    {
        if (!subscribed)
            return;
        AccountManager.RequestSucceeded -= OnAccountRequestSucceeded;
        AccountManager.CurrentAccountChanged -= OnCurrentAccountChanged;
        iOSEvents.OnApplicationDidEnterBackground -= OnEnteredBackground;
        CarDatabase.CarsLoaded -= EnsureStarterCar;
        AssetSystemManager.Restarted -= OnRestarted;
        subscribed = false;
        if (Instance == this)
            Instance = null;
    }

    void Update()
    {
        if (!subscribed)
            return;
        if (SaveRequested)
        {
            SaveRequested = false;
            if (Current != null)
                SaveCurrent();
        }
        if (Current != null)
            SaveSync.Update();
    }

    private void SaveCurrent()
    {
        if (Current.Data == null)
            return;
        if (Current.Save())
            Debug.Log("PlayerProfileManager: saved the career of '" + Current.StorageId + "'");
        else if (AccountRequestBuilder.HasSigningKey) // without, the builder has said once that nothing is written
            Debug.LogError("PlayerProfileManager: the career of '" + Current.StorageId +
                           "' was not written; it stays in memory for this run");
        SaveSync.UploadRequested = true;
    }

    public void RequestSave()
    {
        SaveRequested = true;
    }

    // The current account's identifier; none (logged) without an account or when it names no file.
    private static string CurrentAccountId(string operation)
    {
        AccountManager accounts = AccountManager.Instance;
        Account account = accounts != null ? accounts.CurrentAccount : null;
        if (account == null)
        {
            Debug.LogWarning("PlayerProfileManager: no current account; the " + operation + " waits for one");
            return null;
        }
        if (!AccountManager.IsPlainName(account.AccountId))
        {
            Debug.LogError("PlayerProfileManager: the account id '" + account.AccountId + "' names no file; the " + operation + " is skipped");
            return null;
        }
        return account.AccountId;
    }

    public void LoadCurrent()
    {
        string id = CurrentAccountId("career load");
        if (id == null)
            return;
        bool present = ProfileSaveStore.Exists(id);
        var profile = new PlayerProfile(id);
        Current = profile;
        // Each career keeps its own car pictures.
        ThumbnailCache thumbnails = ThumbnailCache.Instance;
        if (!ReferenceEquals(thumbnails, null) && thumbnails != null)
            thumbnails.UseProfileFolder();
        if (profile.Load())
        {
            Debug.Log("PlayerProfileManager: loaded the career of '" + id + "'");
            ApplySoundSettings();
            return;
        }
        SaveSync.PostValue(LoadFailedText + id + LoadFailedEnd);
        profile.CreateNewData();
        SaveRequested = true;
        Debug.Log("PlayerProfileManager: made a new career for '" + id + "' because " +
                  (present ? "its save could not be loaded (see above)" : "there is no save"));
        ApplySoundSettings();
    }

    // The career's music and sound settings apply as soon as the career is in (the music player starts muted).
    private static void ApplySoundSettings()
    {
        OptionsPanel.ApplyStoredSettings();
    }

    public bool LoadRestoreCandidate()
    {
        string id = CurrentAccountId("restore load");
        if (id == null)
            return false;
        bool loaded = false;
        ProfileSaveStore.UseRootFolder();
        try
        {
            RestoreCandidate = new PlayerProfile(id);
            loaded = RestoreCandidate.Load();
            if (!loaded)
            {
                SaveSync.PostValue(RestoreFailedText + id + RestoreFailedEnd);
                RestoreCandidate = null;
            }
        }
        finally
        {
            ProfileSaveStore.UseDefaultFolder();
        }
        return loaded;
    }

    public void ForgetRestoreCandidate()
    {
        RestoreCandidate = null;
    }

    public void CreateGuest()
    {
        Guest = new PlayerProfile(GuestName);
        SaveSync.PostValue(GuestText);
        Guest.CreateNewData();
    }

    // On the car list's load (and a restart): the starter car in an empty garage, then the current car handed
    // to the upgrade stats calculator, which rates it over the next frames.
    public void EnsureStarterCar()
    {
        EnsureStarterCar(false);
    }

    // keepRated (the restart): the car handed over last, rated since or still being rated and not rated
    // elsewhere, is not rated again; the restart follows the car list's load of the same start-up, a few
    // frames later on a fast device and many on a slow one.
    private void EnsureStarterCar(bool keepRated)
    {
        if (Current == null || Current.Data == null)
            return;
        if (Current.EnsureStarterCar())
            SaveRequested = true;
        UpgradeStatsCalculator calculator = UpgradeStatsCalculator.Instance;
        bool calculatorUp = !ReferenceEquals(calculator, null) && calculator != null;
        CarGarageInstance car = Current.GetGarageCarCount() > 0 ? Current.GetOrCreateGarageCar() : null;
        if (keepRated && calculatorUp && car != null && ReferenceEquals(car, handedCar) && handedModel != null &&
            ReferenceEquals(calculator.Player, handedModel) &&
            (calculator.IsRatingPlayer || ReferenceEquals(Current.CurrentCarSnapshot, handedModel)))
            return;
        CarTuningSnapshot before = calculatorUp ? calculator.Player : null;
        Current.RecomputeCarStats();
        CarTuningSnapshot after = calculatorUp ? calculator.Player : null;
        handedCar = car;
        handedModel = !ReferenceEquals(after, before) ? after : null;
    }

    private void OnAccountRequestSucceeded()
    {
        AccountManager accounts = AccountManager.Instance;
        Account account = accounts != null ? accounts.CurrentAccount : null;
        if (Current == null || account == null || !string.Equals(Current.StorageId, account.AccountId, StringComparison.Ordinal))
            LoadCurrent();
    }

    private void OnCurrentAccountChanged()
    {
        if (Current != null)
        {
            Debug.Log("PlayerProfileManager: the account changed; the career of '" + Current.StorageId + "' is put away");
            CareerReset.ResetStatics();
        }
        LoadCurrent();
    }

    private void OnEnteredBackground()
    {
        if (Current == null)
            return;
        SaveSync.UploadIfRequested();
        ServerRequestQueue queue = ServerRequestQueue.Instance;
        if (queue != null)
            queue.Process();
    }

    private void OnRestarted(AssetSystemManager.Reason reason)
    {
        EnsureStarterCar(true);
    }

    // The current profile's number of garage cars; 0 without a career record.
    public static int GetGarageCarCount()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null ? profile.GetGarageCarCount() : 0;
    }
}
#endif
