// The level-up screen; until it is built, only the two levels it is opened with.
public class LevelUpPanel
{
    public static int fromLevel;
    public static int toLevel;
}
