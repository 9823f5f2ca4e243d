using System;

// The race pop-ups; until they are built none shows (the caller's chain goes on).
public static class RacePopups
{
    public static bool ShowLeaveRacePopup(Action onStay)
    {
        return false;
    }
}
