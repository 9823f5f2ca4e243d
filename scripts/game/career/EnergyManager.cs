using VantleEngine;

// The race energy; until its regeneration is built only the profile's energy and the maximum.
public class EnergyManager : MonoBehaviour
{
    public static EnergyManager Instance;

    public static int GetEnergy()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null ? profile.GetEnergy() : 0;
    }

    public int GetMax()
    {
        CatalogSettings catalog = BalanceSettings.Instance.Catalog;
        return catalog != null && catalog.EventValues != null ? catalog.EventValues.EnergyMax : 0;
    }
}
