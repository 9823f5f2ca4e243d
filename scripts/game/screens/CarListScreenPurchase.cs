using System;
using System.Globalization;
using VantleEngine;

// Continues one car purchase once the car's thumbnail has been captured.
public class CarPurchaseCallback
{
    public CarListScreen screen;
    public CarInfo car;

    public CarPurchaseCallback(CarListScreen screen, CarInfo car)
    {
        this.screen = screen;
        this.car = car;
    }

    public void OnThumbnailCaptured(Texture2D picture)
    {
        if (screen != null)
            screen.ShowPurchaseConfirm(car);
    }
}

// The buying half of the car list: the price buttons, the affordability test, the confirmation and payment,
// a timed delivery for the primary currency or the car at once for the secondary, finishing a delivery at
// once, the pop-ups of each step, and the entry points of the guided prompts.
public partial class CarListScreen
{
    public const string AlreadyOwnedTitleKey = "CARLIST_OWNED_TITLE";
    public const string AlreadyOwnedBodyKey = "CARLIST_OWNED_TEXT";
    public const string NotEnoughPrimaryKey = "CARLIST_NOT_ENOUGH_CASH";
    public const string NotEnoughSecondaryKey = "CARLIST_NOT_ENOUGH_GOLD";
    public const string NotEnoughTitleKey = "CARLIST_NOT_ENOUGH_TITLE";
    public const string ConfirmTitleKey = "CARLIST_CONFIRM_TITLE";
    public const string ConfirmPatternKey = "CARLIST_CONFIRM_TEXT";
    public const string TierWarningKey = "CARLIST_TIER_WARNING";
    public const string TierWarningSeparator = "\n";
    public const string CancelLabelKey = "TEXT_BUTTON_CANCEL";
    public const string BuyLabelKey = "TEXT_BUTTON_BUY";
    public const string CloseLabelKey = "TEXT_BUTTON_CLOSE";
    public const string SpeedUpLabelKey = "TEXT_BUTTON_FINISH_NOW";
    public const string DeliveryTitleKey = "CARLIST_DELIVERY_TITLE";
    public const string SpeedUpTitleKey = "CARLIST_SPEEDUP_TITLE";
    public const string DeliveryPatternKey = "CARLIST_DELIVERY_TEXT";
    public const string DeliveryExtraKey = "CARLIST_DELIVERY_EXTRA";
    public const string BoughtTitleKey = "CARLIST_BOUGHT_TITLE";
    public const string BoughtPatternKey = "CARLIST_BOUGHT_TEXT";
    public const string MakeCurrentLabelKey = "CARLIST_DRIVE_IT";
    public const string ItemTypeKey = "car";
    public const string PurchaseKindKey = "buy";
    public const string SkipKindKey = "skip";
    public const string StoreLabelKey = "TEXT_BUTTON_STORE";
    public const int PurchaseEventId = 5;
    public const int BuySound = 5;
    public const string BoughtPopupId = "car_bought";

    public void OnBuyPrimary()
    {
        BuyCar(false);
    }

    public void OnBuySecondary()
    {
        BuyCar(true);
    }

    public void BuyCar(bool secondary)
    {
        CarInfo car = GetSelectedCar();
        PlayerProfile profile = Profile();
        if (car == null || profile == null || profile.Data == null)
            return;
        var callback = new CarPurchaseCallback(this, car);
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        if (arrivals != null && arrivals.HasCarArrival(car.Key))
        {
            Arrival arrival = arrivals.FindCarArrival(car.Key);
            if (arrival != null)
                CreateSpeedUpPopup(arrival, arrival.FinishNowCost());
            return;
        }
        paymentMode = secondary ? PlayerProfile.PaySecondary : PlayerProfile.PayPrimary;
        switch (profile.CanBuyCar(car, car.Key, listMode == 1, paymentMode))
        {
        case PlayerProfile.AlreadyOwned:
            CreateAlreadyOwnedPopup();
            return;
        case PlayerProfile.NotEnoughPrimary:
            ShowNotEnough(NotEnoughPrimaryKey, PopupShortcuts.Common.OpenStoreMode0);
            return;
        case PlayerProfile.NotEnoughSecondary:
            ShowNotEnough(NotEnoughSecondaryKey, PopupShortcuts.Common.OpenStoreMode1);
            return;
        }
        var record = new CarGarageInstance();
        record.SetUp(car.Key);
        record.PaintIndex = selectedColourIndex;
        ThumbnailCache cache = ThumbnailCache.Instance;
        if (cache != null)
            cache.RenderGarageCar(record, callback.OnThumbnailCaptured);
        else
            callback.OnThumbnailCaptured(null);
    }

