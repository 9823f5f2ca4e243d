#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using System.IO;
using JsonTree;
using VantleEngine;

// Keeps the player's current online account and synchronises it with the account server: picks or
// creates the account at start, sends one signed account request, checks the answer's signature, takes the
// server's values over and hands a career save the server sent to the profile save store.
public class AccountManager : MonoBehaviour
{
    public const int Idle = 0;
    public const int Running = 1;
    public const int RequestError = 2;
    public const int NoConnection = 3;
    public const int Refused = 4;
    public const int Gone = 5;
    public const int ClientError = 6;
    public const int ServerError = 7;
    public const int Unavailable = 8;

    private static readonly string[] Messages =
    {
        "", "Contacting the server", "", "Could not reach the server", "The server refused the account",
        "The account no longer exists", "The request was not accepted", "The server had a problem",
        "The server is busy; try again later",
    };
    private const string NoNetworkMessage = "No network connection";
    private static bool offlineSaid;
    private static int failureSaid;
    // The localised patterns of the currency notice: balance before, balance after.
    internal const string SecondaryCorrectionKey = "CURRENCY_CORRECTION_SECONDARY";
    internal const string PrimaryCorrectionKey = "CURRENCY_CORRECTION_PRIMARY";
    internal const int NoticeScreen = 30;
    internal const string GrantSecondaryKey = "CURRENCY_GRANT_SECONDARY";
    internal const string GrantPrimaryKey = "CURRENCY_GRANT_PRIMARY";

    // Keys of the server's answer beyond the slot document's.
    internal const string TextAKey = "ta";
    internal const string TextDKey = "td";
    internal const string ServerNumberKey = "snum";
    internal const string TimingLogKey = "tlog";
    internal const string VersionKey = "version";
    internal const string UploadIntervalKey = "upload";
    internal const string SaveKey = "save";
    internal const string SignatureKey = "sig";

    public static AccountManager Instance;
    public static event Action RequestSucceeded;
    public static event Action RequestFailed;
    public static event Action CurrentAccountChanged;

    private AccountRequestBuilder builder;
    private WebRequest request;
    private Account requestAccount;
    private AccountSlots accounts;
    private string statusMessage = "";
    private int state;
    private Account currentAccount;
    private bool synchronised;
    private bool restoreRequested;
    private string correctionNotice;

    void Awake()
    {
        if (Instance != null)
            return;
        Instance = this;
        MarkSaveInUse(null, null);
        accounts = new AccountSlots();
        builder = GetComponent<AccountRequestBuilder>();
        if (builder == null)
            Debug.LogError("AccountManager: no AccountRequestBuilder on " + name);
        else
            builder.Initialise();
        state = Idle;
        statusMessage = "";
        StartAccountRequest();
    }

    void OnDestroy()
    {
        if (Instance != this)
            return;
        FinishRequest();
        Instance = null;
    }

    public AccountSlots Accounts
    {
        get { return accounts; }
    }

    public AccountRequestBuilder Builder
    {
        get { return builder; }
    }

    public string StatusMessage
    {
        get { return statusMessage; }
    }

    public int State
    {
        get { return state; }
    }

    public Account CurrentAccount
    {
        get { return currentAccount; }
        set { SetCurrentAccount(value); }
    }

    public bool IsSynchronised
    {
        get { return synchronised; }
    }

    public bool IsRequestRunning
    {
        get { return state == Running; }
    }

    // The notice of the last currency correction, for the notice screen (account id appended); none when no
    // amount was lowered.
    public string CorrectionNotice
    {
        get { return correctionNotice; }
    }

    public void RequestRestore()
    {
        restoreRequested = true;
    }

    // Sends the account request again, choosing the stored account as at start; a save the server holds
    // comes back in the answer as the downloaded save, beside the career save.
    public void ReloadAccount()
    {
        state = Idle;
        StartAccountRequest();
    }

    // The server request queue's retry: back to idle, so that it asks again.
    public void ReturnToIdle()
    {
        state = Idle;
    }

