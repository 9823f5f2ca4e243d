using System;
using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

// The owner of one career record: the game reads and changes the player's career through it. The rules
// live in the partial files beside this one (currencies, garage, races, save and load).
public partial class PlayerProfile
{
    private const string DefaultNameKey = "PLAYER_DEFAULT_NAME";
    private const string ProfileLabel = "Profile ";
    private const string RecordLabel = ": ";

    public CarUpgradeSetup CurrentCarSetup;
    // The current car as the upgrade stats calculator last rated it.
    public CarTuningSnapshot CurrentCarSnapshot;
    public PlayerProfileData Data;
    public string StorageId;
    public ShowroomCar ShowroomCar;

    public PlayerProfile(string storageId)
    {
        StorageId = storageId;
        EventHub.CarDefinitionChanged += SetCurrentCarDefinitionNumber;
    }

    public PlayerProfileData GetData() { return Data; }
    public void SetData(PlayerProfileData data) { Data = data; }
    public string GetStorageId() { return StorageId; }

    public override string ToString()
    {
        return ProfileLabel + StorageId + RecordLabel + Data;
    }

    // Plain accessors of the record's fields.
    public string GetLadderProgressText() { return Data.LadderProgressText; }
    public void SetLadderProgressText(string value) { Data.LadderProgressText = value; }
    public List<CarGarageInstance> GetGarage() { return Data.Garage; }
    public void SetGarage(List<CarGarageInstance> value) { Data.Garage = value; }
    public List<int> GetCompletedEventIds() { return Data.CompletedEventIds; }
    public void SetCompletedEventIds(List<int> value) { Data.CompletedEventIds = value; }
    public List<int> GetCompletedPromptIds() { return Data.CompletedPromptIds; }
    public void SetCompletedPromptIds(List<int> value) { Data.CompletedPromptIds = value; }
    public List<Arrival> GetPendingArrivals() { return Data.PendingArrivals; }
    public void SetPendingArrivals(List<Arrival> value) { Data.PendingArrivals = value; }
    public List<Kobrix_GameCenterController.AchievementData> GetAchievementProgress() { return Data.AchievementProgress; }
    public void SetAchievementProgress(List<Kobrix_GameCenterController.AchievementData> value) { Data.AchievementProgress = value; }
    public List<Kobrix_GameCenterController.ScoreData> GetLeaderboardScores() { return Data.LeaderboardScores; }
    public void SetLeaderboardScores(List<Kobrix_GameCenterController.ScoreData> value) { Data.LeaderboardScores = value; }
    public List<int> GetSeenEventIds() { return Data.SeenEventIds; }
    public void SetSeenEventIds(List<int> value) { Data.SeenEventIds = value; }
    public DateTime GetLastSavedAt() { return Data.LastSavedAt; }
    public void SetLastSavedAt(DateTime value) { Data.LastSavedAt = value; }
    public float GetBestTimeQuarter() { return Data.BestTimeQuarter; }
    public void SetBestTimeQuarter(float value) { Data.BestTimeQuarter = value; }
    public float GetBestTimeHalf() { return Data.BestTimeHalf; }
    public void SetBestTimeHalf(float value) { Data.BestTimeHalf = value; }
    public float GetTotalDistance() { return Data.TotalDistance; }
    public void SetTotalDistance(float value) { Data.TotalDistance = value; }
    public int GetMinutesPlayed() { return Data.MinutesPlayed; }
    public void SetMinutesPlayed(int value) { Data.MinutesPlayed = value; }
    public int GetMinutesOnScreen5() { return Data.MinutesOnScreen5; }
    public void SetMinutesOnScreen5(int value) { Data.MinutesOnScreen5 = value; }
    public int GetPrimaryEarned() { return Data.PrimaryEarned; }
    public void SetPrimaryEarned(int value) { Data.PrimaryEarned = value; }
    public int GetEnergyRefillsBought() { return Data.EnergyRefillsBought; }
    public void SetEnergyRefillsBought(int value) { Data.EnergyRefillsBought = value; }
    public DateTime GetAdWindowStart() { return Data.AdWindowStart; }
    public void SetAdWindowStart(DateTime value) { Data.AdWindowStart = value; }
    public int GetAdsShownInWindow() { return Data.AdsShownInWindow; }
    public void SetAdsShownInWindow(int value) { Data.AdsShownInWindow = value; }
    public int GetSpecialEventCounter() { return Data.SpecialEventCounter; }
    public void SetSpecialEventCounter(int value) { Data.SpecialEventCounter = value; }
    public bool GetFlagA() { return Data.FlagA; }
    public void SetFlagA(bool value) { Data.FlagA = value; }
    public bool GetFlagB() { return Data.FlagB; }
    public void SetFlagB(bool value) { Data.FlagB = value; }
    public DateTime GetComebackDueDate() { return Data.ComebackDueDate; }
    public void SetComebackDueDate(DateTime value) { Data.ComebackDueDate = value; }
    public bool GetSavedFlagC() { return Data.SavedFlagC; }
    public void SetSavedFlagC(bool value) { Data.SavedFlagC = value; }
    public int GetRacesRun() { return Data.RacesRun; }
    public void SetRacesRun(int value) { Data.RacesRun = value; }
    public int GetModeRacesRun() { return Data.ModeRacesRun; }
    public void SetModeRacesRun(int value) { Data.ModeRacesRun = value; }
    public int GetBonusRacesUsed() { return Data.BonusRacesUsed; }
    public void SetBonusRacesUsed(int value) { Data.BonusRacesUsed = value; }
    public int GetRacesWon() { return Data.RacesWon; }
    public void SetRacesWon(int value) { Data.RacesWon = value; }
    public int GetScreenCounterA() { return Data.ScreenCounterA; }
    public void SetScreenCounterA(int value) { Data.ScreenCounterA = value; }
    public int GetScreenCounterB() { return Data.ScreenCounterB; }
    public void SetScreenCounterB(int value) { Data.ScreenCounterB = value; }
    public int GetStoreCounterA() { return Data.StoreCounterA; }
    public void SetStoreCounterA(int value) { Data.StoreCounterA = value; }
    public int GetStoreCounterB() { return Data.StoreCounterB; }
    public void SetStoreCounterB(int value) { Data.StoreCounterB = value; }
    public int GetCompletedEventsPerTier0() { return Data.CompletedEventsPerTier0; }
    public void SetCompletedEventsPerTier0(int value) { Data.CompletedEventsPerTier0 = value; }
    public int GetCompletedEventsPerTier1() { return Data.CompletedEventsPerTier1; }
    public void SetCompletedEventsPerTier1(int value) { Data.CompletedEventsPerTier1 = value; }
    public int GetCompletedEventsPerTier2() { return Data.CompletedEventsPerTier2; }
    public void SetCompletedEventsPerTier2(int value) { Data.CompletedEventsPerTier2 = value; }
    public int GetCompletedEventsPerTier3() { return Data.CompletedEventsPerTier3; }
    public void SetCompletedEventsPerTier3(int value) { Data.CompletedEventsPerTier3 = value; }
    public int GetCompletedEventsPerTier4() { return Data.CompletedEventsPerTier4; }
    public void SetCompletedEventsPerTier4(int value) { Data.CompletedEventsPerTier4 = value; }
    public int GetBonusRacesLeft() { return Data.BonusRacesLeft; }
    public void SetBonusRacesLeft(int value) { Data.BonusRacesLeft = value; }
    public bool GetBonusFlag() { return Data.BonusFlag; }
    public void SetBonusFlag(bool value) { Data.BonusFlag = value; }
    public DateTime GetSavedDateA() { return Data.SavedDateA; }
    public void SetSavedDateA(DateTime value) { Data.SavedDateA = value; }
    public int GetHubStartCount() { return Data.HubStartCount; }
    public void SetHubStartCount(int value) { Data.HubStartCount = value; }
    public int GetAdGateCount() { return Data.AdGateCount; }
    public void SetAdGateCount(int value) { Data.AdGateCount = value; }
    public bool GetTransientFlag() { return Data.TransientFlag; }
    public void SetTransientFlag(bool value) { Data.TransientFlag = value; }
    public int GetSavedIntE() { return Data.SavedIntE; }
    public void SetSavedIntE(int value) { Data.SavedIntE = value; }
    public int GetSavedIntF() { return Data.SavedIntF; }
    public void SetSavedIntF(int value) { Data.SavedIntF = value; }
    public int GetScreenCounterC() { return Data.ScreenCounterC; }
    public void SetScreenCounterC(int value) { Data.ScreenCounterC = value; }
    public int GetScreenCounterD() { return Data.ScreenCounterD; }
    public void SetScreenCounterD(int value) { Data.ScreenCounterD = value; }
    public int GetScreenCounterE() { return Data.ScreenCounterE; }
    public void SetScreenCounterE(int value) { Data.ScreenCounterE = value; }
    public bool GetHasBoughtCar() { return Data.HasBoughtCar; }
    public void SetHasBoughtCar(bool value) { Data.HasBoughtCar = value; }
    public int GetPromptCounter() { return Data.PromptCounter; }
    public void SetPromptCounter(int value) { Data.PromptCounter = value; }
    public bool GetHasBoughtUpgrade() { return Data.HasBoughtUpgrade; }
    public void SetHasBoughtUpgrade(bool value) { Data.HasBoughtUpgrade = value; }
    public DateTime GetLoadCheckDateA() { return Data.LoadCheckDateA; }
    public void SetLoadCheckDateA(DateTime value) { Data.LoadCheckDateA = value; }
    public DateTime GetLoadCheckDateB() { return Data.LoadCheckDateB; }
    public void SetLoadCheckDateB(DateTime value) { Data.LoadCheckDateB = value; }
    public bool GetPanelFlagA() { return Data.PanelFlagA; }
    public void SetPanelFlagA(bool value) { Data.PanelFlagA = value; }
    public bool GetPanelFlagB() { return Data.PanelFlagB; }
    public void SetPanelFlagB(bool value) { Data.PanelFlagB = value; }
    public int GetScreenValueA() { return Data.ScreenValueA; }
    public void SetScreenValueA(int value) { Data.ScreenValueA = value; }
    public int GetScreenValueB() { return Data.ScreenValueB; }
    public void SetScreenValueB(int value) { Data.ScreenValueB = value; }
    public int GetAllowanceCountA() { return Data.AllowanceCountA; }
    public void SetAllowanceCountA(int value) { Data.AllowanceCountA = value; }
    public DateTime GetAllowanceWindowStartA() { return Data.AllowanceWindowStartA; }
    public void SetAllowanceWindowStartA(DateTime value) { Data.AllowanceWindowStartA = value; }
    public int GetAllowanceCountB() { return Data.AllowanceCountB; }
    public void SetAllowanceCountB(int value) { Data.AllowanceCountB = value; }
    public DateTime GetAllowanceWindowStartB() { return Data.AllowanceWindowStartB; }
    public void SetAllowanceWindowStartB(DateTime value) { Data.AllowanceWindowStartB = value; }
    public int GetAllowanceCountC() { return Data.AllowanceCountC; }
    public void SetAllowanceCountC(int value) { Data.AllowanceCountC = value; }
    public DateTime GetAllowanceWindowStartC() { return Data.AllowanceWindowStartC; }
    public void SetAllowanceWindowStartC(DateTime value) { Data.AllowanceWindowStartC = value; }
    public int GetAllowanceCountD() { return Data.AllowanceCountD; }
    public void SetAllowanceCountD(int value) { Data.AllowanceCountD = value; }
    public DateTime GetAllowanceWindowStartD() { return Data.AllowanceWindowStartD; }
    public void SetAllowanceWindowStartD(DateTime value) { Data.AllowanceWindowStartD = value; }
    public int GetAllowanceCountE() { return Data.AllowanceCountE; }
    public void SetAllowanceCountE(int value) { Data.AllowanceCountE = value; }
    public DateTime GetAllowanceWindowStartE() { return Data.AllowanceWindowStartE; }
    public void SetAllowanceWindowStartE(DateTime value) { Data.AllowanceWindowStartE = value; }
    public bool GetOptionFlagA() { return Data.OptionFlagA; }
    public void SetOptionFlagA(bool value) { Data.OptionFlagA = value; }
    public bool GetRatePromptDoneKind0() { return Data.RatePromptDoneKind0; }
    public void SetRatePromptDoneKind0(bool value) { Data.RatePromptDoneKind0 = value; }
    public bool GetRatePromptDoneKind2() { return Data.RatePromptDoneKind2; }
    public void SetRatePromptDoneKind2(bool value) { Data.RatePromptDoneKind2 = value; }
    public float GetScreenScale() { return Data.ScreenScale; }
    public void SetScreenScale(float value) { Data.ScreenScale = value; }
    public DateTime GetStoreDate() { return Data.StoreDate; }
    public void SetStoreDate(DateTime value) { Data.StoreDate = value; }
    public bool GetPromptFlagA() { return Data.PromptFlagA; }
    public void SetPromptFlagA(bool value) { Data.PromptFlagA = value; }
    public bool GetPromptFlagB() { return Data.PromptFlagB; }
    public void SetPromptFlagB(bool value) { Data.PromptFlagB = value; }
    public bool GetPromptFlagC() { return Data.PromptFlagC; }
    public void SetPromptFlagC(bool value) { Data.PromptFlagC = value; }
    public int GetComebackRaceCount() { return Data.ComebackRaceCount; }
    public void SetComebackRaceCount(int value) { Data.ComebackRaceCount = value; }
    public bool GetPromptGateFlag() { return Data.PromptGateFlag; }
    public void SetPromptGateFlag(bool value) { Data.PromptGateFlag = value; }
    public int GetPromptGateRaces() { return Data.PromptGateRaces; }
    public void SetPromptGateRaces(int value) { Data.PromptGateRaces = value; }
    public int GetSavedIntH() { return Data.SavedIntH; }
    public void SetSavedIntH(int value) { Data.SavedIntH = value; }
    public DateTime GetSavedDateB() { return Data.SavedDateB; }
    public void SetSavedDateB(DateTime value) { Data.SavedDateB = value; }
    public int GetComebackClaims() { return Data.ComebackClaims; }
    public void SetComebackClaims(int value) { Data.ComebackClaims = value; }
    public int GetComebackTier() { return Data.ComebackTier; }
    public void SetComebackTier(int value) { Data.ComebackTier = value; }
    public int GetComebackValueB() { return Data.ComebackValueB; }
    public void SetComebackValueB(int value) { Data.ComebackValueB = value; }
    public int GetComebackValueC() { return Data.ComebackValueC; }
    public void SetComebackValueC(int value) { Data.ComebackValueC = value; }
    public DateTime GetComebackDate() { return Data.ComebackDate; }
    public void SetComebackDate(DateTime value) { Data.ComebackDate = value; }
    public int GetRacesAtLastCarPurchase() { return Data.RacesAtLastCarPurchase; }
    public void SetRacesAtLastCarPurchase(int value) { Data.RacesAtLastCarPurchase = value; }

