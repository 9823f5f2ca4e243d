// The statics the career code keeps for one career, cleared before another account's career is loaded.
public static class CareerReset
{
    public static void ResetStatics()
    {
        CarUpgradeSetup.Current = null;
        LevelProgressMeter.levelUpPending = false;
    }
}
