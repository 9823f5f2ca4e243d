// The texts of the local notifications that name the player's tiers; until it is built it only keeps the last
// pair handed over (the current tier's text, then the next tier's).
public static class NotificationTriggers
{
    public static string firstText;
    public static string secondText;

    public static void ApplyTextPair(string first, string second)
    {
        firstText = first;
        secondText = second;
    }
}