    public bool SetCurrentAccount(Account account)
    {
        if (CurrentAccountChanged == null)
        {
            currentAccount = account;
            return false;
        }
        if (currentAccount != null && account != null && currentAccount.AccountId == account.AccountId)
        {
            currentAccount = account;
            return false;
        }
        currentAccount = account;
        CurrentAccountChanged();
        return true;
    }

    private void FinishRequest()
    {
        if (request != null)
            request.Finish();
        request = null;
    }

    public void StartAccountRequest()
    {
        FinishRequest();
        string playerId = "", displayName = "";
        Kobrix_GameCenterController services = Kobrix_GameCenterController.Instance;
        if (services != null && services.IsSignedIn())
        {
            playerId = services.PlayerId() ?? "";
            displayName = services.PlayerAlias() ?? "";
        }
        Account chosen;
        bool linked = false;
        if (playerId.Length == 0)
            chosen = accounts.FindMostRecent(false);
        else
        {
            chosen = accounts.FindByPlayerId(playerId);
            if (chosen == null)
            {
                chosen = accounts.FindMostRecent(true);
                if (chosen != null)
                {
                    chosen.PlayerId = playerId;
                    linked = true;
                }
            }
        }
        byte[] save = null;
        if (chosen != null && ProfileSaveStore.Exists(chosen.AccountId))
        {
            SetCurrentAccount(chosen);
            if (linked)
                TouchAndSave();
            save = ProfileSaveStore.ReadBytes(chosen.AccountId);
        }
        else
        {
            Account placeholder = accounts.FindPlaceholder();
            if (placeholder == null)
            {
                placeholder = accounts.CreatePlaceholder();
                placeholder.AccountToken = AccountSlotStore.TokenKey;
            }
            placeholder.PlayerId = playerId;
            SetCurrentAccount(placeholder);
            TouchAndSave();
            if (!ProfileSaveStore.Exists(placeholder.AccountId))
                ZeroGrants();
        }
        synchronised = false;
        if (builder != null)
            builder.ResetSession();
        if (ReachabilityMonitor.Poll() == 0)
        {
            if (state != NoConnection)
                Fail(NoConnection, NoNetworkMessage);
            return;
        }
        if (builder == null)
            return;
        bool noServer = string.IsNullOrEmpty(Endpoint.ServiceServer());
        if (noServer || !AccountRequestBuilder.HasSigningKey)
        {
            // A build that names no account server is offline, as a phone without a network. The account
            // request is signed, so a build without the key stays on the device too (the builder said why).
            if (noServer && !offlineSaid)
                Debug.Log("AccountManager: offline (the build names no account server); the account stays on the device");
            offlineSaid |= noServer;
            if (state != NoConnection)
                Fail(NoConnection, NoNetworkMessage);
            return;
        }
        string sentPlayerId = chosen != null && !string.IsNullOrEmpty(chosen.PlayerId) ? chosen.PlayerId : playerId;
        request = builder.CreateAccountRequest(sentPlayerId, chosen != null ? chosen.AccountId : "", chosen != null ? chosen.AccountToken : "",
                                               displayName, save, restoreRequested, chosen != null ? chosen.RequestTag : "");
        requestAccount = chosen;
        state = Running;
        statusMessage = Messages[Running];
    }

    void Update()
    {
        if (ReachabilityMonitor.Poll() == 0)
        {
            // Losing the network only changes the state: the flags stay and nobody is told of a failure.
            FinishRequest();
            if (state != NoConnection)
            {
                state = NoConnection;
                statusMessage = NoNetworkMessage;
            }
            return;
        }
        if (request == null || !request.IsDone)
            return;
        string text = request.Response;
        string error = request.Error;
        int status = request.Status;
        FinishRequest();
        int failure = StateOfStatus(status, error);
        if (failure != Idle)
            SayFailure(failure, status, failure == RequestError ? error : Messages[failure]);
        if (failure == RequestError)
            Fail(RequestError, error);
        else if (failure != Idle)
            Fail(failure, Messages[failure]);
        else if (ApplyAnswer(text))
        {
            failureSaid = Idle;
            state = Idle;
            statusMessage = "";
            synchronised = true;
            restoreRequested = false;
            if (RequestSucceeded != null)
                RequestSucceeded();
        }
    }

