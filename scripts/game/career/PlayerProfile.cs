// One career profile, named by its account's id; until the career is built it holds no career record and
// its balances are the account's granted amounts only.
public class PlayerProfile
{
    public string Name;

    public PlayerProfile(string name)
    {
        Name = name;
    }

    // The current car's garage record; until the career record is built there is no garage, so a bare
    // record that is not kept.
    public CarGarageInstance GetOrCreateGarageCar()
    {
        return new CarGarageInstance();
    }

#if VANTLE_ENGINE_API
    public int GetPrimaryCurrencyBalance()
    {
        Account account = AccountManager.Instance != null ? AccountManager.Instance.CurrentAccount : null;
        return account != null ? account.GrantedPrimaryCurrency : 0;
    }

    public int GetSecondaryCurrencyBalance()
    {
        Account account = AccountManager.Instance != null ? AccountManager.Instance.CurrentAccount : null;
        return account != null ? account.GrantedSecondaryCurrency : 0;
    }
#endif
}
