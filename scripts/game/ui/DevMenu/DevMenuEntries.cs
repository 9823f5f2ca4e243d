#if DEVELOPMENT_BUILD
using System.Collections.Generic;
using System.Globalization;
using System.Text;
using VantleEngine;

// The developer menu's entries, in the order the menu shows them. Labels are literal texts of the
// development build, shown upper-cased.

public abstract class PlainLabelEntry : DevMenuEntry
{
    public abstract string Label { get; }

    public override void ApplyLabel()
    {
        SetLabel(Label);
    }

    protected static PlayerProfile Profile()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        return manager != null ? manager.Current : null;
    }

    protected static void MarkProfileChanged()
    {
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.RequestSave();
    }

    protected static void Push(int id)
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator == null)
        {
            Debug.LogWarning("Developer menu: no screen navigator to push screen " + id);
            return;
        }
        navigator.PushScreen((ScreenID)id);
    }

    protected static void RefreshPrompts()
    {
        if (GuidedPromptController.instance != null)
            GuidedPromptController.instance.Refresh();
    }

    protected static void ClearCompletedPrompts()
    {
        PlayerProfile profile = Profile();
        if (profile != null && profile.GetCompletedPromptIds() != null)
            profile.GetCompletedPromptIds().Clear();
    }
}

public class GrantPrimaryCurrencyEntry : PlainLabelEntry
{
    public const int Amount = 500000;
    public override string Label { get { return "+500000 cash"; } }

    public override void Execute()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        profile.AddPrimaryCurrencyEarned(Amount);
        MarkProfileChanged();
    }
}

public class GrantSecondaryCurrencyEntry : PlainLabelEntry
{
    public const int Amount = 250;
    public override string Label { get { return "+250 gold"; } }

    public override void Execute()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        profile.AddSecondaryCurrencyEarned(Amount);
        MarkProfileChanged();
    }
}

public class ResetProgressEntry : PlainLabelEntry
{
    public override string Label { get { return "Reset career"; } }

    public override void Execute()
    {
        DeveloperMenuScreen.ResetProfile();
    }
}

public class ValueLabelEntry : DevMenuEntry
{
    public const string Format = "Value {0}";
    public float value;

    public override void ApplyLabel()
    {
        value = 1.0f;
        SetLabel(string.Format(CultureInfo.InvariantCulture, Format, value.ToString("0.0", CultureInfo.InvariantCulture)));
    }

    public override void Execute()
    {
    }
}

public class DatabaseChangedEntry : PlainLabelEntry
{
    public override string Label { get { return "New content"; } }

    public override void Execute()
    {
        AssetDatabaseClient.RaiseChanged(AssetDatabaseClient.ChangeType.DeveloperRefresh);
    }
}

public class PollerNotifyEntry : PlainLabelEntry
{
    public override string Label { get { return "Poll version"; } }

    public override void Execute()
    {
        if (AssetDatabaseVersionPoller.Instance != null)
            AssetDatabaseVersionPoller.Instance.CheckNow();
    }
}

public class ClearDownloadCacheEntry : PlainLabelEntry
{
    public override string Label { get { return "Clear cache"; } }

    public override void Execute()
    {
        Caching.CleanCache();
        AssetSystemManager.Restart(AssetSystemManager.Reason.ContentChanged);
    }
}

public class EmptyEntry : PlainLabelEntry
{
    public override string Label { get { return "-"; } }

    public override void Execute()
    {
    }
}

public class UnlockAllEntry : PlainLabelEntry
{
    public const int UnlockedTierState = 2;
    public override string Label { get { return "Unlock all"; } }

    public override void Execute()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        for (int tier = 0; tier < PlayerProfileData.TierCount; ++tier)
        {
            profile.SetTierSpecialState(tier, UnlockedTierState);
            DeveloperMenuScreen.GiveCarA(tier);
            TierEventsEntry.CompleteTierEvents(tier);
        }
        ClearCompletedPrompts();
        RefreshPrompts();
        MarkProfileChanged();
    }
}

