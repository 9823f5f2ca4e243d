// The screen navigator; until it is built no screen is shown.
public static class ScreenNavigator
{
    public static int GetCurrentScreenID()
    {
        return 0;
    }

    public static void PushScreen(int id)
    {
    }
}
