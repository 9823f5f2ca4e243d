using System;
using VantleEngine;

// Creating, saving and loading the career record. Saves go only through the profile save store, under
// StorageId, which must be a plain name. A present save that is refused or replaced is set aside first.
public partial class PlayerProfile
{
    // Saves written before this version carry local times where universal ones belong.
    public const string MigrationVersion = "1.2.0";
    internal const string NotCurrentFormatReport = "Profile load: record not written by the current format";
    internal const string NotACareerReason = "it is not a career record";

    internal static bool reportedNoText;

    public void CreateNewData()
    {
        Data = new PlayerProfileData();
        Data.SetDefaults();
    }

    public void SetStorageId(string id)
    {
        StorageId = id;
        Save();
    }

    private bool HasPlainStorageId(string operation)
    {
        if (FileUtils.IsPlainName(StorageId))
            return true;
        Debug.LogError("PlayerProfile: the storage id '" + StorageId + "' is not a plain name; the " + operation + " is refused");
        return false;
    }

    // False when nothing was stored (no save text, or the store refused it).
    public bool Save()
    {
        if (!HasPlainStorageId("save"))
            return false;
        NotificationManager.CheckComeback();
        // A save before the game data are read (the one after the load) would find no reward possible and move
        // the due dates out of reach: they stay as stored.
        if (HighestTierSettings.Loaded)
        {
            Data.ComebackDueDate = NotificationManager.ScheduleComebackA();
            NotificationManager.UpdateRewardB();
        }
        Data.ProfileId = StorageId;
        Data.LastSavedAt = DateTime.Now;
        Data.SaveVersion = iOS.GetApplicationVersion();
        HandPushTokenToAccount();
        string text = PlayerProfileSerializer.ToText(Data);
        if (text == null)
        {
            if (!reportedNoText)
                Debug.LogError("PlayerProfile: the career record gives no save text; nothing is stored");
            reportedNoText = true;
            return false;
        }
        return ProfileSaveStore.Save(StorageId, text);
    }

    private static void HandPushTokenToAccount()
    {
        byte[] token = NotificationServices.deviceToken;
        Account account = CurrentAccount();
        if (token == null || token.Length == 0 || account == null)
            return;
        account.LocalValue1 = BitConverter.ToString(token);
        AccountManager.Instance.TouchAndSave();
    }

    public bool Load()
    {
        if (!HasPlainStorageId("load"))
            return false;
        string text;
        if (!ProfileSaveStore.Load(StorageId, out text) || string.IsNullOrEmpty(text))
            return false;
        PlayerProfileData record = PlayerProfileSerializer.FromText(text);
        if (record == null)
        {
            ProfileSaveStore.SetAside(StorageId, NotACareerReason);
            return false;
        }
        Data = record;
        // Completed ids are searched as an ascending list.
        if (Data.CompletedEventIds != null)
            Data.CompletedEventIds.Sort();
        if (VersionCompare.Compare(Data.SaveVersion, MigrationVersion) < 0 &&
            VersionCompare.Compare(iOS.GetApplicationVersion(), MigrationVersion) >= 0)
            Migrate();
        if (!Data.WrittenByCurrentFormat)
        {
            SaveSync.PostValue(NotCurrentFormatReport);
            ReplaceLoaded("it was not written by the current format");
        }
        if (!string.Equals(Data.ProfileId, StorageId, StringComparison.Ordinal))
        {
            SaveSync.PostValue("Profile load: record of '" + Data.ProfileId + "' found under '" + StorageId + "'; a new career replaces it");
            ReplaceLoaded("it belongs to the profile '" + Data.ProfileId + "'");
        }
        return true;
    }

    // A fresh career in place of the one read, whose file is kept aside; the fresh record is this profile's.
    private void ReplaceLoaded(string reason)
    {
        ProfileSaveStore.SetAside(StorageId, reason);
        CreateNewData();
        Data.ProfileId = StorageId;
    }

    internal void Migrate()
    {
        Debug.Log("PlayerProfile: repairing the times of a save from version " + Data.SaveVersion);
        DateTime yesterday = DateTime.UtcNow.AddDays(-1);
        Data.AllowanceWindowStartB = yesterday;
        Data.AllowanceWindowStartC = yesterday;
        Data.LoadCheckDateA = yesterday;
        Data.SpecialOfferTime = yesterday;
        Data.EnergyStampedAt = yesterday;
        Data.LoadCheckDateC = yesterday;
        Data.StoreDate = yesterday;
        Data.AllowanceWindowStartA = yesterday;
        Data.LoadCheckDateB = Data.LoadCheckDateB.Add((DateTime.UtcNow - DateTime.Now).Duration());
        Data.AllowanceWindowStartE = yesterday;
        Data.AllowanceWindowStartD = yesterday;
        foreach (Arrival arrival in Data.PendingArrivals)
            arrival.ArrivalTime = yesterday;
        NotificationManager.ClearAll();
    }
}
