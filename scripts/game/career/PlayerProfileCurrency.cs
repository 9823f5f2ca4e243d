using System;

// Currencies, experience, level and energy. The record keeps what was earned and spent; a balance adds the
// account's grants on every read.
public partial class PlayerProfile
{
    // The current account record, or none (a destroyed manager counts as none).
    private static Account CurrentAccount()
    {
        AccountManager manager = AccountManager.Instance;
        if (ReferenceEquals(manager, null) || manager == null)
            return null;
        return manager.CurrentAccount;
    }

    private static bool HasAccount()
    {
        return CurrentAccount() != null;
    }

    // Summed wide, so large totals never wrap, and kept within 0 to int.MaxValue.
    private static int Balance(int granted, int earned, int spent)
    {
        long sum = (long)granted + earned - spent;
        if (sum < 0)
            return 0;
        return sum > int.MaxValue ? int.MaxValue : (int)sum;
    }

    public int GetPrimaryCurrencyBalance()
    {
        Account account = CurrentAccount();
        return account == null ? 0 : Balance(account.GrantedPrimaryCurrency, Data.PrimaryEarned, Data.PrimarySpent);
    }

    public int GetSecondaryCurrencyBalance()
    {
        Account account = CurrentAccount();
        return account == null ? 0 : Balance(account.GrantedSecondaryCurrency, Data.SecondaryEarned, Data.SecondarySpent);
    }

    public void AddPrimaryCurrencyEarned(int amount)
    {
        Data.PrimaryEarned += amount;
    }

    public void AddSecondaryCurrencyEarned(int amount)
    {
        Data.SecondaryEarned += amount;
    }

    public void SpendPrimaryCurrency(int amount)
    {
        if (amount > 0)
            Data.PrimarySpent += amount;
        AchievementTriggers.CheckPrimarySpent(Data.PrimarySpent);
    }

    public void SpendSecondaryCurrency(int amount)
    {
        if (amount > 0)
            Data.SecondarySpent += amount;
        AchievementTriggers.CheckSecondarySpent(Data.SecondarySpent);
    }

    public void GrantRaceReward(int primary, int secondary, int experience)
    {
        AddPrimaryCurrencyEarned(primary);
        AddSecondaryCurrencyEarned(secondary);
        PlayerLevels.AddXp(experience);
    }

    public int GetExperience()
    {
        return HasAccount() ? Data.Experience : 0;
    }

    public void AddExperience(int amount)
    {
        if (HasAccount())
            Data.Experience += amount;
    }

    public int GetLevel()
    {
        if (!HasAccount())
            return 1;
        if (Data.Level == 0)
            Data.Level = 1;
        return Data.Level;
    }

    public void IncrementLevel()
    {
        if (HasAccount())
            Data.Level += 1;
    }

    public int GetEnergy()
    {
        return HasAccount() ? Data.Energy : 0;
    }

    public void AddEnergy(int amount)
    {
        if (HasAccount())
            Data.Energy += amount;
    }

    public bool TrySpendEnergy(int amount)
    {
        if (!HasAccount() || Data.Energy - amount < 0)
            return false;
        Data.Energy -= amount;
        return true;
    }

    public void StampEnergyTime()
    {
        if (HasAccount())
            Data.EnergyStampedAt = GameClock.UtcNow;
    }

    public DateTime GetEnergyStampedAt()
    {
        return HasAccount() ? Data.EnergyStampedAt : DateTime.MinValue;
    }

    public bool IsEnergyFull()
    {
        // The allowance's maximum is the game data's, with or without its manager.
        return GetEnergy() == EnergyManager.CatalogMax();
    }
}
