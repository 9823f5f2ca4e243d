using System.Collections;
using VantleEngine;

// Steps of the race-event list: ladder races, the featured event, a better car, the manufacturers, the daily
// battle and the two boss races (535, 536).
public class GuidedPrompt10524 : GuidedPrompt
{
    public const int Id = 10524;
    public const string HintKey = "PROMPT_10524_HINT";

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        return PromptSupport.SeriesCompletedCount(0, PromptSeries.Ladder) < 2 ? GuidedPromptStatus.Pending
                                                                              : GuidedPromptStatus.Done;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen05 && GetStatus() == GuidedPromptStatus.Done)
            Complete();
    }

    public override void OnBecameCurrent()
    {
        if (GetStatus() == GuidedPromptStatus.Done)
            Complete();
    }
}

public class GuidedPrompt10517 : GuidedPrompt
{
    public const int Id = 10517;
    public const string TitleKey = "PROMPT_10517_TITLE";
    public const string BodyKey = "PROMPT_10517_BODY";
    public const string BubbleKey = "PROMPT_10517_BUBBLE";
    public const string BackBubbleKey = "PROMPT_10517_BACK_BUBBLE";
    public const string HintKey = "PROMPT_10517_HINT";

    public BubbleMessage bubble;
    public BubbleMessage backBubble;
    public bool marker;
    public bool shown;
    public bool bubblesShown;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        return PromptSupport.SeriesCompletedCount(0, PromptSeries.Ladder) <= 0 ? GuidedPromptStatus.Pending
                                                                               : GuidedPromptStatus.Done;
    }

    public override void OnBecameCurrent()
    {
        marker = false;
        shown = false;
    }

    public override void OnScreenShown(ScreenID id)
    {
        PromptSupport.Stop(bubble);
        PromptSupport.Stop(backBubble);
        if (id == ScreenID.Screen02)
        {
            marker = true;
            if (PromptSupport.SeriesCompletedCount(0, PromptSeries.Ladder) == 0)
            {
                if (!shown)
                    PromptSupport.ShowContent(TitleKey, BodyKey, OnButton, 1, 1);
                shown = true;
            }
        }
        else if (id == ScreenID.Screen05)
        {
            marker = true;
            if (!bubblesShown)
            {
                bubblesShown = true;
                bubble = PromptSupport.ShowBubbleAtFirstEntry(BubbleKey, 1, new Vector3(0f, 0.38f, 0f), true, 1f);
                backBubble = PromptSupport.ShowBubbleAtOverlay(BackBubbleKey, new Vector3(-0.16f, -0.4f, 0f), false,
                                                               1f);
            }
            if (GetStatus() == GuidedPromptStatus.Done)
            {
                marker = false;
                Complete();
            }
        }
    }

    public void OnButton()
    {
        PromptSupport.Log(33);
    }

    public override void ApplyToEventLayout(EventBoard layout, int tier)
    {
        layout.ShowEventOfKindE(tier, marker);
        marker = false;
    }
}

public class GuidedPrompt1054 : GuidedPrompt
{
    public const int Id = 1054;
    public const string TitleKey = "PROMPT_1054_TITLE";
    public const string BodyKey = "PROMPT_1054_BODY";
    public const string LabelKey = "PROMPT_1054_LABEL";
    public const string HintKey = "PROMPT_1054_HINT";

    public bool marker;
    public bool shown;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus() { return GuidedPromptStatus.Undetermined; }

    public override void OnBecameCurrent()
    {
        shown = false;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen02)
        {
            marker = true;
            if (shown)
                return;
            PromptSupport.Log(43);
            PromptSupport.ShowContentWithOptions(TitleKey, BodyKey, OnButton, LabelKey, 1, false);
            FeaturedEventManager.Restart();
            shown = true;
        }
        else if (id == ScreenID.Screen40)
        {
            RaceEventData raceEvent = RaceSetup.GetInstance().Event;
            RaceResult result = RaceResults.LastResult;
            if (raceEvent != null && raceEvent.IsRaceKindB() && result != null && result.Won)
                Complete();
        }
    }

    public override void ApplyToEventLayout(EventBoard layout, int tier)
    {
        layout.ShowEventOfKindF(tier, marker);
        marker = false;
    }

    public void OnButton()
    {
        GameScreenNavigator navigator = PromptSupport.Navigator;
        if (navigator == null)
            return;
        if (navigator.GetCurrentScreenID() == ScreenID.Screen02)
            navigator.ReloadCurrentScreen();
        else
            navigator.PushScreen(ScreenID.Screen02);
    }
}

