#if VANTLE_ENGINE_API
using System;
using JsonTree;

// The eight account slots of the keychain: each slot's item holds one account as a JSON document. Keys the
// account server's answer also carries are stored under the answer's key texts.
public static class AccountSlotStore
{
    public const int SlotCount = 8;
    private const string SlotPrefix = "account";

    internal const string IdKey = "aid";
    internal const string TokenKey = "token";
    internal const string PlayerIdKey = "pid";
    internal const string SecondaryKey = "sc";
    internal const string PrimaryKey = "pc";
    internal const string CounterKey = "cnt";
    internal const string StackKey = "stack";
    internal const string TextBKey = "tb";
    internal const string TextCKey = "tc";
    internal const string StoredNumberKey = "num";
    internal const string LastUsedKey = "lastUsed";
    internal const string Local1Key = "local1";
    internal const string Local2Key = "local2";
    internal const string TagKey = "tag";
    internal const string SeenKey = "seen";
    internal const string OffsetKey = "offset";
    internal const string OffsetStoredKey = "offsetStored";
    internal const string OffsetValidKey = "offsetValid";

    public static string SlotName(int slot)
    {
        return SlotPrefix + slot;
    }

    public static JsonDict LoadDocument(int slot)
    {
        iOS.KeychainCreateWrapper(SlotName(slot));
        string text = iOS.KeychainReadString(eKeychain.ValueData);
        iOS.KeychainDestroyWrapper();
        return ParseDocument(text);
    }

    internal static JsonDict ParseDocument(string text)
    {
        if (string.IsNullOrEmpty(text))
            return null;
        var document = new JsonDict();
        try
        {
            return document.Parse(text) ? document : null;
        }
        catch (Exception)
        {
            return null;
        }
    }

    public static bool Exists(int slot)
    {
        JsonDict document = LoadDocument(slot);
        return document != null && !string.IsNullOrEmpty(document.GetString(TokenKey));
    }

    public static bool Load(int slot, Account account)
    {
        return Read(LoadDocument(slot), account);
    }

    // A whole number of 64 bits; false when absent or not a whole number.
    internal static bool GetLong(JsonDict document, string key, out long value)
    {
        value = 0;
        object raw;
        if (!document.TryGetValue(key, out raw))
            return false;
        if (raw is int)
            value = (int)raw;
        else if (raw is long)
            value = (long)raw;
        else
            return false;
        return true;
    }

    internal static bool Read(JsonDict document, Account account)
    {
        if (document == null)
            return false;
        string id, token, playerId;
        int secondary, primary, counter;
        long lastUsed;
        if (!document.GetString(IdKey, out id) || !document.GetString(TokenKey, out token) || !GetLong(document, LastUsedKey, out lastUsed) ||
            !document.GetString(PlayerIdKey, out playerId) || !document.GetInt(SecondaryKey, out secondary) ||
            !document.GetInt(PrimaryKey, out primary) || !document.GetInt(CounterKey, out counter) || id == null || token == null)
            return false;
        account.AccountId = id;
        account.AccountToken = token;
        account.LastUsed = lastUsed;
        account.PlayerId = playerId ?? "";
        account.GrantedSecondaryCurrency = secondary;
        account.GrantedPrimaryCurrency = primary;
        account.GrantedCounter = counter;
        string text;
        if (document.GetString(Local1Key, out text) && text != null)
            account.LocalValue1 = text;
        if (document.GetString(Local2Key, out text) && text != null)
            account.LocalValue2 = text;
        if (document.GetString(StackKey, out text) && text != null)
            account.ServerStackName = text;
        if (document.GetString(TextBKey, out text) && text != null)
            account.ServerTextB = text;
        if (document.GetString(TextCKey, out text) && text != null)
            account.ServerTextC = text;
        if (document.GetString(TagKey, out text) && text != null)
            account.RequestTag = text;
        int number;
        if (document.GetInt(StoredNumberKey, out number))
            account.StoredNumber = number;
        bool flag;
        if (document.GetBool(OffsetStoredKey, out flag))
            account.OffsetStored = flag;
        if (document.GetBool(OffsetValidKey, out flag))
            account.OffsetValid = flag;
        long ticks;
        if (GetLong(document, OffsetKey, out ticks) && ticks >= DateTime.MinValue.Ticks && ticks <= DateTime.MaxValue.Ticks)
            account.StoredOffset = new DateTime(ticks);
        DateTime date;
        if (ReadDate(document, SeenKey, out date))
            account.LastSeenTime = date;
        return true;
    }

    private static bool ReadDate(JsonDict document, string key, out DateTime date)
    {
        date = default(DateTime);
        try
        {
            return document.GetDateTime(key, out date);
        }
        catch (Exception)
        {
            return false;
        }
    }

    internal static JsonDict Write(Account account)
    {
        var document = new JsonDict();
        document.SetValue(IdKey, account.AccountId ?? "");
        document.SetValue(TokenKey, account.AccountToken ?? "");
        document.SetValue(Local1Key, account.LocalValue1 ?? "");
        document.SetValue(Local2Key, account.LocalValue2 ?? "");
        document.SetValue(PlayerIdKey, account.PlayerId ?? "");
        document.SetValue(TextBKey, account.ServerTextB ?? "");
        document.SetValue(TextCKey, account.ServerTextC ?? "");
        document.SetValue(StackKey, account.ServerStackName ?? "");
        document.SetValue(TagKey, account.RequestTag ?? "");
        document.SetValue(LastUsedKey, account.LastUsed);
        document.SetDateTime(SeenKey, account.LastSeenTime);
        // Its ticks are a time span: kept whole.
        document.SetValue(OffsetKey, account.StoredOffset.Ticks);
        document.SetBool(OffsetStoredKey, account.OffsetStored);
        document.SetBool(OffsetValidKey, account.OffsetValid);
        document.SetInt(SecondaryKey, account.GrantedSecondaryCurrency);
        document.SetInt(PrimaryKey, account.GrantedPrimaryCurrency);
        document.SetInt(CounterKey, account.GrantedCounter);
        document.SetInt(StoredNumberKey, account.StoredNumber);
        return document;
    }

    public static void Save(int slot, Account account)
    {
        WriteSlot(slot, Write(account).ToString());
    }

    public static void Delete(int slot)
    {
        WriteSlot(slot, "");
    }

    private static void WriteSlot(int slot, string text)
    {
        iOS.KeychainCreateWrapper(SlotName(slot));
        iOS.KeychainWriteString(eKeychain.ValueData, text);
        iOS.KeychainDestroyWrapper();
    }
}
#endif
