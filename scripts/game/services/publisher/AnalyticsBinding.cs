using System.Runtime.InteropServices;

// The bridge to the analytics service: its natives. The parameter text is "key||value|/|key||value///payload".
public partial class AnalyticsBinding
{
    [DllImport("__Internal")]
    internal static extern void _analyticsStartSession(string applicationKey);
    [DllImport("__Internal")]
    internal static extern void _analyticsLogEvent(string name, bool timed);
    [DllImport("__Internal")]
    internal static extern void _analyticsLogEventWithParameters(string name, string parameters, bool timed);
    [DllImport("__Internal")]
    internal static extern void _analyticsEndTimedEvent(string name, string parameters);
    [DllImport("__Internal")]
    internal static extern void _analyticsSetUserID(string userID);
    [DllImport("__Internal")]
    internal static extern void _analyticsSetAge(int age);
    [DllImport("__Internal")]
    internal static extern void _analyticsSetGender(string gender);
}