public class GuidedPrompt1055 : GuidedPrompt
{
    public const int Id = 1055;
    // The two cars the step looks for, and the maker it sends the player to.
    public static readonly string[] CarKeys = { "hatch", "coupe" };
    public const string ManufacturerKey = "MANUFACTURER_KESTREL";
    public const string TitleKey = "PROMPT_1055_TITLE";
    public const string OwnedKey = "PROMPT_1055_OWNED";
    public const string BuyKey = "PROMPT_1055_BUY";
    public const string LaterLabel = "PROMPT_1055_LATER";
    public const string ShopLabel = "PROMPT_1055_SHOP";
    public const string HintKey = "PROMPT_1055_HINT";

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus() { return GuidedPromptStatus.Undetermined; }

    public override void OnScreenShown(ScreenID id)
    {
        if (id != ScreenID.Screen05)
            return;
        if (OwnsOneOfTheCars())
            PromptSupport.ShowContent(TitleKey, OwnedKey, null, 1, 1);
        else
            PopupManager.Show(PopupManager.CreateTwoButtonContentPopup(TitleKey, BuyKey, true, null, OnShop, LaterLabel,
                                                                       ShopLabel, PromptSupport.Image(1),
                                                                       PromptSupport.ImageCaption(1),
                                                                       PopupData.DefaultPopupId),
                              1);
        Complete();
    }

    public static bool OwnsOneOfTheCars()
    {
        PlayerProfile profile = PromptSupport.Profile;
        if (profile == null || profile.Data == null || profile.GetGarage() == null)
            return false;
        foreach (CarGarageInstance car in profile.GetGarage())
            if (car != null && (string.Equals(car.CarKey, CarKeys[0]) || string.Equals(car.CarKey, CarKeys[1])))
                return true;
        return false;
    }

    public void OnShop()
    {
        PromptSupport.Log(47);
        CarListScreen.manufacturerKey = ManufacturerKey;
        CarListScreen.savedManufacturerKey = ManufacturerKey;
        CarListScreen.savedCarIndex = 1;
        GameScreenNavigator navigator = PromptSupport.Navigator;
        if (navigator != null)
            navigator.PushScreens(ScreenID.Screen10, new[] { ScreenID.Screen17 });
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.SetOneShotFlag(true);
    }
}

public class GuidedPrompt10518 : GuidedPrompt
{
    public const int Id = 10518;
    public const string TitleKey = "PROMPT_10518_TITLE";
    public const string BodyKey = "PROMPT_10518_BODY";
    public const string BubbleKey = "PROMPT_10518_BUBBLE";
    public const string ListBubbleKey = "PROMPT_10518_LIST_BUBBLE";
    public const string HintKey = "PROMPT_10518_HINT";

    public BubbleMessage bubble;
    public BubbleMessage listBubble;
    public bool shown;
    public bool visited17;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus() { return GuidedPromptStatus.Undetermined; }

    public override void OnBecameCurrent()
    {
        shown = false;
        visited17 = false;
    }

    public override void OnScreenShown(ScreenID id)
    {
        PromptSupport.Stop(bubble);
        PromptSupport.Stop(listBubble);
        if (id == ScreenID.Screen05)
        {
            if (visited17)
                Complete();
            if (shown)
            {
                if (!IsCompleted())
                    ShowEntryBubble();
            }
            else
            {
                PopupManager.Show(PopupManager.CreateOneButtonContentPopup(TitleKey, BodyKey, false, OnButton,
                                                                           PromptSupport.StandardLabel,
                                                                           PromptSupport.Image(3),
                                                                           PromptSupport.ImageCaption(3),
                                                                           PopupData.DefaultPopupId),
                                  1);
                shown = true;
            }
        }
        else if (id == ScreenID.Screen10)
            listBubble = PromptSupport.ShowBubbleAtOverlay(ListBubbleKey, new Vector3(-0.16f, -0.4f, 0f), false, 1f);
        else if (id == ScreenID.Screen17)
            visited17 = true;
    }

