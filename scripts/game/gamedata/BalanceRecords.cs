using System;
using System.Collections.Generic;
using System.Text;

// Per-tier values and their periods.
public class TierValueSettings
{
    public int Value1 = 1000;
    public int Value2 = 2000;
    public int Value3 = 3000;
    public int Value4 = 4000;
    public int Value5 = 5000;
    public int Value6 = 3;
    public int Value7 = 168;
    public int Value8 = 1;
    public int Value9 = 1;
}

// Schedule values of the game's timed offers.
public class ScheduleSettings
{
    public int Value1;
    public int Value2 = 1;
    public int Value3 = 1;
    public int Value4 = 1;
    public int Value5 = 3;
    public int Value6 = 24;
    public int Value7 = 10;
    public int Value8 = 20;
    public int Value9 = 30;
    public int Value10 = 40;
    public int Value11 = 50;
    public int Value12;
    public int Value13 = 24;
    public int Value14 = 3;
    public int Value15 = 5;
    public int Value16 = 1;
    public int Value17 = 60;
    public int Value18 = 5;
    public int Value19 = 10;
    public int Value20 = 168;
    public int Value21 = 3;
    public int Value22 = 5;
}

// Interval values of the game's timers.
public class IntervalSettings
{
    public int Value1;
    public int Value2;
    public int Value3;
    public int Value4;
    public int Value5;
    public int Value6;
    public int Value7;
    public int Value8;
    public int Value9;
    public int Value10;
    public int Value11;
    public int Value12;
    public int Value13;
    public int Value14;
    public int Value15;
    public int Value16;
    public int Value17;
    public int Value18;
    public int Value19 = 14400;
    public int Value20 = 360;
    public int Value21 = 24;
    public int Value22 = 1;
}

// Switches of the balance data.
public class FlagSettings
{
    public int Value1;
    public int Value2 = 1;
}

// Four values read by tier (tiers 3 and 4 share the fourth).
public class TierQuad
{
    public int Value1;
    public int Value2;
    public int Value3;
    public int Value4;
}

// Values read by owned tier at its values 6-9.
public class OwnedTierTable
{
    public int Value1;
    public int Value2;
    public int Value3;
    public int Value4;
    public int Value5;
    public int Value6;
    public int Value7;
    public int Value8;
    public int Value9;
}

// One value per tier 0-4.
public class TierFive
{
    public int Value1;
    public int Value2;
    public int Value3;
    public int Value4;
    public int Value5;
}

// Five values read by the highest available tier.
public class FiveValues
{
    public int Value1;
    public int Value2;
    public int Value3;
    public int Value4;
    public int Value5;
    // The new-tier comeback reward.
    public int RewardBMaxClaims;
    public int RewardBIntervalHours;
    public int RewardBRacesBetween;
    public bool RewardBEnabled;
}

// Two values of a pair table.
public class ValuePair
{
    public int First;
    public int Second;
}

// Three pairs per tier 0-4, then one single pair per tier.
public class TierPairTable
{
    public ValuePair Tier0A, Tier0B, Tier0C;
    public ValuePair Tier1A, Tier1B, Tier1C;
    public ValuePair Tier2A, Tier2B, Tier2C;
    public ValuePair Tier3A, Tier3B, Tier3C;
    public ValuePair Tier4A, Tier4B, Tier4C;
    public ValuePair Single0, Single1, Single2, Single3, Single4;

    public ValuePair[] GetTriple(int tier)
    {
        switch (tier)
        {
        case 1: return new[] { Tier1A, Tier1B, Tier1C };
        case 2: return new[] { Tier2A, Tier2B, Tier2C };
        case 3: return new[] { Tier3A, Tier3B, Tier3C };
        case 4: return new[] { Tier4A, Tier4B, Tier4C };
        default: return new[] { Tier0A, Tier0B, Tier0C };
        }
    }

    public ValuePair GetSingle(int tier)
    {
        switch (tier)
        {
        case 1: return Single1;
        case 2: return Single2;
        case 3: return Single3;
        case 4: return Single4;
        default: return Single0;
        }
    }

    private static void AppendPair(StringBuilder sb, ValuePair pair)
    {
        if (pair == null)
            sb.Append("-");
        else
            sb.Append(pair.First).Append(" x ").Append(pair.Second);
    }

    public override string ToString()
    {
        var sb = new StringBuilder();
        for (int tier = 0; tier < 5; tier++)
        {
            sb.Append("[Tier ").Append(tier).Append(" pairs: ");
            ValuePair[] triple = GetTriple(tier);
            for (int i = 0; i < triple.Length; i++)
            {
                if (i > 0)
                    sb.Append(", ");
                AppendPair(sb, triple[i]);
            }
            sb.Append("]");
        }
        for (int tier = 0; tier < 5; tier++)
        {
            sb.Append("[Tier ").Append(tier).Append(" single: ");
            AppendPair(sb, GetSingle(tier));
            sb.Append("]");
        }
        sb.Append(".");
        return sb.ToString();
    }
}

