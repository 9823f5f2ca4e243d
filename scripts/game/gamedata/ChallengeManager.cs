using System;
using System.Collections;
using System.Collections.Generic;
using JsonTree;
using VantleEngine;

// The one timed challenge: a race against a named opponent, copied from the event of the current car's
// tier whose rating lies closest to the car's index less five, on offer for the game data's hours and
// replaced when it has expired. Its state lives in the profile's challenge slot.
public class ChallengeManager : MonoBehaviour
{
    public const int RaceAssetType = 5;
    public const string RaceAssetSuffix = "_";
    public const string ExcludedFragment = "_night";
    public const string TitleKey = "EVENT_CHALLENGE_TITLE";
    public const string ReminderKey = "NOTIFICATION_CHALLENGE_ENDING";
    public const string ReminderActionKey = "NOTIFICATION_CHALLENGE_ENDING_ACTION";
    public const int ReminderPromptProgress = 15;
    public const float CheckSeconds = 5f;

    public static ChallengeManager Instance;

    public string OpponentName;
    public DateTime StartTime = GameClock.UtcNow;
    public int EventId = -1;
    public bool ChallengeDone = true;
    public float CheckTimer;

    private readonly Action onEventsLoaded;

    public ChallengeManager()
    {
        onEventsLoaded = OnEventsLoaded;
    }

    public void Awake()
    {
        if (ReferenceEquals(Instance, null) || Instance == null)
            Instance = this;
    }

    public void Start()
    {
        RaceEventRegistry.EventsLoaded -= onEventsLoaded;
        RaceEventRegistry.EventsLoaded += onEventsLoaded;
    }

    public void OnDestroy()
    {
        RaceEventRegistry.EventsLoaded -= onEventsLoaded;
    }

    public bool HasChallenge()
    {
        return !ChallengeDone;
    }

    // The tier of the set holding the challenge event's kind; 0 without one.
    public int GetChallengeTier()
    {
        RaceEventData raceEvent = EventId == -1 ? null : RaceEventRegistry.Instance.FindById(EventId);
        if (raceEvent == null || raceEvent.Kind == null || raceEvent.Kind.GetTierSet() == null)
            return 0;
        return raceEvent.Kind.GetTierSet().GetTier();
    }

    private static int ChallengeHours()
    {
        GameDataStore store = GameDataStore.Instance;
        return store != null && store.Data != null ? store.Data.ChallengeHours : 0;
    }

    private static bool DataLoaded()
    {
        GameDataStore store = GameDataStore.Instance;
        return store != null && store.IsLoaded;
    }

    public bool IsExpired()
    {
        return GameClock.UtcNow > StartTime.AddHours(ChallengeHours());
    }

    public void MarkChallengeDone()
    {
        ChallengeDone = true;
        SaveToProfile();
        ScheduleReminder();
    }

    public void RestartChallenge()
    {
        StopAllCoroutines();
        StartCoroutine(RefreshChallenge());
    }

    public void OnDataRestored()
    {
        LoadFromProfile();
        if (!DataLoaded())
            return;
        if (IsExpired())
            RestartChallenge();
        else
            ApplyToTemplate();
    }

    public void OnEventsLoaded()
    {
        if (CompletedEvents.CurrentProfile() == null)
            return;
        if (IsExpired())
            RestartChallenge();
        else
            ApplyToTemplate();
    }

    private static bool CanCheck()
    {
        return CompletedEvents.CurrentProfile() != null && GameModeState.CurrentPendingMode() == 0 && DataLoaded();
    }

    public void CheckNow()
    {
        if (CanCheck() && IsExpired())
            RestartChallenge();
    }

    public void Update()
    {
        if (!CanCheck())
            return;
        CheckTimer += Time.deltaTime;
        if (CheckTimer < CheckSeconds)
            return;
        CheckTimer = 0f;
        if (IsExpired())
            RestartChallenge();
    }

