using System.Collections.Generic;
using JsonTree;

// The career document's members in the order they are written: key, career-record field, type and the
// value a missing member reads as.
public static class CareerDocumentTable
{
    // The version a document without one is taken to come from: the oldest format.
    public const string NoVersion = "1.0.0";

    public static readonly CareerMember[] Members =
    {
        Text("o", "ProfileId", d => d.ProfileId, (d, v) => d.ProfileId = v, ""),
        new MarkerMember("ok", "WrittenByCurrentFormat", (d, v) => d.WrittenByCurrentFormat = v),
        Time("ls", "LastSavedAt", d => d.LastSavedAt, (d, v) => d.LastSavedAt = v, false),
        Text("v", "SaveVersion", d => d.SaveVersion, (d, v) => d.SaveVersion = v, NoVersion),
        Float("bq", "BestTimeQuarter", d => d.BestTimeQuarter, (d, v) => d.BestTimeQuarter = v),
        Float("bh", "BestTimeHalf", d => d.BestTimeHalf, (d, v) => d.BestTimeHalf = v),
        Float("td", "TotalDistance", d => d.TotalDistance, (d, v) => d.TotalDistance = v),
        Int("mp", "MinutesPlayed", d => d.MinutesPlayed, (d, v) => d.MinutesPlayed = v),
        Int("m5", "MinutesOnScreen5", d => d.MinutesOnScreen5, (d, v) => d.MinutesOnScreen5 = v),
        Float("f1", "SavedFloatA", d => d.SavedFloatA, (d, v) => d.SavedFloatA = v),
        Int("ps", "PrimarySpent", d => d.PrimarySpent, (d, v) => d.PrimarySpent = v),
        Int("pe", "PrimaryEarned", d => d.PrimaryEarned, (d, v) => d.PrimaryEarned = v),
        Int("se", "SecondaryEarned", d => d.SecondaryEarned, (d, v) => d.SecondaryEarned = v),
        Int("ss", "SecondarySpent", d => d.SecondarySpent, (d, v) => d.SecondarySpent = v),
        Int("xp", "Experience", d => d.Experience, (d, v) => d.Experience = v),
        Int("du", "DailyUsesToday", d => d.DailyUsesToday, (d, v) => d.DailyUsesToday = v),
        Int("dd", "DailyUseDay", d => d.DailyUseDay, (d, v) => d.DailyUseDay = v),
        Int("er", "EnergyRefillsBought", d => d.EnergyRefillsBought, (d, v) => d.EnergyRefillsBought = v),
        Int("sc", "SpecialEventCounter", d => d.SpecialEventCounter, (d, v) => d.SpecialEventCounter = v),
        new TierStateMember("t0", "TierSpecialState0", 0),
        new TierStateMember("t1", "TierSpecialState1", 1),
        new TierStateMember("t2", "TierSpecialState2", 2),
        new TierStateMember("t3", "TierSpecialState3", 3),
        new TierStateMember("t4", "TierSpecialState4", 4),
        Bool("fA", "FlagA", d => d.FlagA, (d, v) => d.FlagA = v),
        Bool("fB", "FlagB", d => d.FlagB, (d, v) => d.FlagB = v),
        Time("es", "EnergyStampedAt", d => d.EnergyStampedAt, (d, v) => d.EnergyStampedAt = v, false),
        Bool("fC", "SavedFlagC", d => d.SavedFlagC, (d, v) => d.SavedFlagC = v),
        Int("rr", "RacesRun", d => d.RacesRun, (d, v) => d.RacesRun = v),
        Int("mr", "ModeRacesRun", d => d.ModeRacesRun, (d, v) => d.ModeRacesRun = v),
        Int("ic", "SavedIntC", d => d.SavedIntC, (d, v) => d.SavedIntC = v),
        Int("ds", "DailyStreak", d => d.DailyStreak, (d, v) => d.DailyStreak = v),
        Text("lp", "LadderProgressText", d => d.LadderProgressText, (d, v) => d.LadderProgressText = v, ""),
        Int("bu", "BonusRacesUsed", d => d.BonusRacesUsed, (d, v) => d.BonusRacesUsed = v),
        Int("rw", "RacesWon", d => d.RacesWon, (d, v) => d.RacesWon = v),
        Int("ca", "ScreenCounterA", d => d.ScreenCounterA, (d, v) => d.ScreenCounterA = v),
        Int("cb", "ScreenCounterB", d => d.ScreenCounterB, (d, v) => d.ScreenCounterB = v),
        Int("sa", "StoreCounterA", d => d.StoreCounterA, (d, v) => d.StoreCounterA = v),
        Int("sb", "StoreCounterB", d => d.StoreCounterB, (d, v) => d.StoreCounterB = v),
        Int("c0", "CompletedEventsPerTier0", d => d.CompletedEventsPerTier0, (d, v) => d.CompletedEventsPerTier0 = v),
        Int("c1", "CompletedEventsPerTier1", d => d.CompletedEventsPerTier1, (d, v) => d.CompletedEventsPerTier1 = v),
        Int("c2", "CompletedEventsPerTier2", d => d.CompletedEventsPerTier2, (d, v) => d.CompletedEventsPerTier2 = v),
        Text("a0", "TierTextA0", d => d.TierTextA0, (d, v) => d.TierTextA0 = v, ""),
        Text("a1", "TierTextA1", d => d.TierTextA1, (d, v) => d.TierTextA1 = v, ""),
        Text("a2", "TierTextA2", d => d.TierTextA2, (d, v) => d.TierTextA2 = v, ""),
        Text("a3", "TierTextA3", d => d.TierTextA3, (d, v) => d.TierTextA3 = v, ""),
        Text("a4", "TierTextA4", d => d.TierTextA4, (d, v) => d.TierTextA4 = v, ""),
        Text("b0", "TierTextB0", d => d.TierTextB0, (d, v) => d.TierTextB0 = v, ""),
        Text("b1", "TierTextB1", d => d.TierTextB1, (d, v) => d.TierTextB1 = v, ""),
        Text("b2", "TierTextB2", d => d.TierTextB2, (d, v) => d.TierTextB2 = v, ""),
        Text("b3", "TierTextB3", d => d.TierTextB3, (d, v) => d.TierTextB3 = v, ""),
        Text("b4", "TierTextB4", d => d.TierTextB4, (d, v) => d.TierTextB4 = v, ""),
        Bool("fa", "musicOff", d => d.musicOff, (d, v) => d.musicOff = v),
        Bool("fb", "soundOff", d => d.soundOff, (d, v) => d.soundOff = v),
        Int("c3", "CompletedEventsPerTier3", d => d.CompletedEventsPerTier3, (d, v) => d.CompletedEventsPerTier3 = v),
        Bool("bf", "BonusFlag", d => d.BonusFlag, (d, v) => d.BonusFlag = v),
        Time("cd", "ComebackDueDate", d => d.ComebackDueDate, (d, v) => d.ComebackDueDate = v, false),
        Int("c4", "CompletedEventsPerTier4", d => d.CompletedEventsPerTier4, (d, v) => d.CompletedEventsPerTier4 = v),
        Int("bl", "BonusRacesLeft", d => d.BonusRacesLeft, (d, v) => d.BonusRacesLeft = v),
        Int("hs", "HubStartCount", d => d.HubStartCount, (d, v) => d.HubStartCount = v),
        Int("ie", "SavedIntE", d => d.SavedIntE, (d, v) => d.SavedIntE = v),
        Int("if", "SavedIntF", d => d.SavedIntF, (d, v) => d.SavedIntF = v),
        Int("ig", "SavedIntG", d => d.SavedIntG, (d, v) => d.SavedIntG = v),
        Bool("hc", "HasBoughtCar", d => d.HasBoughtCar, (d, v) => d.HasBoughtCar = v),
        Int("cc", "ScreenCounterC", d => d.ScreenCounterC, (d, v) => d.ScreenCounterC = v),
        Bool("hu", "HasBoughtUpgrade", d => d.HasBoughtUpgrade, (d, v) => d.HasBoughtUpgrade = v),
        Time("da", "SavedDateA", d => d.SavedDateA, (d, v) => d.SavedDateA = v, false),
        Time("la", "LoadCheckDateA", d => d.LoadCheckDateA, (d, v) => d.LoadCheckDateA = v, false),
        Text("car", "CurrentCarKey", d => d.CurrentCarKey, (d, v) => d.CurrentCarKey = v, ""),
        Int("cD", "ScreenCounterD", d => d.ScreenCounterD, (d, v) => d.ScreenCounterD = v),
        Int("lv", "Level", d => d.Level, (d, v) => d.Level = v),
        Time("lb", "LoadCheckDateB", d => d.LoadCheckDateB, (d, v) => d.LoadCheckDateB = v, false),
        Int("en", "Energy", d => d.Energy, (d, v) => d.Energy = v, 10),
        Int("cE", "ScreenCounterE", d => d.ScreenCounterE, (d, v) => d.ScreenCounterE = v),
        Int("pc", "PromptCounter", d => d.PromptCounter, (d, v) => d.PromptCounter = v),
        Time("lc", "LoadCheckDateC", d => d.LoadCheckDateC, (d, v) => d.LoadCheckDateC = v, false),
        Bool("pg", "PromptGateFlag", d => d.PromptGateFlag, (d, v) => d.PromptGateFlag = v),
        Int("pr", "PromptGateRaces", d => d.PromptGateRaces, (d, v) => d.PromptGateRaces = v),
        IntList("ce", "CompletedEventIds", d => d.CompletedEventIds, (d, v) => d.CompletedEventIds = v),
        Int("ag", "AdGateCount", d => d.AdGateCount, (d, v) => d.AdGateCount = v),
        new RecordListMember<CarGarageInstance>("garage", "Garage", d => d.Garage, (d, v) => d.Garage = v,
                                                CarGarageInstance.Write, CarGarageInstance.Read),
        IntList("cp", "CompletedPromptIds", d => d.CompletedPromptIds, (d, v) => d.CompletedPromptIds = v),
        IntList("sv", "SeenEventIds", d => d.SeenEventIds, (d, v) => d.SeenEventIds = v),
        new RecordListMember<Arrival>("arrivals", "PendingArrivals", d => d.PendingArrivals, (d, v) => d.PendingArrivals = v,
                                      CareerRecords.WriteArrival, CareerRecords.ReadArrival),
        new RecordListMember<Kobrix_GameCenterController.AchievementData>(
            "ach", "AchievementProgress", d => d.AchievementProgress, (d, v) => d.AchievementProgress = v,
            CareerRecords.WriteAchievement, CareerRecords.ReadAchievement),
        new RecordListMember<Kobrix_GameCenterController.ScoreData>(
            "lbs", "LeaderboardScores", d => d.LeaderboardScores, (d, v) => d.LeaderboardScores = v,
            CareerRecords.WriteScore, CareerRecords.ReadScore),
        Int("cr", "ComebackRaceCount", d => d.ComebackRaceCount, (d, v) => d.ComebackRaceCount = v, 10),
        Time("db", "SavedDateB", d => d.SavedDateB, (d, v) => d.SavedDateB = v, true),
        Time("aw", "AdWindowStart", d => d.AdWindowStart, (d, v) => d.AdWindowStart = v, true),
        Int("as", "AdsShownInWindow", d => d.AdsShownInWindow, (d, v) => d.AdsShownInWindow = v),
        Int("ih", "SavedIntH", d => d.SavedIntH, (d, v) => d.SavedIntH = v),
        Int("kc", "ComebackClaims", d => d.ComebackClaims, (d, v) => d.ComebackClaims = v),
        Time("ot", "SpecialOfferTime", d => d.SpecialOfferTime, (d, v) => d.SpecialOfferTime = v, true),
        Int("on", "SpecialOfferNumber", d => d.SpecialOfferNumber, (d, v) => d.SpecialOfferNumber = v),
        Text("ky", "SpecialOfferKey", d => d.SpecialOfferKey, (d, v) => d.SpecialOfferKey = v, ""),
        Bool("oa", "SpecialOfferActive", d => d.SpecialOfferActive, (d, v) => d.SpecialOfferActive = v, true),
        Bool("pa", "PanelFlagA", d => d.PanelFlagA, (d, v) => d.PanelFlagA = v),
        Bool("pb", "PanelFlagB", d => d.PanelFlagB, (d, v) => d.PanelFlagB = v),
        Int("va", "ScreenValueA", d => d.ScreenValueA, (d, v) => d.ScreenValueA = v),
        Int("vb", "ScreenValueB", d => d.ScreenValueB, (d, v) => d.ScreenValueB = v),
        Int("wa", "AllowanceCountA", d => d.AllowanceCountA, (d, v) => d.AllowanceCountA = v),
        Time("wA", "AllowanceWindowStartA", d => d.AllowanceWindowStartA, (d, v) => d.AllowanceWindowStartA = v, false),
        Int("wb", "AllowanceCountB", d => d.AllowanceCountB, (d, v) => d.AllowanceCountB = v),
        Time("wB", "AllowanceWindowStartB", d => d.AllowanceWindowStartB, (d, v) => d.AllowanceWindowStartB = v, false),
        Int("wc", "AllowanceCountC", d => d.AllowanceCountC, (d, v) => d.AllowanceCountC = v),
        Time("wC", "AllowanceWindowStartC", d => d.AllowanceWindowStartC, (d, v) => d.AllowanceWindowStartC = v, false),
        Bool("of", "OptionFlagA", d => d.OptionFlagA, (d, v) => d.OptionFlagA = v),
        Int("wd", "AllowanceCountD", d => d.AllowanceCountD, (d, v) => d.AllowanceCountD = v),
        Time("wD", "AllowanceWindowStartD", d => d.AllowanceWindowStartD, (d, v) => d.AllowanceWindowStartD = v, false),
        Int("we", "AllowanceCountE", d => d.AllowanceCountE, (d, v) => d.AllowanceCountE = v),
        Time("wE", "AllowanceWindowStartE", d => d.AllowanceWindowStartE, (d, v) => d.AllowanceWindowStartE = v, false),
        Bool("r0", "RatePromptDoneKind0", d => d.RatePromptDoneKind0, (d, v) => d.RatePromptDoneKind0 = v),
        Bool("r2", "RatePromptDoneKind2", d => d.RatePromptDoneKind2, (d, v) => d.RatePromptDoneKind2 = v),
        Time("sd", "StoreDate", d => d.StoreDate, (d, v) => d.StoreDate = v, false),
        Bool("qa", "PromptFlagA", d => d.PromptFlagA, (d, v) => d.PromptFlagA = v),
        Bool("qb", "PromptFlagB", d => d.PromptFlagB, (d, v) => d.PromptFlagB = v),
        Float("sS", "ScreenScale", d => d.ScreenScale, (d, v) => d.ScreenScale = v),
        Bool("qc", "PromptFlagC", d => d.PromptFlagC, (d, v) => d.PromptFlagC = v),
        TextList("pl", "PurchaseLog", d => d.PurchaseLog, (d, v) => d.PurchaseLog = v),
        Int("kt", "ComebackTier", d => d.ComebackTier, (d, v) => d.ComebackTier = v),
        Int("kb", "ComebackValueB", d => d.ComebackValueB, (d, v) => d.ComebackValueB = v),
        Int("kv", "ComebackValueC", d => d.ComebackValueC, (d, v) => d.ComebackValueC = v),
        Time("kd", "ComebackDate", d => d.ComebackDate, (d, v) => d.ComebackDate = v, false),
        Int("lcp", "RacesAtLastCarPurchase", d => d.RacesAtLastCarPurchase, (d, v) => d.RacesAtLastCarPurchase = v),
        Bool("dy", "dynoUnlocked", d => d.dynoUnlocked, (d, v) => d.dynoUnlocked = v),
        Int("ms", "ServerMessageShows", d => d.ServerMessageShows, (d, v) => d.ServerMessageShows = v),
    };

