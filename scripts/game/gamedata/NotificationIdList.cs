// The special event ids of the game data; until they are built there are none.
public static class NotificationIdList
{
    public static bool Contains(int id)
    {
        return false;
    }
}

// The sizes of the five event lists whose completion earns achievements; until the game data is built
// they are empty.
public static class AchievementEventLists
{
    public static int[] Sizes = new int[5];
}