public class TierTables
{
    public int Value;
    public TierPairTable PairTable = new TierPairTable();
    public TierQuad TierQuad = new TierQuad();
    public int Unread4;
    public OwnedTierTable OwnedTierTable = new OwnedTierTable();
    public FlagSettings Flags = new FlagSettings();
    public TierFive TierFive = new TierFive();
}

// Six leading values (the sixth the energy maximum), then one value per kind of event.
public class EventValues
{
    public int Value1, Value2, Value3, Value4, Value5;
    public int EnergyMax;
    public int KindH, KindE, KindC, KindD, KindB, KindA, KindF, LastThree, KindG, Other;
}

public class CatalogSettings
{
    public TierValueSettings TierValues = new TierValueSettings();
    public TierTables TierTables = new TierTables();
    public EventValues EventValues = new EventValues();
    public SaleSettings Sale = new SaleSettings();
}

// Which prices a sale covers and at which percentages (100 = full price).
public class SaleSettings
{
    public string SaleName;
    public string SaleMode;
    public int SaleValue;
    public int StandardCarPercent = 100;
    public int PremiumPercent = 100;
    // The race HUD's shift-light presentation (the main lamp bar with the feedback display's region words).
    public bool ShiftLightMode = true;
}

public class TierPairSettings
{
    public int PairsBase;
    public ValuePair Tier0 = new ValuePair();
    public ValuePair Tier1 = new ValuePair();
    public ValuePair Tier2 = new ValuePair();
    public ValuePair Tier3 = new ValuePair();
    public ValuePair Tier4 = new ValuePair();
}

// A race kind's result-bonus multipliers and its three escalation multipliers.
public class KindSettings
{
    public float BonusA;
    public float BonusB;
    public float BonusC;
    public float Unread;
    public float EscalationA;
    public float EscalationB;
    public float EscalationC;
}

public class RulesSettings
{
    public KindSettings KindH = new KindSettings();
    public KindSettings KindD = new KindSettings();
    public KindSettings KindA = new KindSettings();
    public KindSettings KindE = new KindSettings();
    public KindSettings KindF = new KindSettings();
    public KindSettings KindG = new KindSettings();
    public KindSettings KindB = new KindSettings();
    public KindSettings KindC = new KindSettings();
    public KindSettings KindALastOverride;
    public int TimeCostBase;
    public float TimeCostStep;
    public float[] TimeCostTierFactor = new float[5];
    public int TimeCostSwitchDate;
}

// The balance records of the loaded game data and their lookups by tier and by race kind.
public class BalanceSettings
{
    private static BalanceSettings instance;

    public CatalogSettings Catalog = new CatalogSettings();
    public TierPairSettings TierPairs = new TierPairSettings();
    public RulesSettings Rules = new RulesSettings();

    public static BalanceSettings Instance
    {
        get { return instance ?? (instance = new BalanceSettings()); }
    }

    private static bool InTiers1To4(int tier)
    {
        return tier >= 1 && tier <= 4;
    }

    private TierTables Tables
    {
        get { return Catalog != null && Catalog.TierTables != null ? Catalog.TierTables : new TierTables(); }
    }

    public int GetHighestOwnedTierValue(int tier)
    {
        OwnedTierTable table = Tables.OwnedTierTable ?? new OwnedTierTable();
        switch (tier)
        {
        case 1: return table.Value7;
        case 2: return table.Value8;
        case 3:
        case 4: return table.Value9;
        default: return table.Value6;
        }
    }

    public int GetTablesValue()
    {
        return Tables.Value;
    }

    public void GetTimeCostParams(int tier, out int baseCost, out float step, out float factor)
    {
        RulesSettings rules = Rules ?? new RulesSettings();
        baseCost = rules.TimeCostBase;
        step = rules.TimeCostStep;
        float[] factors = rules.TimeCostTierFactor;
        int index = tier >= 0 && tier <= 4 ? tier : 0;
        factor = factors != null && index < factors.Length ? factors[index] : 0f;
    }

    public int GetTierFive(int tier)
    {
        TierFive five = Tables.TierFive ?? new TierFive();
        switch (tier)
        {
        case 1: return five.Value2;
        case 2: return five.Value3;
        case 3: return five.Value4;
        case 4: return five.Value5;
        default: return five.Value1;
        }
    }

