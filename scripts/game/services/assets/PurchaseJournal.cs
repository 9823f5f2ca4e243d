#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using System.Globalization;
using JsonTree;
using VantleEngine;

// Every finished store transaction is granted at once and journalled in keychain slots; the journalled
// purchases are then registered with the account service one at a time, whose signed amounts correct the
// account's currencies. Receipts never go to the log.
public class PurchaseJournal : MonoBehaviour
{
    // The keychain prefix, the registration path and the receipt's field are one text.
    public const string JournalPrefix = "purchase";
    public const string ConsumedMarker = "consumed";
    public const string RetryExtra = "purchase-retry";
    public const string ProductField = "product";
    public const string TransactionField = "transaction";
    public const string QuantityField = "quantity";
    public const string TagField = "tag";
    public const string TagName = "purchaseTag";
    public const string ResultKey = "result";
    public const string SignatureKey = "sig";
    public const string MissingFieldsValue = "purchase-answer-incomplete";
    public const string BadSignatureValue = "purchase-answer-unverified";
    public const string BadSignatureError = "The purchase registration's answer is not genuine";
    public const int PurchaseEvent = 5;
    public const string PurchaseEventName = "purchase";
    public const string PurchaseEventParameter = "registered";
    public const string FailedEventParameter = "refused";
    public const string UnknownProduct = "unknown";

    private static readonly string[] AmountKeys = { AccountSlotStore.SecondaryKey, AccountSlotStore.PrimaryKey, AccountSlotStore.CounterKey };

    public static PurchaseJournal Instance;
    private static bool hasWork;
    private static int currentSlot = -1;
    // Slots whose answer could not be verified: not sent again in this run.
    private static readonly HashSet<int> refused = new HashSet<int>();
    internal static readonly int[] EventValues = new int[4];

    public static event Action<PurchaseResult> ResultReceived;
    public static event Action RegistrationStarted;
    public static event Action<string> RegistrationFinished;

    public static bool HasWork
    {
        get { return hasWork; }
    }

    public static int CurrentSlot
    {
        get { return currentSlot; }
    }

    // The journal's run state back to that of a fresh start (tests).
    internal static void ResetRun()
    {
        hasWork = false;
        currentSlot = -1;
        refused.Clear();
    }

    public static string SlotName(int i)
    {
        return JournalPrefix + i.ToString(CultureInfo.InvariantCulture);
    }

    private static string ReadSlot(int i)
    {
        iOS.KeychainCreateWrapper(SlotName(i));
        string value = iOS.KeychainReadString(eKeychain.ValueData);
        iOS.KeychainDestroyWrapper();
        return value ?? "";
    }

    private static void WriteSlot(int i, string value)
    {
        iOS.KeychainCreateWrapper(SlotName(i));
        iOS.KeychainWriteString(eKeychain.ValueData, value);
        iOS.KeychainDestroyWrapper();
    }

    public static bool IsSlotFree(int i)
    {
        return ReadSlot(i).Length == 0;
    }

    public static PurchaseResult ReadRecord(int i)
    {
        string value = ReadSlot(i);
        if (value.Length == 0 || value == ConsumedMarker)
            return null;
        return ParseRecord(value);
    }

    // A journal record's text as a purchase result; null (with an error line) when it is none.
    internal static PurchaseResult ParseRecord(string text)
    {
        try
        {
            return JsonMapper.ToObject<PurchaseResult>(text);
        }
        catch (Exception e)
        {
            Debug.LogError("PurchaseJournal: a journal record is unreadable: " + e.GetType().Name);
            return null;
        }
    }

    public static void MarkConsumed(int i)
    {
        WriteSlot(i, ConsumedMarker);
    }

    public static void Append(PurchaseResult result)
    {
        for (int i = 0;; i++)
        {
            string value = ReadSlot(i);
            if (value.Length == 0 || value == ConsumedMarker)
            {
                WriteSlot(i, JsonMapper.ToJson(result));
                // On the disk before the store's transaction can be finished.
                FileUtils.FinishWrites();
                return;
            }
        }
    }

    public static bool HasPendingRecord()
    {
        for (int i = 0;; i++)
        {
            string value = ReadSlot(i);
            if (value == ConsumedMarker)
                continue;
            return value.Length != 0;
        }
    }

    public void Awake()
    {
        if (Instance != null)
            return;
        Instance = this;
        AccountManager.RequestSucceeded += MarkWork;
        StoreService.CreateInstance();
    }

    public static void MarkWork()
    {
        hasWork = true;
    }

    public static bool IsRegistering()
    {
        return currentSlot >= 0;
    }

    public static bool OnPurchaseResult(PurchaseResult result)
    {
        if (result.Result != PurchaseResult.Failed)
        {
            Append(result);
            if (AccountManager.Instance != null)
                AccountManager.Instance.AddPurchaseGrants(result);
            hasWork = true;
        }
        Action<PurchaseResult> handlers = ResultReceived;
        if (handlers != null)
            handlers(result);
        return true;
    }

    private static bool MayRegister()
    {
        AccountManager accounts = AccountManager.Instance;
        ServerRequestQueue queue = ServerRequestQueue.Instance;
        GameModeState mode = GameModeState.Instance;
        return hasWork && accounts != null && accounts.IsSynchronised && ReachabilityMonitor.IsReachable() && queue != null &&
               queue.Wait == 0 && mode != null && mode.GetPendingMode() == 0 && currentSlot < 0;
    }

