using System.Collections.Generic;
using System.Text;
using VantleEngine;

// One of the eight race kinds of a tier: its groups of events and the texts and map places the screens
// show for it.
public abstract class RaceKind
{
    public const string BaseRestrictionLabel = "EVENT_RESTRICTION_NONE";
    public const string BaseKindLabel = "EVENT_KIND_LABEL";

    public List<RaceEventGroup> Groups = new List<RaceEventGroup>();
    public TierEventSet TierSet;
    public int ValueC;
    public int ValueD;

    protected RaceKind()
    {
        ValueC = 0;
        ValueD = 0;
    }

    public virtual float GetRewardMultiplier() { return 1.0f; }
    public abstract string GetEventTitle(RaceEventData raceEvent);
    public virtual Vector2 GetMapOffset() { return new Vector2(0f, 0f); }
    public abstract Vector2 GetMapPosition();
    public abstract string GetKindName();
    public virtual string GetEventSubtitle(RaceEventData raceEvent) { return null; }
    public virtual string GetRestrictionLabel(RaceEventData raceEvent) { return BaseRestrictionLabel; }
    public virtual string GetKindLabel() { return BaseKindLabel; }

    public TierEventSet GetTierSet()
    {
        return TierSet;
    }

    public void SetTierSet(TierEventSet set)
    {
        TierSet = set;
        if (Groups == null)
            return;
        foreach (RaceEventGroup group in Groups)
        {
            if (group != null)
                group.SetKind(this);
        }
    }

    public int GetEventCount()
    {
        int count = 0;
        if (Groups != null)
        {
            foreach (RaceEventGroup group in Groups)
                count += group != null ? group.GetEventCount() : 0;
        }
        return count;
    }

    public int CountCompleted()
    {
        int count = 0;
        if (Groups != null)
        {
            foreach (RaceEventGroup group in Groups)
                count += group != null ? group.CountCompleted() : 0;
        }
        return count;
    }

    // The tier (0-4) of the set that holds this kind; 0 before linking.
    protected int EventTier()
    {
        return TierSet != null ? TierSet.GetTier() : 0;
    }

    protected static RaceRestriction FirstRestriction(RaceEventData raceEvent, int index)
    {
        if (raceEvent == null || raceEvent.Restrictions == null || raceEvent.Restrictions.Count <= index)
            return null;
        return raceEvent.Restrictions[index];
    }

    public override string ToString()
    {
        var sb = new StringBuilder();
        if (Groups != null)
        {
            foreach (RaceEventGroup group in Groups)
                sb.Append(group);
        }
        return sb.ToString();
    }
}

public class RaceKindA : RaceKind
{
    public override string GetEventTitle(RaceEventData raceEvent)
    {
        return LocalisationManager.GetString(EventTier() == 4 ? "EVENT_KIND_A_TITLE_TOP" : "EVENT_KIND_A_TITLE");
    }
    public override Vector2 GetMapOffset() { return new Vector2(0f, 0.06f); }
    public override Vector2 GetMapPosition() { return new Vector2(250.7f, 190.5f); }
    public override string GetKindName() { return LocalisationManager.GetString("EVENT_KIND_A_NAME"); }
    public override string GetEventSubtitle(RaceEventData raceEvent) { return "TIER " + (EventTier() + 1); }
    public override string GetRestrictionLabel(RaceEventData raceEvent) { return string.Empty; }
    public override string GetKindLabel() { return string.Empty; }
    public override string ToString() { return "KindA:" + base.ToString(); }
}

public class RaceKindE : RaceKind
{
    public const string KindLabel = "EVENT_LABEL_E";

    public override string GetEventTitle(RaceEventData raceEvent) { return LocalisationManager.GetString("EVENT_KIND_E_TITLE"); }
    public override Vector2 GetMapPosition() { return new Vector2(426f, 188.5f); }
    public override string GetKindName() { return LocalisationManager.GetString("EVENT_KIND_E_NAME"); }
    public override string GetKindLabel() { return KindLabel; }

    public override string GetRestrictionLabel(RaceEventData raceEvent)
    {
        RaceRestriction r = FirstRestriction(raceEvent, 0);
        if (r == null)
            return "RESTRICTION_LABEL_OTHER";
        switch ((int)r.Type)
        {
        case 0:
            return "RESTRICTION_LABEL_NAME_" + r.NameValue;
        case 6:
            return r.CategoryIndex == 0 ? "RESTRICTION_LABEL_CATEGORY_0"
                   : r.CategoryIndex == 1 ? "RESTRICTION_LABEL_CATEGORY_1" : "RESTRICTION_LABEL_CATEGORY_OTHER";
        case 8:
            return "RESTRICTION_LABEL_CAR_" + r.CarKey;
        case 9:
        case 15:
            return "RESTRICTION_LABEL_FLAG_4";
        case 11:
            return "RESTRICTION_LABEL_NO_FLAG_2";
        case 13:
            return "RESTRICTION_LABEL_NO_FLAG_4";
        case 14:
            return "RESTRICTION_LABEL_FLAG_2";
        default:
            return "RESTRICTION_LABEL_OTHER";
        }
    }

    public override string ToString() { return "KindE:" + base.ToString(); }
}

