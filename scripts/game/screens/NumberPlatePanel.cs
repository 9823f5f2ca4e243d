using System;
using System.Globalization;
using System.Text.RegularExpressions;
using VantleEngine;

// Panel 33: a new text for the current car's number plate. The keyboard opens with the plate's text; every
// keystroke is cleaned (upper case, letters, digits and spaces only, at most 7 characters) and shown live on the
// plate label over the dimmed screen. When the keyboard closes a changed text is offered for the secondary
// currency; once paid the plate is stored, rendered onto the showroom car and the car photographed again.
public class NumberPlatePanel : MenuPanel
{
    public const int MaxLength = 7;
    public const string DisallowedPattern = "[^A-Z0-9 ]";
    public const string InitialText = "VANTLE";
    public const float DimAlpha = 0.75f;
    public const float DimSeconds = 0.25f;
    public const int CloseSound = 2;
    public const int PurchaseEventId = 5;
    public const string TitleKey = "PLATE_TITLE";
    public const string PriceQuestionKey = "PLATE_PRICE_TEXT";
    public const string NotEnoughKey = "PLATE_NOT_ENOUGH_GOLD";
    public const string CancelLabelKey = "TEXT_BUTTON_CANCEL";
    public const string BuyLabelKey = "TEXT_BUTTON_BUY";
    public const string EventText = "plate";
    public const string LockLabel = "NumberPlatePanel.Close";

    private static readonly Regex s_Disallowed = new Regex(DisallowedPattern, RegexOptions.CultureInvariant);

    public SpriteText plateLabel;
    public ScreenDimmer dimmer;
    public string initialText = InitialText;
    public string currentText = InitialText;
    public string shownText = InitialText;
    public bool savedViewingFlag;
    public bool refreshLabel;

    public static Action<NumberPlate, Texture> renderCallback;

    public override ScreenID GetID()
    {
        return ScreenID.Screen33;
    }

    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    private static NumberPlate Plate()
    {
        PlayerProfile profile = Profile();
        if (profile == null || profile.Data == null)
            return null;
        CarGarageInstance car = profile.GetOrCreateGarageCar();
        if (car.Plate == null)
            car.Plate = new NumberPlate();
        return car.Plate;
    }

    public static string CleanText(string text)
    {
        string cleaned = s_Disallowed.Replace((text ?? "").ToUpper(CultureInfo.InvariantCulture), "");
        return cleaned.Length > MaxLength ? cleaned.Substring(0, MaxLength) : cleaned;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        MenuLayers.ToUILayer(gameObject);
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        if (showroom != null)
        {
            if (showroom.CurrentState == ShowroomState.Idle && showroom.TargetState == ShowroomState.Idle)
                showroom.RequestState((int)ShowroomState.Car);
            savedViewingFlag = showroom.IdleSuspended;
            showroom.IdleSuspended = true;
        }
        NumberPlate plate = Plate();
        if (plate != null)
        {
            plate.ResetColours();
            initialText = currentText = plate.text ?? "";
        }
        refreshLabel = true;
        dimmer = ScreenDimmer.Instance;
        if (dimmer != null)
        {
            dimmer.SetColour(new Color(0f, 0f, 0f, 0f));
            dimmer.FadeTo(new Color(0f, 0f, 0f, DimAlpha), DimSeconds);
        }
        KeyboardEntry keyboard = KeyboardEntry.GetInstance();
        if (keyboard != null)
            keyboard.Open(currentText);
        else
            Debug.LogError("NumberPlatePanel: no keyboard to type the plate on");
    }

    private static bool KeyboardOpen()
    {
        KeyboardEntry keyboard = KeyboardEntry.GetInstance();
        return keyboard != null && keyboard.IsOpen();
    }

    public override void Tick()
    {
        base.Tick();
        KeyboardEntry keyboard = KeyboardEntry.GetInstance();
        bool open = keyboard != null && keyboard.IsOpen();
        if (open)
        {
            string typed = keyboard.GetText();
            string cleaned = CleanText(typed);
            if (cleaned != typed)
                keyboard.SetText(cleaned);
            currentText = cleaned;
        }
        if (currentText != shownText || refreshLabel)
        {
            if (plateLabel != null)
            {
                plateLabel.Text = currentText;
            }
            shownText = currentText;
            refreshLabel = false;
        }
        if (!open)
            FinishEdit(true);
    }

