using System;
using System.Collections.Generic;
using System.Globalization;
using System.Text;

// Everything the game remembers about one career: currencies, level, energy, garage, race progress,
// daily and rolling allowances and the bookkeeping other parts of the game keep here. Times are UTC except
// LastSavedAt (local).
public class PlayerProfileData
{
    // The starter car's key and the marker of an empty per-tier text slot.
    public const string StarterCarKey = "starter";
    public const string UnsetMarker = "none";
    public const int TierCount = 5;
    public const double LoadCheckLeadSeconds = 128700;

    private const string Heading = "Career record\n";
    private const string Separator = "\n";

    public string SaveVersion;
    public string ProfileId;
    public string LadderProgressText;
    public string TierTextA0;
    public string TierTextA1;
    public string TierTextA2;
    public string TierTextA3;
    public string TierTextA4;
    public string TierTextB0;
    public string TierTextB1;
    public string TierTextB2;
    public string TierTextB3;
    public string TierTextB4;
    public string CurrentCarKey;
    public List<CarGarageInstance> Garage;
    public List<int> CompletedEventIds;
    public List<int> CompletedPromptIds;
    public List<Arrival> PendingArrivals;
    public List<Kobrix_GameCenterController.AchievementData> AchievementProgress;
    public List<Kobrix_GameCenterController.ScoreData> LeaderboardScores;
    public string SpecialOfferKey;
    public List<int> SeenEventIds;
    public List<string> PurchaseLog;
    public bool WrittenByCurrentFormat;
    public DateTime LastSavedAt;
    public float BestTimeQuarter;
    public float BestTimeHalf;
    public float TotalDistance;
    public int MinutesPlayed;
    public int MinutesOnScreen5;
    public float SavedFloatA;
    public int PrimarySpent;
    public int PrimaryEarned;
    public int SecondaryEarned;
    public int SecondarySpent;
    public int Experience;
    public int Level;
    public int Energy;
    public int EnergyRefillsBought;
    public DateTime EnergyStampedAt;
    public DateTime AdWindowStart;
    public int AdsShownInWindow;
    public int SpecialEventCounter;
    public int TierSpecialState0;
    public int TierSpecialState1;
    public int TierSpecialState2;
    public int TierSpecialState3;
    public int TierSpecialState4;
    public int SavedIntC;
    public int DailyUsesToday;
    public int DailyUseDay;
    public int DailyStreak;
    public bool FlagA;
    public bool FlagB;
    public DateTime ComebackDueDate;
    public bool SavedFlagC;
    public int RacesRun;
    public int ModeRacesRun;
    public int BonusRacesUsed;
    public int RacesWon;
    public int ScreenCounterA;
    public int ScreenCounterB;
    public int StoreCounterA;
    public int StoreCounterB;
    public int CompletedEventsPerTier0;
    public int CompletedEventsPerTier1;
    public int CompletedEventsPerTier2;
    public int CompletedEventsPerTier3;
    public int CompletedEventsPerTier4;
    public bool musicOff;
    public bool soundOff;
    public int BonusRacesLeft;
    public bool BonusFlag;
    public DateTime SavedDateA;
    public int HubStartCount;
    public int AdGateCount;
    public bool TransientFlag;
    public int SavedIntE;
    public int SavedIntF;
    public int SavedIntG;
    public int ScreenCounterC;
    public int ScreenCounterD;
    public int ScreenCounterE;
    public bool HasBoughtCar;
    public int PromptCounter;
    public bool HasBoughtUpgrade;
    public DateTime LoadCheckDateA;
    public DateTime LoadCheckDateB;
    public DateTime LoadCheckDateC;
    public DateTime SpecialOfferTime;
    public int SpecialOfferNumber;
    public bool SpecialOfferActive;
    public bool PanelFlagA;
    public bool PanelFlagB;
    public int ScreenValueA;
    public int ScreenValueB;
    public int AllowanceCountA;
    public DateTime AllowanceWindowStartA;
    public int AllowanceCountB;
    public DateTime AllowanceWindowStartB;
    public int AllowanceCountC;
    public DateTime AllowanceWindowStartC;
    public int AllowanceCountD;
    public DateTime AllowanceWindowStartD;
    public int AllowanceCountE;
    public DateTime AllowanceWindowStartE;
    public bool OptionFlagA;
    public bool RatePromptDoneKind0;
    public bool RatePromptDoneKind2;
    public float ScreenScale;
    public DateTime StoreDate;
    public bool PromptFlagA;
    public bool PromptFlagB;
    public bool PromptFlagC;
    public int ComebackRaceCount;
    public bool PromptGateFlag;
    public int PromptGateRaces;
    public int SavedIntH;

