using System.Globalization;
using System.Text;

// The game assembly of the services tests: every callback the natives invoke writes one line.
public static class ServiceCallbackLog
{
    static readonly StringBuilder lines = new StringBuilder();

    public static void Add(string line)
    {
        lines.Append(line).Append('\n');
    }

    public static string Take()
    {
        string text = lines.ToString();
        lines.Length = 0;
        return text;
    }
}

public static class AppStoreEvents
{
    static string Q(string text)
    {
        return text == null ? "<null>" : text;
    }

    public static void Callback_RecievedProductDataResponse() { ServiceCallbackLog.Add("RecievedProductDataResponse"); }
    public static void Callback_ProductDataRequestFailed() { ServiceCallbackLog.Add("ProductDataRequestFailed"); }
    public static void Callback_RestoreCompletedTransactionsFailedWithError(int code, string text) { ServiceCallbackLog.Add("RestoreCompletedTransactionsFailedWithError " + code + " " + Q(text)); }
    public static void Callback_RestoreCompletedTransactionsFinished() { ServiceCallbackLog.Add("RestoreCompletedTransactionsFinished"); }
    public static void Callback_TransactionStarted(string product, int quantity) { ServiceCallbackLog.Add("TransactionStarted " + Q(product) + " " + quantity); }
    public static void Callback_TransactionCompleted(string transaction, string receipt, string product, int quantity) { ServiceCallbackLog.Add("TransactionCompleted " + Q(transaction) + " " + Q(receipt) + " " + Q(product) + " " + quantity); }
    public static void Callback_TransactionFailed(int code, string text, string product, int quantity) { ServiceCallbackLog.Add("TransactionFailed " + code + " " + Q(text) + " " + Q(product) + " " + quantity); }
    public static void Callback_TransactionRestored(string transaction, string receipt, string product, int quantity) { ServiceCallbackLog.Add("TransactionRestored " + Q(transaction) + " " + Q(receipt) + " " + Q(product) + " " + quantity); }
    public static void Callback_StartedTransactionWasRemoved(string product, int quantity) { ServiceCallbackLog.Add("StartedTransactionWasRemoved " + Q(product) + " " + quantity); }
    public static void Callback_CompletedTransactionWasRemoved(string transaction, string receipt, string product, int quantity) { ServiceCallbackLog.Add("CompletedTransactionWasRemoved " + Q(transaction) + " " + Q(receipt) + " " + Q(product) + " " + quantity); }
    public static void Callback_FailedTransactionWasRemoved(int code, string text, string product, int quantity) { ServiceCallbackLog.Add("FailedTransactionWasRemoved " + code + " " + Q(text) + " " + Q(product) + " " + quantity); }
    public static void Callback_RestoredTransactionWasRemoved(string transaction, string receipt, string product, int quantity) { ServiceCallbackLog.Add("RestoredTransactionWasRemoved " + Q(transaction) + " " + Q(receipt) + " " + Q(product) + " " + quantity); }
}

public static class StatsDisplay
{
    public static void StatsFromAppController(int vertices, int triangles, int memory, float player, float wait, float frame)
    {
        ServiceCallbackLog.Add(string.Format(CultureInfo.InvariantCulture, "Stats {0} {1} {2} {3} {4} {5}",
            vertices, triangles, memory, player, wait, frame));
    }
}

// What the caller's benchmark invokes: an int argument and nothing done with it.
public static class ServiceBenchmarkTarget
{
    public static int Last;

    public static void Take(int value)
    {
        Last = value;
    }
}

public static class iOSEvents
{
    public static void fbDidLogin(string token, string expiry) { ServiceCallbackLog.Add("fbDidLogin " + token + " " + expiry); }
    public static void fbDidLogout() { ServiceCallbackLog.Add("fbDidLogout"); }
    public static void fbGotUserInfo(string answer) { ServiceCallbackLog.Add("fbGotUserInfo " + answer); }
    public static void fbGotFriendInfo(string answer) { ServiceCallbackLog.Add("fbGotFriendInfo " + answer); }
    public static void fbGotFriends(string answer) { ServiceCallbackLog.Add("fbGotFriends " + answer); }
    public static void SocialSignInFailed(string reason) { ServiceCallbackLog.Add("SocialSignInFailed " + reason); }
    public static void ApplicationDidFinishWithTweetComposer() { ServiceCallbackLog.Add("ApplicationDidFinishWithTweetComposer"); }
    public static void ApplicationDidFailCopyingSnapshotToCameraRoll() { ServiceCallbackLog.Add("ApplicationDidFailCopyingSnapshotToCameraRoll"); }
    public static void ApplicationDidFinishCopyingSnapshotToCameraRoll() { ServiceCallbackLog.Add("ApplicationDidFinishCopyingSnapshotToCameraRoll"); }
}

public static class InterstitialNetworkInterface
{
    public static void InterstitialAdDismissedCallback() { ServiceCallbackLog.Add("InterstitialAdDismissedCallback"); }
}

public static class ContentUnitInterface
{
    public static void ContentUnitDismissedCallback() { ServiceCallbackLog.Add("ContentUnitDismissedCallback"); }
}