    // A failed answer is said once: the same failure again (each retry of the queue) is not repeated until an
    // answer succeeds.
    private static void SayFailure(int failure, int status, string message)
    {
        if (failure == failureSaid)
            return;
        failureSaid = failure;
        Debug.LogWarning("AccountManager: the account request failed (status " + status + "): " + message);
    }

    // The state an answer's status and error text lead to; Idle for a success.
    public static int StateOfStatus(int status, string error)
    {
        if (status == 0)
            return NoConnection;
        if (status == 403)
            return Refused;
        if (status == 410)
            return Gone;
        if (status == 503)
            return Unavailable;
        if (status >= 500)
            return ServerError;
        if (status >= 400)
            return ClientError;
        return error != null ? RequestError : Idle;
    }

    private void Fail(int failure, string message)
    {
        state = failure;
        statusMessage = message ?? "";
        synchronised = false;
        restoreRequested = false;
        if (RequestFailed != null)
            RequestFailed();
    }

    // The answer's top-level values as the server wrote them: numbers unconverted ("5.0" stays "5.0"),
    // strings unescaped, true and false as words, null as the empty text; nested values are skipped.
    internal static Dictionary<string, string> AnswerTexts(string text)
    {
        var texts = new Dictionary<string, string>(StringComparer.Ordinal);
        var lexer = new Lexer(new StringReader(text ?? ""));
        int depth = 0;
        string key = null, lastString = null;
        bool expectValue = false, inString = false, sawText = false;
        while (lexer.ScanToken())
        {
            int token = lexer.Token;
            if (token == '{' || token == '[')
            {
                ++depth;
                expectValue = false;
                continue;
            }
            if (token == '}' || token == ']')
            {
                --depth;
                continue;
            }
            if (depth != 1)
                continue;
            if (token == '"')
            {
                if (inString && !sawText)
                    Take(texts, ref expectValue, ref lastString, key, "");
                inString = !inString;
                sawText = false;
            }
            else if (token == (int)ParserToken.StringText)
            {
                sawText = true;
                Take(texts, ref expectValue, ref lastString, key, lexer.TokenText ?? "");
            }
            else if (token == ':')
            {
                key = lastString;
                expectValue = key != null;
            }
            else if (token == ',')
            {
                lastString = null;
                expectValue = false;
            }
            else if (token == (int)ParserToken.Number)
                Take(texts, ref expectValue, ref lastString, key, lexer.TokenText ?? "");
            else if (token == (int)ParserToken.True || token == (int)ParserToken.False || token == (int)ParserToken.Null)
                Take(texts, ref expectValue, ref lastString, key,
                     token == (int)ParserToken.True ? "true" : token == (int)ParserToken.False ? "false" : "");
        }
        return texts;
    }

    private static void Take(Dictionary<string, string> texts, ref bool expectValue, ref string lastString, string key, string value)
    {
        if (expectValue)
        {
            texts[key] = value;
            expectValue = false;
        }
        else
            lastString = value;
    }

    private static string TextOf(Dictionary<string, string> texts, string key)
    {
        string value;
        return texts.TryGetValue(key, out value) ? value : "";
    }

    // The answer's signature over its texts as received, checked against the session the answer came with.
    internal static bool IsGenuine(string text, JsonDict answer, string perRequestValue)
    {
        Dictionary<string, string> texts = AnswerTexts(text);
        string signed = TextOf(texts, AccountSlotStore.IdKey) + TextOf(texts, AccountSlotStore.SecondaryKey) +
                        TextOf(texts, AccountSlotStore.PrimaryKey) + TextOf(texts, AccountSlotStore.CounterKey) +
                        TextOf(texts, AccountSlotStore.StackKey) + (perRequestValue ?? "");
        return AccountRequestBuilder.SameSignature(AccountRequestBuilder.Sign(signed), answer.GetValue(SignatureKey));
    }