public class RaceKindC : RaceKind
{
    public override float GetRewardMultiplier()
    {
        return GetStreakMultiplier(false);
    }

    // The kind C escalation multiplier for the player's daily streak (plus one when asked).
    public static float GetStreakMultiplier(bool nextRace)
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        int n = (profile != null ? profile.GetDailyStreak() : 0) + (nextRace ? 1 : 0);
        if (n < 1)
            return 1.0f;
        KindSettings settings = BalanceSettings.Instance.GetKindCSettings();
        if (settings == null)
            return 1.0f;
        return n == 1 ? settings.EscalationA : n == 2 ? settings.EscalationB : settings.EscalationC;
    }

    public override string GetEventTitle(RaceEventData raceEvent) { return LocalisationManager.GetString("EVENT_KIND_C_TITLE"); }
    public override Vector2 GetMapOffset() { return new Vector2(0f, 0f); }
    public override Vector2 GetMapPosition() { return new Vector2(100f, 120.6f); }
    public override string GetKindName() { return LocalisationManager.GetString("EVENT_KIND_C_NAME"); }
    public override string GetKindLabel() { return "EVENT_LABEL_C"; }
    public override string ToString() { return "KindC:" + base.ToString(); }
}

public class RaceKindD : RaceKind
{
    public override string GetEventTitle(RaceEventData raceEvent) { return LocalisationManager.GetString("EVENT_KIND_D_TITLE"); }
    public override Vector2 GetMapPosition() { return new Vector2(342.4f, 137f); }
    public override string GetKindName() { return LocalisationManager.GetString("EVENT_KIND_D_NAME"); }
    public override string GetRestrictionLabel(RaceEventData raceEvent) { return "RESTRICTION_LABEL_D"; }
    public override string GetKindLabel() { return "EVENT_LABEL_D"; }
    public override string ToString() { return "KindD:" + base.ToString(); }
}

public class RaceKindH : RaceKind
{
    public override string GetEventTitle(RaceEventData raceEvent) { return LocalisationManager.GetString("EVENT_KIND_H_TITLE"); }
    public override Vector2 GetMapOffset() { return new Vector2(0f, 0.01f); }
    public override Vector2 GetMapPosition() { return new Vector2(175f, 151f); }
    public override string GetKindName() { return LocalisationManager.GetString("EVENT_KIND_H_NAME"); }
    public override string GetRestrictionLabel(RaceEventData raceEvent) { return "RESTRICTION_LABEL_H"; }
    public override string GetKindLabel() { return "EVENT_LABEL_H"; }
    public override string ToString() { return "KindH:" + base.ToString(); }
}

public class RaceKindF : RaceKind
{
    public override string GetEventTitle(RaceEventData raceEvent) { return LocalisationManager.GetString("EVENT_KIND_F_TITLE"); }
    public override Vector2 GetMapOffset() { return new Vector2(0f, 0.08f); }
    public override Vector2 GetMapPosition() { return new Vector2(54.5f, 191.3f); }
    public override string GetKindName() { return LocalisationManager.GetString("EVENT_KIND_F_NAME"); }
    public override string GetRestrictionLabel(RaceEventData raceEvent)
    {
        RaceRestriction r = FirstRestriction(raceEvent, 0);
        return "RESTRICTION_LABEL_CAR_" + (r != null ? r.CarKey : null);
    }
    public override string GetKindLabel() { return "EVENT_LABEL_F"; }
    public override string ToString() { return "KindF:" + base.ToString(); }
}

public class RaceKindG : RaceKind
{
    public override string GetEventTitle(RaceEventData raceEvent) { return LocalisationManager.GetString("EVENT_KIND_G_TITLE"); }
    public override Vector2 GetMapPosition() { return new Vector2(120f, 220f); }
    public override string GetKindName() { return LocalisationManager.GetString("EVENT_KIND_G_NAME"); }
    public override string GetRestrictionLabel(RaceEventData raceEvent)
    {
        RaceRestriction first = FirstRestriction(raceEvent, 0);
        if (first != null && first.Type == RestrictionType.RequiredName)
            return "RESTRICTION_LABEL_NAME_" + first.NameValue;
        RaceRestriction second = FirstRestriction(raceEvent, 1);
        if (second != null && second.Type == RestrictionType.RequiredName)
            return "RESTRICTION_LABEL_NAME_" + second.NameValue;
        return string.Empty;
    }
    public override string GetKindLabel() { return RaceKindE.KindLabel; }
    public override string ToString() { return "KindG:" + base.ToString(); }
}

public class RaceKindB : RaceKind
{
    public override string GetEventTitle(RaceEventData raceEvent) { return LocalisationManager.GetString("EVENT_KIND_B_TITLE"); }
    public override Vector2 GetMapPosition() { return new Vector2(200f, 240f); }
    public override string GetKindName() { return LocalisationManager.GetString("EVENT_KIND_B_NAME"); }
    public override string GetRestrictionLabel(RaceEventData raceEvent) { return "RESTRICTION_LABEL_B"; }
    public override string GetKindLabel() { return "EVENT_LABEL_B"; }
    public override string ToString() { return "KindB:" + base.ToString(); }
}
