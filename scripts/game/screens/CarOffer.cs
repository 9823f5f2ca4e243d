// The car offers: one per tier 0 to 4. A tier's offer is due once the tier's special event is completed; its
// race is the tier's extra event, its stake the special event's bonus. Views of the offer race are bought in the
// store and counted by the account (its granted counter) against the player's counter.
public static class CarOffer
{
    // Pushes the offer screen for the last reached tier whose offer is open and answers whether it did.
    public static bool TryShowNextOffer()
    {
        return NotificationIdList.ShowPendingReward();
    }

    // The last tier whose special event the player has completed; 0 when none.
    public static int GetLastReachedSlot()
    {
        return NotificationIdList.HighestCompletedTier();
    }

    // The race of a tier's offer; none for tiers outside 0 to 4.
    public static RaceEventData GetOfferRace(int tier)
    {
        return NotificationIdList.GetTierExtraEvent(tier);
    }

    // The secondary-currency stake of a tier's offer; 0 for a tier without one.
    public static int GetStake(int tier)
    {
        return NotificationIdList.GetTierEventBonus(tier);
    }

    public static bool HasViewsLeft()
    {
        return NotificationIdList.HasAllowanceLeft();
    }
}