    public void CreateAlreadyOwnedPopup()
    {
        PopupManager.ShowOneButtonPopup(AlreadyOwnedTitleKey, AlreadyOwnedBodyKey, false, null, PopupShortcuts.ConfirmLabel, 0,
                                        PopupData.DefaultPopupId);
    }

    private static void ShowNotEnough(string messageKey, Action openStore)
    {
        PopupManager.ShowTwoButtonPopup(NotEnoughTitleKey, messageKey, false, null, openStore, CancelLabelKey, StoreLabelKey, 0,
                                        PopupData.DefaultPopupId);
    }

    public void ShowPurchaseConfirm(CarInfo car)
    {
        if (car == null)
            return;
        int primary, secondary;
        GetPrices(car, out primary, out secondary);
        string name = LocalisationManager.GetString(car.GetResourceNameB());
        if (paymentMode == PlayerProfile.PaySecondary)
            CreatePurchaseConfirmPopup(0, secondary, name, (int)car.Tier);
        else
            CreatePurchaseConfirmPopup(primary, 0, name, (int)car.Tier);
    }

    public string PurchaseConfirmText(int primary, int secondary, string name, int tier)
    {
        string warning = tier > CarTierTable.GetHighestAvailableTier()
                             ? LocalisationManager.GetString(TierWarningKey) + TierWarningSeparator
                             : "";
        return warning + string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(ConfirmPatternKey), name,
                                       UIUtils.FormatPrice(primary, secondary));
    }

    public void CreatePurchaseConfirmPopup(int primary, int secondary, string name, int tier)
    {
        PopupManager.ShowTwoButtonPopupWithOptions(ConfirmTitleKey, PurchaseConfirmText(primary, secondary, name, tier), true,
                                                   null, ConfirmPurchase, CancelLabelKey, BuyLabelKey, false, true, 0,
                                                   PopupData.DefaultPopupId);
    }

    public void ConfirmPurchase()
    {
        CarInfo car = GetSelectedCar();
        PlayerProfile profile = Profile();
        if (car == null || profile == null || profile.Data == null)
            return;
        SetBadgeVisible(GetActionBar(), false);
        MusicPlayer music = MusicPlayer.Instance;
        if (music != null)
            music.PlayTrack(BuySound);
        int primaryBefore = profile.GetPrimaryCurrencyBalance();
        int secondaryBefore = profile.GetSecondaryCurrencyBalance();
        profile.BuyCar(car, car.Key, listMode == 1, paymentMode);
        int minutes = GameTuning.GetCarDeliveryMinutes((int)car.Tier);
        UIServiceRegistry.SetHeaderPromptFlag(false);
        AchievementTriggers.OnCarBought(car.ManufacturerKey, 0);
        PlayerLevels.AddXp(GameTuning.CarPurchaseExperience);
        int primaryChange = profile.GetPrimaryCurrencyBalance() - primaryBefore;
        int secondaryChange = profile.GetSecondaryCurrencyBalance() - secondaryBefore;
        string displayName = LocalisationManager.GetString(car.GetResourceNameA());
        EventHub hub = EventHub.Instance;
        if (hub != null)
        {
            hub.SetFourValues(primaryChange, secondaryChange, 0, 0);
            hub.LogEvent(PurchaseEventId, ItemTypeKey, displayName, PurchaseKindKey, "");
        }
        profile.LogPurchase(car.AssetName, -primaryChange, -secondaryChange);
        GuidedPromptController prompts = GuidedPromptController.instance;
        if (prompts != null && prompts.OnCarListSelect(0))
        {
            ShowCarActions(car.Key);
            LockCarList();
            LockColourList();
            // The guided step goes on without this purchase's pop-ups, which would switch the flag on again.
            UIServiceRegistry.SetHeaderPromptFlag(true);
        }
        else
        {
            pendingCarKey = car.Key;
            pendingCarName = displayName;
            if (paymentMode == PlayerProfile.PayPrimary)
            {
                var arrival = new Arrival { CarId = car.Key, DeliveryParameter = GetSelectedColourIndex(),
                                            DelaySeconds = minutes * 60f, Kind = Arrival.CarKind };
                ArrivalScheduler arrivals = ArrivalScheduler.Instance;
                if (arrivals != null)
                    arrivals.Schedule(arrival);
                RequestSave();
                OnCarChosen();
                CreateDeliveryPopup(arrival, arrival.FinishNowCost());
            }
            else
            {
                AddToGarage(profile, car.Key, GetSelectedColourIndex());
                RefillEnergy();
                OnCarChosen();
                RequestSave();
                OnCarChosen();
                RaiseRatingTrigger();
                AchievementTriggers.Unlock29();
                CreateBoughtPopup(car.GetResourceNameB());
            }
            AchievementTriggers.CheckGarage();
        }
        profile.Save();
    }

    // The car in the garage in the chosen colour.
    public static void AddToGarage(PlayerProfile profile, string key, int colour)
    {
        profile.AddCarToGarage(key, 0);
        CarGarageInstance entry = profile.FindGarageCar(key);
        if (entry != null)
            entry.PaintIndex = colour;
    }

    private static void RequestSave()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
    }

    private static void RefillEnergy()
    {
        EnergyManager energy = EnergyManager.Instance;
        if (!ReferenceEquals(energy, null) && energy != null)
            energy.FillToMax();
    }

    private static string DeliveryText(int minutes, int skipCost)
    {
        return string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(DeliveryPatternKey), minutes,
                             UIUtils.FormatPrice(0, skipCost), UIUtils.FormatSecondaryBalance());
    }

    private static PopupData DeliveryPopup(string title, int minutes, int skipCost, Action first, Action second)
    {
        PopupData data = PopupManager.CreateTwoButtonContentPopup(title, DeliveryText(minutes, skipCost), true, first, second,
                                                                  CloseLabelKey, SpeedUpLabelKey,
                                                                  PopupManager.LoadContent(PopupManager.defaultContentName),
                                                                  DeliveryExtraKey, PopupData.DefaultPopupId);
        data.bodyIsText = true;
        return data;
    }

    public void CreateDeliveryPopup(Arrival arrival, int skipCost)
    {
        int minutes = (int)Math.Ceiling(arrival.DelaySeconds / 60f);
        PopupManager.Show(DeliveryPopup(DeliveryTitleKey, minutes, skipCost, OnDeliveryPopupClosed, PayToFinishDelivery), 0);
    }

    public void CreateSpeedUpPopup(Arrival arrival, int skipCost)
    {
        PopupManager.Show(DeliveryPopup(SpeedUpTitleKey, arrival.MinutesRemaining(), skipCost, null, PayToFinishDelivery), 0);
    }

    // Pays the secondary currency to finish the selected car's delivery at once. A delivery that arrived
    // meanwhile is not paid for or added a second time: the list is only refreshed.
    public void PayToFinishDelivery()
    {
        if (PopupManager.IsShowing())
            PopupManager.Dismiss();
        CarInfo car = GetSelectedCar();
        PlayerProfile profile = Profile();
        if (car == null || profile == null || profile.Data == null)
            return;
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        if (arrivals == null || arrivals.FindCarArrival(car.Key) == null)
        {
            Debug.Log("CarListScreen: the delivery of '" + car.Key + "' has already arrived; nothing is paid");
            OnCarChosen();
            return;
        }
        int secondaryBefore = profile.GetSecondaryCurrencyBalance();
        if (!profile.FinishCarArrivalNow(car.Key))
        {
            ShowNotEnough(NotEnoughSecondaryKey, PopupShortcuts.Common.OpenStoreMode1);
            return;
        }
        AddToGarage(profile, car.Key, GetSelectedColourIndex());
        string displayName = LocalisationManager.GetString(car.GetResourceNameA());
        EventHub hub = EventHub.Instance;
        if (hub != null)
        {
            hub.SetFourValues(0, profile.GetSecondaryCurrencyBalance() - secondaryBefore, 0, 0);
            hub.LogEvent(PurchaseEventId, ItemTypeKey, displayName, SkipKindKey, "");
        }
        arrivals.CancelCarArrival(car.Key);
        RefillEnergy();
        OnCarChosen();
        RaiseRatingTrigger();
        AchievementTriggers.Unlock29();
        pendingCarKey = car.Key;
        pendingCarName = displayName;
        CreateBoughtPopup(car.GetResourceNameB());
        AchievementTriggers.CheckGarage();
        profile.Save();
    }

    public void CreateBoughtPopup(string longNameKey)
    {
        string body = string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(BoughtPatternKey),
                                    LocalisationManager.GetString(longNameKey));
        PopupData data = PopupManager.CreatePopupData(BoughtTitleKey, body, true, OnBoughtClose, OnBoughtMakeCurrent,
                                                      CloseLabelKey, MakeCurrentLabelKey, null, "", false, true,
                                                      OnBoughtShare, BoughtPopupId, false);
        data.extraText1 = "";
        PopupManager.Show(data, 0);
    }

    public void OnBoughtMakeCurrent()
    {
        PlayerProfile profile = Profile();
        if (!string.IsNullOrEmpty(pendingCarKey) && profile != null)
        {
            profile.SetCurrentCar(pendingCarKey);
            CarShowroomWidget showroom = CarShowroomWidget.Instance;
            if (showroom != null)
                showroom.ShowCar(pendingCarKey);
            profile.RebuildCurrentCarSetup();
            pendingCarKey = "";
            // The choice is kept though nothing else is saved before the player leaves.
            RequestSave();
        }
        AchievementTriggers.OnCurrentCarChanged(0);
        UIServiceRegistry.SetHeaderPromptFlag(true);
    }

    public void OnBoughtClose()
    {
        UIServiceRegistry.SetHeaderPromptFlag(true);
    }

    public void OnDeliveryPopupClosed()
    {
        UIServiceRegistry.SetHeaderPromptFlag(true);
        RaiseRatingTrigger();
    }

    // After a purchase the game may ask for a rating (the prompt's own rules decide).
    public static void RaiseRatingTrigger()
    {
        RateTheAppNagger.PromptIfShould(0);
    }

    public void OnBoughtShare()
    {
        SocialNetworkManager.Share(1, pendingCarName, true);
    }

    // ---- Guided prompts ----

    public void AddSelectedCarAndLeave()
    {
        CarInfo car = GetSelectedCar();
        PlayerProfile profile = Profile();
        if (car == null || profile == null)
            return;
        profile.SpendSecondaryCurrency(0);
        AddToGarage(profile, car.Key, GetSelectedColourIndex());
        RequestSave();
        OnCarChosen();
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
    }

    public bool IsSelectedCarFree()
    {
        CarInfo car = GetSelectedCar();
        if (car == null)
            return false;
        int primary, secondary;
        GetPrices(car, out primary, out secondary);
        return primary < 1;
    }

    private static void Lock(PagedList list)
    {
        if (list == null)
            return;
        foreach (ListItem item in list.items)
            item.SetState(2);
        list.ApplyState(2);
    }

    public void LockCarList()
    {
        Lock(GetCarList());
    }

    public void LockColourList()
    {
        Lock(GetColourList());
    }

    public bool IsCarListLocked()
    {
        GuidedPromptController prompts = GuidedPromptController.instance;
        return prompts != null && prompts.IsCarListLocked();
    }
}
