using System;

// The two pop-ups of a race menu: a notice, and the question whether to leave the race, whose second button
// leaves it for the entry pack screen.
public static class RacePopups
{
    public const string PopupId = "RacePopup";
    public const string CaptionKey = "RACE_POPUP_CAPTION";
    public const string NoticeTitleKey = "RACE_NOTICE_TITLE";
    public const string NoticeBodyKey = "RACE_NOTICE_TEXT";
    public const string NoticeButtonKey = "RACE_NOTICE_BUTTON";
    public const string LeaveTitleKey = "RACE_LEAVE_TITLE";
    public const string LeaveBodyKey = "RACE_LEAVE_TEXT";
    public const string StayButtonKey = "RACE_LEAVE_STAY";
    public const string LeaveButtonKey = "RACE_LEAVE_GO";
    // The screen the race exit opens after a race left from the pop-up.
    public const ScreenID LeaveScreen = (ScreenID)24;

    private static VantleEngine.Texture2D Picture()
    {
        PopupManager manager = PopupManager.GetInstance();
        return PopupManager.LoadContent(manager.imageNames.Length > 1 ? manager.imageNames[1] : null);
    }

    public static bool ShowNoticePopup()
    {
        PopupData data = PopupManager.CreateOneButtonContentPopup(NoticeTitleKey, NoticeBodyKey, true, null,
                                                                  NoticeButtonKey, Picture(), CaptionKey, PopupId);
        return PopupManager.Show(data, 0);
    }

    // False when the pop-up manager refused it.
    public static bool ShowLeaveRacePopup(Action onStay)
    {
        PopupData data = PopupManager.CreateTwoButtonContentPopup(LeaveTitleKey, LeaveBodyKey, true, onStay, LeaveRace,
                                                                  StayButtonKey, LeaveButtonKey, Picture(), CaptionKey,
                                                                  PopupId);
        return PopupManager.Show(data, 0);
    }

    public static void LeaveRace()
    {
        RaceController race = RaceController.Instance;
        if (race == null)
        {
            VantleEngine.Debug.LogWarning("RacePopups: no race to leave");
            return;
        }
        race.LeaveRace();
        MenuSceneStart.SetPendingScreen(LeaveScreen);
    }
}
