#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// The race energy; until the career is built there is none to spend, adding only raises the events, and
// the maximum is 10.
public class EnergyManager : MonoBehaviour
{
    public const int Maximum = 10;

    public static EnergyManager Instance;

    public event Action OnEnergyStatusChanged;
    public event Action OnEnergyAdded;
    public event Action OnEnergySpent;

    public static int GetEnergy()
    {
        return 0;
    }

    public int GetMax()
    {
        return Maximum;
    }

    public void Add(int amount, bool stamp)
    {
        if (OnEnergyStatusChanged != null)
            OnEnergyStatusChanged();
        if (OnEnergyAdded != null)
            OnEnergyAdded();
    }

    public bool TrySpend(int amount)
    {
        return false;
    }
}
#endif