public class LookupModeEntry : DevMenuEntry
{
    public override void ApplyLabel()
    {
        SetLabel(LocalisationManager.Mode.ToString());
    }

    public static LocalisationManager.LookupMode Next(LocalisationManager.LookupMode mode)
    {
        switch (mode)
        {
        case LocalisationManager.LookupMode.Normal: return LocalisationManager.LookupMode.Keys;
        case LocalisationManager.LookupMode.Keys: return LocalisationManager.LookupMode.Scrambled;
        case LocalisationManager.LookupMode.Scrambled: return LocalisationManager.LookupMode.Blank;
        default: return LocalisationManager.LookupMode.Normal;
        }
    }

    public override void Execute()
    {
        LocalisationManager.Mode = Next(LocalisationManager.Mode);
        ApplyLabel();
    }
}

public class TestLevelEntry : PlainLabelEntry
{
    public const string LevelName = "Paddock";
    public override string Label { get { return "Test level"; } }

    public override void Execute()
    {
        Push(38);
        Application.LoadLevel(LevelName);
    }
}

public class PushScreen42Entry : PlainLabelEntry
{
    public override string Label { get { return "Screen 42"; } }
    public override void Execute() { Push(42); }
}

public class MaxUpgradesEntry : PlainLabelEntry
{
    public override string Label { get { return "Max upgrades"; } }

    public override void Execute()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        CarGarageInstance car = profile.GetOrCreateGarageCar();
        if (car == null || car.Upgrades == null)
            return;
        foreach (CarUpgradeStatus status in car.Upgrades)
        {
            if (status == null)
                continue;
            status.OwnedLevel = CarUpgradeData.LevelsPerType;
            status.FittedLevel = CarUpgradeData.LevelsPerType;
        }
        profile.RebuildCurrentCarSetup();
        profile.RecomputeCarStats();
        MarkProfileChanged();
    }
}

public class AddServerValueEntry : PlainLabelEntry
{
    public override string Label { get { return "Add energy"; } }

    public override void Execute()
    {
        if (EnergyManager.Instance != null)
            EnergyManager.Instance.Add(1, true);
    }
}

public class SpendServerValueEntry : PlainLabelEntry
{
    public override string Label { get { return "Spend energy"; } }

    public override void Execute()
    {
        // Not enough energy leaves everything as it was.
        if (EnergyManager.Instance != null)
            EnergyManager.Instance.TrySpend(1);
    }
}

public class PushScreen45Entry : PlainLabelEntry
{
    public override string Label { get { return "Preview"; } }
    public override void Execute() { Push(45); }
}

public class CompleteEventsEntry : PlainLabelEntry
{
    public static readonly int[] EventIds = { 534, 535, 536, 537, 5382, 538 };
    public override string Label { get { return "Finish intro"; } }

    public override void Execute()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        foreach (int id in EventIds)
            profile.RecordEventCompleted(id);
        RefreshPrompts();
        MarkProfileChanged();
    }
}

public class LevelUpPreviewEntry : PlainLabelEntry
{
    public const int OldLevel = 67;
    public const int NewLevel = 68;
    public override string Label { get { return "Level up"; } }

    public override void Execute()
    {
        LevelUpPanel.fromLevel = OldLevel;
        LevelUpPanel.toLevel = NewLevel;
        Push(26);
    }
}

public class PushScreen46Entry : PlainLabelEntry
{
    public override string Label { get { return "Tier finale"; } }
    public override void Execute() { Push(46); }
}

public class PushScreen40Entry : PlainLabelEntry
{
    public override string Label { get { return "Race result"; } }
    public override void Execute() { Push(40); }
}

public class ClearThumbnailsEntry : PlainLabelEntry
{
    public override string Label { get { return "Clear pictures"; } }

    public override void Execute()
    {
        if (ThumbnailCache.Instance != null)
            ThumbnailCache.Instance.Clear();
    }
}

public class TestSceneEntry : PlainLabelEntry
{
    public const string LevelName = "Transit";
    public override string Label { get { return "Test scene"; } }

