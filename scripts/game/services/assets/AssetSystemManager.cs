#if VANTLE_ENGINE_API
using System;
using System.Globalization;
using VantleEngine;

// Restarts the game with a reason after content changes and player actions, and reacts to a newer asset
// database announced by the server and to content that needs a newer application.
public class AssetSystemManager
{
    public enum Reason
    {
        ContentChanged = 1,
        NewCareer = 2,
        CareerRestored = 3,
        UpdatePage = 4,
        GameServicesPlayerChanged = 7,
    }

    public const int HomeScreen = 27;
    public const string ContentChangedTitleKey = "ContentChangedTitle";
    public const string ContentChangedTextKey = "ContentChangedText";
    public const string ContentChangedButtonKey = "ContentChangedButton";
    public const string ContentChangedIdentifier = "ContentChanged";
    public const string UpdateTitleKey = "UpdateAvailableTitle";
    public const string UpdateTextKey = "UpdateAvailableText";
    public const string UpdateButtonKey = "UpdateAvailableButton";
    public const string UpdateDeclineKey = "UpdateAvailableDecline";
    public const string UpdateIdentifier = "NewerApplicationRequired";
    public const int PromptPriority = 2;

    // The downloaded-career offer: its first prompt (three texts by what is known), the two confirmations.
    public const string OfferTitleKey = "SAVED_CAREER_TITLE";
    public const string OfferTextFullKey = "SAVED_CAREER_TEXT_DATE";
    public const string OfferTextCountsKey = "SAVED_CAREER_TEXT";
    public const string OfferTextPlainKey = "SAVED_CAREER_TEXT_PLAIN";
    public const string OfferKeepKey = "SAVED_CAREER_KEEP";
    public const string OfferRestoreKey = "SAVED_CAREER_RESTORE";
    public const string ConfirmKeepTextKey = "SAVED_CAREER_CONFIRM_KEEP";
    public const string ConfirmRestoreTextKey = "SAVED_CAREER_CONFIRM_RESTORE";
    public const string ConfirmKey = "SAVED_CAREER_CONFIRM";
    public const string BackKey = "SAVED_CAREER_BACK";
    public const string OfferIdentifier = "SavedCareerOffer";
    public const string ConfirmIdentifier = "SavedCareerConfirm";
    public const string DatePattern = "d MMMM yyyy";
    // The texts posted to the account service with the player's choice.
    public const string KeptValue = "downloaded career declined";
    public const string RestoredValue = "downloaded career restored";

    public string[] carCounts = new string[2];
    public string careerDate;
    public bool restartAfterKeep;

    public static AssetSystemManager Instance;
    public static event Action<Reason> Restarted;

    public static void CreateInstance()
    {
        new AssetSystemManager().Initialise();
    }

    public void Initialise()
    {
        if (Instance != null)
            return;
        Instance = this;
        AccountManager.RequestSucceeded += OnAccountRequestSucceeded;
        AccountManager.RequestFailed += Ignore;
        AccountManager.CurrentAccountChanged += Ignore;
        SaveSync.SaveAvailable += OnSavedProfileFound;
        AssetDatabaseDownloader.NewerApplicationRequired += OnUpdateAvailable;
        AssetDatabaseVersionPoller.VersionAvailable += OnDatabaseVersionAnnounced;
    }

    private static void Ignore()
    {
    }

