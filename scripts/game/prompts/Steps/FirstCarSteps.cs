using VantleEngine;

// The first car: chosen from the starter cars, paid for and then collected on the car list.
public class GuidedPrompt1051 : GuidedPrompt
{
    public const int Id = 1051;
    public const int StartingCash = 25000;
    public const string TitleKey = "PROMPT_1051_TITLE";
    public const string BodyKey = "PROMPT_1051_BODY";
    public const string CashKey = "PROMPT_1051_CASH";
    public const string StayKey = "PROMPT_1051_STAY";
    public const string HintKey = "PROMPT_1051_HINT";

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        PlayerProfile profile = PromptSupport.Profile;
        return profile != null && profile.Data != null && profile.GetHasBoughtCar() ? GuidedPromptStatus.Done
                                                                                     : GuidedPromptStatus.Undetermined;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id != ScreenID.Screen05)
            return;
        CarListScreen.manufacturerKey = "";
        CarListScreen.listMode = 2;
        PromptSupport.Push(ScreenID.Screen10);
        PromptSupport.Log(18);
        PromptSupport.ShowContentWithOptions(TitleKey, BodyKey, OnIntroClosed, PromptSupport.StandardLabel, 3, false);
    }

    public void OnIntroClosed()
    {
        PromptSupport.Log(19);
        // The cash the message names comes on top of what the player has won: a top-up to that amount would
        // take the winnings back.
        PlayerProfile profile = PromptSupport.Profile;
        if (profile != null)
            profile.AddPrimaryCurrencyEarned(StartingCash);
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
        string body = LocalisationManager.Format(CashKey, UIUtils.FormatValue(StartingCash));
        PromptSupport.ShowContentWithOptions(TitleKey, body, null, PromptSupport.StandardLabel, 3, true);
    }

    public override bool OnCarListSelect(int value)
    {
        PlayerProfile profile = PromptSupport.Profile;
        if (profile != null && profile.Data != null)
            profile.SetPromptCounter(CarListScreen.savedCarIndex);
        Complete();
        return true;
    }

    public override bool AllowBackOnCarList()
    {
        PromptSupport.ShowContent(TitleKey, StayKey, OnStayClosed, 3, 1);
        return false;
    }

    public void OnStayClosed()
    {
        PromptSupport.Log(20);
    }
}

public class GuidedPrompt1057 : GuidedPrompt
{
    public const int Id = 1057;
    public const string TitleKey = "PROMPT_1057_TITLE";
    public const string BodyKey = "PROMPT_1057_BODY";
    public const string FreeBodyKey = "PROMPT_1057_FREE_BODY";
    public const string LabelKey = "PROMPT_1057_LABEL";
    public const string BubbleKey = "PROMPT_1057_BUBBLE";
    public const string HintKey = "PROMPT_1057_HINT";

    public BubbleMessage bubble;
    public bool once;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        PlayerProfile profile = PromptSupport.Profile;
        return profile != null && profile.Data != null && profile.GetHasBoughtCar() ? GuidedPromptStatus.Done
                                                                                     : GuidedPromptStatus.Pending;
    }

    public override void OnBecameCurrent()
    {
        once = false;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id == ScreenID.Screen05)
        {
            if (GetStatus() == GuidedPromptStatus.Done)
            {
                PromptSupport.EnableHome();
                PromptSupport.Drop(ref bubble);
                StopAllCoroutines();
                CarListScreen.listMode = 0;
                Complete();
                return;
            }
            PlayerProfile profile = PromptSupport.Profile;
            CarListScreen.manufacturerKey = "";
            CarListScreen.savedCarIndex = profile != null && profile.Data != null ? profile.GetPromptCounter() : 0;
            CarListScreen.listMode = 3;
            PromptSupport.Push(ScreenID.Screen10);
        }
        else if (id == ScreenID.Screen10)
        {
            CarListScreen list = PromptSupport.CurrentScreen<CarListScreen>();
            if (list != null)
            {
                list.LockCarList();
                list.LockColourList();
                if (ReferenceEquals(bubble, null) || bubble == null)
                    bubble = PromptSupport.ShowBubbleAtFirstEntry(BubbleKey, 0, new Vector3(0f, 0.38f, 0f), true, 0.7f);
            }
            PromptSupport.DisableHome();
            CarListScreen.listMode = 3;
        }
        else if (id == ScreenID.Screen20)
            PromptSupport.Drop(ref bubble);
    }

    public override bool IsCarListLocked()
    {
        CarListScreen list = PromptSupport.CurrentScreen<CarListScreen>();
        if (list != null && list.IsSelectedCarFree())
            ShowOffer(FreeBodyKey, PromptSupport.StandardLabel);
        else
            ShowOfferOnce();
        return true;
    }

    public override bool AllowBackOnCarList()
    {
        if (!once)
            ShowOfferOnce();
        else
            PromptSupport.ShowContent(GuidedPrompt1051.TitleKey, GuidedPrompt1051.StayKey, OnStayClosed, 3, 1);
        return false;
    }

    private void ShowOfferOnce()
    {
        if (once)
            return;
        once = true;
        ShowOffer(BodyKey, LabelKey);
    }

    private void ShowOffer(string bodyKey, string label)
    {
        PromptSupport.ShowContentWithOptions(TitleKey, LocalisationManager.GetString(bodyKey), OnCollect, label, 4,
                                             true);
    }

    public void OnCollect()
    {
        PromptSupport.Log(21);
        CarListScreen list = PromptSupport.CurrentScreen<CarListScreen>();
        if (list == null)
            return;
        list.LockCarList();
        list.LockColourList();
        list.AddSelectedCarAndLeave();
    }

    public void OnStayClosed()
    {
        PromptSupport.Log(20);
        CarListScreen list = PromptSupport.CurrentScreen<CarListScreen>();
        if (list == null)
            return;
        list.LockCarList();
        list.LockColourList();
    }
}