    public override void Execute()
    {
        if (UICamera.Instance != null)
            UICamera.Instance.gameObject.active = false;
        Application.LoadLevel(LevelName);
    }
}

public class FastPollEntry : PlainLabelEntry
{
    public const float Interval = 5.0f;
    public override string Label { get { return "Poll every 5 s"; } }
    public override void Execute() { AssetDatabaseVersionPoller.PollInterval = Interval; }
}

public class SlowPollEntry : PlainLabelEntry
{
    public const float Interval = 30.0f;
    public override string Label { get { return "Poll every 30 s"; } }
    public override void Execute() { AssetDatabaseVersionPoller.PollInterval = Interval; }
}

public class HoldDownloadsEntry : PlainLabelEntry
{
    public override string Label { get { return "Hold downloads"; } }
    public override void Execute() { AssetLoaderQueue.DelayCompletionForTesting = true; }
}

public class CompletePromptEntry : DevMenuEntry
{
    public const string Format = "Complete prompt {0}";

    public override void ApplyLabel()
    {
        int progress = GuidedPromptController.instance != null ? GuidedPromptController.instance.progress
                                                                : GuidedPromptController.NoPrompt;
        SetLabel(string.Format(CultureInfo.InvariantCulture, Format, progress));
    }

    public override void Execute()
    {
        GuidedPromptController prompts = GuidedPromptController.instance;
        GuidedPrompt prompt = prompts != null ? prompts.GetCurrentPrompt() : null;
        if (prompt != null)
            prompt.Complete();
        ApplyLabel();
    }
}

public class RestartEventPickerEntry : PlainLabelEntry
{
    public override string Label { get { return "Restart picker"; } }

    public override void Execute()
    {
        Debug.LogWarning("Developer menu: the race event picker is not in this build");
    }
}

public class RefreshPromptsEntry : PlainLabelEntry
{
    public override string Label { get { return "Refresh prompts"; } }
    public override void Execute() { RefreshPrompts(); }
}

public class PushScreen47Entry : PlainLabelEntry
{
    public override string Label { get { return "Restore save"; } }
    public override void Execute() { Push(47); }
}

public abstract class TierEventsEntry : DevMenuEntry
{
    public const string Caption = "Finish ";
    public eCarTier tier;

    protected abstract eCarTier Tier { get; }

    public override void ApplyLabel()
    {
        tier = Tier;
        SetLabel(Caption + tier.ToString());
    }

    public override void Execute()
    {
        tier = Tier;
        Debug.Log(Caption + tier.ToString());
        PlayerProfile profile = PlainLabelEntryAccess.Profile();
        CompleteTierEvents((int)tier);
        if (profile != null && profile.GetCompletedPromptIds() != null)
            profile.GetCompletedPromptIds().Clear();
        if (GuidedPromptController.instance != null)
            GuidedPromptController.instance.Refresh();
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.RequestSave();
    }

    // Every event of the loaded data whose group belongs to the tier, in the data's order.
    public static void CompleteTierEvents(int tier)
    {
        PlayerProfile profile = PlainLabelEntryAccess.Profile();
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        if (profile == null || tiers == null)
            return;
        foreach (TierEventSet set in tiers.GetSets())
        {
            if (set == null || set.GetTier() != tier)
                continue;
            foreach (RaceKind kind in set.GetKinds())
            {
                if (kind == null)
                    continue;
                foreach (RaceEventGroup group in kind.Groups)
                    if (group != null)
                        foreach (RaceEventData raceEvent in group.Events)
                            if (raceEvent != null)
                                profile.RecordEventCompleted(raceEvent.Id);
            }
        }
    }
}

internal static class PlainLabelEntryAccess
{
    public static PlayerProfile Profile()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        return manager != null ? manager.Current : null;
    }
}

