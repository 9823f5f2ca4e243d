using VantleEngine;

// The event screen that owns an event board: it opens what a tile shows, answers the counter tile and
// gives the offset of its content, which tile positions are placed against.
public interface IEventBoardOwner
{
    void FocusEvent(RaceEventData raceEvent, bool quiet);
    void FocusGroup(RaceEventGroup group);
    void OnCounterTileTapped(int kind);
    Vector3 GetContentOffset();
}
