using System;
using System.Collections.Generic;
using VantleEngine;

// The Game Center entry panel (screen 7): asks for the leaderboard titles and, once they have come, the
// first 25 all-time scores of the game's board; its buttons show the leaderboards or the achievements, or
// close it. Its shutdown keeps the overlay and the spawned object as they are.
public class LeaderboardPanel : MenuPanel
{
    public const int AllTime = 2;
    public const int RangeStart = 1;
    public const int RangeEnd = 25;
    public static readonly string Category = Leaderboards.KX_LB_TOTAL_TIME.ToString();

    public List<GameServicesLeaderboard> categories;

    private Action<List<GameServicesLeaderboard>> m_Loaded;

    public override ScreenID GetID()
    {
        return ScreenID.Screen07;
    }

    public override void OnShown(bool back)
    {
        if (m_Loaded == null)
            m_Loaded = OnCategoriesLoaded;
        // Added once however often the panel is set up.
        GameServicesEvents.LeaderboardCategoriesLoaded -= m_Loaded;
        GameServicesEvents.LeaderboardCategoriesLoaded += m_Loaded;
        base.OnShown(back);
        PanelButtons.Build(this);
        GameServicesBridge.LoadLeaderboardTitles();
        if (categories != null && categories.Count > 0)
            GameServicesBridge.RetrieveScoresForCategory(false, AllTime, RangeStart, RangeEnd, Category);
    }

    public override void DestroySpawned()
    {
    }

    // The panel's references go, and with them its handler on the manager's event.
    public override void Release()
    {
        if (m_Loaded != null)
            GameServicesEvents.LeaderboardCategoriesLoaded -= m_Loaded;
        categories = null;
    }

    public void OnCategoriesLoaded(List<GameServicesLeaderboard> list)
    {
        categories = list;
    }

    public void ShowLeaderboard()
    {
        GameServicesBridge.ShowLeaderboards(AllTime);
    }

    public void ShowAchievements()
    {
        GameServicesBridge.ShowAchievements();
    }

    public void Close()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
    }

    public void CloseAlt()
    {
        Close();
    }

    public void OnNothing()
    {
    }
}