    public string GetTierTextA(int tier) { return Data.GetTierTextA(tier); }
    public void SetTierTextA(int tier, string text) { Data.SetTierTextA(tier, text); }
    public string GetTierTextB(int tier) { return Data.GetTierTextB(tier); }
    public void SetTierTextB(int tier, string text) { Data.SetTierTextB(tier, text); }
    public int GetTierSpecialState(int tier) { return Data.GetTierSpecialState(tier); }

    public void SetTierSpecialState(int tier, int value)
    {
        Debug.Log("PlayerProfile: special state of tier " + tier.ToString(CultureInfo.InvariantCulture) + " set to " +
                  value.ToString(CultureInfo.InvariantCulture));
        Data.SetTierSpecialState(tier, value);
    }

    public void GetSpecialOffer(out DateTime time, out int number, out string key, out bool active)
    {
        time = Data.SpecialOfferTime;
        number = Data.SpecialOfferNumber;
        key = Data.SpecialOfferKey;
        active = Data.SpecialOfferActive;
    }

    public void SetSpecialOffer(DateTime time, int number, string key, bool active)
    {
        Data.SpecialOfferTime = time;
        Data.SpecialOfferNumber = number;
        Data.SpecialOfferKey = key;
        Data.SpecialOfferActive = active;
    }

    public int GetSecondaryEarned() { return Data.SecondaryEarned; }

    public bool HasCompletedPromptOrFlag()
    {
        return Data.CompletedPromptIds.Contains(10521) || Data.PromptFlagA;
    }

    // The player's name as a label shows it: the social login's name (its short name when the full one does
    // not fit the label), else the game-services alias, else the localised default name.
    public string GetDisplayName(SpriteText label)
    {
        SocialLoginManager login = SocialLoginManager.Instance;
        if (login != null && login.IsSignedIn && !string.IsNullOrEmpty(login.FullName))
        {
            string name = login.FullName;
            if (label != null && label.GetWidth(name) > label.wrapWidth)
                name = login.ShortName;
            if (Displayable(name))
                return name;
        }
        Kobrix_GameCenterController services = Kobrix_GameCenterController.Instance;
        if (!ReferenceEquals(services, null) && services != null && services.IsSignedIn())
        {
            string alias = services.PlayerAlias();
            if (Displayable(alias))
                return alias;
        }
        return LocalisationManager.GetString(DefaultNameKey);
    }

    private static bool Displayable(string text)
    {
        return !string.IsNullOrEmpty(text) && UIUtils.IsDisplayableText(text);
    }
}
