#if VANTLE_ENGINE_API
using System.Collections.Generic;
using System.Linq;
using VantleEngine;

// The accounts of the eight keychain slots, by slot number, with the look-ups that choose among them.
public class AccountSlots
{
    private readonly Dictionary<int, Account> slots = new Dictionary<int, Account>();

    public AccountSlots()
    {
        LoadAll();
    }

    public int Count
    {
        get { return slots.Count; }
    }

    public IEnumerable<KeyValuePair<int, Account>> Slots
    {
        get { return slots; }
    }

#if DEVELOPMENT_BUILD
    // Every slot's stored account removed, slot 0 to 7 in order (the developer menu's reset).
    public void ClearAll()
    {
        for (int slot = 0; slot < AccountSlotStore.SlotCount; ++slot)
        {
            AccountSlotStore.Delete(slot);
            slots.Remove(slot);
        }
    }

#endif
    public void LoadAll()
    {
        slots.Clear();
        for (int slot = 0; slot < AccountSlotStore.SlotCount; ++slot)
        {
            if (!AccountSlotStore.Exists(slot))
                continue;
            var account = new Account();
            if (AccountSlotStore.Load(slot, account))
                slots[slot] = account;
            else
            {
                Debug.LogWarning("AccountSlots: slot " + slot + " does not load; it is deleted");
                AccountSlotStore.Delete(slot);
            }
        }
    }

    private Account MostRecent(System.Func<Account, bool> counts)
    {
        List<Account> ordered = slots.Values.Where(a => !a.IsPlaceholder && counts(a)).OrderBy(a => a.LastUsed).ToList();
        ordered.Reverse();
        return ordered.Count > 0 ? ordered[0] : null;
    }

    public Account FindMostRecent(bool withoutPlayerId)
    {
        return MostRecent(a => !withoutPlayerId || string.IsNullOrEmpty(a.PlayerId));
    }

    public Account FindByPlayerId(string playerId)
    {
        return MostRecent(a => !string.IsNullOrEmpty(a.AccountId) && a.PlayerId == playerId);
    }

    public Account FindById(string id)
    {
        foreach (Account account in slots.Values)
            if (account.AccountId == id)
                return account;
        return null;
    }

    public int FindSlotById(string id)
    {
        foreach (KeyValuePair<int, Account> entry in slots)
            if (entry.Value.AccountId == id)
                return entry.Key;
        return -1;
    }

    public int FindSlotOf(Account account)
    {
        foreach (KeyValuePair<int, Account> entry in slots)
            if (entry.Value == account)
                return entry.Key;
        return -1;
    }

    public Account FindPlaceholder()
    {
        return FindById(Account.PlaceholderId);
    }

    // The lowest free slot; with all eight taken, the least recently used account gives up its own.
    public int FindFreeSlot()
    {
        for (int slot = 0; slot < AccountSlotStore.SlotCount; ++slot)
            if (!slots.ContainsKey(slot))
                return slot;
        int oldest = -1;
        long oldestUsed = long.MaxValue;
        foreach (KeyValuePair<int, Account> entry in slots)
            if (entry.Value.LastUsed <= oldestUsed)
            {
                oldest = entry.Key;
                oldestUsed = entry.Value.LastUsed;
            }
        DeleteSlot(oldest);
        return oldest;
    }

    public Account CreateAccount(string id)
    {
        int slot = FindFreeSlot();
        Debug.LogWarning("AccountSlots: new account " + id + " in slot " + slot);
        var account = new Account { AccountId = id };
        slots[slot] = account;
        return account;
    }

    public Account CreatePlaceholder()
    {
        return CreateAccount(Account.PlaceholderId);
    }

    public void SaveAccount(Account account)
    {
        int slot = FindSlotOf(account);
        if (slot < 0)
        {
            slot = FindFreeSlot();
            slots[slot] = account;
        }
        AccountSlotStore.Save(slot, account);
    }

    public void DeleteSlot(int slot)
    {
        AccountSlotStore.Delete(slot);
        slots.Remove(slot);
    }

    public void DeleteAll()
    {
        for (int slot = 0; slot < AccountSlotStore.SlotCount; ++slot)
            DeleteSlot(slot);
    }
}
#endif
