using System.Globalization;

// What a driver (the player's controls or the opponent) tells the car to do.
public struct DriverInputs
{
    public float throttle;
    public bool shiftUp;
    public bool shiftDown;
    public bool nitrous;

    public void Reset()
    {
        throttle = 0f;
        shiftUp = false;
        shiftDown = false;
        nitrous = false;
    }

    public override string ToString()
    {
        return "DriverInputs(throttle " + throttle.ToString(CultureInfo.InvariantCulture) + ", shiftUp " + shiftUp +
               ", shiftDown " + shiftDown + ", nitrous " + nitrous + ")";
    }
}

public enum GearChangeRating
{
    LaunchTooLow = 0,
    GoodLaunch = 1,
    PerfectLaunch = 2,
    LaunchOverRevved = 3,
    VeryEarlyShift = 4,
    EarlyShift = 5,
    GoodShift = 6,
    PerfectShift = 7,
    OverRevvedShift = 8,
    None = 9,
}

public enum RPMRegion
{
    FarBelow = 0,
    LowerEarly = 1,
    UpperEarly = 2,
    InWindow = 3,
    OverRev = 4,
    None = 5,
}
