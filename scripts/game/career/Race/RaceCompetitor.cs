#if VANTLE_ENGINE_API
using VantleEngine;

public enum CompetitorKind
{
    Player = 0,
    Computer = 1,
}

// One car of a race; until the race flow is built, only the fields the race cameras read.
public class RaceCompetitor
{
    public CarPhysics Car { get; set; }
    public Transform Transform { get; set; }
    public GameObject CarObject { get; set; }
    public CarEngineAudio EngineSound { get; set; }
    public CompetitorKind Kind { get; set; }
}

public class PlayerCompetitor : RaceCompetitor
{
    public PlayerCompetitor()
    {
        Kind = CompetitorKind.Player;
    }
}

public class ComputerCompetitor : RaceCompetitor
{
    public ComputerCompetitor()
    {
        Kind = CompetitorKind.Computer;
    }
}
#endif
