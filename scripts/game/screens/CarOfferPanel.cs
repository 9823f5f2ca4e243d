using VantleEngine;

// The car offer of one tier (35): the car's picture and name, a heading and the stake, with accept and decline.
// Without offer views left, accepting asks whether to buy one in the store or to race for the stake; declining
// asks once more before the offer goes for good. The questions are choice panels (37).
public class CarOfferPanel : MenuPanel
{
    public const string NameKeyPrefix = "CAROFFER_CAR_";
    public const string NoCarNameKey = "CAROFFER_CAR_NONE";
    public const string TierKeyPrefix = "CAROFFER_TIER";
    public const string StakeKeySuffix = "_STAKE";
    public const string WonKeySuffix = "_WON";
    public const string LostKeySuffix = "_LOST";
    public const string HeadingKey = "CAROFFER_HEADING";
    public const string ChoiceTitleKey = "CAROFFER_CHOICE_TITLE";
    public const string AcceptTextKey = "CAROFFER_ACCEPT_TEXT";
    public const string DescriptionKey = "CAROFFER_DESCRIPTION";
    public const string StoreLabel = "CAROFFER_BUTTON_STORE";
    public const string ContinueLabel = "CAROFFER_BUTTON_CONTINUE";
    public const string PurchaseTitleKey = "CAROFFER_PURCHASE_TITLE";
    public const string StakeQuestionKey = "CAROFFER_STAKE_QUESTION";
    public const string RaceLabel = "CAROFFER_BUTTON_RACE";
    public const string BackLabel = "CAROFFER_BUTTON_BACK";
    public const string DeclineQuestionKey = "CAROFFER_DECLINE_QUESTION";
    public const string ReconsiderLabel = "CAROFFER_BUTTON_RECONSIDER";
    public const int ChoiceScreen = 37;
    public const int StoreScreenId = 12;
    public const int ChoicePictureIndex = 2;

    public static int offerTier;
    public static bool purchaseConfirmed;

    public SpriteText headingLabel;
    public SpriteText stakeLabel;
    public AnimatedSprite picture;
    public SpriteText nameLabel;
    public Component viewsLeftMarker;

    public override ScreenID GetID()
    {
        return ScreenID.Screen35;
    }

    public override void OnShown(bool back)
    {
        ScreenButtons.BuildAll(this);
        ShowOffer();
        SetAllowanceClickable(false);
        if (viewsLeftMarker != null)
        {
            // The marker's icon and text are its children: they go and come with it.
            viewsLeftMarker.gameObject.SetActiveRecursively(false);
            if (CarOffer.HasViewsLeft())
                viewsLeftMarker.gameObject.SetActiveRecursively(true);
        }
    }

    public override void Tick()
    {
        base.Tick();
        if (purchaseConfirmed)
        {
            purchaseConfirmed = false;
            if (CarOffer.HasViewsLeft())
                StartOfferRace();
        }
        if (CarOffer.HasViewsLeft() && viewsLeftMarker != null && !viewsLeftMarker.gameObject.active)
            viewsLeftMarker.gameObject.SetActiveRecursively(true);
    }

    public static string GetCarNameKey(int tier)
    {
        return tier >= 0 && tier <= 4 ? NameKeyPrefix + (tier + 1) : NoCarNameKey;
    }

    public static string GetStakeTextKey(int tier)
    {
        return TierKeyPrefix + (tier + 1) + StakeKeySuffix;
    }

    public static Texture2D LoadPicture(int tier)
    {
        PopupManager manager = PopupManager.GetInstance();
        if (manager == null || manager.imageGroup2 == null || manager.imageGroup2.Length == 0)
            return null;
        int index = tier >= 0 && tier <= 4 && tier < manager.imageGroup2.Length ? tier : 0;
        return PopupManager.LoadContent(manager.imageGroup2[index]);
    }

