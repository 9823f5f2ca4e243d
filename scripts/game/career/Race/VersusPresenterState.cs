// What the versus name plates are doing.
public enum VersusPresenterState
{
    Hidden = 0,
    Shown = 1,
    ShownWaiting = 2,
    Holding = 3,
    Fading = 4
}