    // An account id names a file: only letters, digits and "_-." are taken, and not "." or "..".
    public static bool IsPlainName(string id)
    {
        return id != "." && FileUtils.IsPlainName(id);
    }

    // Checks the answer and takes it over; false (refused, request failed raised) when it is not genuine.
    private bool ApplyAnswer(string text)
    {
        JsonDict answer = AccountSlotStore.ParseDocument(text);
        string id = answer != null ? answer.GetValue(AccountSlotStore.IdKey) : null;
        string token = answer != null ? answer.GetValue(AccountSlotStore.TokenKey) : null;
        if (answer == null || !IsGenuine(text, answer, builder.SessionValue) || !IsPlainName(id) || string.IsNullOrEmpty(token))
        {
            Debug.LogWarning("AccountManager: the account answer was refused");
            Fail(Refused, Messages[Refused]);
            return false;
        }
        if (EventHub.Instance != null)
            EventHub.Instance.LogEvent(3, id, ContentUnitInterface.SharedDeviceIdString(), iOS.KXGetMacAddress(), "");
        Account current = currentAccount;
        int oldSecondary = current != null ? current.GrantedSecondaryCurrency : 0;
        int oldPrimary = current != null ? current.GrantedPrimaryCurrency : 0;
        int oldCounter = current != null ? current.GrantedCounter : 0;
        Account target = accounts.FindById(id) ?? accounts.CreateAccount(id);
        if (requestAccount != null && requestAccount.AccountId != id && current != null && current.IsPlaceholder)
        {
            int slot = accounts.FindSlotOf(requestAccount);
            if (slot >= 0)
                accounts.DeleteSlot(slot);
        }
        target.AccountToken = token;
        target.GrantedSecondaryCurrency = answer.GetInt(AccountSlotStore.SecondaryKey);
        target.GrantedCounter = answer.GetInt(AccountSlotStore.CounterKey);
        target.GrantedPrimaryCurrency = answer.GetInt(AccountSlotStore.PrimaryKey);
        target.PlayerId = answer.GetValue(AccountSlotStore.PlayerIdKey) ?? "";
        target.ServerNumber = answer.GetInt(ServerNumberKey);
        target.TimingLogGrant = answer.GetInt(TimingLogKey);
        target.ServerTextC = answer.GetValue(AccountSlotStore.TextCKey) ?? "";
        target.ServerTextB = answer.GetValue(AccountSlotStore.TextBKey) ?? "";
        target.ServerStackName = answer.GetValue(AccountSlotStore.StackKey) ?? Account.DefaultServerStack;
        target.ServerTextD = answer.GetValue(TextDKey) ?? "";
        target.ServerTextA = answer.GetValue(TextAKey) ?? "";
        int number;
        if (answer.GetInt(AccountSlotStore.StoredNumberKey, out number))
            target.StoredNumber = number;
        target.NewestApplicationVersion = answer.GetValue(VersionKey) ?? "";
        // A number, whole or fractional: a whole one reads as an integer.
        float interval;
        int seconds;
        if (answer.GetFloat(UploadIntervalKey, out interval))
            SaveSync.UploadInterval = interval;
        else if (answer.GetInt(UploadIntervalKey, out seconds))
            SaveSync.UploadInterval = seconds;
        if (!restoreRequested && current != null && (current.AccountId == id || current.IsPlaceholder))
        {
            target.GrantedSecondaryCurrency = Math.Max(target.GrantedSecondaryCurrency, oldSecondary);
            target.GrantedPrimaryCurrency = Math.Max(target.GrantedPrimaryCurrency, oldPrimary);
            target.GrantedCounter = Math.Max(target.GrantedCounter, oldCounter);
        }
        bool resync = !restoreRequested && current != null && current.AccountId == id;
        int newSecondary = target.GrantedSecondaryCurrency, newPrimary = target.GrantedPrimaryCurrency;
        if (resync)
        {
            target.GrantedSecondaryCurrency = oldSecondary;
            target.GrantedPrimaryCurrency = oldPrimary;
        }
        if (current != null && current.AccountId == id)
        {
            target.LocalValue1 = current.LocalValue1;
            target.LocalValue2 = current.LocalValue2;
        }
        currentAccount = target;
        if (resync)
            SyncGrantedCurrency(newPrimary, newSecondary);
        TouchAndSave();
        requestAccount = null;
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        if (profiles != null && profiles.Current != null && profiles.Current.StorageId == Account.PlaceholderId)
            profiles.Current.StorageId = id;
        TakeSave(answer.GetValue(SaveKey), id);
        return true;
    }