    // The server message last counted (kept in a saved int nothing else uses).
    public int ServerMessageId
    {
        get { return SavedIntE; }
        set { SavedIntE = value; }
    }

    // The one-time reward of the first social sign-in is still to be claimed (stored inverted in a saved flag
    // that starts clear).
    public bool SocialRewardPending
    {
        get { return !SavedFlagC; }
        set { SavedFlagC = !value; }
    }
    // The guided prompts' skip notice is waiting for the garage, and the races run when their sign-in offer was
    // last shown (kept in a saved flag and a saved int nothing else uses).
    public bool PromptSkipNoticePending
    {
        get { return PromptFlagB; }
        set { PromptFlagB = value; }
    }

    public int SignInRewardShownRaces
    {
        get { return SavedIntG; }
        set { SavedIntG = value; }
    }

    // The race entries of the entry pack bought and still active; 0 when none is.
    public int entryPackAmount { get { return ScreenValueB; } set { ScreenValueB = value; } }
    // The invite counters and reward windows per channel (e-mail, text message, social network), kept in
    // saved counters and allowance windows nothing else uses.
    public int emailInvitesSent { get { return ScreenCounterC; } set { ScreenCounterC = value; } }
    public int smsInvitesSent { get { return ScreenCounterD; } set { ScreenCounterD = value; } }
    public int socialInvitesSent { get { return ScreenCounterE; } set { ScreenCounterE = value; } }
    public int emailRewardCount { get { return AllowanceCountA; } set { AllowanceCountA = value; } }
    public int smsRewardCount { get { return AllowanceCountB; } set { AllowanceCountB = value; } }
    public int socialRewardCount { get { return AllowanceCountC; } set { AllowanceCountC = value; } }
    public DateTime emailRewardWindowStart
    {
        get { return AllowanceWindowStartA; }
        set { AllowanceWindowStartA = value; }
    }
    public DateTime smsRewardWindowStart
    {
        get { return AllowanceWindowStartB; }
        set { AllowanceWindowStartB = value; }
    }
    public DateTime socialRewardWindowStart
    {
        get { return AllowanceWindowStartC; }
        set { AllowanceWindowStartC = value; }
    }

    // The first race's shift tutorial has finished and never starts again (stored in a saved flag the guided
    // prompts keep).
    public bool introRaceTutorialDone
    {
        get { return PromptFlagC; }
        set { PromptFlagC = value; }
    }

    // The post-race prompts' counters and flags (of the result screen), kept in saved slots nothing
    // else uses: races since the upgrade advice and since the retry offer, retry offers shown, the
    // milestone pop-up, the upgrade introduction (read with prompt 10521), the last announced friend time.
    public int racesSinceUpgradePrompt { get { return ScreenCounterA; } set { ScreenCounterA = value; } }
    public int racesSinceRetryPrompt { get { return ScreenCounterB; } set { ScreenCounterB = value; } }
    public int retryPromptCount { get { return SavedIntC; } set { SavedIntC = value; } }
    public bool milestonePromptShown { get { return BonusFlag; } set { BonusFlag = value; } }
    public bool upgradePromptShown { get { return PromptFlagA; } set { PromptFlagA = value; } }
    public float lastBeatenFriendTime { get { return SavedFloatA; } set { SavedFloatA = value; } }
    public int specialRacesLeft { get { return BonusRacesLeft; } set { BonusRacesLeft = value; } }

    public DateTime SavedDateB;
    public int ComebackClaims;
    public int ComebackTier;
    public int ComebackValueB;
    public int ComebackValueC;
    public DateTime ComebackDate;
    public int RacesAtLastCarPurchase;
    // The tuning screen's dyno run is paid for, until leaving that screen is confirmed.
    public bool dynoUnlocked;
    // Showings of the server message last counted (its own field: the clock check's offences hold SavedIntH).
    public int ServerMessageShows;

    public PlayerProfileData()
    {
        DateTime now = DateTime.UtcNow;
        Level = 1;
        Energy = 10;
        LadderProgressText = "";
        for (int tier = 0; tier < TierCount; tier++)
        {
            SetTierTextA(tier, UnsetMarker);
            SetTierTextB(tier, UnsetMarker);
        }
        Garage = new List<CarGarageInstance>();
        CompletedEventIds = new List<int>();
        CompletedPromptIds = new List<int>();
        PendingArrivals = new List<Arrival>();
        AchievementProgress = new List<Kobrix_GameCenterController.AchievementData>();
        LeaderboardScores = new List<Kobrix_GameCenterController.ScoreData>();
        LoadCheckDateC = now;
        SpecialOfferTime = now;
        ScreenValueA = -1;
        OptionFlagA = true;
        ScreenScale = 100f;
        StoreDate = now;
        ComebackRaceCount = 10;
        PromptGateFlag = true;
        SeenEventIds = new List<int>();
        PurchaseLog = new List<string>();
    }

