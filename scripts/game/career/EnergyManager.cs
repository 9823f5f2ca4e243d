#if VANTLE_ENGINE_API
using VantleEngine;

// The race energy; until the career is built there is none.
public class EnergyManager : MonoBehaviour
{
    public static EnergyManager Instance;

    public static int GetEnergy()
    {
        return 0;
    }
}
#endif
