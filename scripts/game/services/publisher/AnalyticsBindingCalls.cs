#if VANTLE_ENGINE_API
using System.Collections.Generic;
using System.Text;
using VantleEngine;

// The analytics calls the game makes; each acts only on the iPhone player.
public partial class AnalyticsBinding
{
    public static bool IsActive
    {
        get { return Application.platform == RuntimePlatform.IPhonePlayer; }
    }

    public static void StartSession(string key)
    {
        if (IsActive)
            _analyticsStartSession(key);
    }

    public static void LogEventWithParameters(string name, string parameters, bool timed)
    {
        if (IsActive)
            _analyticsLogEventWithParameters(name, parameters, timed);
    }

    public const string PairTemplate = "{0}||{1}";
    public const string PairSeparator = "|/|";
    public const string Male = "m";
    public const string Female = "f";

    public static void LogEvent(string name, bool timed)
    {
        if (IsActive)
            _analyticsLogEvent(name, timed);
    }

    public static void EndTimedEvent(string name)
    {
        EndTimedEvent(name, null);
    }

    public static void EndTimedEvent(string name, Dictionary<string, string> parameters)
    {
        if (IsActive)
            _analyticsEndTimedEvent(name, parameters != null ? ParamsToString(parameters) : "");
    }

    public static void SetUserID(string id)
    {
        if (IsActive)
            _analyticsSetUserID(id);
    }

    public static void SetAge(int age)
    {
        if (IsActive)
            _analyticsSetAge(age);
    }

    public static void SetGender(string code)
    {
        if (!IsActive)
            return;
        if (string.Equals(code, Male, System.StringComparison.Ordinal) || string.Equals(code, Female, System.StringComparison.Ordinal))
            _analyticsSetGender(code);
        else
            Debug.LogError("AnalyticsBinding: unknown gender code '" + code + "'");
    }

    // "key||value" per entry, joined by "|/|".
    public static string ParamsToString(Dictionary<string, string> parameters)
    {
        var text = new StringBuilder();
        foreach (KeyValuePair<string, string> entry in parameters)
        {
            if (text.Length > 0)
                text.Append(PairSeparator);
            text.AppendFormat(PairTemplate, entry.Key, entry.Value);
        }
        return text.ToString();
    }
}
#endif