    // The start values of a new career; called right after the constructor.
    public void SetDefaults()
    {
        BestTimeQuarter = BestTimeHalf = SavedFloatA = TotalDistance = 0f;
        MinutesPlayed = MinutesOnScreen5 = PrimarySpent = PrimaryEarned = SecondaryEarned = SecondarySpent = Experience = 0;
        Level = 1;

        SpecialEventCounter = 0;
        for (int tier = 0; tier < TierCount; tier++)
            SetTierSpecialState(tier, 0);
        HasBoughtCar = false;
        PromptCounter = 0;

        LoadCheckDateB = DateTime.UtcNow;
        LoadCheckDateA = DateTime.UtcNow.AddSeconds(-LoadCheckLeadSeconds);

        BonusRacesLeft = 0;
        BonusFlag = false;
        SavedIntG = 0;
        SavedFlagC = false;
        HubStartCount = ScreenCounterC = ScreenCounterD = ScreenCounterE = 0;
        TransientFlag = false;

        ComebackDueDate = DateTime.UtcNow.AddDays(3);

        CompletedEventIds.Clear();
        CompletedPromptIds.Clear();
        CurrentCarKey = StarterCarKey;
        PendingArrivals.Clear();

        ArrivalScheduler scheduler = ArrivalScheduler.Instance;
        if (scheduler != null)
            scheduler.ClearAll();

        // The game-services records by the controller's rule, into this record's own lists.
        LeaderboardScores.Clear();
        LeaderboardScores.AddRange(Kobrix_GameCenterController.NewScoreRecords());
        AchievementProgress.Clear();
        AchievementProgress.AddRange(Kobrix_GameCenterController.NewAchievementRecords());

        LoadCheckDateC = DateTime.UtcNow;
        for (int tier = 0; tier < TierCount; tier++)
        {
            SetCompletedEventsInTier(tier, 0);
            SetTierTextA(tier, UnsetMarker);
            SetTierTextB(tier, UnsetMarker);
        }
        FlagA = FlagB = false;

        Energy = 10;
        EnergyRefillsBought = 0;
        EnergyStampedAt = DateTime.UtcNow;

        SpecialOfferTime = DateTime.UtcNow;
        SpecialOfferNumber = 0;
        SpecialOfferKey = "";
        SpecialOfferActive = true;
        PanelFlagA = PanelFlagB = false;
        ScreenValueA = -1;
        ScreenValueB = 0;

        AllowanceCountA = AllowanceCountB = AllowanceCountC = AllowanceCountD = 0;
        AllowanceWindowStartA = AllowanceWindowStartB = AllowanceWindowStartC = AllowanceWindowStartD = DateTime.UtcNow;

        ScreenScale = 100f;
        RatePromptDoneKind0 = RatePromptDoneKind2 = false;
        StoreDate = DateTime.UtcNow;
        PromptFlagA = PromptFlagB = PromptFlagC = false;
        ComebackRaceCount = 10;

        ComebackClaims = 0;
        SavedIntH = 0;
        SavedDateB = DateTime.UtcNow;
        PromptGateFlag = true;
        PromptGateRaces = 0;
        ComebackTier = ComebackValueB = ComebackValueC = 0;
        ComebackDate = DateTime.UtcNow.AddDays(100);

        AdGateCount = 0;
        RacesAtLastCarPurchase = 0;
        dynoUnlocked = false;
        ServerMessageShows = 0;
        AdWindowStart = DateTime.UtcNow;
        AdsShownInWindow = 0;

        SeenEventIds.Clear();
        PurchaseLog.Clear();
    }

    // The per-tier slots; a tier outside 0-4 reads its fallback and writes nothing.
    public string GetTierTextA(int tier)
    {
        switch (tier)
        {
        case 0: return TierTextA0;
        case 1: return TierTextA1;
        case 2: return TierTextA2;
        case 3: return TierTextA3;
        case 4: return TierTextA4;
        default: return UnsetMarker;
        }
    }

    public void SetTierTextA(int tier, string text)
    {
        switch (tier)
        {
        case 0: TierTextA0 = text; break;
        case 1: TierTextA1 = text; break;
        case 2: TierTextA2 = text; break;
        case 3: TierTextA3 = text; break;
        case 4: TierTextA4 = text; break;
        }
    }

