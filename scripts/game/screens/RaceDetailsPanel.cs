using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

// The race details (39), opened from the result screen: a five-by-five table of the run just finished, the
// opponent's run, the previous run and the best values, the best of each column marked, under the event's
// title. A solo run's details keep the header shown and ignore back.
public class RaceDetailsPanel : MenuPanel
{
    // In the race level the panel stands on the menus' backdrop picture, not the race camera's clear colour.
    public const string BackdropName = "Details Backdrop";

    public const string SoloTitleKey = "DETAILS_TITLE_SOLO";
    public const string TimeCaptionKey = "DETAILS_COLUMN_TIME";
    public const string SpeedCaptionKey = "DETAILS_COLUMN_SPEED";
    public const string SplitACaptionKey = "DETAILS_COLUMN_SPLIT_A";
    public const string SplitBCaptionKey = "DETAILS_COLUMN_SPLIT_B";
    public const string PlayerCaptionKey = "DETAILS_ROW_PLAYER";
    public const string OpponentCaptionKey = "DETAILS_ROW_OPPONENT";
    public const string PreviousCaptionKey = "DETAILS_ROW_PREVIOUS";
    public const string BestCaptionKey = "DETAILS_ROW_BEST";
    public const string NotAvailableKey = "DETAILS_NOT_AVAILABLE";
    public const string SplitFormatKey = "DETAILS_SPLIT";
    public const string NumberFormat = "{0}{1:0.000}";
    public const string SpeedFormat = "{0}{1:0.0}";
    public const string Separator = "  ";
    public const string SoloCaptionStart = "C";
    public const string SoloCaptionEnd = " SOLO";
    public const int Current = 0;
    public const int Opponent = 1;
    public const int Previous = 2;
    public const int Best = 3;

    // Set by the race recording when the race used one of the player's special races.
    public static bool specialRaceUsed;

    public static readonly string FirstMarkup = UIUtils.ColourText(UIUtils.SecondaryColour);
    public static readonly string SecondMarkup = UIUtils.ColourText(UIUtils.PrimaryColour);

    public PostRaceActions actions;
    public Grid table;
    public SpriteText titleLabel;
    public SpriteText subtitleLabel;
    public List<int> bestTimeRows = new List<int>();
    public List<int> bestSpeedRows = new List<int>();
    public List<int> bestSplitARows = new List<int>();
    public List<int> bestSplitBRows = new List<int>();

    public override ScreenID GetID()
    {
        return ScreenID.Screen39;
    }

    private static RaceSetup Setup()
    {
        return RaceSetup.GetInstance();
    }

    public override void Tick()
    {
        base.Tick();
        if (!Setup().FreeRun)
            return;
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        if (overlay != null)
            overlay.ShowHeader();
    }

    public override void OnBack()
    {
        if (Setup().FreeRun)
            return;
        base.OnBack();
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        PanelButtons.Build(this);
        EntryRefillPanel.ShowRaceBackdrop(transform, BackdropName);
        ShowTitle();
        FindBestRows();
        FillTable();
        if (actions != null)
            actions.Update();
    }

    public override void Release()
    {
        titleLabel = null;
        subtitleLabel = null;
    }

    public void LeaveToScreen15()
    {
        AdManager.ShowAd();
        MenuSceneStart.SetPendingScreen(ScreenID.Screen15);
        RaceController race = RaceController.Instance;
        if (race != null)
            race.LeaveRace();
    }

    public void ShowTitle()
    {
        if (titleLabel == null)
            return;
        RaceEventData raceEvent = Setup().Event;
        string title;
        if (Setup().FreeRun)
            title = LocalisationManager.GetString(SoloTitleKey);
        else if (raceEvent == null)
            title = "";
        else if (raceEvent.IsRaceKindB())
            title = raceEvent.Name ?? "";
        else
            title = LocalisationManager.GetString(raceEvent.Name);
        titleLabel.Text = (title ?? "").ToUpper(CultureInfo.CurrentCulture);
    }

    // The records by index: current, opponent, previous, best (none where absent).
    public static RaceResult Record(int index)
    {
        switch (index)
        {
        case Current: return RaceResults.LastResult;
        case Opponent: return RaceResults.OpponentResult;
        case Previous: return RaceResults.PreviousResult;
        default: return RaceResults.BestResult;
        }
    }

    public static float BestTopSpeed()
    {
        float best = float.MinValue;
        for (int i = Current; i <= Best; i++)
            if (Record(i) != null && Record(i).TopSpeed > best)
                best = Record(i).TopSpeed;
        return best;
    }

    // No test of the sign.
    public static float BestTime()
    {
        float best = float.MaxValue;
        for (int i = Current; i <= Best; i++)
            if (Record(i) != null && Record(i).FinishTime < best)
                best = Record(i).FinishTime;
        return best;
    }

    public static float BestSplitA()
    {
        float best = SplitStart(r => r.SplitA);
        RaceResult opponent = Record(Opponent);
        if (opponent != null && opponent.SplitA < best)
            best = opponent.SplitA;
        return LaterSplits(best, r => r.SplitA);
    }

    public static float BestSplitB()
    {
        float best = SplitStart(r => r.SplitB);
        RaceResult opponent = Record(Opponent);
        if (opponent != null && opponent.SplitB > 0f && opponent.SplitB < best)
            best = opponent.SplitB;
        return LaterSplits(best, r => r.SplitB);
    }

