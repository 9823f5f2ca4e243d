// What the device clock check caught.
public enum ClockOffence
{
    AccountTimeAhead = 1,
    UptimeDrift = 2,
    ServerOffsetChanged = 3,
}
