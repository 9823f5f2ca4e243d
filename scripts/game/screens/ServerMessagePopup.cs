using System;
using System.Collections;
using VantleEngine;

// The message the server attaches to the account record: a JSON object with an id, a text, an optional link
// and an optional limit on its showings. It is shown in a pop-up at most as often as its limit allows per id
// (a new id starts the count again); the showings are counted in the career record. The record comes from
// outside: a link counts only as an absolute http or https address with a host (or an address of the store's
// own scheme), anything else is logged and dropped, and an id or a limit that is not a finite number within the
// int32 range counts as missing.
public static class ServerMessagePopup
{
    public const string IdKey = "id";
    public const string LimitKey = "limit";
    public const string TextKey = "text";
    public const string LinkKey = "link";
    public const string TitleKey = "SERVER_MESSAGE_TITLE";
    public const string CloseLabel = "TEXT_BUTTON_CLOSE";
    public const string OpenLabel = "SERVER_MESSAGE_OPEN";
    public const string OkLabel = "TEXT_BUTTON_OK";
    public const string PopupId = "server_message";
    public const int Priority = 1;

    // Opens a link; the test replaces it.
    public static Action<string> OpenUrl = Application.OpenURL;

    public static bool ShowIfNew()
    {
        Hashtable table = Parse(GetRawText());
        if (table == null)
            return false;
        PlayerProfile profile = CurrentProfile();
        if (profile == null)
            return false;
        string text = GetText(table);
        if (string.IsNullOrEmpty(text))
            return false;
        int id;
        if (!MayShow(table, profile, out id))
            return false;
        string link = GetLink(table);
        if (!Show(text, link.Length > 0 ? link : null))
            return false;
        Count(profile, id);
        return true;
    }

    public static Hashtable Parse(string text)
    {
        if (string.IsNullOrEmpty(text))
            return null;
        return MiniJSON.Decode(text) as Hashtable;
    }

    public static string GetRawText()
    {
        AccountManager accounts = AccountManager.Instance;
        Account account = accounts != null ? accounts.CurrentAccount : null;
        return account != null ? account.GetServerTextD() : null;
    }

    private static PlayerProfile CurrentProfile()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        return profiles != null ? profiles.Current : null;
    }

    // A finite number within the int32 range, truncated; anything else is missing.
    public static bool TryGetInt(Hashtable table, string key, out int value)
    {
        value = 0;
        if (table == null || !table.ContainsKey(key) || !(table[key] is double))
            return false;
        double d = (double)table[key];
        if (double.IsNaN(d) || double.IsInfinity(d))
            return false;
        double t = Math.Truncate(d);
        if (t < int.MinValue || t > int.MaxValue)
            return false;
        value = (int)t;
        return true;
    }

    // Whether the message may be shown now. A showing is counted only when it was accepted (shown), so a pop-up
    // refused by a higher one leaves the count for the next time.
    public static bool CountShow(Hashtable table)
    {
        PlayerProfile profile = CurrentProfile();
        return profile != null && CountShow(table, profile, true);
    }

    private static bool CountShow(Hashtable table, PlayerProfile profile, bool accepted)
    {
        int id;
        if (!MayShow(table, profile, out id) || !accepted)
            return false;
        Count(profile, id);
        return true;
    }

    // Whether the limit of the record's id leaves a showing; a missing id or a limit that is not a number never does.
    public static bool MayShow(Hashtable table, PlayerProfile profile, out int id)
    {
        if (!TryGetInt(table, IdKey, out id))
            return false;
        int limit;
        if (!table.ContainsKey(LimitKey))
            limit = 1;
        else if (!TryGetInt(table, LimitKey, out limit))
            return false;
        if (limit == 0)
            return false;
        PlayerProfileData data = profile.Data;
        return data.ServerMessageId != id || limit < 0 || data.ServerMessageShows < limit;
    }

    private static void Count(PlayerProfile profile, int id)
    {
        PlayerProfileData data = profile.Data;
        if (data.ServerMessageId != id)
            data.ServerMessageShows = 0;
        data.ServerMessageId = id;
        data.ServerMessageShows++;
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.SaveRequested = true;
    }

    public static string GetText(Hashtable table)
    {
        return table != null && table[TextKey] is string ? (string)table[TextKey] : "";
    }

    // The link when it may be opened, else the empty text.
    public static string GetLink(Hashtable table)
    {
        string link = table != null && table[LinkKey] is string ? (string)table[LinkKey] : "";
        if (link.Length > 0 && !IsOpenableLink(link))
        {
            Debug.LogWarning("ServerMessagePopup: the message's link is not a web or store address; dropped");
            return "";
        }
        return link;
    }

    // An absolute http or https address with a host, or an address of the scheme of the store page the build
    // sets.
    public static bool IsOpenableLink(string link)
    {
        return IsWebLink(link) || IsStoreLink(link, ZorBinding.GetBuildSetting(AssetSystemManager.StorePageSetting));
    }

    public static bool IsStoreLink(string link, string storePage)
    {
        Uri uri, store;
        if (string.IsNullOrEmpty(link) || string.IsNullOrEmpty(storePage) ||
            !Uri.TryCreate(link, UriKind.Absolute, out uri) || !Uri.TryCreate(storePage, UriKind.Absolute, out store))
            return false;
        return store.Scheme != Uri.UriSchemeFile && string.Equals(uri.Scheme, store.Scheme, StringComparison.Ordinal);
    }

    // The open button's action: only a link that may be opened reaches the platform.
    public static void ShowLink(string url)
    {
        if (!IsOpenableLink(url))
        {
            Debug.LogWarning("ServerMessagePopup: not opening a link that is not a web or store address");
            return;
        }
        OpenUrl(url);
    }

    public static bool IsWebLink(string link)
    {
        Uri uri;
        if (string.IsNullOrEmpty(link) || !Uri.TryCreate(link, UriKind.Absolute, out uri))
            return false;
        return (uri.Scheme == Uri.UriSchemeHttps || uri.Scheme == Uri.UriSchemeHttp) && uri.Host.Length > 0;
    }

    // True when the pop-up manager accepted the pop-up.
    public static bool Show(string text, string link)
    {
        if (link != null)
            return PopupManager.ShowTwoButtonPopupWithOptions(TitleKey, text, true, null, () => ShowLink(link),
                                                              CloseLabel, OpenLabel, false, true, Priority, PopupId);
        return PopupManager.ShowOneButtonPopupWithOptions(TitleKey, text, true, null, OkLabel, false, true, Priority,
                                                          PopupId);
    }
}
