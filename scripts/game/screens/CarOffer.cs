// The car offers; until they are built there is never an offer to show.
public static class CarOffer
{
    // Pushes the offer screen and answers true when an offer is due.
    public static bool TryShowNextOffer()
    {
        return false;
    }
}