    public KindSettings GetKindSettings(RaceEventData raceEvent)
    {
        RulesSettings rules = Rules ?? new RulesSettings();
        if (raceEvent == null)
            return rules.KindH;
        if (raceEvent.IsRaceKindH()) return rules.KindH;
        if (raceEvent.IsRaceKindD()) return rules.KindD;
        if (raceEvent.IsRaceKindG()) return rules.KindG;
        if (raceEvent.IsRaceKindF()) return rules.KindF;
        if (raceEvent.IsRaceKindE()) return rules.KindE;
        if (raceEvent.IsRaceKindA())
            return raceEvent.IsLastInOwnGroup() && rules.KindALastOverride != null ? rules.KindALastOverride : rules.KindA;
        if (raceEvent.IsRaceKindB()) return rules.KindB;
        if (raceEvent.IsRaceKindC()) return rules.KindC;
        return rules.KindH;
    }

    public KindSettings GetKindCSettings()
    {
        return Rules != null ? Rules.KindC : null;
    }

    private TierPairTable PairTable
    {
        get { return Tables.PairTable ?? new TierPairTable(); }
    }

    public ValuePair GetSinglePair(int tier)
    {
        return PairTable.GetSingle(InTiers1To4(tier) ? tier : 0);
    }

    public List<ValuePair> GetPairList(int tier)
    {
        var pairs = new List<ValuePair>();
        if (InTiers1To4(tier))
            pairs.AddRange(PairTable.GetTriple(tier));
        pairs.AddRange(PairTable.GetTriple(0));
        return pairs;
    }

    public int GetTierQuad(int tier)
    {
        TierQuad quad = Tables.TierQuad ?? new TierQuad();
        switch (tier)
        {
        case 1: return quad.Value2;
        case 2: return quad.Value3;
        case 3:
        case 4: return quad.Value4;
        default: return quad.Value1;
        }
    }

    private ValuePair TierPair(int tier)
    {
        TierPairSettings pairs = TierPairs ?? new TierPairSettings();
        ValuePair pair;
        switch (tier)
        {
        case 1: pair = pairs.Tier1; break;
        case 2: pair = pairs.Tier2; break;
        case 3: pair = pairs.Tier3; break;
        case 4: pair = pairs.Tier4; break;
        default: pair = pairs.Tier0; break;
        }
        return pair ?? new ValuePair();
    }

    public int GetPairFirst(int tier)
    {
        return TierPair(tier).First;
    }

    public int GetPairSecond(int tier)
    {
        return TierPair(tier).Second;
    }

    public int GetPairsBase()
    {
        return TierPairs != null ? TierPairs.PairsBase : 0;
    }

    public int GetEventValue(RaceEventData raceEvent)
    {
        EventValues values = Catalog != null && Catalog.EventValues != null ? Catalog.EventValues : new EventValues();
        if (raceEvent == null)
            return values.Other;
        if (raceEvent.IsInLastThreeOfGroup()) return values.LastThree;
        if (raceEvent.IsRaceKindA()) return values.KindA;
        if (raceEvent.IsRaceKindD()) return values.KindD;
        if (raceEvent.IsRaceKindC()) return values.KindC;
        if (raceEvent.IsRaceKindB()) return values.KindB;
        if (raceEvent.IsRaceKindF()) return values.KindF;
        if (raceEvent.IsRaceKindH()) return values.KindH;
        if (raceEvent.IsRaceKindE()) return values.KindE;
        if (raceEvent.IsRaceKindG()) return values.KindG;
        return values.Other;
    }

    public int GetTimeCost(int tier, int count)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return GetTimeCost(tier, count, profile != null ? profile.GetLoadCheckDateB() : DateTime.MinValue);
    }

    public int GetTimeCost(int tier, int count, DateTime loadCheckDate)
    {
        int baseCost;
        float step, factor;
        GetTimeCostParams(tier, out baseCost, out step, out factor);
        DateTime switchDate = new DateTime(1970, 1, 1, 0, 0, 0, DateTimeKind.Utc).AddSeconds(Rules != null ? Rules.TimeCostSwitchDate : 0);
        if (loadCheckDate <= switchDate)
            return (int)Math.Ceiling((float)((double)(baseCost + 15 * count) * factor));
        int k = count <= 0 ? 0 : (int)Math.Ceiling(Math.Log(count, 2.71828f));
        return (int)Math.Ceiling((float)((double)(baseCost + step * k) * factor));
    }
}

// One-record holders of the loaded game data.
public class BalanceHolderA
{
    private static BalanceHolderA instance;

    public ScheduleSettings Data = new ScheduleSettings();

    public static BalanceHolderA Instance
    {
        get { return instance ?? (instance = new BalanceHolderA()); }
    }
}

public class BalanceHolderB
{
    private static BalanceHolderB instance;

    public IntervalSettings Data = new IntervalSettings();

    public static BalanceHolderB Instance
    {
        get { return instance ?? (instance = new BalanceHolderB()); }
    }
}
