using System;
using System.Text;

// One online account of the player: the id and token the account server gave it, the linked game-services
// player, the amounts the server granted, and bookkeeping values.
public class Account
{
    public const string PlaceholderId = "anon";
    public const string DefaultServerStack = "main";

    public string AccountId = "";
    public string AccountToken = "";
    public string LocalValue1 = "";
    public string LocalValue2 = "";
    public string PlayerId = "";
    public string ServerTextA = "";
    public string ServerTextB = "";
    public string ServerTextC = "";
    public string ServerStackName = DefaultServerStack;
    public string RequestTag = "";
    public string NewestApplicationVersion = "";
    public string ServerTextD = "";
    // Seconds since 1970-01-01 when the account was last touched.
    public long LastUsed;
    public DateTime LastSeenTime = GameClock.UtcNow;
    public DateTime StoredOffset = new DateTime(0);
    public bool OffsetStored;
    public bool OffsetValid;
    public int GrantedSecondaryCurrency;
    public int GrantedPrimaryCurrency;
    public int GrantedCounter;
    public int StoredNumber = 1;
    public int ServerNumber;
    // Above 0 when the server has this account's timings uploaded; given by the server, not stored in the slot.
    public int TimingLogGrant;

    public bool IsPlaceholder
    {
        get { return AccountId != null && AccountId.Length >= 4 && AccountId.Substring(0, 4) == PlaceholderId; }
    }

    public bool HasGrants
    {
        get { return GrantedSecondaryCurrency != 0 || GrantedPrimaryCurrency != 0 || GrantedCounter != 0; }
    }

    public string GetServerStackName()
    {
        return ServerStackName;
    }

    public int GetServerNumber()
    {
        return ServerNumber;
    }

    public string GetServerTextD()
    {
        return ServerTextD;
    }

#if VANTLE_ENGINE_API
    public string GetPlayerDisplayName()
    {
        Kobrix_GameCenterController services = Kobrix_GameCenterController.Instance;
        if (services == null || !services.IsSignedIn() || string.IsNullOrEmpty(PlayerId) || services.PlayerId() != PlayerId)
            return "";
        return services.PlayerAlias();
    }
#endif

    // The token is shown by its length only.
    public string Describe()
    {
        var text = new StringBuilder();
        text.Append("id: ").Append(AccountId);
        text.Append(" token: ").Append(MaskToken(AccountToken));
        text.Append(" secondary: ").Append(GrantedSecondaryCurrency);
        text.Append(" primary: ").Append(GrantedPrimaryCurrency);
        text.Append(" last used: ").Append(LastUsed);
        text.Append(" player: ").Append(PlayerId);
        text.Append(" local 1: ").Append(LocalValue1);
        text.Append(" local 2: ").Append(LocalValue2);
        return text.ToString();
    }

    internal static string MaskToken(string token)
    {
        return string.IsNullOrEmpty(token) ? "(none)" : "(" + token.Length + " characters)";
    }
}