    public static string ChoicePictureName()
    {
        PopupManager manager = PopupManager.GetInstance();
        return manager != null && manager.imageNames != null && manager.imageNames.Length > ChoicePictureIndex
                   ? manager.imageNames[ChoicePictureIndex] : "";
    }

    // The picture keeps its size and takes the whole texture.
    public static void ShowPicture(AnimatedSprite sprite, Texture2D texture)
    {
        if (sprite == null || texture == null)
            return;
        sprite.SetTexture(texture);
        sprite.Setup(sprite.width, sprite.height, new Vector2(0f, texture.height), new Vector2(texture.width, texture.height));
    }

    public static string Upper(string key)
    {
        return (LocalisationManager.GetString(key) ?? "").ToUpperInvariant();
    }

    public void ShowOffer()
    {
        int t = offerTier;
        ShowPicture(picture, LoadPicture(t));
        if (nameLabel != null)
            nameLabel.Text = Upper(GetCarNameKey(t));
        if (headingLabel != null)
            headingLabel.Text = Upper(HeadingKey);
        if (stakeLabel != null)
            stakeLabel.Text = LocalisationManager.Format(GetStakeTextKey(t), UIUtils.HighlightText(CarOffer.GetStake(t)));
    }

    public void OnAccept()
    {
        if (CarOffer.HasViewsLeft())
        {
            StartOfferRace();
            return;
        }
        ChoicePanel.Configure(ChoiceTitleKey, GetAcceptBody(), ChoicePictureName(), DescriptionKey, GoToStore, StoreLabel,
                              ConfirmStakeRace, ContinueLabel, false, true);
        Push(ChoiceScreen);
    }

    public static string GetAcceptBody()
    {
        return LocalisationManager.Format(AcceptTextKey, LocalisationManager.GetString(GetCarNameKey(offerTier)));
    }

    public static void GoToStore()
    {
        StoreScreen.productCategory = StoreScreen.OfferCategory;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.ReplaceTop((ScreenID)StoreScreenId);
    }

    public static void ConfirmStakeRace()
    {
        ChoicePanel.Configure(PurchaseTitleKey, StakeQuestionKey, ChoicePictureName(), DescriptionKey, AcceptStakeRace, RaceLabel,
                              CloseChoice, BackLabel, false, false);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.ReplaceTop((ScreenID)ChoiceScreen);
    }

    public static void AcceptStakeRace()
    {
        StartOfferRace();
    }

    public static void CloseChoice()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
    }

    // The offer race: the tier's state becomes 1 and its race is set up with the tier as its mode.
    public static void StartOfferRace()
    {
        int t = offerTier;
        RaceEventData race = CarOffer.GetOfferRace(t);
        if (race == null)
        {
            Debug.LogError("CarOfferPanel: tier " + t + " has no offer race; nothing is started");
            return;
        }
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile != null)
            profile.SetTierSpecialState(t, 1);
        RequestSave();
        RaceSetup.GetInstance().SetUpRace(race, t);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
        MenuSceneStart.StartRaceLogged();
    }

    public void OnDecline()
    {
        ChoicePanel.Configure(PurchaseTitleKey, DeclineQuestionKey, ChoicePictureName(), DescriptionKey, Reconsider,
                              ReconsiderLabel, DeclineForGood, ContinueLabel, false, false);
        Push(ChoiceScreen);
    }

    public void Reconsider()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
        OnAccept();
    }

    public static void DeclineForGood()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile != null)
            profile.SetTierSpecialState(offerTier, 2);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
        {
            navigator.PopScreen();
            navigator.PopScreen();
        }
        SetAllowanceClickable(true);
        RequestSave();
    }

    public static void SetAllowanceClickable(bool clickable)
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        ServerValueGauge gauge = registry != null ? registry.GetGauge() : null;
        if (gauge != null)
            gauge.tappable = clickable;
    }

    public static void RequestSave()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
    }

    private static void Push(int id)
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen((ScreenID)id);
    }
}

