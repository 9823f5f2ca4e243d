using VantleEngine;

// One part of a shot: each frame it reads and changes the shot's camera record.
public abstract class ShotElement : MonoBehaviour
{
    public abstract void Apply(ref CameraState state);

    public abstract void Begin();

    // Seconds this element still wants its shot to run; by default it never ends the shot.
    public virtual float GetTimeRemaining(CameraState state)
    {
        return float.PositiveInfinity;
    }

    // True outside a race, or while the race has no player competitor: the car-based elements then do nothing.
    public static bool NoRace()
    {
        if (RaceController.Instance == null)
            return true;
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        return registry == null || registry.GetPlayer() == null;
    }

    // The player competitor of the running race, or null.
    protected static RaceCompetitor Player()
    {
        return NoRace() ? null : RaceCompetitorRegistry.Instance.GetPlayer();
    }

    // The opponent competitor of the running race, or null.
    protected static RaceCompetitor Opponent()
    {
        RaceCompetitorRegistry registry = RaceCompetitorRegistry.Instance;
        return registry != null ? registry.GetOpponent() : null;
    }
}
