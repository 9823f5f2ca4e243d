using System.Globalization;
using VantleEngine;

// The entry refill panel (34): a countdown to the next free race entry and a button that fills the allowance
// to its maximum for the secondary currency. A player who has never refilled and runs low gets one refill for
// free through a one-step tutorial; back is refused while it runs. The entries left are written beside the
// picture; the countdown is a display, drawn dimmed, and goes while the allowance is full (the refill button
// says so).
public class EntryRefillPanel : MenuPanel
{
    public const string TitleKey = "REFILL_TITLE";
    public const string SecondsKey = "REFILL_SECONDS";
    public const string MinutesKey = "REFILL_MINUTES";
    public const string FullKey = "REFILL_FULL";
    public const string CountKey = "REFILL_COUNT";
    public const string RefillKey = "REFILL_BUTTON";
    public const string FreeKey = "REFILL_FREE";
    public const string QuestionKey = "REFILL_QUESTION";
    public const string NotEnoughKey = "REFILL_NOT_ENOUGH";
    public const string TutorialTitleKey = "REFILL_TUTORIAL_TITLE";
    public const string TutorialTextKey = "REFILL_TUTORIAL_TEXT";
    public const string TutorialDoneTitleKey = "REFILL_TUTORIAL_DONE_TITLE";
    public const string TutorialDoneTextKey = "REFILL_TUTORIAL_DONE_TEXT";
    public const string PurchaseItem = "refill";
    public const string PurchaseKind = "buy";
    public const int PurchaseEventId = 5;
    // The shared picture of the refill and pack panels.
    public const string PictureResource = PopupManager.ImagePrefix + "speedup";
    // Finishing this event makes a low allowance start the tutorial.
    public const int TutorialEventId = 537;
    public const float PixelsPerUnit = 200f;

    public static bool tutorialActive;

    public SpriteText captionA;
    public SpriteText captionB;
    public StyledButtonSpawner refillButton;
    public StyledButtonSpawner storeButton;
    public StyledButtonSpawner countdownButton;
    public AnimatedSprite picture;
    public Texture2D pictureTexture;
    public SpriteText titleLabel;
    // The entries-left text, the child of this name (not a stored field: the panel's stored layout is fixed).
    public const string CountObjectName = "Refill Count";
    public const string BackdropName = "Refill Backdrop";
    [System.NonSerialized] public SpriteText countLabel;

    private bool subscribed;

    public override ScreenID GetID()
    {
        return ScreenID.Screen34;
    }