    public override void DestroySpawned()
    {
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        if (showroom != null)
            showroom.IdleSuspended = savedViewingFlag;
        if (dimmer != null)
            dimmer.FadeTo(new Color(0f, 0f, 0f, 0f), DimSeconds);
        if (KeyboardOpen())
        {
            FinishEdit(false);
            KeyboardEntry.GetInstance().Close();
        }
        base.DestroySpawned();
    }

    // Asks for the payment of a changed text; with close, the panel goes (the pop-up stays).
    public void FinishEdit(bool close)
    {
        if (currentText != initialText)
            AskPayment();
        if (close && InputLock.TryLock(LockLabel))
        {
            MusicPlayer music = MusicPlayer.Instance;
            if (music != null)
                music.PlayTrack(CloseSound);
            OnBack();
        }
    }

    public static int Price()
    {
        PlayerProfile profile = Profile();
        return GameTuning.GetPlatePrice(profile != null && profile.Data != null ? (int)profile.GetOrCreateGarageCar().Tier : 0);
    }

    public void AskPayment()
    {
        string body = string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(PriceQuestionKey),
                                    UIUtils.HighlightText(Price()));
        PopupManager.ShowTwoButtonContentPopupWithOptions(TitleKey, body, true, CancelChange, ConfirmChange, CancelLabelKey,
                                                          BuyLabelKey, PopupManager.LoadContent(PopupManager.defaultContentName),
                                                          "", false, true, 0, PopupData.DefaultPopupId);
    }

    public void CancelChange()
    {
        NumberPlate plate = Plate();
        if (plate != null)
            plate.text = initialText;
        currentText = initialText;
    }

    // Runs from the pop-up, possibly after the panel went: it works on the plate record, the profile and the
    // statics only.
    public void ConfirmChange()
    {
        PlayerProfile profile = Profile();
        NumberPlate plate = Plate();
        if (profile == null || plate == null)
            return;
        int price = Price();
        if ((long)profile.GetSecondaryCurrencyBalance() - price < 0)
        {
            PopupManager.ShowTwoButtonPopup(CarListScreen.NotEnoughTitleKey, NotEnoughKey, false, null,
                                            PopupShortcuts.Common.OpenStoreMode1, CancelLabelKey, CarListScreen.StoreLabelKey, 0,
                                            PopupData.DefaultPopupId);
            return;
        }
        EventHub hub = EventHub.Instance;
        if (hub != null)
        {
            hub.SetFourValues(0, -price, 0, 0);
            hub.LogEvent(PurchaseEventId, EventText, "", "", "");
        }
        plate.text = currentText;
        initialText = currentText;
        RenderPlate();
        profile.SpendSecondaryCurrency(price);
        SocialNetworkManager.pendingShareKind = 2;
        SocialNetworkManager.pendingShareText = currentText;
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
    }

    public static void RenderPlate()
    {
        PlateRenderer plates = PlateRenderer.Instance;
        if (plates == null)
        {
            Debug.LogError("NumberPlatePanel: no plate renderer; the new plate is not drawn");
            return;
        }
        if (renderCallback == null)
            renderCallback = OnPlateRendered;
        plates.RenderCurrentCarPlate(renderCallback);
    }

    private static void OnPlateRendered(NumberPlate plate, Texture texture)
    {
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        ShowroomCarDisplay display = showroom != null ? showroom.CarDisplay : null;
        if (display == null)
            display = VantleEngine.Object.FindObjectOfType(typeof(ShowroomCarDisplay)) as ShowroomCarDisplay;
        if (display == null || display.ShownCar == null)
            return;
        CarAppearance appearance = display.ShownCar.GetComponent<CarAppearance>();
        if (appearance != null)
            appearance.SetMaterialTexture(texture);
        ThumbnailCache cache = ThumbnailCache.Instance;
        PlayerProfile profile = Profile();
        if (cache != null && profile != null)
            cache.Capture(profile.GetOrCreateGarageCar(), display.ShownCar, texture, null);
    }
}
