// The race-event list (screen 2); until it is built only its busy flag exists, never set.
public class RaceEventListPanel : MenuScreen
{
    // An event was entered and its race is being started.
    public bool IsBusy;

    public override ScreenID GetID()
    {
        return ScreenID.Screen02;
    }
}