    public void Update()
    {
        if (StoreService.Instance != null)
            StoreService.Instance.ProcessTransactionResult();
        if (!MayRegister())
            return;
        PurchaseResult record = null;
        int i = 0;
        for (;; i++)
        {
            if (IsSlotFree(i))
            {
                hasWork = false;
                return;
            }
            if (refused.Contains(i))
                continue;
            record = ReadRecord(i);
            if (record != null)
                break;
        }
        currentSlot = i;
        string quantity = record.Quantity.ToString(CultureInfo.InvariantCulture);
        string tag = ZorBinding.PortalGetSwitchValue(TagName) ?? "";
        var fields = new Dictionary<string, string>
        {
            { JournalPrefix, record.Receipt ?? "" },
            { ProductField, record.ProductId ?? "" },
            { TransactionField, record.TransactionId ?? "" },
            { QuantityField, quantity },
            { TagField, tag },
        };
        string signed = (record.Receipt ?? "") + (record.ProductId ?? "") + (record.TransactionId ?? "") + quantity + tag;
        ServerRequestQueue.Instance.EnqueueParsed(JournalPrefix, RetryExtra, fields, OnRegistrationAnswered, null, signed);
        if (i == 0)
        {
            Action started = RegistrationStarted;
            if (started != null)
                started();
        }
    }

    private static void Finish(string error)
    {
        currentSlot = -1;
        Action<string> handlers = RegistrationFinished;
        if (handlers != null)
            handlers(error);
    }

    public static void OnRegistrationAnswered(object answer, string error, int status, object userValue)
    {
        if (error != null || status != 200)
        {
            Finish(error ?? "status " + status);
            return;
        }
        var data = answer as JsonData;
        if (!VerifyAnswer(data))
        {
            refused.Add(currentSlot);
            Finish(BadSignatureError);
            return;
        }
        string codeText;
        int code = FieldText(data, ResultKey, out codeText) && data[ResultKey].IsInt ? (int)data[ResultKey] : 0;
        PurchaseResult record = ReadRecord(currentSlot);
        string product = record != null ? record.ProductId : null;
        if (code == 1)
        {
            if (record != null)
                LogPurchase(product);
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            if (profile != null)
                profile.SetSavedIntF(profile.GetSavedIntF() + GameStateHolder.CurrentValue);
        }
        else
        {
            if (record != null)
                SetPurchaseEventValues(product);
            else
            {
                Array.Clear(EventValues, 0, EventValues.Length);
                product = UnknownProduct;
            }
            LogHubEvent(FailedEventParameter, product);
        }
        MarkConsumed(currentSlot);
        if (!HasPendingRecord() && AccountManager.Instance != null)
            AccountManager.Instance.ApplyCurrencyCorrection(answer);
        Finish(null);
    }

    // A member's text: a string as it stands, a number in decimal.
    private static bool FieldText(JsonData answer, string key, out string text)
    {
        text = null;
        if (answer == null || !answer.IsObject || !answer.ContainsKey(key))
            return false;
        JsonData value = answer[key];
        if (value == null)
            return false;
        if (value.IsString)
            text = (string)value;
        else if (value.IsInt)
            text = ((int)value).ToString(CultureInfo.InvariantCulture);
        else if (value.IsLong)
            text = ((long)value).ToString(CultureInfo.InvariantCulture);
        else
            return false;
        return true;
    }

    public static bool VerifyAnswer(JsonData answer)
    {
        var signed = new System.Text.StringBuilder();
        foreach (string key in new[] { AmountKeys[0], AmountKeys[1], AmountKeys[2], ResultKey })
        {
            string text;
            if (!FieldText(answer, key, out text))
            {
                SaveSync.PostValue(MissingFieldsValue);
                return false;
            }
            signed.Append(text);
        }
        AccountManager accounts = AccountManager.Instance;
        AccountRequestBuilder builder = accounts != null ? accounts.Builder : null;
        signed.Append(builder != null ? builder.SessionValue : "");
        string received;
        FieldText(answer, SignatureKey, out received);
        if (AccountRequestBuilder.SameSignature(AccountRequestBuilder.Sign(signed.ToString()), received))
            return true;
        SaveSync.PostValue(BadSignatureValue);
        return false;
    }

    public static void LogPurchase(string product)
    {
        SetPurchaseEventValues(product);
        LogHubEvent(PurchaseEventParameter, product);
    }

    // The purchase event on the hub, with the four values set just before it.
    private static void LogHubEvent(string parameter, string product)
    {
        EventHub hub = EventHub.Instance;
        if (hub == null)
            return;
        hub.SetFourValues(EventValues[0], EventValues[1], EventValues[2], EventValues[3]);
        hub.LogEvent(PurchaseEvent, PurchaseEventName, parameter, product, "");
    }

    public static void SetPurchaseEventValues(string product)
    {
        Array.Clear(EventValues, 0, EventValues.Length);
        QRXProduct found = ProductCatalogue.Instance != null ? ProductCatalogue.Instance.FindProduct(product) : null;
        if (found == null)
            return;
        EventValues[0] = found.PrimaryCurrencyAmount + found.PrimaryCurrencyBonus;
        EventValues[1] = found.SecondaryCurrencyAmount + found.SecondaryCurrencyBonus;
        EventValues[2] = GameStateHolder.CurrentValue;
        EventValues[3] = 0;
    }
}
#endif