    private static CareerMember Int(string key, string field, System.Func<PlayerProfileData, int> get,
                                    System.Action<PlayerProfileData, int> set, int fallback = 0)
    {
        return new IntMember(key, field, get, set, fallback);
    }

    private static CareerMember Float(string key, string field, System.Func<PlayerProfileData, float> get,
                                      System.Action<PlayerProfileData, float> set)
    {
        return new FloatMember(key, field, get, set);
    }

    private static CareerMember Bool(string key, string field, System.Func<PlayerProfileData, bool> get,
                                     System.Action<PlayerProfileData, bool> set, bool fallback = false)
    {
        return new BoolMember(key, field, get, set, fallback);
    }

    private static CareerMember Text(string key, string field, System.Func<PlayerProfileData, string> get,
                                     System.Action<PlayerProfileData, string> set, string fallback)
    {
        return new TextMember(key, field, get, set, fallback);
    }

    private static CareerMember Time(string key, string field, System.Func<PlayerProfileData, System.DateTime> get,
                                     System.Action<PlayerProfileData, System.DateTime> set, bool nowWhenMissing)
    {
        return new TimeMember(key, field, get, set, nowWhenMissing);
    }

    private static CareerMember IntList(string key, string field, System.Func<PlayerProfileData, List<int>> get,
                                        System.Action<PlayerProfileData, List<int>> set)
    {
        return new ListMember<int>(key, field, get, set, (doc, k, v) => doc.SetIntList(k, v), (doc, k) => doc.GetIntList(k));
    }

    private static CareerMember TextList(string key, string field, System.Func<PlayerProfileData, List<string>> get,
                                         System.Action<PlayerProfileData, List<string>> set)
    {
        return new ListMember<string>(key, field, get, set, (doc, k, v) => doc.SetStringList(k, v), (doc, k) => doc.GetStringList(k));
    }
}
