using System;
using System.Collections.Generic;
using VantleEngine;

// Owns the 32 guided prompt steps (one component each on the controller's own game object), keeps which one
// is current, records the completed ones in the career record and forwards the screens' questions to the
// current step.
public class GuidedPromptController : MonoBehaviour
{
    public const int NoPrompt = 31;
    public const int StepCount = 32;
    public const int SkipEventId = 535;
    public const int CompletedEvent = 50;
    public const string FallbackHintKey = "PROMPT_HINT_NONE";
    public const string SkipNoticeTitleKey = "PROMPT_SKIP_TITLE";
    public const string SkipNoticeBodyKey = "PROMPT_SKIP_BODY";
    public const string SecondControllerWarning = "GuidedPromptController: a second controller replaces the first";

    // The steps that race event 535 completes, by exact class.
    public static readonly Type[] SkippableSteps = { typeof(GuidedPrompt1052), typeof(GuidedPrompt1055),
                                                     typeof(GuidedPrompt1056), typeof(GuidedPrompt10517),
                                                     typeof(GuidedPrompt10518), typeof(GuidedPrompt10521),
                                                     typeof(GuidedPrompt10524) };

    public List<GuidedPrompt> prompts;
    // A GuidedPromptStep value; 31 when no step is current.
    public int progress;

    public static GuidedPromptController instance;

    private readonly GuidedPromptStatus[] m_Statuses = new GuidedPromptStatus[StepCount];
    // Whether the step at each index is of a skippable class (its class never changes).
    private bool[] m_Skippable = new bool[0];
    private List<GuidedPrompt> m_SkippableOf;

    public void Awake()
    {
        if (!ReferenceEquals(instance, null) && instance != null && instance != this)
            Debug.LogWarning(SecondControllerWarning);
        instance = this;
        CreatePrompts();
    }

    public void OnDestroy()
    {
        if (ReferenceEquals(instance, this))
            instance = null;
    }

    public void CreatePrompts()
    {
        prompts = new List<GuidedPrompt>(StepCount);
        foreach (GuidedPromptStep step in Enum.GetValues(typeof(GuidedPromptStep)))
            prompts.Add(AddPromptForStep(step));
    }

    public GuidedPrompt AddPromptForStep(GuidedPromptStep step)
    {
        Type type = StepClass(step);
        return type != null ? (GuidedPrompt)gameObject.AddComponent(type) : null;
    }

    // The class of each step value; null for any other value.
    public static Type StepClass(GuidedPromptStep step)
    {
        switch (step)
        {
        case GuidedPromptStep.GoRacing: return typeof(GuidedPrompt10516);
        case GuidedPromptStep.IntroductionRace: return typeof(GuidedPrompt10522);
        case GuidedPromptStep.ChooseFirstCar: return typeof(GuidedPrompt1051);
        case GuidedPromptStep.CollectFirstCar: return typeof(GuidedPrompt1057);
        case GuidedPromptStep.SelectCar: return typeof(GuidedPrompt10519);
        case GuidedPromptStep.RaceEntry: return typeof(GuidedPrompt10520);
        case GuidedPromptStep.FirstRace: return typeof(GuidedPrompt15);
        case GuidedPromptStep.WinRace: return typeof(GuidedPrompt10523);
        case GuidedPromptStep.FirstUpgrade: return typeof(GuidedPrompt1052);
        case GuidedPromptStep.EntryPack: return typeof(GuidedPrompt10521);
        case GuidedPromptStep.ClassOneCar: return typeof(GuidedPrompt1053);
        case GuidedPromptStep.SecondLadderRace: return typeof(GuidedPrompt10524);
        case GuidedPromptStep.SignInReward: return typeof(GuidedPrompt10645);
        case GuidedPromptStep.FirstLadderRace: return typeof(GuidedPrompt10517);
        case GuidedPromptStep.FeaturedEvent: return typeof(GuidedPrompt1054);
        case GuidedPromptStep.BetterCar: return typeof(GuidedPrompt1055);
        case GuidedPromptStep.Manufacturers: return typeof(GuidedPrompt10518);
        case GuidedPromptStep.DailyBattle: return typeof(GuidedPrompt1056);
        case GuidedPromptStep.BossRace: return typeof(GuidedPrompt10529);
        case GuidedPromptStep.SecondBossRace: return typeof(GuidedPrompt10527);
        case GuidedPromptStep.TierZeroSeries: return typeof(GuidedPrompt10528);
        case GuidedPromptStep.TierOneOpen: return typeof(GuidedPrompt10511);
        case GuidedPromptStep.TierOneEvents: return typeof(GuidedPrompt1058);
        case GuidedPromptStep.TierOneSeries: return typeof(GuidedPrompt10525);
        case GuidedPromptStep.TierTwoOpen: return typeof(GuidedPrompt10512);
        case GuidedPromptStep.TierTwoEvents: return typeof(GuidedPrompt1059);
        case GuidedPromptStep.TierTwoSeries: return typeof(GuidedPrompt10526);
        case GuidedPromptStep.TierThreeOpen: return typeof(GuidedPrompt10513);
        case GuidedPromptStep.TierThreeEvents: return typeof(GuidedPrompt10510);
        case GuidedPromptStep.TierFourOpen: return typeof(GuidedPrompt10514);
        case GuidedPromptStep.TierFourDone: return typeof(GuidedPrompt1050);
        case GuidedPromptStep.Finished: return typeof(GuidedPrompt10530);
        default: return null;
        }
    }

