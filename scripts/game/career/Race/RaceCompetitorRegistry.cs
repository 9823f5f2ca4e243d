using System;
using System.Collections.Generic;
using VantleEngine;

// The competitors of the current race, in the order added; forwards the race states' steps to each.
public class RaceCompetitorRegistry
{
    private static RaceCompetitorRegistry instance;
    private static Predicate<RaceCompetitor> isPlayer;
    private static Predicate<RaceCompetitor> isNotPlayer;

    private readonly List<RaceCompetitor> competitors = new List<RaceCompetitor>();
    private RaceCompetitor player;
    private RaceCompetitor opponent;
    private bool cleanedUp;

    public static RaceCompetitorRegistry Instance { get { return instance; } }

    public List<RaceCompetitor> Competitors { get { return competitors; } }
    public RaceCompetitor Player { get { return player; } }
    public RaceCompetitor Opponent { get { return opponent; } }
    public bool CleanedUp { get { return cleanedUp; } }

    private static Predicate<RaceCompetitor> IsPlayer
    {
        get { return isPlayer ?? (isPlayer = c => c.Kind == CompetitorKind.Player); }
    }

    private static Predicate<RaceCompetitor> IsNotPlayer
    {
        get { return isNotPlayer ?? (isNotPlayer = c => c.Kind != CompetitorKind.Player); }
    }

    public static RaceCompetitorRegistry CreateInstance()
    {
        if (instance == null)
        {
            instance = new RaceCompetitorRegistry();
            instance.Reset();
        }
        return instance;
    }

    public void Reset()
    {
        competitors.Clear();
        player = opponent = null;
        cleanedUp = false;
    }

    public RaceCompetitor AddCompetitor(CompetitorKind kind)
    {
        RaceCompetitor added;
        if (kind == CompetitorKind.Player)
            player = added = new PlayerCompetitor();
        else if (kind == CompetitorKind.Computer)
            opponent = added = new ComputerCompetitor();
        else
        {
            Debug.LogError("RaceCompetitorRegistry: no competitor of kind " + (int)kind);
            return null;
        }
        competitors.Add(added);
        return added;
    }

    // The one player competitor; with none or several, a warning and null.
    public RaceCompetitor GetPlayer()
    {
        // Counted in place: the cameras ask for the player every frame.
        RaceCompetitor found = null;
        int count = 0;
        for (int i = 0; i < competitors.Count; ++i)
        {
            if (!IsPlayer(competitors[i]))
                continue;
            found = competitors[i];
            ++count;
        }
        if (count == 1)
            return found;
        Debug.LogWarning("RaceCompetitorRegistry: " + count + " player competitors, expected one");
        return null;
    }

    public RaceCompetitor GetOpponent()
    {
        return competitors.Find(IsNotPlayer);
    }

    public void LineUpUpdateAll()
    {
        foreach (RaceCompetitor c in competitors)
            c.LineUpUpdate();
    }

    public void LineUpFixedStepAll()
    {
        foreach (RaceCompetitor c in competitors)
            c.LineUpFixedStep();
    }

    public void RacingFixedStepAll()
    {
        foreach (RaceCompetitor c in competitors)
            c.RacingFixedStep();
    }

    public void RacingUpdateAll()
    {
        foreach (RaceCompetitor c in competitors)
            c.RacingUpdate();
    }

    public void FinishUpdateAll()
    {
        foreach (RaceCompetitor c in competitors)
            c.FinishUpdate();
    }

    public void CleanupAll()
    {
        if (opponent != null)
            opponent.Cleanup();
        if (player != null)
            player.Cleanup();
        cleanedUp = true;
    }

    public void StopEngineSounds()
    {
        if (player != null && player.EngineSound != null)
            player.EngineSound.StopSounds();
        if (opponent != null && opponent.EngineSound != null)
            opponent.EngineSound.StopSounds();
    }

    public void RefreshPaint()
    {
        RefreshPaintOf(player);
        RefreshPaintOf(opponent);
    }

    private static void RefreshPaintOf(RaceCompetitor competitor)
    {
        if (competitor != null && competitor.Appearance != null && competitor.Appearance.look != null)
            competitor.Appearance.look.RefreshPaint();
    }

    public void SwitchAppearanceParts()
    {
        if (player != null && player.Appearance != null)
            player.Appearance.SwitchPartSets();
        if (opponent != null && opponent.Appearance != null)
            opponent.Appearance.SwitchPartSets();
    }
}
