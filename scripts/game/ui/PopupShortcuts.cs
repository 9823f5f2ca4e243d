using System;
using System.Globalization;

// The few pop-ups many places show, so that callers do not repeat titles, labels, flags and identifiers.
public static class PopupShortcuts
{
    public static readonly CommonPopups Common;
    public static readonly OfferPopups Offers;

    // Labels shared by the shortcuts: the one button of a message, the two buttons of an offer.
    public const string ConfirmLabel = "TEXT_BUTTON_OK";
    public const string FirstButtonLabel = "TEXT_BUTTON_CANCEL";
    public const string SecondButtonLabel = "TEXT_BUTTON_STORE";

    static PopupShortcuts()
    {
        Common = new CommonPopups();
        Offers = new OfferPopups();
    }

    // A localised text with the arguments put in, shown as built.
    internal static string FormatBody(string key, params object[] arguments)
    {
        return string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(key), arguments);
    }
}

// A notice, the store offers and messages with one button.
public class CommonPopups
{
    public const string NoticeTitleKey = "POPUP_NOTICE_TITLE";
    public const string NoticeTextKey = "POPUP_NOTICE_TEXT";
    public const string StoreTitleKey = "POPUP_STORE_TITLE";
    public const string StoreOfferTitleKey = "POPUP_STORE_OFFER_TITLE";
    public const string StoreOfferTextKey = "POPUP_STORE_OFFER_TEXT";

    public void ShowNotice()
    {
        PopupManager.ShowOneButtonPopup(NoticeTitleKey, NoticeTextKey, false, null, PopupShortcuts.ConfirmLabel, 0, null);
    }

    public void ShowStoreOfferWithText(string body)
    {
        PopupManager.ShowTwoButtonPopup(StoreTitleKey, body, false, null, OpenStoreMode1, PopupShortcuts.FirstButtonLabel,
                                        PopupShortcuts.SecondButtonLabel, 0, PopupData.DefaultPopupId);
    }

    public void ShowStoreOffer()
    {
        PopupManager.ShowTwoButtonPopup(StoreOfferTitleKey, StoreOfferTextKey, false, null, OpenStoreMode0,
                                        PopupShortcuts.FirstButtonLabel, PopupShortcuts.SecondButtonLabel, 0,
                                        PopupData.DefaultPopupId);
    }

    // The text is not used.
    public void ShowStoreOffer(string text)
    {
        ShowStoreOffer();
    }

    public void ShowMessage(string title, string body, bool modal)
    {
        PopupManager.ShowOneButtonPopup(title, body, modal, null, PopupShortcuts.ConfirmLabel, 0, PopupData.DefaultPopupId);
    }

    public void ShowMessageWithOptions(string title, string body, bool modal, bool titleLiteral, bool bodyLiteral)
    {
        PopupManager.ShowOneButtonPopupWithOptions(title, body, modal, null, PopupShortcuts.ConfirmLabel, titleLiteral,
                                                   bodyLiteral, 0, PopupData.DefaultPopupId);
    }

    public void ShowMessageWithCallback(string title, string body, bool modal, Action callback, bool titleLiteral,
                                        bool bodyLiteral)
    {
        PopupManager.ShowOneButtonPopupWithOptions(title, body, modal, callback, PopupShortcuts.ConfirmLabel, titleLiteral,
                                                   bodyLiteral, 0, PopupData.DefaultPopupId);
    }

    // The store on the secondary currency's products, over screen 12.
    public void OpenStoreMode1()
    {
        StoreScreen.productCategory = 1;
        PushStore();
    }

    // The store on the primary currency's products, over screen 12.
    public void OpenStoreMode0()
    {
        StoreScreen.productCategory = 0;
        PushStore();
    }

    private static void PushStore()
    {
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreens(ScreenID.Screen12, new ScreenID[] { ScreenID.Screen29 });
    }
}

// Offers with a price: a purchase, a choice of two car classes, finishing a delivery at once, a confirmation.
public class OfferPopups
{
    public const string PriceTitleKey = "POPUP_PRICE_TITLE";
    public const string PriceTextKey = "POPUP_PRICE_TEXT";
    public const string BuyLabel = "TEXT_BUTTON_BUY";
    public const string ChoiceTitleKey = "POPUP_CHOICE_TITLE";
    public const string ChoiceTextKey = "POPUP_CHOICE_TEXT";
    public const string ChoiceLabel = "TEXT_BUTTON_CHOOSE";
    public const string ProcessTextKey = "POPUP_FINISH_NOW_TEXT";
    public const string ProcessCaptionKey = "POPUP_FINISH_NOW_CAPTION";
    public const string WaitLabel = "TEXT_BUTTON_LATER";
    public const string FinishNowLabel = "TEXT_BUTTON_FINISH_NOW";
    public const string ConfirmTitleKey = "POPUP_CONFIRM_TITLE";
    public const string ConfirmTextKey = "POPUP_CONFIRM_TEXT";
    public const string NoLabel = "TEXT_BUTTON_NO";
    public const string YesLabel = "TEXT_BUTTON_YES";

    public void ShowPriceOffer(float primary, float secondary, Action callback)
    {
        string body = PopupShortcuts.FormatBody(PriceTextKey, UIUtils.FormatPrice((int)primary, (int)secondary));
        PopupManager.ShowTwoButtonPopupWithOptions(PriceTitleKey, body, false, null, callback, PopupShortcuts.FirstButtonLabel,
                                                   BuyLabel, false, true, 0, PopupData.DefaultPopupId);
    }

    // a and b index the tier name keys of the car data.
    public void ShowChoice(int a, int b, Action first, Action second)
    {
        string body = PopupShortcuts.FormatBody(ChoiceTextKey, LocalisationManager.GetString(CarInfo.TierNameKeys[a]),
                                                LocalisationManager.GetString(CarInfo.TierNameKeys[b]));
        PopupManager.ShowTwoButtonPopupWithOptions(ChoiceTitleKey, body, true, first, second, PopupShortcuts.FirstButtonLabel,
                                                   ChoiceLabel, false, true, 0, PopupData.DefaultPopupId);
    }

    // Finishing a delivery at once; the first button keeps it waiting (its label the shared one when asked).
    public void ShowProcessOffer(Arrival process, Action callback, bool sharedFirstLabel)
    {
        string body = PopupShortcuts.FormatBody(ProcessTextKey, process.MinutesRemaining(),
                                                UIUtils.FormatPrice(0, process.FinishNowCost()),
                                                UIUtils.FormatSecondaryBalance());
        PopupManager.ShowTwoButtonContentPopupWithOptions(
            ArrivalScheduler.PopupTitleKey, body, true, MarkProfileChanged, callback,
            sharedFirstLabel ? PopupShortcuts.FirstButtonLabel : WaitLabel, FinishNowLabel,
            PopupManager.LoadContent(PopupManager.defaultContentName), ProcessCaptionKey, false, true, 0,
            PopupData.DefaultPopupId);
    }

    // The body is localised here, as the pop-up shows it literally.
    public void ShowConfirm(Action callback)
    {
        PopupManager.ShowTwoButtonPopupWithOptions(ConfirmTitleKey, LocalisationManager.GetString(ConfirmTextKey), true, null,
                                                   callback, NoLabel, YesLabel, false, true, 0, PopupData.DefaultPopupId);
    }

    public void MarkProfileChanged()
    {
        if (PlayerProfileManager.Instance != null)
            PlayerProfileManager.Instance.SaveRequested = true;
    }
}
