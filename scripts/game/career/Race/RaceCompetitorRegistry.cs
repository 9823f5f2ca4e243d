#if VANTLE_ENGINE_API
using System.Collections.Generic;
using VantleEngine;

// The competitors of the current race; until the race flow is built, adding them and finding the player and
// the opponent. Refreshing the paint does nothing while cars have no look.
public class RaceCompetitorRegistry
{
    private static RaceCompetitorRegistry s_Instance;

    public static RaceCompetitorRegistry Instance
    {
        get { return s_Instance; }
    }

    private readonly List<RaceCompetitor> m_Competitors = new List<RaceCompetitor>();

    public List<RaceCompetitor> Competitors
    {
        get { return m_Competitors; }
    }

    public RaceCompetitor Player { get; private set; }
    public RaceCompetitor Opponent { get; private set; }

    public static RaceCompetitorRegistry CreateInstance()
    {
        if (s_Instance == null)
        {
            s_Instance = new RaceCompetitorRegistry();
            s_Instance.Reset();
        }
        return s_Instance;
    }

    public void Reset()
    {
        m_Competitors.Clear();
        Player = Opponent = null;
    }

    public void AddCompetitor(CompetitorKind kind)
    {
        if (kind == CompetitorKind.Player)
        {
            Player = new PlayerCompetitor();
            m_Competitors.Add(Player);
        }
        else if (kind == CompetitorKind.Computer)
        {
            Opponent = new ComputerCompetitor();
            m_Competitors.Add(Opponent);
        }
        else
            Debug.LogError("RaceCompetitorRegistry: no competitor of kind " + (int)kind);
    }

    // The one player competitor, or null (with a warning) when there is none or more than one.
    public RaceCompetitor GetPlayer()
    {
        RaceCompetitor found = null;
        int count = 0;
        foreach (RaceCompetitor competitor in m_Competitors)
            if (competitor.Kind == CompetitorKind.Player)
            {
                found = competitor;
                count++;
            }
        if (count == 1)
            return found;
        Debug.LogWarning("RaceCompetitorRegistry: " + count + " player competitors");
        return null;
    }

    public RaceCompetitor GetOpponent()
    {
        foreach (RaceCompetitor competitor in m_Competitors)
            if (competitor.Kind != CompetitorKind.Player)
                return competitor;
        return null;
    }

    public void RefreshPaint()
    {
    }
}
#endif
