using System.Collections.Generic;

// The competitors of the current race; until the race flow is built only the list and its player and
// opponent (the last of each kind added).
public class RaceCompetitorRegistry
{
    public static RaceCompetitorRegistry Instance;

    public List<RaceCompetitor> Competitors = new List<RaceCompetitor>();

    public static RaceCompetitorRegistry CreateInstance()
    {
        return Instance = new RaceCompetitorRegistry();
    }

    public RaceCompetitor Player
    {
        get { return Last(CompetitorKind.Player); }
    }

    public RaceCompetitor Opponent
    {
        get { return Last(CompetitorKind.Computer); }
    }

    private RaceCompetitor Last(CompetitorKind kind)
    {
        for (int i = Competitors.Count - 1; i >= 0; --i)
            if (Competitors[i].Kind == kind)
                return Competitors[i];
        return null;
    }
}