    public void LoadFromProfile()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile != null)
            profile.GetSpecialOffer(out StartTime, out EventId, out OpponentName, out ChallengeDone);
    }

    public void SaveToProfile()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile == null)
            return;
        profile.SetSpecialOffer(StartTime, EventId, OpponentName, ChallengeDone);
        PlayerProfileManager.Instance.SaveRequested = true;
    }

    private IEnumerator RefreshChallenge()
    {
        while (!ChooseEvent())
            yield return new WaitForSeconds(0.2f);
        OpponentName = ChallengeNameGenerator.GetName();
        ChallengeDone = false;
        StartTime = GameClock.UtcNow;
        PickRaceAsset();
        SaveToProfile();
        ApplyToTemplate();
    }

    public bool ChooseEvent()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        CarGarageInstance car = profile != null ? profile.GetOrCreateGarageCar() : null;
        int tier = car != null ? (int)car.Tier : 0;
        int target = (car != null ? car.DefinitionNumber : 0) - 5;
        int best = -1, bestDistance = 0;
        List<RaceEventData> events = RaceEventRegistry.Instance.Events;
        if (events != null)
            foreach (RaceEventData raceEvent in events)
            {
                int distance = Mathf.Abs(raceEvent.EventRating - target);
                if (best != -1 && distance >= bestDistance)
                    continue;
                TierEventSet set = raceEvent.Kind != null ? raceEvent.Kind.GetTierSet() : null;
                if (set != null && set.GetTier() == tier)
                {
                    best = raceEvent.Id;
                    bestDistance = distance;
                }
            }
        EventId = best;
        return true;
    }

    // The template event of a tier: the first event of the first group of its kind B; null without one.
    public static RaceEventData GetTemplate(int tier)
    {
        RaceEventTiers tiers = RaceEventRegistry.Instance.Tiers;
        TierEventSet set = tiers != null ? tiers.GetTierSet(tier) : null;
        if (set == null || set.KindB == null || set.KindB.Groups.Count == 0)
            return null;
        List<RaceEventData> events = set.KindB.Groups[0].Events;
        return events.Count > 0 ? events[0] : null;
    }

    public void PickRaceAsset()
    {
        RaceEventData template = GetTemplate(GetChallengeTier());
        RaceEventData source = RaceEventRegistry.Instance.FindById(EventId);
        if (template == null || source == null)
            return;
        string prefix = source.OpponentCarKey + RaceAssetSuffix;
        var candidates = new List<string>();
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (!ReferenceEquals(client, null) && client != null && client.Database != null)
            foreach (JsonDict entry in client.Database.GetEntriesOfType(RaceAssetType))
            {
                string name = entry.GetValue(AssetDatabase.NameKey);
                if (name != null && name.StartsWith(prefix, StringComparison.Ordinal) && !name.Contains(ExcludedFragment))
                    candidates.Add(name);
            }
        template.RaceAssetName = candidates.Count == 0 ? "" : candidates[VantleEngine.Random.Range(0, candidates.Count)];
    }

    public void ApplyToTemplate()
    {
        if (ChallengeDone)
            return;
        RaceEventData template = GetTemplate(GetChallengeTier());
        RaceEventData source = EventId == -1 ? null : RaceEventRegistry.Instance.FindById(EventId);
        if (source == null)
        {
            ChallengeDone = true;
            return;
        }
        if (template == null)
            return;
        template.OpponentCarKey = source.OpponentCarKey;
        template.OpponentDriverKey = source.OpponentDriverKey;
        template.EventRating = source.EventRating;
        for (int i = 0; i < 7; i++)
            template.OpponentUpgradeLevels[i] = source.OpponentUpgradeLevels[i];
        template.IsHalfMile = source.IsHalfMile;
        template.Name = LocalisationManager.Format(TitleKey, OpponentName);
    }

    public void ScheduleReminder()
    {
        GuidedPromptController prompts = GuidedPromptController.instance;
        int progress = !ReferenceEquals(prompts, null) && prompts != null ? prompts.progress : 0;
        if (progress < ReminderPromptProgress)
            return;
        DateTime end = StartTime.AddHours(ChallengeHours());
        int seconds = (int)((end - GameClock.UtcNow).Ticks / 10000000);
        string message = LocalisationManager.GetString(ReminderKey);
        string action = LocalisationManager.GetString(ReminderActionKey);
        if (!string.IsNullOrEmpty(message) && !string.IsNullOrEmpty(action))
            NotificationManager._nativeNotificationAdd(seconds, message, action);
    }
}
