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

    public static void PopScreen()
    {
    }

    public static void PopToScreen(int id)
    {
    }

    public static void ApplyPendingTransition()
    {
    }
}
