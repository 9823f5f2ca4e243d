using System.Collections;
using VantleEngine;

// The first races: the pop-up that sends the player racing, the introduction race, the race entry, the first
// race event (534) and the first win.
public class GuidedPrompt10516 : GuidedPrompt
{
    public const int Id = 10516;
    public const int ShownEvent = 30;

    public bool shown;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(GuidedPrompt15.HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        return PromptSupport.HasCompletedEvent(GuidedPrompt15.EventId) ? GuidedPromptStatus.Done
                                                                        : GuidedPromptStatus.Undetermined;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen02)
            Complete();
        else if (id == ScreenID.Screen05)
        {
            if (GetStatus() == GuidedPromptStatus.Done)
                Complete();
            else if (!shown)
            {
                PromptSupport.ShowContent(GuidedPrompt15.TitleKey, GuidedPrompt15.BodyKey, OnButton, 1, 1);
                shown = true;
            }
        }
    }

    public void OnButton()
    {
        PromptSupport.Log(ShownEvent);
        Complete();
    }
}

public class GuidedPrompt10522 : GuidedPrompt
{
    public const int Id = 10522;
    public const int ReminderSeconds = 86400;
    public const string TitleKey = "PROMPT_10522_TITLE";
    public const string BodyKey = "PROMPT_10522_BODY";
    public const string ReminderKey = "PROMPT_10522_REMINDER";
    public const string ReminderActionKey = "PROMPT_10522_REMINDER_ACTION";
    public const string HintKey = "PROMPT_10522_HINT";

    public bool leave;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus() { return GuidedPromptStatus.Undetermined; }

    public override void OnBecameCurrent()
    {
        leave = false;
    }

    public override void OnRaceFinished(bool won)
    {
        if (!IntroductionRace.IsRunning())
            return;
        leave = IntroductionRace.TutorialFinished();
        if (leave)
            IntroductionRace.Leave();
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen05 && leave)
        {
            PromptSupport.ShowContent(TitleKey, BodyKey, OnButton, 3, 0);
            Complete();
        }
    }

    public override bool OnSignInContinue()
    {
        if (leave)
        {
            Complete();
            return false;
        }
        PromptSupport.ShowContent(TitleKey, BodyKey, OnButton, 3, 0);
        return true;
    }

    public override void ApplyToEventLayout(EventBoard layout, int tier)
    {
        layout.ShowEventOfKindG(tier, true);
    }

    public void OnButton()
    {
        PromptSupport.Log(11);
        string reminder = string.Format(LocalisationManager.GetString(ReminderKey), Localisation.GetNumberedText(1));
        NotificationManager._nativeNotificationAdd(ReminderSeconds, reminder,
                                                   LocalisationManager.GetString(ReminderActionKey));
        IntroductionRace.Start(GuidedPrompt1055.CarKeys[0]);
    }
}

public class GuidedPrompt10520 : GuidedPrompt
{
    public const int Id = 10520;
    public const string BubbleKey = "PROMPT_10520_BUBBLE";

    public BubbleMessage bubble;

    public override int GetId() { return Id; }

    public override string GetHintText() { return ""; }

    public override GuidedPromptStatus GetStatus() { return GuidedPromptStatus.Undetermined; }

    public override void OnScreenShown(ScreenID id)
    {
        PromptSupport.Stop(bubble);
        if (id == ScreenID.Screen02)
            Complete();
        else if (id == ScreenID.Screen05)
            bubble = PromptSupport.ShowBubbleAtFirstEntry(BubbleKey, 4, new Vector3(0f, 0.38f, 0f), true, 1f);
    }
}

public class GuidedPrompt15 : GuidedPrompt
{
    public const int Id = 15;
    public const int EventId = 534;
    public const string TitleKey = "PROMPT_15_TITLE";
    public const string BodyKey = "PROMPT_15_BODY";
    public const string BubbleKey = "PROMPT_15_BUBBLE";
    public const string HintKey = "PROMPT_15_HINT";

    public BubbleMessage bubble;
    public bool marker;
    public bool shown;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        return PromptSupport.HasCompletedEvent(EventId) ? GuidedPromptStatus.Done : GuidedPromptStatus.Undetermined;
    }

    public override void OnBecameCurrent()
    {
        marker = false;
        shown = false;
    }

    public override void OnScreenShown(ScreenID id)
    {
        PromptSupport.Stop(bubble);
        if (id == ScreenID.Screen05)
        {
            marker = true;
            if (shown)
            {
                PromptSupport.Log(26);
                ShowEntryBubble();
            }
            else
                PromptSupport.ShowContent(TitleKey, BodyKey, OnButton, 1, 1);
            shown = true;
        }
        else if (id == ScreenID.Screen40)
        {
            if (PromptSupport.LastEventId() == EventId)
                Complete();
        }
        else if (id == ScreenID.Screen02)
        {
            bubble = PromptSupport.ShowBubbleOnListCard(BubbleKey, new Vector3(0f, 0.17f, 0f), 0.8f);
            StopCoroutine("SelectKindEGroup");
            StartCoroutine("SelectKindEGroup");
        }
    }

    // While the race-event list is shown, its kind-E group tile is kept selected.
    public IEnumerator SelectKindEGroup()
    {
        while (PromptSupport.CurrentScreenID() == ScreenID.Screen02)
        {
            EventBoard board = PromptSupport.ShownListBoard();
            EventTile tile = board != null ? board.FindGroupNodeOfKindE() : null;
            if (tile != null && tile.state != 1)
                tile.Select(true);
            yield return new WaitForEndOfFrame();
        }
    }

    public void OnButton()
    {
        PromptSupport.Log(26);
        ShowEntryBubble();
    }

    public override void ApplyToEventLayout(EventBoard layout, int tier)
    {
        if (!IsCompleted())
            marker = true;
        layout.ShowEventOfKindC(tier, marker);
        marker = false;
    }

    private void ShowEntryBubble()
    {
        bubble = PromptSupport.ShowBubbleAtFirstEntry(BubbleKey, 4, new Vector3(0f, 0.38f, 0f), true, 1f);
    }
}

public class GuidedPrompt10523 : GuidedPrompt
{
    public const int Id = 10523;
    public const string TitleKey = "PROMPT_10523_TITLE";
    public const string BodyKey = "PROMPT_10523_BODY";
    public const string LabelKey = "PROMPT_10523_LABEL";
    public const string BubbleKey = "PROMPT_10523_BUBBLE";

    public BubbleMessage bubble;
    public bool shown;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(GuidedPrompt10519.HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        PlayerProfile profile = PromptSupport.Profile;
        return profile != null && profile.Data != null && profile.GetRacesWon() > 0 ? GuidedPromptStatus.Done
                                                                                     : GuidedPromptStatus.Pending;
    }

    public override void OnBecameCurrent()
    {
        shown = false;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen05)
        {
            if (GetStatus() != GuidedPromptStatus.Done)
                return;
            PromptSupport.Stop(bubble);
            Complete();
        }
        else if (id == ScreenID.Screen02)
        {
            bubble = PromptSupport.ShowBubbleOnListCard(BubbleKey, new Vector3(0f, 0.17f, 0f), 0.5f);
            if (shown)
                return;
            PromptSupport.ShowContentWithOptions(TitleKey, BodyKey, OnButton, LabelKey, 1, false);
            shown = true;
        }
    }

    public void OnButton()
    {
        PromptSupport.Log(25);
    }
}