    private static PlayerProfile Profile()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        return profiles != null ? profiles.Current : null;
    }

    private static EnergyManager Allowance()
    {
        return EnergyManager.Instance;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        Debug.Log("EntryRefillPanel: shown");
        if (countLabel == null)
        {
            Transform count = transform.Find(CountObjectName);
            countLabel = count != null ? count.GetComponent(typeof(SpriteText)) as SpriteText : null;
        }
        PanelButtons.Build(this);
        ShowRaceBackdrop(transform, BackdropName);
        LocaliseOwnText(captionA);
        LocaliseOwnText(captionB);
        EnergyManager allowance = Allowance();
        if (allowance != null && !subscribed)
        {
            allowance.OnEnergyStatusChanged += RefreshCountdown;
            allowance.OnEnergyAdded += RefreshCountdown;
            allowance.OnEnergySpent += RefreshCountdown;
            subscribed = true;
        }
        RefreshCountdown();
        RefreshRefillButton();
        if (ShouldStartTutorial())
            tutorialActive = true;
        if (tutorialActive)
        {
            if (allowance != null)
                allowance.IsPaused = true;
            ShowTutorialPopup();
        }
        pictureTexture = ShowPicture(picture);
        if (titleLabel != null)
            titleLabel.Text = Upper(LocalisationManager.GetString(TitleKey));
    }

    // In the race level the panel stands on the menus' backdrop picture, not the race camera's clear colour; over
    // the menus' own scene the picture stays off.
    public static void ShowRaceBackdrop(Transform panel, string name)
    {
        Transform backdrop = panel.Find(name);
        if (backdrop == null)
            return;
        GameModeState mode = GameModeState.Instance;
        backdrop.gameObject.active = mode != null && mode.LoadedMode == GameMode.Race;
    }

    private static void LocaliseOwnText(SpriteText text)
    {
        if (text != null)
            text.Text = LocalisationManager.GetString(text.Text);
    }

    private static string Upper(string text)
    {
        return (text ?? "").ToUpper(CultureInfo.CurrentCulture);
    }

    // The shared picture at its pixel size; null (logged) when it is missing.
    public static Texture2D ShowPicture(AnimatedSprite sprite)
    {
        Texture2D texture = Resources.Load(PictureResource) as Texture2D;
        if (texture == null)
        {
            Debug.LogWarning("EntryRefillPanel: no picture '" + PictureResource + "'");
            return null;
        }
        if (sprite != null)
        {
            sprite.SetTexture(texture);
            sprite.Setup(texture.width / PixelsPerUnit, texture.height / PixelsPerUnit, new Vector2(0f, texture.height),
                         new Vector2(texture.width, texture.height));
        }
        return texture;
    }

    // Only for a player who never refilled: an empty allowance, or a low one after the tutorial event.
    public static bool ShouldStartTutorial()
    {
        PlayerProfile profile = Profile();
        if (profile == null || profile.GetEnergyRefillsBought() != 0)
            return false;
        int v = EnergyManager.GetEnergy();
        if (v <= 0)
            return true;
        return v < GameTuning.GetRefillTutorialThreshold() && profile.GetCompletedEventIds() != null &&
               profile.GetCompletedEventIds().Contains(TutorialEventId);
    }

    public override void DestroySpawned()
    {
        EnergyManager allowance = Allowance();
        if (allowance != null && subscribed)
        {
            allowance.OnEnergyStatusChanged -= RefreshCountdown;
            allowance.OnEnergyAdded -= RefreshCountdown;
            allowance.OnEnergySpent -= RefreshCountdown;
        }
        subscribed = false;
        SetState(refillButton, UIWidget.Normal);
        base.DestroySpawned();
    }

    public override void OnDestroy()
    {
        EnergyManager allowance = Allowance();
        if (allowance != null && subscribed)
        {
            allowance.OnEnergyStatusChanged -= RefreshCountdown;
            allowance.OnEnergyAdded -= RefreshCountdown;
            allowance.OnEnergySpent -= RefreshCountdown;
        }
        subscribed = false;
        base.OnDestroy();
    }

    public override void OnBack()
    {
        if (tutorialActive)
        {
            ShowTutorialPopup();
            return;
        }
        base.OnBack();
    }

    private static void SetState(StyledButtonSpawner button, int state)
    {
        UIWidget widget = button != null ? button.GetWidget() : null;
        if (widget != null)
            widget.SetState(state);
    }

    private static bool BelowMax()
    {
        EnergyManager allowance = Allowance();
        return allowance != null ? allowance.IsBelowMax() : EnergyManager.GetEnergy() < EnergyManager.CatalogMax();
    }

    // The text the countdown shows for the seconds to the next unit: seconds under a minute, else whole minutes.
    public static string CountdownText(bool belowMax, int seconds)
    {
        if (!belowMax)
            return LocalisationManager.GetString(FullKey);
        int minutes = seconds / 60;
        return minutes == 0 ? LocalisationManager.Format(SecondsKey, seconds) : LocalisationManager.Format(MinutesKey, minutes);
    }

    // The entries left out of the maximum.
    public static string CountText(int value, int maximum)
    {
        return LocalisationManager.Format(CountKey, Mathf.Max(0, value), maximum);
    }

    public void RefreshCountdown()
    {
        EnergyManager allowance = Allowance();
        int seconds = allowance != null ? allowance.GetSecondsToNextPoint() : EnergyManager.GetInterval();
        bool belowMax = BelowMax();
        if (countdownButton != null)
        {
            countdownButton.SetText(CountdownText(belowMax, seconds), true, true);
            SetState(countdownButton, belowMax ? UIWidget.Disabled : UIWidget.Hidden);
        }
        // "Next free entry in" only while an entry is to come: a full allowance has none.
        if (captionA != null)
            captionA.gameObject.active = belowMax;
        if (countLabel != null)
            countLabel.Text = CountText(EnergyManager.GetEnergy(), EnergyManager.CatalogMax());
    }

    private static string RefillLabel(string amount)
    {
        return UIUtils.ColourText(UIUtils.SecondaryColour) + LocalisationManager.Format(RefillKey, amount);
    }

    public void RefreshRefillButton()
    {
        if (refillButton == null)
            return;
        if (BelowMax())
        {
            refillButton.SetText(RefillLabel(UIUtils.HighlightText(GameTuning.GetRefillPrice())), true, true);
            SetState(refillButton, UIWidget.Normal);
        }
        else
        {
            refillButton.SetText(FullKey, false, true);
            SetState(refillButton, UIWidget.Disabled);
        }
    }

    public void OnRefill()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        int price = GameTuning.GetRefillPrice();
        if (profile.GetSecondaryCurrencyBalance() < price)
        {
            PopupShortcuts.Common.ShowStoreOfferWithText(NotEnoughKey);
            return;
        }
        string body = LocalisationManager.Format(QuestionKey, UIUtils.HighlightText(price));
        PopupData data = PopupManager.CreateTwoButtonPopupWithOptions(OfferPopups.PriceTitleKey, body, true, null, ConfirmRefill,
                                                                      PopupShortcuts.FirstButtonLabel, OfferPopups.BuyLabel,
                                                                      false, true, PopupData.DefaultPopupId, false);
        PopupManager.Show(data, 0);
    }

    public void ConfirmRefill()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        int price = GameTuning.GetRefillPrice();
        profile.SpendSecondaryCurrency(price);
        profile.SetEnergyRefillsBought(profile.GetEnergyRefillsBought() + 1);
        int before = EnergyManager.GetEnergy();
        if (Allowance() != null)
            Allowance().FillToMax();
        EventHub hub = EventHub.Instance;
        if (hub != null)
        {
            hub.SetFourValues(0, -price, 0, EnergyManager.GetEnergy() - before);
            hub.LogEvent(PurchaseEventId, PurchaseItem, "", PurchaseKind, "");
        }
        RefreshRefillButton();
        RefreshCountdown();
    }

    public void ShowTutorialPopup()
    {
        PopupManager.ShowOneButtonContentPopupWithOptions(TutorialTitleKey, TutorialTextKey, true, StartFreeRefill,
                                                          PopupShortcuts.ConfirmLabel,
                                                          PopupManager.LoadContent(PopupManager.defaultContentName), "",
                                                          false, false, 0, PopupData.DefaultPopupId);
    }

    public void StartFreeRefill()
    {
        SetState(storeButton, UIWidget.Disabled);
        if (refillButton == null)
            return;
        refillButton.SetText(RefillLabel(LocalisationManager.GetString(FreeKey)), true, true);
        SetState(refillButton, UIWidget.Normal);
        if (refillButton.buttonPart != null)
            refillButton.buttonPart.SetAction(this, "OnFreeRefill");
    }

    public void OnFreeRefill()
    {
        SetState(storeButton, UIWidget.Normal);
        if (refillButton != null && refillButton.buttonPart != null)
            refillButton.buttonPart.SetAction(this, "OnRefill");
        PlayerProfile profile = Profile();
        if (profile != null)
            profile.SetEnergyRefillsBought(profile.GetEnergyRefillsBought() + 1);
        EnergyManager allowance = Allowance();
        if (allowance != null)
            allowance.IsPaused = false;
        tutorialActive = false;
        if (allowance != null)
            allowance.FillToMax();
        RefreshRefillButton();
        RefreshCountdown();
        PopupManager.ShowOneButtonContentPopupWithOptions(TutorialDoneTitleKey, TutorialDoneTextKey, true, OnNothing,
                                                          PopupShortcuts.ConfirmLabel,
                                                          PopupManager.LoadContent(PopupManager.defaultContentName), "",
                                                          false, false, 0, PopupData.DefaultPopupId);
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.SaveRequested = true;
    }

    public void OnNothing()
    {
    }

    public void OnStore()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(ScreenID.Screen31);
    }

    public void OnClose()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
    }
}
