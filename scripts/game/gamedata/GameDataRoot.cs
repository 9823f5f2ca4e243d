using System.Collections.Generic;

// The payload of the signed game data, mapped by field name.
public class GameDataRoot
{
    public List<AIDriverData> AIDrivers = new List<AIDriverData>();
    public List<AIDriverName> DriverNamePool = new List<AIDriverName>();
    public RaceEventTiers EventTiers;
    public CatalogSettings Catalog = new CatalogSettings();
    public TierPairSettings TierPairs = new TierPairSettings();
    public RulesSettings Rules = new RulesSettings();
    public AdSettings AdSettings = new AdSettings();
    public GearChangeWindows GearChangeWindows = new GearChangeWindows();
    public PerformanceRatingSettings PerformanceRating = new PerformanceRatingSettings();
    public CarStatMaxima StatMaxima;
    public IntervalSettings HolderBData = new IntervalSettings();
    public HighestTierData HighestTierData = new HighestTierData();
    public LevelSettings LevelSettings = new LevelSettings();
    public ScheduleSettings HolderAData = new ScheduleSettings();
    public List<AIDriverName> FirstNames = new List<AIDriverName>();
    public List<AIDriverName> LastNames = new List<AIDriverName>();
    public List<string> ExcludedOpponentCars = new List<string>();
    public int ChallengeHours;
    // Seconds per energy point; 0 or less: no regeneration.
    public int EnergySecondsPerPoint = 600;
    // The current news record; none when the data have no news.
    public NewsRecord News;
    // The refill and entry-pack prices of the race-entry allowance.
    public EntrySettings Entries = new EntrySettings();
    // The server's game settings; none when the data have none.
    public ServerGameSettings ServerGameSettings;
    // The share reward's interval, limit and amount; none in the data: no share is rewarded.
    public ShareRewardSettings ShareRewards;
}

// The first element of the game data: the digest its payload must have.
public class GameDataSignature
{
    public string Digest;
}
