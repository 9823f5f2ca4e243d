// The advertising settings of the game data; until the game data is loaded there are none (and no
// advertisement is granted).
public class AdSettings
{
    public static AdSettings Instance;

    public int AdStopAfterHours;
    public int AdStartAfterHours;
    public int MaxAdsPerWindow;
    public int AdRequestGap;
    public int MinActivationsBeforeAds;
    public bool UseTimeRules;
}
