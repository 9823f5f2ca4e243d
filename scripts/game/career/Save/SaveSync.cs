#if VANTLE_ENGINE_API
using System;
using System.Collections.Generic;
using JsonTree;
using VantleEngine;

// Keeps a copy of the player's save on the account server: on request the save's bytes go up in Base64
// at most once per upload interval; an answer may set a new interval and may carry a save, which is written
// to the downloaded-save file (the cache-folder file named by the account id) and announced once a second
// until it is taken up. Saves and form fields are never logged.
public static class SaveSync
{
    internal const string UploadPath = "save";
    internal const string UploadSecondText = "save-upload";
    internal const string AcknowledgePath = "saveack";
    internal const string PostValuePath = "report";
    internal const string SaveField = "save";
    internal const string DisplayNameField = "name";
    internal const string SocialField = "social";
    internal const string TagField = "tag";
    internal const string AccountField = "aid";
    internal const string PostValueField = "value";
    internal const string IntervalKey = "interval";
    internal const int HoldingScreen = 12;
    private const double CheckSeconds = 1.0;

    public static DateTime LastUploadTime = DateTime.Now;
    public static DateTime LastCheckTime = DateTime.Now;
    public static float UploadInterval = 60f;
    public static bool UploadRequested;
    private static bool requestInFlight;
    public static string LastSocialValue = "";

    public static event Action SaveAvailable;

    public static bool RequestInFlight
    {
        get { return requestInFlight; }
    }

    private static Account CurrentAccount()
    {
        AccountManager manager = AccountManager.Instance;
        return manager != null ? manager.CurrentAccount : null;
    }

    public static void Update()
    {
        if ((DateTime.Now - LastUploadTime).TotalSeconds > UploadInterval)
            UploadIfRequested();
        CheckForSave();
    }

    public static void RequestUpload()
    {
        UploadRequested = true;
    }

    public static void UploadIfRequested()
    {
        if (!UploadRequested || HasDownloadedSave())
            return;
        Account account = CurrentAccount();
        if (account == null)
            return;
        byte[] bytes = ProfileSaveStore.ReadBytes(account.AccountId);
        if (bytes == null)
            return;
        SocialController social = SocialController.Instance;
        Upload(bytes, account.AccountId, account.GetPlayerDisplayName(), social != null ? social.UserValue4() : null, account.RequestTag);
        UploadRequested = false;
        LastUploadTime = DateTime.Now;
    }

    public static void Upload(byte[] bytes, string fileName, string displayName, string socialValue, string requestTag)
    {
        ServerRequestQueue queue = ServerRequestQueue.Instance;
        string data = Convert.ToBase64String(bytes);
        var fields = new Dictionary<string, string>();
        fields.Add(SaveField, data);
        fields.Add(DisplayNameField, displayName ?? "");
        if (!string.Equals(socialValue, LastSocialValue, StringComparison.Ordinal))
        {
            if (socialValue != null)
                fields.Add(SocialField, socialValue);
            LastSocialValue = socialValue;
        }
        fields.Add(TagField, requestTag ?? "");
        if (queue == null)
        {
            Debug.LogWarning("SaveSync: there is no server request queue; the save is not uploaded");
            return;
        }
        queue.EnqueueRaw(UploadPath, UploadSecondText, fields, OnUploadAnswered, fileName, data);
        requestInFlight = true;
    }

    public static void OnUploadAnswered(string answerText, string errorText, int status, object userValue)
    {
        requestInFlight = false;
        if (status != 200 || string.IsNullOrEmpty(answerText) || errorText != null)
            return;
        Debug.Log("SaveSync: the server took the save");
        var answer = new JsonDict();
        if (!answer.Parse(answerText))
        {
            Debug.LogWarning("SaveSync: the upload's answer is not a JSON object");
            return;
        }
        int interval;
        if (answer.GetInt(IntervalKey, out interval))
            UploadInterval = interval;
        string save;
        if (!answer.ContainsKey(SaveField) || !answer.GetString(SaveField, out save) || save == null)
            return;
        string accountId = userValue as string;
        if (!FileUtils.IsPlainName(accountId))
        {
            Debug.LogError("SaveSync: the uploaded account id is not a plain name; the downloaded save is not written");
            return;
        }
        byte[] bytes = StrictBase64(save);
        if (bytes == null)
        {
            Debug.LogWarning("SaveSync: the downloaded save is not Base64; it is not written");
            return;
        }
        try
        {
            FileUtils.WriteBytesNow(accountId, bytes);
        }
        catch (Exception e)
        {
            if (!(e is System.IO.IOException || e is UnauthorizedAccessException || e is ArgumentException))
                throw;
            Debug.LogError("SaveSync: the downloaded save could not be written (" + e.GetType().Name + "); it is not acknowledged");
            return;
        }
        Account account = CurrentAccount();
        AcknowledgeDownload(account != null ? account.AccountId : accountId);
    }

    public static void CheckForSave()
    {
        if (SaveAvailable == null || (int)UIOverlay.CurrentScreenID() == HoldingScreen)
            return;
        if (GameModeState.CurrentPendingMode() != 0)
            return;
        if ((DateTime.Now - LastCheckTime).TotalSeconds <= CheckSeconds)
            return;
        LastCheckTime = DateTime.Now;
        if (HasDownloadedSave())
            SaveAvailable();
    }

    public static void AcknowledgeDownload(string accountId)
    {
        ServerRequestQueue queue = ServerRequestQueue.Instance;
        if (queue == null)
            return;
        var fields = new Dictionary<string, string> { { AccountField, accountId } };
        queue.EnqueueRaw(AcknowledgePath, AcknowledgePath, fields, null, null, "");
    }

    // Posts a short text to the account service; nothing without a request queue.
    public static void PostValue(string text)
    {
        ServerRequestQueue queue = ServerRequestQueue.Instance;
        if (queue == null)
            return;
        var fields = new Dictionary<string, string> { { PostValueField, text } };
        queue.EnqueueRaw(PostValuePath, PostValuePath, fields, null, null, "");
    }

    // The bytes of canonical Base64 (no white space, padded to whole groups of four); none otherwise.
    internal static byte[] StrictBase64(string text)
    {
        if (text.Length % 4 != 0)
            return null;
        int padding = text.EndsWith("==", StringComparison.Ordinal) ? 2 : text.EndsWith("=", StringComparison.Ordinal) ? 1 : 0;
        for (int i = 0; i < text.Length - padding; ++i)
        {
            char c = text[i];
            if (!(c >= 'A' && c <= 'Z' || c >= 'a' && c <= 'z' || c >= '0' && c <= '9' || c == '+' || c == '/'))
                return null;
        }
        try
        {
            return Convert.FromBase64String(text);
        }
        catch (FormatException)
        {
            return null;
        }
    }

    public static bool HasDownloadedSave()
    {
        Account account = CurrentAccount();
        return account != null && FileUtils.IsPlainName(account.AccountId) && FileUtils.Exists(account.AccountId);
    }
}
#endif