// The offer race's result (35): the same picture and name, a won or lost title and the result text with the
// stake. A lost race costs the stake, once for the race's result however often the panel is set up.
public class CarOfferResultPanel : MenuPanel
{
    public const string WonTitleKey = "CAROFFER_WON_TITLE";
    public const string LostTitleKey = "CAROFFER_LOST_TITLE";

    public static int offerTier;
    // While set, screen 35 is this panel rather than the offer.
    public static bool ResultShown;

    public SpriteText titleLabel;
    public SpriteText resultLabel;
    public AnimatedSprite picture;
    public SpriteText nameLabel;

    public override ScreenID GetID()
    {
        return ScreenID.Screen35;
    }

    public static string GetCarNameKey(int tier)
    {
        return CarOfferPanel.GetCarNameKey(tier);
    }

    public static string GetResultTextKey(int tier, bool won)
    {
        return CarOfferPanel.TierKeyPrefix + (tier + 1) + (won ? CarOfferPanel.WonKeySuffix : CarOfferPanel.LostKeySuffix);
    }

    public static Texture2D LoadPicture(int tier)
    {
        return CarOfferPanel.LoadPicture(tier);
    }

    public override void OnShown(bool back)
    {
        ScreenButtons.BuildAll(this);
        offerTier = CarOfferPanel.offerTier;
        RaceResult result = RaceResults.LastResult;
        bool won = result != null && result.Won;
        ShowResult(won);
        // The bar's second currency stays as it was while the result is up: a lost stake leaves it on continuing.
        SetSecondaryFollowing(false);
        if (result == null)
        {
            Debug.LogWarning("CarOfferResultPanel: no race result; no stake is charged");
            return;
        }
        // The race is settled once however often the panel is set up: a won race claims the tier's reward
        // car (this is the tier's reward screen), a lost one costs the stake.
        if (result.OfferStakeCharged)
            return;
        result.OfferStakeCharged = true;
        if (won)
        {
            NotificationIdList.ClaimReward(true);
            return;
        }
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        if (profile != null)
            profile.SpendSecondaryCurrency(CarOffer.GetStake(offerTier));
        CarOfferPanel.RequestSave();
    }

    // Back in the menus after a tier's offer race: its result over the garage. False for any other race.
    public static bool TryShowAfterOfferRace(GameScreenNavigator navigator)
    {
        RaceSetup setup = RaceSetup.GetInstance();
        RaceResult result = RaceResults.LastResult;
        if (ResultShown || !setup.IsOfferRace() || setup.Event == null || result == null ||
            result.EventId != setup.Event.Id || result.OfferStakeCharged || navigator == null)
            return false;
        CarOfferPanel.offerTier = setup.Mode;
        ResultShown = true;
        navigator.PushScreen(ScreenID.Screen35);
        return true;
    }

    public void ShowResult(bool won)
    {
        int t = offerTier;
        CarOfferPanel.ShowPicture(picture, LoadPicture(t));
        if (nameLabel != null)
            nameLabel.Text = CarOfferPanel.Upper(GetCarNameKey(t));
        if (titleLabel != null)
            titleLabel.Text = CarOfferPanel.Upper(won ? WonTitleKey : LostTitleKey);
        if (resultLabel != null)
            resultLabel.Text = LocalisationManager.Format(GetResultTextKey(t, won), UIUtils.HighlightText(CarOffer.GetStake(t)));
    }

    private static void SetSecondaryFollowing(bool on)
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        CurrencyBar top = registry != null ? registry.GetCurrencyBar() : null;
        if (top != null)
            top.SetSecondaryFrozen(!on);
    }

    public void OnContinue()
    {
        ResultShown = false;
        SetSecondaryFollowing(true);
        CarOfferPanel.SetAllowanceClickable(true);
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
        {
            // The panel is the current screen: it goes first, then every other 35 left on the stack.
            navigator.PopScreen();
            navigator.RemoveFromStack(ScreenID.Screen35);
        }
        CarOfferPanel.SetAllowanceClickable(true);
    }
}