public class Tier0EventsEntry : TierEventsEntry { protected override eCarTier Tier { get { return eCarTier.Tier0; } } }
public class Tier1EventsEntry : TierEventsEntry { protected override eCarTier Tier { get { return eCarTier.Tier1; } } }
public class Tier2EventsEntry : TierEventsEntry { protected override eCarTier Tier { get { return eCarTier.Tier2; } } }
public class Tier3EventsEntry : TierEventsEntry { protected override eCarTier Tier { get { return eCarTier.Tier3; } } }
public class Tier4EventsEntry : TierEventsEntry { protected override eCarTier Tier { get { return eCarTier.Tier4; } } }

public abstract class TierCarEntry : DevMenuEntry
{
    public const string Caption = " car A";
    public eCarTier tier;

    protected abstract eCarTier Tier { get; }

    public override void ApplyLabel()
    {
        tier = Tier;
        SetLabel(tier.ToString() + Caption);
    }

    public override void Execute()
    {
        tier = Tier;
        Debug.Log("Developer menu: " + tier.ToString() + Caption);
        DeveloperMenuScreen.GiveCarA((int)tier);
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.RequestSave();
    }
}

public class Tier0CarEntry : TierCarEntry { protected override eCarTier Tier { get { return eCarTier.Tier0; } } }
public class Tier1CarEntry : TierCarEntry { protected override eCarTier Tier { get { return eCarTier.Tier1; } } }
public class Tier2CarEntry : TierCarEntry { protected override eCarTier Tier { get { return eCarTier.Tier2; } } }
public class Tier3CarEntry : TierCarEntry { protected override eCarTier Tier { get { return eCarTier.Tier3; } } }
public class Tier4CarEntry : TierCarEntry { protected override eCarTier Tier { get { return eCarTier.Tier4; } } }

public class DiagnosticsEntry : PlainLabelEntry
{
    public const string Prefix = "Game services: ";
    public const string Suffix = "";
    public static readonly Vector3 BubbleOffset = new Vector3(0f, 0f, -0.65f);
    public static BubbleMessage bubble;

    public override string Label { get { return "Services state"; } }

    public static string DescribeGameServices()
    {
        Kobrix_GameCenterController services = Kobrix_GameCenterController.Instance;
        if (services == null)
            return "no controller";
        return (services.IsSignedIn() ? "signed in as " : "signed out, last ") + services.lastAlias;
    }

    public override void Execute()
    {
        string text = DescribeGameServices();
        Debug.Log(Prefix + text + Suffix);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        var menu = navigator != null ? navigator.currentScreen as DeveloperMenuScreen : null;
        if (menu == null || BubbleManager.Instance == null)
            return;
        Vector3 position = (menu.anchor != null ? menu.anchor.position : Vector3.zero) + BubbleOffset;
        RemoveBubble();
        bubble = BubbleManager.Instance.Show(text, true, position.x, position.y, position.z, true, 0.5f, 0.13f);
    }

    // Destroys the bubble's holder, whichever entry asks.
    public static void RemoveBubble()
    {
        if (bubble == null)
            return;
        Transform holder = bubble.transform.parent;
        Object.Destroy(holder != null ? holder.gameObject : bubble.gameObject);
        bubble = null;
    }
}

public class ClearKeychainEntry : PlainLabelEntry
{
    public override string Label { get { return "Clear accounts"; } }

    public override void Execute()
    {
        AccountManager accounts = AccountManager.Instance;
        if (accounts == null || accounts.Accounts == null)
            return;
        accounts.Accounts.ClearAll();
    }
}

public abstract class TierCarAltEntry : DevMenuEntry
{
    public const string Caption = " car B";
    public eCarTier tier;

    protected abstract eCarTier Tier { get; }

    public override void ApplyLabel()
    {
        tier = Tier;
        SetLabel(tier.ToString() + Caption);
    }

    public override void Execute()
    {
        tier = Tier;
        Debug.Log("Developer menu: " + tier.ToString() + Caption);
        DeveloperMenuScreen.GiveCarB((int)tier);
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.RequestSave();
    }
}

