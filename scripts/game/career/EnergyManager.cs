#if VANTLE_ENGINE_API
using System;
using VantleEngine;

// The race energy: elapsed time since the profile's stamp turns into points (one per interval, the
// remainder of an interval lost on a refill), spending and adding go through the profile, and the
// energy-full notice follows the time the tank will be full.
public class EnergyManager : MonoBehaviour
{
    public static EnergyManager Instance;

    public event Action OnEnergyAdded;
    public event Action OnEnergySpent;
    public event Action OnEnergyStatusChanged;
    public int LastElapsedSeconds = -1;
    public bool IsPaused;
    public DateTime ScheduledFullAt = GameClock.UtcNow;

    public void Awake()
    {
        if (ReferenceEquals(Instance, null) || Instance == null)
            Instance = this;
    }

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

    // Seconds per point of the loaded game data; 0 without data.
    public static int GetInterval()
    {
        GameDataStore store = GameDataStore.Instance;
        return store != null && store.Data != null ? store.Data.EnergySecondsPerPoint : 0;
    }

    public int GetMax()
    {
        return CatalogMax();
    }

    public bool IsBelowMax()
    {
        return CompletedEvents.CurrentProfile() != null && GetEnergy() < GetMax();
    }

    public double GetSecondsSinceStamp()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return 0;
        return (GameClock.UtcNow - profile.GetEnergyStampedAt()).Ticks / 10000000.0;
    }

    public int GetSecondsToNextPoint()
    {
        int interval = GetInterval();
        if (!IsBelowMax())
            return interval;
        long left = interval - (long)GetSecondsSinceStamp();
        return (int)Math.Max(0, Math.Min(interval, left));
    }

    public DateTime GetFullAt()
    {
        double seconds = (double)(GetMax() - GetEnergy()) * GetInterval() - GetSecondsSinceStamp();
        return GameClock.UtcNow.AddSeconds(seconds);
    }

    private static void Raise(Action handlers)
    {
        if (handlers != null)
            handlers();
    }

    public void Add(int amount, bool stamp)
    {
        if (amount < 0)
            return;
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile != null)
        {
            if (stamp)
                profile.StampEnergyTime();
            profile.AddEnergy(amount);
        }
        Raise(OnEnergyAdded);
        if (!IsBelowMax())
            Raise(OnEnergyStatusChanged);
    }

    public bool TrySpend(int amount)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return false;
        if (!profile.TrySpendEnergy(amount))
            return amount > 0 && TakePackEntry(profile);
        Raise(OnEnergySpent);
        // A spend from a full tank: refilling counts from now.
        if (profile.GetEnergy() == GetMax() - amount)
            profile.StampEnergyTime();
        return true;
    }

    // A race entry the allowance cannot pay comes from the bought entry pack while it holds entries.
    private bool TakePackEntry(PlayerProfile profile)
    {
        if (profile.Data == null || profile.Data.entryPackAmount <= 0)
            return false;
        profile.Data.entryPackAmount -= 1;
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
        Debug.Log("EnergyManager: a race entry from the entry pack, " + profile.Data.entryPackAmount + " left");
        Raise(OnEnergySpent);
        return true;
    }

    // Whether a race entry of this cost can be paid: by the allowance, else by the entry pack.
    public static bool CanPay(int amount)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return false;
        int energy = GetEnergy();
        return (energy != 0 && energy >= amount) || (profile.Data != null && profile.Data.entryPackAmount > 0);
    }

    public void FillToMax()
    {
        int missing = GetMax() - GetEnergy();
        if (missing >= 0)
            Add(missing, true);
    }

    public void Drain(bool stamp)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return;
        if (stamp)
            profile.StampEnergyTime();
        TrySpend(GetEnergy());
    }

    public void Refresh(bool force)
    {
        if (IsPaused || (!force && !IsBelowMax()))
            return;
        int energy = GetEnergy();
        int seconds = (int)GetSecondsSinceStamp();
        int interval = GetInterval();
        int points = interval > 0 ? seconds / interval : 0;
        if (seconds != LastElapsedSeconds || force)
        {
            Raise(OnEnergyStatusChanged);
            LastElapsedSeconds = seconds;
        }
        if (points > 0)
            Add(Mathf.Clamp(points, 0, GetMax() - energy), true);
    }

    public void ForceRefresh()
    {
        Refresh(true);
    }

    public void Update()
    {
        GameDataStore store = GameDataStore.Instance;
        if (CompletedEvents.CurrentProfile() == null || store == null || !store.IsLoaded)
            return;
        Refresh(false);
        DateTime fullAt = GetFullAt();
        if (Math.Abs((fullAt - ScheduledFullAt).Ticks / TimeSpan.TicksPerSecond) >= 10)
        {
            ScheduledFullAt = fullAt;
            NotificationManager.ScheduleAt(fullAt);
        }
    }
}
#endif
