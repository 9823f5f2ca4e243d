// The career record's save document; until it is built there is no text to write and no text is read.
public static class PlayerProfileSerializer
{
    public static string ToText(PlayerProfileData data)
    {
        return null;
    }

    public static PlayerProfileData FromText(string text)
    {
        return null;
    }
}