    public static void Restart(Reason reason)
    {
        GameModeState mode = GameModeState.Instance;
        if (mode != null && mode.GetPendingMode() != 0)
        {
            Debug.LogError("AssetSystemManager: no restart (reason " + reason + ") while the game mode is changing");
            return;
        }
        GameReset.ResetGame((int)reason);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null)
            return;
        if ((int)navigator.GetCurrentScreenID() == HomeScreen)
        {
            navigator.PopScreen();
            navigator.PushScreen((ScreenID)HomeScreen);
        }
        else
            navigator.PopToScreen((ScreenID)HomeScreen);
        navigator.ApplyPendingTransition();
    }

    public static void RaiseRestarted(Reason reason)
    {
        Action<Reason> handlers = Restarted;
        if (handlers != null)
            handlers(reason);
    }

    public void OnAccountRequestSucceeded()
    {
        AssetDatabaseVersionPoller poller = AssetDatabaseVersionPoller.Instance;
        if (poller != null)
            poller.CheckNow();
    }

    public void OnDatabaseVersionAnnounced(int version)
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        int loaded = client != null ? client.Database.GetVersionNumber() : 0;
        if (version == loaded)
            return;
        Debug.Log("AssetSystemManager: the asset database in use is version " + loaded);
        Debug.Log("AssetSystemManager: the server announces asset database version " + version);
        AssetDatabaseDownloader downloader = AssetDatabaseDownloader.Instance;
        if (downloader != null)
            downloader.StartDownload(version);
    }

    public void ShowContentChangedPopup()
    {
        PopupManager.Show(PopupManager.CreateOneButtonPopup(ContentChangedTitleKey, ContentChangedTextKey, true,
                                                            () => Restart(Reason.ContentChanged), ContentChangedButtonKey,
                                                            ContentChangedIdentifier),
                          2);
    }

    public void OnUpdateAvailable()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return;
        DateTime now = DateTime.Now;
        if (profile.GetSavedDateA().AddHours(GameTuning.UpdatePromptIntervalHours) >= now)
            return;
        Debug.Log("AssetSystemManager: the server's content needs a newer application");
        PopupManager.Show(PopupManager.CreateTwoButtonPopup(UpdateTitleKey, UpdateTextKey, true, OpenStorePage, null,
                                                            UpdateButtonKey, UpdateDeclineKey, UpdateIdentifier),
                          PromptPriority);
        profile.SetSavedDateA(now);
        // Kept in the save, or the next start prompts again before the interval has passed.
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (!ReferenceEquals(profiles, null) && profiles != null)
            profiles.SaveRequested = true;
    }

    // The application's page in the store, a setting of the deployment; none (logged) when it is not set.
    public static string StorePageURL()
    {
        string url = ZorBinding.GetBuildSetting(StorePageSetting);
        if (string.IsNullOrEmpty(url))
            Debug.LogError("AssetSystemManager: the build sets no " + StorePageSetting + "; the store page is not opened");
        return string.IsNullOrEmpty(url) ? null : url;
    }

    public const string StorePageSetting = "StorePageURL";

    public static void OpenStorePage()
    {
        string url = StorePageURL();
        if (url != null)
            Application.OpenURL(url);
    }

    // True while the downloaded-career offer or one of its confirmations is waiting for the player.
    public bool OfferOpen
    {
        get { return offerOpen; }
    }

    private bool offerOpen;

    private static string CurrentAccountId()
    {
        AccountManager accounts = AccountManager.Instance;
        Account account = accounts != null ? accounts.CurrentAccount : null;
        return account != null && FileUtils.IsPlainName(account.AccountId) ? account.AccountId : null;
    }

    // Raised once a second while a downloaded save waits: offers it unless the offer is already open.
    public void OnSavedProfileFound()
    {
        if (offerOpen)
            return;
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (!LoadSavedProfile())
        {
            if (profiles != null)
                profiles.ForgetRestoreCandidate();
            return;
        }
        if (!CompareProfiles())
            return;
        restartAfterKeep = PopupManager.PopupOnScreen;
        offerOpen = true;
        ShowOffer();
    }

    // The downloaded save loaded as the restore candidate; a file that does not load as a career goes.
    public bool LoadSavedProfile()
    {
        string id = CurrentAccountId();
        byte[] bytes;
        if (id == null || !FileUtils.ReadBytes(id, out bytes))
            return false;
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (profiles == null)
            return false;
        if (profiles.LoadRestoreCandidate())
            return true;
        Debug.Log("AssetSystemManager: the downloaded save of '" + id + "' is no career; it is deleted");
        FileUtils.Delete(id);
        return false;
    }

    // The two careers' car counts and the downloaded one's date (from 2000 on) for the offer's text.
    public bool CompareProfiles()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        PlayerProfile candidate = profiles != null ? profiles.RestoreCandidate : null;
        if (candidate == null || candidate.Data == null || candidate.GetGarageCarCount() < 0)
            return false;
        carCounts[0] = candidate.GetGarageCarCount().ToString(CultureInfo.InvariantCulture);
        carCounts[1] = PlayerProfileManager.GetGarageCarCount().ToString(CultureInfo.InvariantCulture);
        careerDate = null;
        DateTime saved = candidate.GetLastSavedAt();
        if (saved.Year >= 2000)
            careerDate = saved.Date.ToString(DatePattern, LanguageCulture());
        return true;
    }

    private static CultureInfo LanguageCulture()
    {
        string code = LocalisationManager.GetDeviceLanguage().ToString().Replace('_', '-');
        try
        {
            return CultureInfo.GetCultureInfo(code);
        }
        catch (ArgumentException)
        {
            return CultureInfo.InvariantCulture;
        }
    }

    public string OfferText()
    {
        if (carCounts[0] != null && carCounts[1] != null && careerDate != null)
            return LocalisationManager.Format(OfferTextFullKey, carCounts[0], carCounts[1], careerDate);
        if (carCounts[0] != null && carCounts[1] != null)
            return LocalisationManager.Format(OfferTextCountsKey, carCounts[0], carCounts[1]);
        return LocalisationManager.GetString(OfferTextPlainKey);
    }

    // The first prompt; when another pop-up keeps it off the screen the offer closes and comes again with
    // the next announcement.
    private void ShowOffer()
    {
        if (PopupManager.IsPopupShown(ConfirmIdentifier))
            PopupManager.Dismiss();
        PopupData popup = PopupManager.CreateTwoButtonPopupWithOptions(OfferTitleKey, OfferText(), true,
                                                                       () => Confirm(ConfirmKeepTextKey, KeepCurrentProfile),
                                                                       () => Confirm(ConfirmRestoreTextKey, RestoreSavedProfile),
                                                                       OfferKeepKey, OfferRestoreKey, false, true,
                                                                       OfferIdentifier, false);
        if (PopupManager.Show(popup, PromptPriority))
            return;
        offerOpen = false;
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (profiles != null)
            profiles.ForgetRestoreCandidate();
    }

    // The confirmation of a choice; going back shows the first prompt again.
    private void Confirm(string textKey, Action choice)
    {
        PopupManager.Dismiss();
        PopupManager.Show(PopupManager.CreateTwoButtonPopup(OfferTitleKey, textKey, true, choice, ShowOffer, ConfirmKey,
                                                            BackKey, ConfirmIdentifier),
                          PromptPriority);
    }

    public void KeepCurrentProfile()
    {
        SaveSync.PostValue(KeptValue);
        string id = CurrentAccountId();
        if (id != null)
            FileUtils.Delete(id);
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (profiles != null)
            profiles.ForgetRestoreCandidate();
        offerOpen = false;
        Debug.Log("AssetSystemManager: the current career is kept; the downloaded one is deleted");
        if (restartAfterKeep)
            Restart(Reason.CareerRestored);
    }

    public void RestoreSavedProfile()
    {
        SaveSync.PostValue(RestoredValue);
        string id = CurrentAccountId();
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        byte[] bytes;
        bool kept = false;
        if (id != null && FileUtils.ReadBytes(id, out bytes))
        {
            if (ProfileSaveStore.WriteBytes(id, bytes))
            {
                Debug.Log("AssetSystemManager: the downloaded career of '" + id + "' replaces the current one");
                AccountManager.MarkSaveInUse(id, bytes);
                if (profiles != null)
                    profiles.LoadCurrent();
            }
            else
            {
                // Never both careers lost: the downloaded file stays for the next offer.
                Debug.LogError("AssetSystemManager: the downloaded career of '" + id + "' could not be written; the current one stays");
                kept = true;
            }
        }
        if (id != null && !kept)
            FileUtils.Delete(id);
        if (profiles != null)
            profiles.ForgetRestoreCandidate();
        offerOpen = false;
        Restart(Reason.CareerRestored);
    }
}
#endif
