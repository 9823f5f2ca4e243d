using System.Collections;
using VantleEngine;

// Steps of the garage: choosing the car on the car select screen, the first upgrade, the entry pack, a class-1
// car and the sign-in reward.
public class GuidedPrompt10519 : GuidedPrompt
{
    public const int Id = 10519;
    public const string TitleKey = "PROMPT_10519_TITLE";
    public const string BodyKey = "PROMPT_10519_BODY";
    public const string StayKey = "PROMPT_10519_STAY";
    public const string BubbleKey = "PROMPT_10519_BUBBLE";
    // Under the first car's card and its name, so that the bubble covers neither.
    public static readonly Vector3 CardBubblePlace = new Vector3(0f, -0.85f, 0f);
    public const string HintKey = "PROMPT_10519_HINT";

    public BubbleMessage bubble;
    public bool acted;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus() { return GuidedPromptStatus.Undetermined; }

    public override void OnBecameCurrent()
    {
        acted = false;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id != ScreenID.Screen05)
            return;
        if (!acted)
        {
            StartCoroutine(ShowWhenMenuReady());
            return;
        }
        PromptSupport.Stop(bubble);
        PromptSupport.Log(24);
        Complete();
        PromptSupport.EnableHome();
    }

    // Every fixed step until the menus are ready, then the car select screen with the pop-up, the home
    // action disabled.
    public IEnumerator ShowWhenMenuReady()
    {
        while (!MenuReady())
            yield return new WaitForFixedUpdate();
        PromptSupport.Push(ScreenID.Screen13);
        PromptSupport.ShowContent(TitleKey, BodyKey, OnButton, 3, 1);
        PromptSupport.DisableHome();
    }

    public static bool MenuReady()
    {
        GameScreenNavigator navigator = PromptSupport.Navigator;
        return navigator != null && !navigator.IsTransitionPending();
    }

    public void OnButton()
    {
        StartCoroutine(BubbleOnCarSelect());
    }

    // Every frame until the car select screen is shown, then the bubble on its first car slot.
    public IEnumerator BubbleOnCarSelect()
    {
        while (PromptSupport.CurrentScreenID() != ScreenID.Screen13)
            yield return null;
        PromptSupport.Log(23);
        CarSelectScreen screen = PromptSupport.CurrentScreen<CarSelectScreen>();
        SingleCarSelectItem slot = screen != null ? screen.GetFirstCarSlot() : null;
        if (slot != null)
            bubble = PromptSupport.ShowBubbleUnder(BubbleKey, slot.transform, CardBubblePlace, false, 0.5f);
    }

    public override bool OnScreen13Action()
    {
        acted = true;
        return false;
    }

    public override bool AllowBackOnScreen13()
    {
        PopupManager.ShowOneButtonContentPopup(TitleKey, StayKey, true, OnStayClosed, PromptSupport.StandardLabel,
                                               PromptSupport.Image(3), PromptSupport.ImageCaption(3), 0,
                                               PopupData.DefaultPopupId);
        return false;
    }

    public void OnStayClosed()
    {
        PromptSupport.Log(22);
    }
}

public class GuidedPrompt1052 : GuidedPrompt
{
    public const int Id = 1052;
    public const int UpgradeCash = 1000;
    public const string TitleKey = "PROMPT_1052_TITLE";
    public const string BodyKey = "PROMPT_1052_BODY";
    public const string ShopKey = "PROMPT_1052_SHOP";
    public const string StayKey = "PROMPT_1052_STAY";
    public const string HintKey = "PROMPT_1052_HINT";

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        PlayerProfile profile = PromptSupport.Profile;
        return profile != null && profile.Data != null && profile.GetHasBoughtUpgrade() ? GuidedPromptStatus.Done
                                                                                         : GuidedPromptStatus.Pending;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if (id != ScreenID.Screen05)
            return;
        if (GetStatus() == GuidedPromptStatus.Done)
        {
            Complete();
            return;
        }
        PromptSupport.TopUpPrimary(UpgradeCash);
        PromptSupport.ShowContent(TitleKey, BodyKey, OnButton, 3, 1);
    }

    public void OnButton()
    {
        PromptSupport.Log(35);
        CarUpgradesScreen.lastUpgradeType = 0;
        PromptSupport.Push(ScreenID.Screen14);
        PromptSupport.ShowContent(TitleKey, ShopKey, OnShopClosed, 3, 1);
    }

    public void OnShopClosed()
    {
        PromptSupport.Log(36);
    }

    public override bool AllowBackOnUpgrades()
    {
        if (GetStatus() == GuidedPromptStatus.Done)
            return true;
        PromptSupport.ShowContent(TitleKey, StayKey, OnStayClosed, 3, 1);
        return false;
    }

    public void OnStayClosed()
    {
        PromptSupport.Log(38);
    }

    public override bool OnUpgradePurchased()
    {
        return true;
    }
}