    // True while one of the two extra events of the loaded tiers is raced under pending game mode 1.
    public static bool IsSpecialRaceRunning()
    {
        return RaceEventTiers.IsExtraEvent(RaceSetup.GetInstance().Event) && GameModeState.CurrentPendingMode() == 1;
    }

    public void Refresh()
    {
        RefreshCompletion();
    }

    public GuidedPrompt GetCurrentPrompt()
    {
        if (progress == NoPrompt || prompts == null || progress < 0 || progress >= prompts.Count)
            return null;
        return prompts[progress];
    }

    public bool HasNoCurrentStep()
    {
        return progress == NoPrompt;
    }

    public string GetHintText()
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        return prompt != null ? prompt.GetHintText() : LocalisationManager.GetString(FallbackHintKey);
    }

    public bool IsStepCompleted(GuidedPromptStep step)
    {
        int index = (int)step;
        return prompts != null && index >= 0 && index < prompts.Count && prompts[index] != null &&
               prompts[index].IsCompleted();
    }

    public void CompletePrompt(int id)
    {
        PlayerProfile profile = PromptSupport.Profile;
        if (profile != null && profile.Data != null && !profile.GetCompletedPromptIds().Contains(id))
        {
            profile.GetCompletedPromptIds().Add(id);
            PromptSupport.RequestSave();
        }
        int old = progress;
        SelectCurrentStep();
        EventHub hub = EventHub.Instance;
        if (hub != null)
        {
            hub.SetFourValues(0, 0, 0, 0);
            hub.LogEvent(CompletedEvent, StepName(progress), StepName(old), "", "");
        }
    }

    public static string StepName(int step)
    {
        return ((GuidedPromptStep)step).ToString();
    }

    public void SelectCurrentStep()
    {
        progress = FirstOpenStep(prompts, PromptSupport.Data);
        GuidedPrompt prompt = GetCurrentPrompt();
        if (prompt == null)
            return;
        prompt.OnBecameCurrent();
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        prompt.OnScreenShown(navigator != null ? navigator.GetCurrentScreenID() : ScreenID.None);
    }

    // The first step whose ID is not in the completed list; 31 when there is none.
    public static int FirstOpenStep(List<GuidedPrompt> steps, PlayerProfileData data)
    {
        if (steps == null)
            return NoPrompt;
        List<int> completed = data != null ? data.CompletedPromptIds : null;
        for (int i = 0; i < steps.Count && i < StepCount; i++)
            if (!ReferenceEquals(steps[i], null) && (completed == null || !ContainsId(completed, steps[i].GetId())))
                return i;
        return NoPrompt;
    }

    public void RefreshCompletion()
    {
        PlayerProfileData data = PromptSupport.Data;
        if (prompts != null && data != null && data.CompletedPromptIds != null)
        {
            int count = Math.Min(prompts.Count, StepCount);
            // Each step's effective status once: a status is a function of the record, which this pass only
            // reads until it is done.
            bool skip = IsSkipEventCompleted(data);
            if (skip)
                CacheSkippable();
            for (int i = 0; i < count; i++)
                m_Statuses[i] = ReferenceEquals(prompts[i], null) ? GuidedPromptStatus.Pending
                                : skip && m_Skippable[i] ? GuidedPromptStatus.Done
                                                         : prompts[i].GetStatus();
            if (AddCompleted(prompts, m_Statuses, count, data.CompletedPromptIds))
                PromptSupport.RequestSave();
        }
        SelectCurrentStep();
    }

    private void CacheSkippable()
    {
        if (ReferenceEquals(m_SkippableOf, prompts) && m_Skippable.Length == prompts.Count)
            return;
        m_SkippableOf = prompts;
        m_Skippable = new bool[prompts.Count];
        for (int i = 0; i < prompts.Count; i++)
            m_Skippable[i] = !ReferenceEquals(prompts[i], null) && IsSkippable(prompts[i]);
    }

    // The completions of one refresh pass over the steps and their statuses; true when the list grew.
    public static bool AddCompleted(List<GuidedPrompt> steps, GuidedPromptStatus[] statuses, int count,
                                    List<int> completed)
    {
        bool changed = false;
        for (int i = 0; i < count; i++)
        {
            if (ReferenceEquals(steps[i], null))
                continue;
            int id = steps[i].GetId();
            bool inList = ContainsId(completed, id);
            if (statuses[i] == GuidedPromptStatus.Undetermined)
            {
                if (inList)
                    continue;
                int prev = FindPreviousDetermined(statuses, i);
                int next = FindNextDetermined(statuses, i, count);
                if (next < 0 || (prev >= 0 && statuses[prev] != GuidedPromptStatus.Done) ||
                    statuses[next] != GuidedPromptStatus.Done)
                    continue;
                completed.Add(id);
                changed = true;
            }
            else if (!inList && statuses[i] == GuidedPromptStatus.Done)
            {
                completed.Add(id);
                changed = true;
            }
        }
        return changed;
    }

    // A plain search: the refresh pass runs it once per step.
    public static bool ContainsId(List<int> ids, int id)
    {
        for (int i = 0, n = ids.Count; i < n; i++)
            if (ids[i] == id)
                return true;
        return false;
    }

    public static int FindPreviousDetermined(GuidedPromptStatus[] statuses, int i)
    {
        for (int k = i - 1; k >= 0; k--)
            if (statuses[k] != GuidedPromptStatus.Undetermined)
                return k;
        return -1;
    }

    public static int FindNextDetermined(GuidedPromptStatus[] statuses, int i, int count)
    {
        for (int k = i + 1; k < count; k++)
            if (statuses[k] != GuidedPromptStatus.Undetermined)
                return k;
        return -1;
    }

    // The current step and every step before it mark their events on the board; only the first marking step
    // (the current one or the nearest earlier one) can choose the tile the list focuses.
    public bool ApplyToEventLayout(EventBoard layout, int tier)
    {
        if (layout == null || prompts == null)
            return true;
        layout.ArmFocus();
        int from = Math.Min(progress == NoPrompt ? NoPrompt - 1 : progress, prompts.Count - 1);
        for (int n = from; n >= 0; n--)
            if (prompts[n] != null)
                prompts[n].ApplyToEventLayout(layout, tier);
        return true;
    }

    public bool IsSkippedBySkipEvent(GuidedPrompt prompt)
    {
        return prompt != null && IsSkipEventCompleted(PromptSupport.Data) && IsSkippable(prompt);
    }

    public static bool IsSkipEventCompleted(PlayerProfileData data)
    {
        return data != null && data.CompletedEventIds != null && data.CompletedEventIds.Contains(SkipEventId);
    }

    public static bool IsSkippable(GuidedPrompt prompt)
    {
        Type type = prompt.GetType();
        for (int i = 0; i < SkippableSteps.Length; i++)
            if (type == SkippableSteps[i])
                return true;
        return false;
    }

    public void OnGuidedRaceFinished()
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        PlayerProfileData data = PromptSupport.Data;
        if (prompt == null || data == null || !IsSkippedBySkipEvent(prompt))
            return;
        data.PromptSkipNoticePending = true;
        RefreshCompletion();
    }

    // Shows the pending notice of skipped steps once.
    public void ShowSkipNotice()
    {
        PlayerProfileData data = PromptSupport.Data;
        if (data == null || !data.PromptSkipNoticePending)
            return;
        data.PromptSkipNoticePending = false;
        PopupManager.ShowOneButtonContentPopup(SkipNoticeTitleKey, SkipNoticeBodyKey, false, null,
                                               PromptSupport.StandardLabel, PromptSupport.Image(1),
                                               PromptSupport.ImageCaption(1), 1, PopupData.DefaultPopupId);
    }

    public void OnScreenShown(ScreenID id)
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        if (prompt != null && id != ScreenID.Home)
            prompt.OnScreenShown(id);
    }

    public void OnRaceFinished(bool won)
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        if (prompt != null)
            prompt.OnRaceFinished(won);
    }

    public bool OnSignInContinue()
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        return prompt != null && prompt.OnSignInContinue();
    }

    public bool OnScreen13Action()
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        return prompt != null && prompt.OnScreen13Action();
    }

    public bool AllowsScreen13Back()
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        return prompt == null || prompt.AllowBackOnScreen13();
    }

    public bool AllowsBack()
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        return prompt == null || prompt.AllowBackOnUpgrades();
    }

    public void NotifyAction()
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        if (prompt != null)
            prompt.OnUpgradePurchased();
    }

    public bool IsCarListLocked()
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        return prompt != null && prompt.IsCarListLocked();
    }

    public bool OnCarListSelect(int value)
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        return prompt != null && prompt.OnCarListSelect(value);
    }

    public bool AllowsCarListBack()
    {
        GuidedPrompt prompt = GetCurrentPrompt();
        return prompt == null || prompt.AllowBackOnCarList();
    }
}
