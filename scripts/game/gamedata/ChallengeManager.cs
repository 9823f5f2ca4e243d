using VantleEngine;

// The timed challenge; until it is built there is none to race.
public class ChallengeManager : MonoBehaviour
{
    public static ChallengeManager Instance;

    public int EventId = -1;
    public bool ChallengeDone = true;

    // Called by the game reset's restore once the data are loaded again; until it is built there is no
    // state to read back.
    public void OnDataRestored()
    {
    }

    // The tier of the set holding the challenge event's kind; 0 without one.
    public int GetChallengeTier()
    {
        RaceEventData raceEvent = EventId == -1 ? null : RaceEventRegistry.Instance.FindById(EventId);
        if (raceEvent == null || raceEvent.Kind == null || raceEvent.Kind.GetTierSet() == null)
            return 0;
        return raceEvent.Kind.GetTierSet().GetTier();
    }
}