public class GuidedPrompt10521 : GuidedPrompt
{
    public const int Id = 10521;
    public const string TitleKey = "PROMPT_10521_TITLE";
    public const string BodyKey = "PROMPT_10521_BODY";
    public const string LabelKey = "PROMPT_10521_LABEL";
    public const string BubbleKey = "PROMPT_10521_BUBBLE";
    public const string HintKey = "PROMPT_10521_HINT";

    public BubbleMessage bubble;
    public bool shown;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus() { return GuidedPromptStatus.Undetermined; }

    public override void OnBecameCurrent()
    {
        shown = false;
        bubble = null;
    }

    public override void OnScreenShown(ScreenID id)
    {
        PromptSupport.Stop(bubble);
        if (id == ScreenID.Screen02)
        {
            if (!shown)
            {
                PopupManager.Show(PopupManager.CreateOneButtonContentPopup(TitleKey, BodyKey, true, null, LabelKey,
                                                                           PromptSupport.Image(2),
                                                                           PromptSupport.ImageCaption(2),
                                                                           PopupData.DefaultPopupId),
                                  1);
                shown = true;
            }
            bubble = PromptSupport.ShowBubbleOnListBoard(BubbleKey, new Vector3(50f, 0.18f, 0f), 1f);
        }
        else if (id == ScreenID.Screen24)
            Complete();
    }

    public override void OnRaceFinished(bool won)
    {
        Complete();
    }

    public override void ApplyToEventLayout(EventBoard layout, int tier)
    {
        layout.CreateDefaultCounterTile();
    }
}

public class GuidedPrompt1053 : GuidedPrompt
{
    public const int Id = 1053;
    public const string HintKey = "PROMPT_1053_HINT";

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus()
    {
        return HasClassOneCar() ? GuidedPromptStatus.Done : GuidedPromptStatus.Pending;
    }

    // Some garage car is of class (tier) 1.
    public static bool HasClassOneCar()
    {
        PlayerProfile profile = PromptSupport.Profile;
        if (profile == null || profile.Data == null || profile.GetGarage() == null)
            return false;
        foreach (CarGarageInstance car in profile.GetGarage())
            if (car != null && car.GetDefinitionTier() == eCarTier.Tier1)
                return true;
        return false;
    }

    public override void OnScreenShown(ScreenID id)
    {
        if ((id == ScreenID.Screen02 || id == ScreenID.Screen05) && GetStatus() == GuidedPromptStatus.Done)
            Complete();
    }
}

public class GuidedPrompt10645 : GuidedPrompt
{
    public const int Id = 10645;
    public const string TitleKey = "PROMPT_10645_TITLE";
    public const string BodyKey = "PROMPT_10645_BODY";
    public const string SignInLabel = "PROMPT_10645_SIGN_IN";
    public const string LaterLabel = "PROMPT_10645_LATER";
    public const string HintKey = "PROMPT_10645_HINT";
    // The pop-up the offer waits behind.
    public const string WaitedPopupId = "LevelUp";
    // The reward the sign-in screen offers for the first sign-in.

    public bool visited;

    public override int GetId() { return Id; }

    public override string GetHintText() { return LocalisationManager.GetString(HintKey); }

    public override GuidedPromptStatus GetStatus() { return GuidedPromptStatus.Undetermined; }

    public override void OnScreenShown(ScreenID id)
    {
        if (id != ScreenID.Screen28 && visited)
        {
            Complete();
            return;
        }
        if (id != ScreenID.Screen05)
            return;
        visited = true;
        SocialLoginManager login = SocialLoginManager.Instance;
        PlayerProfileData data = PromptSupport.Data;
        if ((login == null || !login.IsSignedIn) && data != null && data.SocialRewardPending)
            StartCoroutine(ShowOffer());
        else
            Complete();
    }

    public IEnumerator ShowOffer()
    {
        yield return new WaitForEndOfFrame();
        while (PopupManager.IsPopupShown(WaitedPopupId))
            yield return new WaitForEndOfFrame();
        PlayerProfile profile = PromptSupport.Profile;
        if (profile != null && profile.Data != null)
            profile.Data.SignInRewardShownRaces = profile.GetRacesRun();
        string body = string.Format(LocalisationManager.GetString(BodyKey),
                                    UIUtils.HighlightText(ServerGameSettings.SocialSignInReward()));
        PopupManager.Show(PopupManager.CreatePopupData(TitleKey, body, true, OnSignIn, OnLater, SignInLabel, LaterLabel,
                                                       PromptSupport.Image(3), PromptSupport.ImageCaption(3), false,
                                                       true, null, PopupData.DefaultPopupId, false),
                          1);
    }

    public void OnSignIn()
    {
        PromptSupport.Log(41);
        Complete();
    }

    public void OnLater()
    {
        PromptSupport.Log(40);
        GameScreenNavigator navigator = PromptSupport.Navigator;
        if (navigator == null)
            return;
        navigator.PopScreen();
        navigator.ApplyPendingTransition();
    }
}
