// The localisation manager; until its tables are built a key is its own text.
public static class LocalisationManager
{
    public static string GetString(string key)
    {
        return key;
    }
}