    // The online career restored on this device, by account: the same save in a later answer (one sent
    // before the restore and answered after it) is the career in use, not one to offer.
    private static string restoredAccount;
    private static byte[] restoredSave;
    private static bool restoredSaid;

    public static void MarkSaveInUse(string accountId, byte[] bytes)
    {
        restoredAccount = accountId;
        restoredSave = bytes != null ? (byte[])bytes.Clone() : null;
        restoredSaid = false;
    }

    private static bool IsSaveInUse(string accountId, byte[] bytes)
    {
        if (restoredSave == null || accountId != restoredAccount || bytes.Length != restoredSave.Length)
            return false;
        for (int i = 0; i < bytes.Length; i++)
            if (bytes[i] != restoredSave[i])
                return false;
        return true;
    }

    // A career save in the answer becomes the downloaded-save file named by the account's id, which waits
    // for the player's choice; the regular career save is left as it is.
    private static void TakeSave(string base64, string accountId)
    {
        if (string.IsNullOrEmpty(base64))
            return;
        byte[] bytes = SaveSync.StrictBase64(base64);
        if (bytes == null)
        {
            Debug.LogWarning("AccountManager: the save in the account answer is not Base64; it is skipped");
            return;
        }
        if (IsSaveInUse(accountId, bytes))
        {
            if (!restoredSaid)
                Debug.Log("AccountManager: the save in the account answer is the career restored from it; it is not offered again");
            restoredSaid = true;
            SaveSync.AcknowledgeDownload(accountId);
            return;
        }
        try
        {
            FileUtils.WriteBytesNow(accountId, bytes);
        }
        catch (Exception e)
        {
            if (!(e is IOException || e is UnauthorizedAccessException || e is ArgumentException))
                throw;
            Debug.LogError("AccountManager: the downloaded save could not be written (" + e.GetType().Name + "); it is not acknowledged");
            return;
        }
        SaveSync.AcknowledgeDownload(accountId);
    }

    public void AddPurchaseGrants(PurchaseResult purchase)
    {
        if (currentAccount == null || purchase == null)
            return;
        QRXProduct product = ProductCatalogue.Instance != null ? ProductCatalogue.Instance.FindProduct(purchase.ProductId) : null;
        if (product == null)
            return;
        currentAccount.GrantedSecondaryCurrency += product.SecondaryCurrencyAmount + product.SecondaryCurrencyBonus;
        currentAccount.GrantedPrimaryCurrency += product.PrimaryCurrencyAmount + product.PrimaryCurrencyBonus;
        currentAccount.GrantedCounter += product.CounterAmount;
        TouchAndSave();
    }

