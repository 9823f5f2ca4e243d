using VantleEngine;

public enum CompetitorKind
{
    Player = 0,
    Computer = 1
}

// One car of a race; until the race flow is built only its kind, its car object and its race-car behaviour.
public class RaceCompetitor
{
    public CompetitorKind Kind;
    public GameObject CarObject;
    public RaceCar RaceCar;
}
