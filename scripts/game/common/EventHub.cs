// The event-logging hub; until it is built events go nowhere.
public static class EventHub
{
    public static void LogEvent(int id, string a, string b, string c, string d)
    {
    }

    public static void SetFourValues(int a, int b, int c, int d)
    {
    }
}