    // The server's amounts after a registered purchase: lowered amounts are told to the player.
    public void ApplyCurrencyCorrection(object answer)
    {
        var data = answer as JsonData;
        if (currentAccount == null || data == null || !data.IsObject)
            return;
        int secondary = AnswerNumber(data, AccountSlotStore.SecondaryKey, currentAccount.GrantedSecondaryCurrency);
        int primary = AnswerNumber(data, AccountSlotStore.PrimaryKey, currentAccount.GrantedPrimaryCurrency);
        int counter = AnswerNumber(data, AccountSlotStore.CounterKey, currentAccount.GrantedCounter);
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        string notice = null;
        if (secondary < currentAccount.GrantedSecondaryCurrency)
        {
            int balance = profile != null ? profile.GetSecondaryCurrencyBalance() : currentAccount.GrantedSecondaryCurrency;
            notice = LocalisationManager.Format(SecondaryCorrectionKey, UIUtils.FormatOpenBrace(balance),
                                                UIUtils.FormatOpenBrace(balance - (currentAccount.GrantedSecondaryCurrency - secondary)));
        }
        if (primary < currentAccount.GrantedPrimaryCurrency)
        {
            int balance = profile != null ? profile.GetPrimaryCurrencyBalance() : currentAccount.GrantedPrimaryCurrency;
            string part = LocalisationManager.Format(PrimaryCorrectionKey, UIUtils.FormatCloseBrace(balance),
                                                     UIUtils.FormatCloseBrace(balance - (currentAccount.GrantedPrimaryCurrency - primary)));
            notice = notice == null ? part : notice + "\n" + part;
        }
        currentAccount.GrantedSecondaryCurrency = secondary;
        currentAccount.GrantedPrimaryCurrency = primary;
        currentAccount.GrantedCounter = counter;
        accounts.SaveAccount(currentAccount);
        GameModeState mode = GameModeState.Instance;
        if (notice != null && mode != null && mode.GetPendingMode() == 0)
        {
            correctionNotice = notice + " " + currentAccount.AccountId;
            AccountNoticePanel.SetPendingMessage(correctionNotice);
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            if (navigator != null)
                navigator.PushScreen((ScreenID)NoticeScreen);
        }
    }

    // The server's amounts against the stored ones: a change is told to the player on the account notice
    // (with the account's text), unless a game mode is pending; the new amounts are stored either way.
    public void SyncGrantedCurrency(int serverPrimary, int serverSecondary)
    {
        if (currentAccount == null)
            return;
        string notice = "";
        if (serverSecondary != currentAccount.GrantedSecondaryCurrency)
            notice = LocalisationManager.Format(GrantSecondaryKey,
                                                UIUtils.FormatOpenBrace(serverSecondary - currentAccount.GrantedSecondaryCurrency));
        if (serverPrimary != currentAccount.GrantedPrimaryCurrency)
        {
            string part = LocalisationManager.Format(GrantPrimaryKey,
                                                     UIUtils.FormatCloseBrace(serverPrimary - currentAccount.GrantedPrimaryCurrency));
            notice = notice.Length == 0 ? part : notice + "\n" + part;
        }
        if (notice.Length > 0 && !string.IsNullOrEmpty(currentAccount.ServerTextA))
            notice += "\n" + currentAccount.ServerTextA;
        currentAccount.GrantedSecondaryCurrency = serverSecondary;
        currentAccount.GrantedPrimaryCurrency = serverPrimary;
        accounts.SaveAccount(currentAccount);
        if (notice.Length == 0 || GameModeState.CurrentPendingMode() != 0)
            return;
        AccountNoticePanel.SetPendingMessage(notice);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen((ScreenID)NoticeScreen);
    }

    private static int AnswerNumber(JsonData answer, string key, int fallback)
    {
        if (!answer.ContainsKey(key))
            return fallback;
        JsonData value = answer[key];
        if (value != null && value.IsInt)
            return (int)value;
        if (value != null && value.IsLong)
            return (int)Math.Max(int.MinValue, Math.Min(int.MaxValue, (long)value));
        return fallback;
    }

    public void ZeroGrants()
    {
        if (currentAccount == null)
            return;
        currentAccount.GrantedSecondaryCurrency = 0;
        currentAccount.GrantedPrimaryCurrency = 0;
        currentAccount.GrantedCounter = 0;
        accounts.SaveAccount(currentAccount);
    }

    public void TouchAndSave()
    {
        if (currentAccount == null)
            return;
        currentAccount.LastUsed = (long)(DateTime.UtcNow - new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc)).TotalSeconds;
        accounts.SaveAccount(currentAccount);
    }
}
#endif
