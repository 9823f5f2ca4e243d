using VantleEngine;

// The Game Center menu (screen 1): loads the achievement descriptions and the player's achievements when it
// is set up; its buttons show the leaderboards or the achievements, or go back. Its shutdown keeps the
// overlay and the spawned object as they are.
public class GameCenterPanel : MenuPanel
{
    public const int AllTime = 2;

    public override ScreenID GetID()
    {
        return ScreenID.Screen01;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        PanelButtons.Build(this);
        GameServicesBridge.GetAchievementMetadata();
        GameServicesBridge.GetAchievements();
    }

    public override void DestroySpawned()
    {
    }

    public override void OnBack()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
    }

    public void OnBackAlt()
    {
        OnBack();
    }

    public void OnLeaderboards()
    {
        GameServicesBridge.ShowLeaderboards(AllTime);
    }

    public void OnAchievements()
    {
        GameServicesBridge.ShowAchievements();
    }

    public void OnNothing()
    {
    }
}
