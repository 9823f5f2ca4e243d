#if DEVELOPMENT_BUILD
using VantleEngine;

// Screen 45: picks a group (0-4) and a position (0-3) and opens the race-event presentation with one of
// its scripts for them, without racing. The two settings are static, so they outlive the panel.
public class PresentationPreviewPanel : MenuPanel
{
    public const int GroupCount = 5;
    public const int ChampionshipGroup = 4;

    public static int previewGroup;
    public static int previewPosition;

    public override ScreenID GetID()
    {
        return ScreenID.Screen45;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        ScreenButtons.BuildAll(this);
    }

    public void SetGroup0() { previewGroup = 0; }
    public void SetGroup1() { previewGroup = 1; }
    public void SetGroup2() { previewGroup = 2; }
    public void SetGroup3() { previewGroup = 3; }
    public void SetGroup4() { previewGroup = 4; }

    public void SetPosition0() { previewPosition = 0; }
    public void SetPosition1() { previewPosition = 1; }
    public void SetPosition2() { previewPosition = 2; }
    public void SetPosition3() { previewPosition = 3; }

    // Pushes screen 44 and shows it at once; none when the current screen is then not the presentation.
    public static RaceEventPresentation OpenPresentation()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null)
            return null;
        navigator.PushScreen(ScreenID.Screen44);
        navigator.ApplyPendingTransition();
        return navigator.GetCurrentScreen() as RaceEventPresentation;
    }

    public void ShowFirstEventIntro()
    {
        RaceEventPresentation presentation = OpenPresentation();
        if (presentation != null)
            presentation.BuildFirstEventIntro();
    }

    public void ShowGroupProgress()
    {
        RaceEventPresentation presentation = OpenPresentation();
        if (presentation != null)
            presentation.BuildGroupProgress(previewGroup, previewPosition);
    }

    public void ShowWonEventProgress()
    {
        RaceEventPresentation presentation = OpenPresentation();
        if (presentation != null)
            presentation.BuildWonEventProgress(previewGroup, previewPosition);
    }

    public void ShowGroupFinale()
    {
        previewPosition = Mathf.Clamp(previewPosition, 0, 2);
        RaceEventPresentation presentation = OpenPresentation();
        if (presentation != null)
            presentation.BuildGroupFinale(previewGroup, previewPosition);
    }

    public void ShowWonGroupFinale()
    {
        if (previewPosition > 1)
        {
            ShowFinale();
            return;
        }
        RaceEventPresentation presentation = OpenPresentation();
        if (presentation != null)
            presentation.BuildWonGroupFinale(previewGroup, previewPosition);
    }

    public void ShowFinale()
    {
        RaceEventPresentation presentation = OpenPresentation();
        if (presentation == null)
            return;
        if (previewGroup == ChampionshipGroup)
            presentation.BuildChampionshipFinale();
        else
            presentation.BuildTierFinale(previewGroup);
    }
}
#endif
