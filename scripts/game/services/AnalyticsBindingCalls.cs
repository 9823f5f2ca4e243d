#if VANTLE_ENGINE_API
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

    public static void SetUserID(string id)
    {
        if (IsActive)
            _analyticsSetUserID(id);
    }
}
#endif
