using System.Globalization;
using VantleEngine;

// The career statistics (11): eight label and value rows of a two-column text grid, read from the current
// player data. A grid with fewer rows fills the rows it has.
public class StatsPanel : MenuPanel
{
    public const string HalfMileKey = "STATS_BEST_HALF_MILE";
    public const string QuarterMileKey = "STATS_BEST_QUARTER_MILE";
    public const string EarnedKey = "STATS_MONEY_EARNED";
    public const string CarsKey = "STATS_CARS_OWNED";
    public const string WinsKey = "STATS_RACES_WON";
    public const string PlayTimeKey = "STATS_TIME_PLAYED";
    public const string GarageTimeKey = "STATS_TIME_IN_GARAGE";
    public const string DistanceKey = "STATS_DISTANCE";
    public const string SecondsPatternKey = "STATS_SECONDS";
    public const string DurationPatternKey = "STATS_MINUTES_SECONDS";
    public const string MilesPatternKey = "STATS_MILES";
    public const string NoneKey = "STATS_NONE";
    public const string WinsPattern = "{0} / {1}";
    public const float MetresPerMile = 1609.3f;

    public Grid grid;
    public int rowCount;

    public override ScreenID GetID()
    {
        return ScreenID.Screen11;
    }

    public override void OnShown(bool reshown)
    {
        base.OnShown(reshown);
        // The back button of the prefab pops the panel.
        PanelButtons.Build(this);
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        PlayerProfile profile = profiles != null ? profiles.Current : null;
        if (profile == null || profile.Data == null)
        {
            Debug.LogError("StatsPanel: no current player profile");
            return;
        }
        // The grid makes its cells when it starts; the rows are filled now.
        if (grid != null && grid.cells == null)
            grid.Start();
        AddRow(HalfMileKey, TimeText(profile.GetBestTimeHalf()));
        AddRow(QuarterMileKey, TimeText(profile.GetBestTimeQuarter()));
        AddRow(EarnedKey, UIUtils.HighlightPrimaryText(profile.GetPrimaryEarned()));
        AddRow(CarsKey, CarsText(profile.Data));
        AddRow(WinsKey,
               string.Format(CultureInfo.InvariantCulture, WinsPattern, profile.GetRacesWon(), profile.GetRacesRun()));
        // The play-time totals are kept in whole minutes; the minute under way adds its seconds.
        AddRow(PlayTimeKey, DurationText(profile.GetMinutesPlayed() * 60 + GameRoot.playSeconds));
        AddRow(GarageTimeKey, DurationText(profile.GetMinutesOnScreen5() * 60 + GameRoot.garageSeconds));
        AddRow(DistanceKey, DistanceText(profile.GetTotalDistance()));
    }

    public override void Release()
    {
        grid = null;
    }

    public void AddRow(string labelKey, string value)
    {
        GridCell label = grid != null ? grid.GetCell(0, rowCount) : null;
        GridCell cell = grid != null ? grid.GetCell(1, rowCount) : null;
        if (label == null || cell == null)
            return;
        label.SetValue(LocalisationManager.GetString(labelKey));
        cell.SetValue(value);
        rowCount++;
    }

    public static string TimeText(float seconds)
    {
        if (seconds == 0f)
            return LocalisationManager.GetString(NoneKey);
        return string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(SecondsPatternKey), seconds);
    }

    // The cars in the garage, the starter a new player races in among them.
    public static string CarsText(PlayerProfileData d)
    {
        if (d.Garage == null)
            return "0";
        return d.Garage.Count.ToString(CultureInfo.InvariantCulture);
    }

    public static string DurationText(int totalSeconds)
    {
        return string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(DurationPatternKey),
                             totalSeconds / 60, totalSeconds % 60);
    }

    public static string DistanceText(float metres)
    {
        float miles = metres / MetresPerMile;
        if (miles > 0f)
            return string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(MilesPatternKey), miles);
        return LocalisationManager.GetString(NoneKey);
    }
}