    public void OnButton()
    {
        PromptSupport.Log(45);
        ShowEntryBubble();
    }

    private void ShowEntryBubble()
    {
        bubble = PromptSupport.ShowBubbleAtFirstEntry(BubbleKey, 0, new Vector3(0f, 0.38f, 0f), true, 0f);
    }
}

public class GuidedPrompt1056 : GuidedPrompt
{
    public const int Id = 1056;
    public const string TitleKey = "PROMPT_1056_TITLE";
    public const string BodyKey = "PROMPT_1056_BODY";
    public const string ThreeLeftKey = "PROMPT_1056_HINT_3";
    public const string TwoLeftKey = "PROMPT_1056_HINT_2";
    public const string OtherKey = "PROMPT_1056_HINT";

    public bool marker;
    public bool shown;

    public override int GetId() { return Id; }

    public static int UsesLeft()
    {
        PlayerProfile profile = PromptSupport.Profile;
        return profile != null ? profile.GetDailyUsesLeft() : 0;
    }

    public override string GetHintText()
    {
        int left = UsesLeft();
        return LocalisationManager.GetString(left == 3 ? ThreeLeftKey : left == 2 ? TwoLeftKey : OtherKey);
    }

    public override GuidedPromptStatus GetStatus()
    {
        return UsesLeft() == 0 ? GuidedPromptStatus.Done : GuidedPromptStatus.Undetermined;
    }

    public override void OnBecameCurrent()
    {
        marker = true;
        shown = false;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen05 && GetStatus() == GuidedPromptStatus.Done)
            Complete();
        else if (id == ScreenID.Screen02 && !shown && UsesLeft() == 3)
        {
            PromptSupport.ShowContent(TitleKey, BodyKey, OnButton, 1, 1);
            shown = true;
        }
    }

    public void OnButton()
    {
        PromptSupport.Log(39);
    }

    public override void ApplyToEventLayout(EventBoard layout, int tier)
    {
        layout.ShowEventOfKindH(tier, marker);
        marker = false;
    }
}

// A boss race: done once its event is completed; winning it shows the step's pop-up.
public abstract class BossRacePrompt : GuidedPrompt
{
    public abstract int EventId { get; }

    public override GuidedPromptStatus GetStatus()
    {
        return PromptSupport.HasCompletedEvent(EventId) ? GuidedPromptStatus.Done : GuidedPromptStatus.Undetermined;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen05 && GetStatus() == GuidedPromptStatus.Done)
            Complete();
    }

    public override void OnRaceFinished(bool won)
    {
        if (won && PromptSupport.LastEventId() == EventId)
            PromptSupport.ShowContent(TitleKey(), BodyKey(), Complete, 1, 1);
    }

    public string TitleKey() { return "PROMPT_" + GetId() + "_TITLE"; }

    public string BodyKey() { return "PROMPT_" + GetId() + "_BODY"; }
}

public class GuidedPrompt10529 : BossRacePrompt
{
    public const int Id = 10529;
    public const string ReadyKey = "PROMPT_10529_HINT";

    public override int EventId { get { return GuidedPromptController.SkipEventId; } }

    public override int GetId() { return Id; }

    public override string GetHintText()
    {
        return LocalisationManager.GetString(PromptSupport.HasCompletedEvent(GuidedPrompt15.EventId)
                                                 ? ReadyKey : GuidedPrompt1055.HintKey);
    }
}

public class GuidedPrompt10527 : BossRacePrompt
{
    public const int Id = 10527;
    public const string HintKey = "PROMPT_10527_HINT";

    public override int EventId { get { return 536; } }

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }
}

// The series of the race-event database that the steps watch (race kinds of a tier's set).
public static class PromptSeries
{
    public const int Ladder = 0;
    public const int Regulation = 2;
}
