#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// The race energy; until its regeneration is built only the profile's energy and the catalogue's maximum,
// adding only raises the events and nothing can be spent.
public class EnergyManager : MonoBehaviour
{
    public static EnergyManager Instance;

    public event Action OnEnergyStatusChanged;
    public event Action OnEnergyAdded;
    public event Action OnEnergySpent;

    public static int GetEnergy()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null ? profile.GetEnergy() : 0;
    }

    public static int CatalogMax()
    {
        CatalogSettings catalog = BalanceSettings.Instance.Catalog;
        return catalog != null && catalog.EventValues != null ? catalog.EventValues.EnergyMax : 0;
    }

    public int GetMax()
    {
        return CatalogMax();
    }

    public void Add(int amount, bool stamp)
    {
        if (OnEnergyStatusChanged != null)
            OnEnergyStatusChanged();
        if (OnEnergyAdded != null)
            OnEnergyAdded();
    }

    public void ForceRefresh()
    {
        if (OnEnergyStatusChanged != null)
            OnEnergyStatusChanged();
    }

    public bool TrySpend(int amount)
    {
        return false;
    }
}
#endif
