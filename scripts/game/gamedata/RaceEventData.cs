// A race event of the game data; until the events are built only its id and race length.
public class RaceEventData
{
    public int Id;
    public bool IsHalfMile;
}
