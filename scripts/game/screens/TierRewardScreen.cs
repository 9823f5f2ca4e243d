// The tier reward screen (screen 35); until it is built only the tier it presents.
public static class TierRewardScreen
{
    public static int PresentedTier;
}