    // The current split, or the opponent's when the current one is below 0.
    private static float SplitStart(System.Func<RaceResult, float> split)
    {
        RaceResult current = Record(Current), opponent = Record(Opponent);
        float start = current != null ? split(current) : 0f;
        if (start < 0f && opponent != null)
            start = split(opponent);
        return start;
    }

    // Previous and best values count only above 0.
    private static float LaterSplits(float best, System.Func<RaceResult, float> split)
    {
        for (int i = Previous; i <= Best; i++)
        {
            RaceResult r = Record(i);
            if (r != null && split(r) > 0f && split(r) < best)
                best = split(r);
        }
        return best;
    }

    private static void Collect(List<int> rows, float best, System.Func<RaceResult, float> value)
    {
        for (int i = Current; i <= Best; i++)
            if (Record(i) != null && value(Record(i)) == best)
                rows.Add(i);
    }

    public void FindBestRows()
    {
        bestTimeRows = new List<int>();
        bestSpeedRows = new List<int>();
        bestSplitARows = new List<int>();
        bestSplitBRows = new List<int>();
        Collect(bestTimeRows, BestTime(), r => r.FinishTime);
        Collect(bestSpeedRows, BestTopSpeed(), r => r.TopSpeed);
        Collect(bestSplitARows, BestSplitA(), r => r.SplitA);
        Collect(bestSplitBRows, BestSplitB(), r => r.SplitB);
    }

    // The current run keeps the first markup in a tie.
    public static string GetCellPrefix(List<int> rows, int index)
    {
        if (rows == null || !rows.Contains(index))
            return "";
        return rows.Count > 1 && index != Current ? SecondMarkup : FirstMarkup;
    }

    private void SetCell(int row, int column, string text)
    {
        GridCell cell = table != null ? table.GetCell(column, row) : null;
        if (cell != null)
            cell.SetValue(text);
    }

    private static string NotAvailable()
    {
        return LocalisationManager.GetString(NotAvailableKey);
    }

    private static string Split(string prefix, float value)
    {
        return value <= 0f ? NotAvailable() : LocalisationManager.Format(SplitFormatKey, prefix, value);
    }

    private void FillValues(int row, int index)
    {
        RaceResult r = Record(index);
        if (r == null)
        {
            for (int c = 1; c <= 4; c++)
                SetCell(row, c, NotAvailable());
            return;
        }
        SetCell(row, 1, string.Format(CultureInfo.InvariantCulture, NumberFormat, GetCellPrefix(bestTimeRows, index), r.FinishTime));
        SetCell(row, 2, string.Format(CultureInfo.InvariantCulture, SpeedFormat, GetCellPrefix(bestSpeedRows, index), r.TopSpeed));
        SetCell(row, 3, Split(GetCellPrefix(bestSplitARows, index), r.SplitA));
        SetCell(row, 4, Split(GetCellPrefix(bestSplitBRows, index), r.SplitB));
    }

    // The class by its name, as the result screen's badges show it.
    private static string Caption(string key, int carClass, int rating)
    {
        return LocalisationManager.GetString(key) + Separator + ClassName(carClass) + Separator + rating;
    }

    public static string ClassName(int carClass)
    {
        return TierBadge.IsKnownTier(carClass)
            ? LocalisationManager.GetString(CarInfo.TierNameKeys[carClass])
            : carClass.ToString(CultureInfo.InvariantCulture);
    }

    // The car class whose rating band holds the rating.
    public static int ClassForRating(int rating)
    {
        int[,] bands = GameTuning.ClassBands;
        for (int i = 0; i <= bands.GetUpperBound(0); i++)
            if (rating >= bands[i, 0] && rating < bands[i, 1])
                return i;
        return rating < bands[0, 0] ? 0 : bands.GetUpperBound(0);
    }

    public void FillTable()
    {
        if (table == null)
            return;
        table.Start();
        for (int c = 0; c <= 4; c++)
            SetCell(0, c, "");
        SetCell(0, 1, LocalisationManager.GetString(TimeCaptionKey));
        SetCell(0, 2, LocalisationManager.GetString(SpeedCaptionKey));
        SetCell(0, 3, LocalisationManager.GetString(SplitACaptionKey));
        SetCell(0, 4, LocalisationManager.GetString(SplitBCaptionKey));
        RaceSetup setup = Setup();
        RaceResult current = Record(Current);
        int playerClass = current != null ? current.CarClass : 0;
        int playerRating = current != null ? current.CarRating : 0;

        SetCell(1, 0, Caption(PlayerCaptionKey, playerClass, playerRating));
        FillValues(1, Current);

        if (setup.FreeRun)
        {
            SetCell(2, 0, SoloCaptionStart + playerClass + SoloCaptionEnd);
            for (int c = 1; c <= 4; c++)
                SetCell(2, c, NotAvailable());
        }
        else
        {
            // The rival's rating is the one the result and the garage show: that of the car it raced, the event's
            // own figure only when the race left no rating of it.
            RaceResult opponent = Record(Opponent);
            int rating = opponent != null && opponent.CarRating > 0 ? opponent.CarRating
                         : setup.Event != null ? setup.Event.EventRating : 0;
            int carClass = ClassForRating(rating);
            if (setup.TestDrive)
            {
                rating = playerRating;
                carClass = playerClass;
            }
            SetCell(2, 0, Caption(OpponentCaptionKey, carClass, rating));
            FillValues(2, Opponent);
        }

        SetCell(3, 0, LocalisationManager.GetString(PreviousCaptionKey));
        FillValues(3, Previous);
        SetCell(4, 0, LocalisationManager.GetString(BestCaptionKey));
        FillValues(4, Best);
    }
}
