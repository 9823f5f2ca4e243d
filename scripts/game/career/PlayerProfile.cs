// One career profile, named by its account's id; until the career is built it holds no career record and
// its balances are the account's granted amounts only.
public class PlayerProfile
{
    public string Name;
    // When the update prompt was last shown (local time), and the registered purchases' game-state values.
    public System.DateTime LastUpdatePromptTime;
    public int PurchaseCount;

    public PlayerProfile(string name)
    {
        Name = name;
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
