// The featured event of the race-event list is the timed challenge that ChallengeManager keeps: the event it
// picks for the current car is copied into its tier's featured race (the first event of the first group of
// kind B), raced under the challenge's opponent name. The list, its guided step and the race result reach the
// challenge through these operations; its state stays in the one ChallengeManager of the start-up.
public static class FeaturedEventManager
{
    private static ChallengeManager Challenges()
    {
        ChallengeManager challenges = ChallengeManager.Instance;
        return !ReferenceEquals(challenges, null) && challenges != null ? challenges : null;
    }

    // The list keeps the featured event out while no challenge is open: none picked yet, already raced, its
    // event gone, or no challenge manager at all.
    public static bool Suppressed
    {
        get
        {
            ChallengeManager challenges = Challenges();
            return challenges == null || challenges.ChallengeDone;
        }
    }

    // The featured event's tier; 0 when there is none (its id is -1 or names no event).
    public static int GetFeaturedEventTier()
    {
        ChallengeManager challenges = Challenges();
        return challenges != null ? challenges.GetChallengeTier() : 0;
    }

    // On a return to the app: a new featured event when a profile exists, the menus are loaded (no other mode
    // pending) and the old one has run out. The game has no switch for downloads: the featured event is chosen
    // from the loaded game data, so the data's load is the third condition.
    public static void Refresh()
    {
        ChallengeManager challenges = Challenges();
        if (challenges != null)
            challenges.CheckNow();
    }

    // Stops the refresh under way and starts it again: a new featured event at once.
    public static void Restart()
    {
        ChallengeManager challenges = Challenges();
        if (challenges != null)
            challenges.RestartChallenge();
    }

    // The featured event was won: it is done and kept so in the profile.
    public static void OnFeaturedEventWon()
    {
        ChallengeManager challenges = Challenges();
        if (challenges != null)
            challenges.MarkChallengeDone();
    }
}