public class Tier0CarAltEntry : TierCarAltEntry { protected override eCarTier Tier { get { return eCarTier.Tier0; } } }
public class Tier1CarAltEntry : TierCarAltEntry { protected override eCarTier Tier { get { return eCarTier.Tier1; } } }
public class Tier2CarAltEntry : TierCarAltEntry { protected override eCarTier Tier { get { return eCarTier.Tier2; } } }
public class Tier3CarAltEntry : TierCarAltEntry { protected override eCarTier Tier { get { return eCarTier.Tier3; } } }
public class Tier4CarAltEntry : TierCarAltEntry { protected override eCarTier Tier { get { return eCarTier.Tier4; } } }

public class PresentationTestEntry : PlainLabelEntry
{
    public override string Label { get { return "Presentation"; } }

    // A sample script played on the presentation: the first group's progress at its first race, which ends on
    // its done button (an opened presentation with no script shows nothing to leave it by).
    public override void Execute()
    {
        RaceEventPresentation presentation = DeveloperMenuScreen.OpenPresentation(0);
        if (presentation != null)
            presentation.BuildGroupProgress(0, 0);
    }
}

public class AddProgressEntry : PlainLabelEntry
{
    public const int Amount = 21;
    public override string Label { get { return "+21 experience"; } }

    public override void Execute()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        profile.AddExperience(Amount);
        MarkProfileChanged();
    }
}

// One debug line of the services' configuration; keys, tokens and query strings never reach the log.
public class ConfigDumpEntry : PlainLabelEntry
{
    public const string Redacted = "[redacted]";
    public override string Label { get { return "Dump config"; } }

    public override void Execute()
    {
        Debug.Log(BuildLine());
    }

    public static string BuildLine()
    {
        Account account = AccountManager.Instance != null ? AccountManager.Instance.CurrentAccount : null;
        var parts = new List<KeyValuePair<string, string>>
        {
            Pair("AssetServer=", Endpoint.AssetServer()),
            Pair(" ServiceServer=", Endpoint.ServiceServer()),
            Pair(" StackFlag=", Endpoint.StackFlag().ToString()),
            Pair(" UrlPrefix=", Endpoint.RemoteURLPrefix),
            Pair(" AccountId=", account != null ? account.AccountId : ""),
            Pair(" AccountToken=", account != null ? Secret(account.AccountToken) : ""),
            Pair(" Stack=", account != null ? account.ServerStackName : ""),
            Pair(" RequestTag=", account != null ? Secret(account.RequestTag) : ""),
            Pair(" NewestVersion=", account != null ? account.NewestApplicationVersion : ""),
            Pair(" PlayerId=", account != null ? account.PlayerId : ""),
            Pair(" Manifest=", AssetDatabaseClient.GetManifestNumber().ToString(CultureInfo.InvariantCulture)),
            Pair(" ManifestA=", AssetDatabaseClient.GetManifestTextA()),
            Pair(" ManifestB=", AssetDatabaseClient.GetManifestTextB()),
            Pair(" Variant=", AssetDatabaseClient.VariantFlag.ToString(CultureInfo.InvariantCulture)),
            Pair(" PollInterval=", AssetDatabaseVersionPoller.PollInterval.ToString(CultureInfo.InvariantCulture)),
        };
        var line = new StringBuilder("Config:");
        foreach (KeyValuePair<string, string> part in parts)
            line.Append(part.Key).Append(Redact(part.Value));
        return line.ToString();
    }

    private static KeyValuePair<string, string> Pair(string caption, string value)
    {
        return new KeyValuePair<string, string>(caption, value ?? "");
    }

    private static string Secret(string value)
    {
        return string.IsNullOrEmpty(value) ? "" : Redacted;
    }

    // Cuts a query string and hides the value of any key, token, secret or signature given as name=value.
    public static string Redact(string value)
    {
        if (string.IsNullOrEmpty(value))
            return "";
        int query = value.IndexOf('?');
        if (query >= 0)
            value = value.Substring(0, query + 1) + Redacted;
        string lower = value.ToLowerInvariant();
        foreach (string word in new[] { "key", "token", "secret", "signature", "password" })
        {
            int at = lower.IndexOf(word + "=");
            if (at >= 0)
                return value.Substring(0, at + word.Length + 1) + Redacted;
        }
        return value;
    }
}
#endif
