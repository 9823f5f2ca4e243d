using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

// The entry pack panel (24): three packs of race entries for the secondary currency, chosen by the best car
// class in the garage; once a pack is bought it shows the active pack in place of the offers.
public class EntryPackPanel : MenuPanel
{
    public const string OfferTitleKey = "PACK_OFFER_TITLE";
    public const string BackdropName = "Pack Backdrop";
    public const string OfferTextKey = "PACK_OFFER_TEXT";
    public const string ActiveTitleKey = "PACK_ACTIVE_TITLE";
    public const string ActiveTextKey = "PACK_ACTIVE_TEXT";
    public const string SingleKey = "PACK_AMOUNT_ONE";
    public const string PluralKey = "PACK_AMOUNT_MANY";
    public const string QuestionKey = "PACK_QUESTION";
    public const string NotEnoughKey = "PACK_NOT_ENOUGH";
    public const string PricePattern = "{0}{1}";
    public const string PurchaseItem = "entrypack";
    public const int PurchaseEventId = EntryRefillPanel.PurchaseEventId;
    public const int OptionCount = 3;
    public const float LabelRaise = 0.03f;

    public StyledButtonSpawner[] optionButtons = new StyledButtonSpawner[OptionCount];
    public SpriteText[] optionLabels = new SpriteText[OptionCount];
    public SpriteText titleLabel;
    public SpriteText textLabel;
    public AnimatedSprite picture;
    public Texture2D pictureTexture;
    public SpriteText headerLabel;
    public List<EntryPackOption> options = new List<EntryPackOption>();
    public TextAsset labelFont;
    public Material labelMaterial;
    public int pendingAmount;
    public int pendingPrice;

    private bool labelsSet;

    public override ScreenID GetID()
    {
        return ScreenID.Screen24;
    }

    private static PlayerProfile Profile()
    {
        PlayerProfileManager profiles = PlayerProfileManager.Instance;
        return profiles != null ? profiles.Current : null;
    }

    private static string Upper(string text)
    {
        return (text ?? "").ToUpper(CultureInfo.CurrentCulture);
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        PanelButtons.Build(this);
        EntryRefillPanel.ShowRaceBackdrop(transform, BackdropName);
        // The option labels take the panel's font and move up once, however often the panel is shown.
        if (!labelsSet)
        {
            foreach (StyledButtonSpawner button in optionButtons)
            {
                LabelButton labelled = button != null ? button.GetLabelButton() : null;
                if (labelled == null || labelled.label == null)
                    continue;
                if (labelFont != null)
                    labelled.label.SetFont(labelFont, labelMaterial);
                Vector3 p = labelled.label.transform.localPosition;
                labelled.label.transform.localPosition = new Vector3(p.x, p.y + LabelRaise, p.z);
                labelled.labelPosition = labelled.label.transform.localPosition;
            }
            labelsSet = true;
        }
        PlayerProfile profile = Profile();
        options = GameTuning.GetPackOptions(profile != null ? profile.GetBestCarClass() : 0);
        if (options == null || options.Count < OptionCount)
            Debug.LogWarning("EntryPackPanel: the game data offer " + (options != null ? options.Count : 0) +
                             " entry packs in place of " + OptionCount);
        Refresh();
        pictureTexture = EntryRefillPanel.ShowPicture(picture);
        if (headerLabel != null)
            headerLabel.Text = Upper(LocalisationManager.GetString(EntryRefillPanel.TitleKey));
    }

    public override void DestroySpawned()
    {
        pictureTexture = null;
        base.DestroySpawned();
    }

    private EntryPackOption Option(int i)
    {
        return options != null && i < options.Count ? options[i] : null;
    }

    private static void SetState(StyledButtonSpawner button, int state)
    {
        UIWidget widget = button != null ? button.GetWidget() : null;
        if (widget != null)
            widget.SetState(state);
    }

    public void Refresh()
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        int active = profile.Data.entryPackAmount;
        if (active == 0)
        {
            if (titleLabel != null)
                titleLabel.Text = Upper(LocalisationManager.GetString(OfferTitleKey));
            if (textLabel != null)
                textLabel.Text = LocalisationManager.GetString(OfferTextKey);
            for (int i = 0; i < OptionCount; i++)
            {
                EntryPackOption option = Option(i);
                StyledButtonSpawner button = i < optionButtons.Length ? optionButtons[i] : null;
                SpriteText label = i < optionLabels.Length ? optionLabels[i] : null;
                if (option == null)
                {
                    SetState(button, UIWidget.Hidden);
                    if (label != null)
                        label.Text = "";
                    continue;
                }
                SetState(button, UIWidget.Normal);
                SetOption(button, label, option.amount, option.price);
            }
            return;
        }
        for (int i = 0; i < OptionCount; i++)
        {
            SetState(i < optionButtons.Length ? optionButtons[i] : null, UIWidget.Hidden);
            if (i < optionLabels.Length && optionLabels[i] != null)
                optionLabels[i].Text = "";
        }
        if (titleLabel != null)
            titleLabel.Text = Upper(LocalisationManager.GetString(ActiveTitleKey));
        if (textLabel != null)
            textLabel.Text = LocalisationManager.Format(ActiveTextKey, active);
    }

    public static string AmountText(int amount)
    {
        return amount == 1 ? Upper(LocalisationManager.GetString(SingleKey)) : Upper(LocalisationManager.Format(PluralKey, amount));
    }

    public void SetOption(StyledButtonSpawner button, SpriteText label, int amount, int price)
    {
        if (button != null)
            button.SetText(string.Format(CultureInfo.InvariantCulture, PricePattern, '{', price), true, true);
        if (label != null)
            label.Text = AmountText(amount);
    }

    public void BuyOption0()
    {
        BuyOption(0);
    }

    public void BuyOption1()
    {
        BuyOption(1);
    }

    public void BuyOption2()
    {
        BuyOption(2);
    }

    private void BuyOption(int i)
    {
        EntryPackOption option = Option(i);
        if (option != null)
            RequestPurchase(option.amount, option.price);
    }

    public void RequestPurchase(int amount, int price)
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        if (profile.GetSecondaryCurrencyBalance() < price)
        {
            PopupShortcuts.Common.ShowStoreOfferWithText(NotEnoughKey);
            return;
        }
        PopupManager.Show(BuildConfirmPopup(amount, price), 0);
    }

    public PopupData BuildConfirmPopup(int amount, int price)
    {
        pendingAmount = amount;
        pendingPrice = price;
        string body = LocalisationManager.Format(QuestionKey, UIUtils.FormatPrice(0, price), amount);
        return PopupManager.CreateTwoButtonPopupWithOptions(OfferPopups.PriceTitleKey, body, true, null, ConfirmPurchase,
                                                            PopupShortcuts.FirstButtonLabel, OfferPopups.BuyLabel, false,
                                                            true, PopupData.DefaultPopupId, false);
    }

    public void ConfirmPurchase()
    {
        PlayerProfile profile = Profile();
        if (profile != null)
        {
            EventHub hub = EventHub.Instance;
            if (hub != null)
            {
                hub.SetFourValues(0, -pendingPrice, 0, 0);
                hub.LogEvent(PurchaseEventId, PurchaseItem, pendingAmount.ToString(CultureInfo.InvariantCulture),
                             EntryRefillPanel.PurchaseKind, "");
            }
            AchievementTriggers.Unlock28();
            profile.SpendSecondaryCurrency(pendingPrice);
            profile.Data.entryPackAmount = pendingAmount;
            if (PlayerProfileManager.Instance != null)
                PlayerProfileManager.Instance.SaveRequested = true;
        }
        Refresh();
    }
}
