// The play menu (9): three buttons that open screens 3, 2 (the race-event list) and 4, and a back button.
public class PlayMenuPanel : MenuPanel
{
    public override ScreenID GetID()
    {
        return ScreenID.Screen09;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        ScreenButtons.BuildAll(this);
    }

    public void OpenScreen3()
    {
        Push(ScreenID.Screen03);
    }

    public void OpenScreen2()
    {
        Push(ScreenID.Screen02);
    }

    public void OpenScreen4()
    {
        Push(ScreenID.Screen04);
    }

    public void Back()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
    }

    private static void Push(ScreenID id)
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(id);
    }
}