    public string GetTierTextB(int tier)
    {
        switch (tier)
        {
        case 0: return TierTextB0;
        case 1: return TierTextB1;
        case 2: return TierTextB2;
        case 3: return TierTextB3;
        case 4: return TierTextB4;
        default: return UnsetMarker;
        }
    }

    public void SetTierTextB(int tier, string text)
    {
        switch (tier)
        {
        case 0: TierTextB0 = text; break;
        case 1: TierTextB1 = text; break;
        case 2: TierTextB2 = text; break;
        case 3: TierTextB3 = text; break;
        case 4: TierTextB4 = text; break;
        }
    }

    public int GetTierSpecialState(int tier)
    {
        switch (tier)
        {
        case 1: return TierSpecialState1;
        case 2: return TierSpecialState2;
        case 3: return TierSpecialState3;
        case 4: return TierSpecialState4;
        default: return TierSpecialState0;
        }
    }

    public void SetTierSpecialState(int tier, int value)
    {
        switch (tier)
        {
        case 0: TierSpecialState0 = value; break;
        case 1: TierSpecialState1 = value; break;
        case 2: TierSpecialState2 = value; break;
        case 3: TierSpecialState3 = value; break;
        case 4: TierSpecialState4 = value; break;
        }
    }

    // False (and 0) for a tier outside 0-4.
    public bool TryGetCompletedEventsInTier(int tier, out int count)
    {
        switch (tier)
        {
        case 0: count = CompletedEventsPerTier0; return true;
        case 1: count = CompletedEventsPerTier1; return true;
        case 2: count = CompletedEventsPerTier2; return true;
        case 3: count = CompletedEventsPerTier3; return true;
        case 4: count = CompletedEventsPerTier4; return true;
        default: count = 0; return false;
        }
    }

    public void SetCompletedEventsInTier(int tier, int count)
    {
        switch (tier)
        {
        case 0: CompletedEventsPerTier0 = count; break;
        case 1: CompletedEventsPerTier1 = count; break;
        case 2: CompletedEventsPerTier2 = count; break;
        case 3: CompletedEventsPerTier3 = count; break;
        case 4: CompletedEventsPerTier4 = count; break;
        }
    }

    private static readonly int[] UpgradePrintOrder = { 0, 4, 1, 2, 6, 5, 3 };

    private static void Line(StringBuilder text, string label, string value)
    {
        text.Append(label).Append(value).Append(Separator);
    }

    private static string Decimal(int value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    private static string Figure(float value)
    {
        return value.ToString(CultureInfo.InvariantCulture);
    }

    public override string ToString()
    {
        var text = new StringBuilder(Heading);
        Line(text, "Races run: ", Decimal(RacesRun));
        Line(text, "Races won: ", Decimal(RacesWon));
        Line(text, "Primary balance (earned - spent): ", Decimal(PrimaryEarned - PrimarySpent));
        Line(text, "Saved count C: ", Decimal(SavedIntC));
        Line(text, "Secondary balance (earned - spent): ", Decimal(SecondaryEarned - SecondarySpent));
        Line(text, "Secondary earned: ", Decimal(SecondaryEarned));
        Line(text, "Best quarter-mile time: ", Figure(BestTimeQuarter));
        Line(text, "Best half-mile time: ", Figure(BestTimeHalf));
        Line(text, "Saved figure A: ", Figure(SavedFloatA));
        Line(text, "Current car: ", CurrentCarKey);
        text.Append(Separator);
        Line(text, "Current car key: ", CurrentCarKey);
        foreach (CarGarageInstance car in Garage)
        {
            Line(text, "Garage car: ", car.CarKey);
            foreach (int type in UpgradePrintOrder)
                Line(text, "  owned level " + Decimal(type) + ": ", Decimal(car.Upgrades[type].OwnedLevel));
            foreach (int type in UpgradePrintOrder)
                Line(text, "  fitted level " + Decimal(type) + ": ", Decimal(car.Upgrades[type].FittedLevel));
        }
        Line(text, "Pending arrivals: ", Decimal(PendingArrivals.Count));
        foreach (Arrival arrival in PendingArrivals)
        {
            if (arrival.Kind == Arrival.CarKind)
                text.Append("Car ").Append(arrival.CarId).Append(" arrives at ")
                    .Append(arrival.ArrivalTime.ToString(CultureInfo.InvariantCulture)).Append(".\n");
        }
        return text.ToString();
    }
}
