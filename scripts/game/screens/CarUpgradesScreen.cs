using System.Collections.Generic;
using System.Globalization;
using VantleEngine;

// The purchase waiting for its confirmation pop-up.
public class PendingUpgradePurchase
{
    public CarGarageInstance car;
    public CarUpgradeData upgrade;

    public PendingUpgradePurchase()
    {
    }

    public PendingUpgradePurchase(CarGarageInstance car, CarUpgradeData upgrade)
    {
        this.car = car;
        this.upgrade = upgrade;
    }
}

// Screen 14: the seven upgrade types of the current car as tabs, a level selector 0 (stock) to 5 and the action
// bar: fit an owned level, buy the next one with either currency (levels 4 and 5 paid with the primary currency
// are delivered later, and the delivery can be finished at once), or the locked message. Every change previews
// the car's figures; a purchase installed at once is logged only after the stats run has finished.
public class CarUpgradesScreen : MenuScreen
{
    public const int TypeCount = CarGarageInstance.UpgradeTypeCount;
    public const int LevelCount = 6;
    public const int ScreenNumber = 14;
    public const int SetUpEventId = 31;
    public const int SetUpStep = 8;
    public const int PurchaseEventId = 5;
    public const int BuySound = 5;
    public const string LockLabel = "CarUpgradesScreen";
    public const string LevelChangedHandler = "OnLevelChanged";
    public const string ActionHandler = "OnActionButton";
    public const string PrimaryHandler = "OnPrimaryPriceButton";
    public const string SecondaryHandler = "OnSecondaryPriceButton";
    public const string StockKey = "UPGRADES_STOCK";
    public const string LevelPatternKey = "UPGRADES_LEVEL";
    public const string StockTitleKey = "UPGRADES_STOCK_TITLE";
    public const string LockedTitleKey = "UPGRADES_LOCKED_TITLE";
    public const string LockedMessageKey = "UPGRADES_LOCKED";
    public const string HeadingSeparator = " - ";
    public const string FitLabelKey = "UPGRADES_FIT";
    public const string FittedLabelKey = "UPGRADES_FITTED";
    public const string SpeedUpLabelKey = "TEXT_BUTTON_FINISH_NOW";
    public const string BuyLabelKey = "UPGRADES_BUY";
    public const string CountdownKey = "UPGRADES_ARRIVES_IN";
    public const string CountdownSeparator = " ";
    public const string CountdownPatternKey = "CARLIST_COUNTDOWN_TIME";
    public const string NotEnoughTitleKey = "CARLIST_NOT_ENOUGH_TITLE";
    public const string NotEnoughPrimaryKey = "UPGRADES_NOT_ENOUGH_CASH";
    public const string NotEnoughSecondaryKey = "UPGRADES_NOT_ENOUGH_GOLD";
    public const string NotEnoughSpeedUpKey = "UPGRADES_NOT_ENOUGH_GOLD_SPEEDUP";
    public const string ConfirmTitleKey = "UPGRADES_CONFIRM_TITLE";
    public const string ConfirmPatternKey = "UPGRADES_CONFIRM_TEXT";
    public const string DeliveryTitleKey = "UPGRADES_DELIVERY_TITLE";
    public const string SpeedUpTitleKey = "UPGRADES_SPEEDUP_TITLE";
    public const string DeliveryPatternKey = "UPGRADES_DELIVERY_TEXT";
    public const string ItemTypeKey = "upgrade";
    public const string PurchaseKindKey = "buy";
    public const string SkipKindKey = "skip";
    public const string ImproveSound = "ui_upgrade_fit";
    public const string DowngradeSound = "ui_upgrade_remove";
    public static readonly string[] TabKeys = { "UPGRADE_TYPE_ENGINE", "UPGRADE_TYPE_TURBO", "UPGRADE_TYPE_INTAKE",
                                                "UPGRADE_TYPE_NITROUS", "UPGRADE_TYPE_BODY", "UPGRADE_TYPE_TYRES",
                                                "UPGRADE_TYPE_GEARBOX" };

    public PendingUpgradePurchase pendingPurchase;
    public string logText = "";
    public string logFixedText = "";
    public string logExtraText = "";
    public Component actionBarHolder;
    public Object spare;
    public Texture2D[] typeIcons;
    public SpriteText titleText;
    public SpriteText headingText;
    public AnimatedSprite typeIcon;
    public Component levelPanel;
    public Component fittedDeliveryMarker;
    public Component selectedDeliveryMarker;
    public CarGarageInstance garageCar;
    public bool logPending;
    public int logPrimaryDelta;
    public int logSecondaryDelta;
    public int state;
    public bool hintShown;
    public bool deliveryWatch;
    public int paymentMode;
    public GameObject actionBarPrefab;
    public float tabWidth = 1.2f;
    public float selectorWidth = 1.6f;

    public static int lastUpgradeType;
    public static bool openedForDelivery;

    private string m_ActionText = "";

    static CarUpgradesScreen()
    {
        lastUpgradeType = 8;
    }

    public CarUpgradesScreen()
    {
        paymentMode = 3;
    }

    public override ScreenID GetID()
    {
        return (ScreenID)ScreenNumber;
    }

    // ---- Parts ----

    public PurchaseOptions GetActionBar()
    {
        if (actionBarHolder == null)
            return null;
        var bar = actionBarHolder.GetComponentInChildren(typeof(PurchaseOptions)) as PurchaseOptions;
        if (bar == null && actionBarPrefab != null)
        {
            var made = (GameObject)Instantiate(actionBarPrefab);
            MenuLayers.ToUILayer(made);
            made.transform.parent = actionBarHolder.transform;
            made.transform.localPosition = Vector3.zero;
            bar = made.GetComponent(typeof(PurchaseOptions)) as PurchaseOptions;
        }
        return bar;
    }

    public PagedList GetTabGroup()
    {
        return containers != null && containers.Count > 0 ? containers[0] as PagedList : null;
    }

    // The level selector under the level panel, made from the shared selector prefab on first use.
    public OptionSelector GetLevelSelector()
    {
        if (levelPanel == null)
            return null;
        var selector = levelPanel.GetComponentInChildren(typeof(OptionSelector)) as OptionSelector;
        if (selector != null)
            return selector;
        var prefab = Resources.Load(IconSpawner.PrefabPath) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("CarUpgradesScreen: no level selector prefab at " + IconSpawner.PrefabPath);
            return null;
        }
        var made = (GameObject)Instantiate(prefab);
        MenuLayers.ToUILayer(made);
        made.transform.parent = levelPanel.transform;
        made.transform.localPosition = Vector3.zero;
        selector = made.GetComponent(typeof(OptionSelector)) as OptionSelector;
        if (selector != null)
            selector.Setup(this, LevelChangedHandler, selectorWidth, null);
        return selector;
    }

    private static PlayerProfile Profile()
    {
        return CompletedEvents.CurrentProfile();
    }

    private static string CarKey()
    {
        PlayerProfile profile = Profile();
        return profile != null ? profile.GetCurrentCarKey() : null;
    }

    public int GetSelectedUpgradeType()
    {
        PagedList tabs = GetTabGroup();
        int index = tabs != null ? tabs.GetCurrentIndex() : 0;
        return index >= 0 && index < TypeCount ? index : 0;
    }

    public int GetSelectedLevel()
    {
        OptionSelector selector = GetLevelSelector();
        return selector != null && selector.GetIndex() >= 0 ? selector.GetIndex() : 0;
    }

    private int OwnedLevel()
    {
        PlayerProfile profile = Profile();
        return profile != null ? profile.GetOwnedLevel(GetSelectedUpgradeType()) : 0;
    }

    private int FittedLevel()
    {
        return garageCar != null ? garageCar.Upgrades[GetSelectedUpgradeType()].FittedLevel : 0;
    }

    public CarUpgradeData GetSelectedUpgrade()
    {
        return UpgradeAt(GetSelectedLevel());
    }

    private CarUpgradeData UpgradeAt(int level)
    {
        CarDatabase database = CarDatabase.Instance;
        string key = CarKey();
        if (level <= 0 || database == null || key == null)
            return null;
        return database.GetUpgrade(key, (eUpgradeType)GetSelectedUpgradeType(), level);
    }

    public bool IsSelectedLevelOwned()
    {
        return OwnedLevel() >= GetSelectedLevel();
    }

    public bool IsSelectedLevelNext()
    {
        return GetSelectedLevel() == OwnedLevel() + 1;
    }

    public bool IsSelectedLevelFitted()
    {
        return GetSelectedLevel() == FittedLevel();
    }

    public bool IsDeliveryPending()
    {
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        return arrivals != null && garageCar != null && arrivals.HasUpgradeArrival(garageCar.CarKey, GetSelectedUpgradeType());
    }

    // ---- Set-up and shutdown ----

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        PlayerProfile profile = Profile();
        garageCar = profile != null ? profile.GetOrCreateGarageCar() : null;
        // The stat panel beside the car: its figures before and after the upgrade chosen.
        CarStatPanel statPanel = CarStatPanel.GetInstance();
        if (statPanel != null && garageCar != null)
        {
            statPanel.Layout(GetID());
            statPanel.Show(garageCar.CarKey);
        }
        SelectUpgradeType(lastUpgradeType);
        OnTabSelected();
        UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
        if (stats != null)
            stats.ClearCache();
        CarShowroomWidget showroom = CarShowroomWidget.Instance;
        if (showroom != null)
            showroom.LayoutForScreen(GetID());
        SetSessionText();
        GuidedPromptController prompts = GuidedPromptController.instance;
        EventHub hub = EventHub.Instance;
        if (prompts != null && prompts.progress == SetUpStep && hub != null)
            hub.LogEvent(SetUpEventId, "", "", "", "");
        MenuLayers.ToUILayer(gameObject);
    }

    public override void HookContainers()
    {
        base.HookContainers();
        for (int i = 0; i < TypeCount; i++)
            AddWidgetEntry(0, i, TabKeys[i], typeIcons != null && i < typeIcons.Length ? typeIcons[i] : null, tabWidth,
                           i == 0, i == TypeCount - 1, true);
        RefreshContainers();
        BuildLevelList();
    }

    public void BuildLevelList()
    {
        OptionSelector selector = GetLevelSelector();
        if (selector == null)
            return;
        var items = new List<string> { LocalisationManager.GetString(StockKey) };
        for (int level = 1; level < LevelCount; level++)
            items.Add(LevelText(level));
        selector.changeTarget = this;
        selector.changeMethod = LevelChangedHandler;
        selector.SetOptions(items);
    }

    private static string LevelText(int level)
    {
        return string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(LevelPatternKey), level);
    }

    public override void DestroySpawned()
    {
        // A purchase whose preview run has not ended (a level-up panel leaving the screen) still sends its event.
        if (logPending)
            SendPurchaseLog();
        // The navigator shuts a screen down twice; the second time its tabs are gone and would read ENGINE.
        PagedList tabs = GetTabGroup();
        if (tabs != null && tabs.GetCount() > 0)
            lastUpgradeType = GetSelectedUpgradeType();
        UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
        if (stats != null)
            stats.AdoptPreview();
        PlayerProfile profile = Profile();
        if (profile != null && profile.Data != null)
            profile.RecomputeCarStats();
        CarShowroomWidget showroom = CarShowroomWidget.Instance;
        if (showroom != null)
            showroom.ShowPlayerCar();
        openedForDelivery = false;
        base.DestroySpawned();
    }

    public override void Release()
    {
        spare = null;
        typeIcons = null;
        titleText = null;
        headingText = null;
        typeIcon = null;
        levelPanel = null;
        base.Release();
    }

    public override void OnBack()
    {
        GuidedPromptController prompts = GuidedPromptController.instance;
        if (prompts != null && !prompts.AllowsBack())
            return;
        UpgradeAdvice.FindCheapestUpgrades();
        UpgradePrompts.FindBestAffordableUpgrade();
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
        base.OnBack();
    }

    // ---- Selection ----

    // A delivery handler's entry while the screen is shown.
    public void ShowUpgradeType(int type)
    {
        SelectUpgradeType(type);
    }

    // A type no tab shows (the first visit's default) opens on the first tab, not the last one.
    public void SelectUpgradeType(int type)
    {
        PagedList tabs = GetTabGroup();
        if (tabs != null && tabs.GetCount() > 0)
            tabs.SetCurrentIndex(type >= 0 && type < tabs.GetCount() ? type : 0);
    }

    public override void OnCarouselEvent(ListItem item)
    {
        if (item is LabelPictureListItem)
            OnTabSelected();
    }

    // The tab's level: the next one to buy, or the owned one after a delivery, never past 5.
    public void OnTabSelected()
    {
        int type = GetSelectedUpgradeType();
        PlayerProfile profile = Profile();
        int owned = profile != null ? profile.GetOwnedLevel(type) : 0;
        int fitted = profile != null ? profile.GetFittedLevel(type) : 0;
        if (type != lastUpgradeType)
            openedForDelivery = false;
        int level = owned;
        if (!openedForDelivery && fitted >= owned)
            level++;
        if (level > LevelCount - 1)
            level = LevelCount - 1;
        OptionSelector selector = GetLevelSelector();
        if (selector != null)
            selector.SetIndex(level);
        Refresh();
        lastUpgradeType = type;
    }

    // The selector's change handler.
    public void OnLevelChanged()
    {
        Refresh();
    }

    public override void OnItemEvent(ListItem item)
    {
    }

    // ---- Drawing ----

    public void Refresh()
    {
        UpdateActionBar();
        UpdateLevelArrows();
        UpdateTitle();
        ComputeState();
        UpdateHeading();
        ShowTypeIcon();
        UpdateDeliveryIcon();
        ShowStatsPreview();
    }

    public void UpdateLevelArrows()
    {
        OptionSelector selector = GetLevelSelector();
        if (selector == null || selector.leftArrow == null || selector.rightArrow == null)
            return;
        int level = GetSelectedLevel();
        selector.SetArrowsEnabled(level > 0, OwnedLevel() >= level && level < selector.GetLastIndex());
    }

    public void UpdateTitle()
    {
        if (titleText == null)
            return;
        string key;
        if (!IsSelectedLevelOwned() && !IsSelectedLevelNext())
            key = LockedTitleKey;
        else
        {
            CarUpgradeData upgrade = GetSelectedUpgrade();
            key = upgrade != null ? upgrade.Text : StockTitleKey;
        }
        titleText.Text = LocalisationManager.GetString(key).ToUpper(CultureInfo.CurrentCulture);
    }

    public void ComputeState()
    {
        if (IsSelectedLevelOwned())
            state = IsSelectedLevelFitted() ? 0 : 1;
        else if (IsDeliveryPending())
            state = 3;
        else if (IsSelectedLevelNext())
            state = 2;
        else
            state = 0;
    }

    public string HeadingString()
    {
        int type = GetSelectedUpgradeType();
        int fitted = FittedLevel();
        string level = fitted > 0 ? LevelText(fitted) : LocalisationManager.GetString(StockKey);
        return LocalisationManager.GetString(CarUpgradeData.TypeNamePrefix + CarUpgradeData.TypeNameKeys[type]) + HeadingSeparator
               + level.ToUpper(CultureInfo.CurrentCulture);
    }

    public void UpdateHeading()
    {
        if (headingText != null)
            headingText.Text = HeadingString();
    }

    public void ShowTypeIcon()
    {
        if (typeIcon == null || typeIcons == null)
            return;
        int type = GetSelectedUpgradeType();
        if (type < typeIcons.Length && typeIcons[type] != null)
            typeIcon.SetTexture(typeIcons[type]);
    }

    private static void SetActive(Component part, bool on)
    {
        if (part != null)
            part.gameObject.SetActiveRecursively(on);
    }

    public void UpdateDeliveryIcon()
    {
        CarUpgradeData selected = GetSelectedUpgrade();
        SetActive(selectedDeliveryMarker, selected != null && selected.Level >= 3);
        CarUpgradeData fitted = UpgradeAt(FittedLevel());
        SetActive(fittedDeliveryMarker, fitted != null && fitted.Level >= 3);
    }

    public void ShowStatsPreview()
    {
        UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
        PlayerProfile profile = Profile();
        if (stats == null || profile == null || profile.Data == null)
            return;
        stats.RequestStats(profile.GetOrCreateGarageCar(), (eUpgradeType)GetSelectedUpgradeType(), FittedLevel(),
                           GetSelectedLevel());
    }

    public void UpdateActionBar()
    {
        deliveryWatch = false;
        PurchaseOptions bar = GetActionBar();
        if (bar == null)
            return;
        m_ActionText = "";
        if (IsSelectedLevelOwned())
        {
            bool fitted = IsSelectedLevelFitted();
            bar.ShowMessageWithButton("", true, fitted ? FittedLabelKey : FitLabelKey, false, fitted ? 2 : 0, this,
                                      ActionHandler);
            return;
        }
        if (garageCar == null)
            return;
        if (IsDeliveryPending())
        {
            deliveryWatch = true;
            ShowDeliveryCountdown();
            return;
        }
        if (IsSelectedLevelNext())
        {
            CarUpgradeData upgrade = GetSelectedUpgrade();
            int primary = upgrade != null ? upgrade.GetAssetEntryValueA() : 0;
            int secondary = upgrade != null ? upgrade.GetAssetEntryValueB() : 0;
            bar.ShowPrices(primary, secondary, BuyLabelKey, this, PrimaryHandler, SecondaryHandler);
            return;
        }
        bar.ShowMessage(LockedMessageKey, false);
    }

    public string CountdownText()
    {
        int minutes = 0, seconds = 0;
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        if (arrivals != null && garageCar != null)
            arrivals.GetUpgradeArrivalTime(garageCar.CarKey, GetSelectedUpgradeType(), out minutes, out seconds);
        string time = string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(CountdownPatternKey), minutes,
                                    seconds.ToString("00", CultureInfo.InvariantCulture));
        return LocalisationManager.GetString(CountdownKey) + CountdownSeparator + time;
    }

    public void ShowDeliveryCountdown()
    {
        PurchaseOptions bar = GetActionBar();
        if (bar == null || garageCar == null)
            return;
        string text = CountdownText();
        if (text == m_ActionText)
            return;
        bar.ShowMessageWithButton(text, true, SpeedUpLabelKey, false, 0, this, ActionHandler);
        m_ActionText = text;
    }

    public string GetActionText()
    {
        return m_ActionText;
    }

    // ---- Per frame ----

    public override void Tick()
    {
        if (deliveryWatch)
        {
            if (IsDeliveryPending())
                ShowDeliveryCountdown();
            else
                Refresh();
        }
        UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
        if (logPending && (stats == null || !stats.IsRunning))
            SendPurchaseLog();
        base.Tick();
    }

    // ---- Buttons ----

    public void OnActionButton()
    {
        Act(false);
    }

    public void OnPrimaryPriceButton()
    {
        Act(false);
    }

    public void OnSecondaryPriceButton()
    {
        Act(true);
    }

    private void Act(bool secondary)
    {
        switch (state)
        {
        case 1:
            FitSelectedLevel();
            break;
        case 2:
            BuySelectedLevel(secondary);
            break;
        case 3:
            AskSpeedUp();
            break;
        }
    }

    // ---- Buying ----

    public void BuySelectedLevel(bool useSecondary)
    {
        paymentMode = useSecondary ? PlayerProfile.PaySecondary : PlayerProfile.PayPrimary;
        PlayerProfile profile = Profile();
        CarDatabase database = CarDatabase.Instance;
        if (garageCar == null || profile == null || database == null)
            return;
        int type = GetSelectedUpgradeType();
        CarUpgradeData upgrade = database.GetUpgrade(garageCar.CarKey, (eUpgradeType)type, profile.GetOwnedLevel(type) + 1);
        if (upgrade == null)
        {
            Debug.LogError("CarUpgradesScreen: " + garageCar.CarKey + " has no " + (eUpgradeType)type + " upgrade past level "
                           + profile.GetOwnedLevel(type));
            return;
        }
        int primary = upgrade.GetAssetEntryValueA();
        int secondary = upgrade.GetAssetEntryValueB();
        if (profile.CanAffordUpgrade(0, upgrade, paymentMode))
        {
            pendingPurchase = new PendingUpgradePurchase(garageCar, upgrade);
            if (paymentMode == PlayerProfile.PaySecondary)
                ShowPurchaseConfirm(0, secondary, upgrade);
            else if (paymentMode == PlayerProfile.PayPrimary)
                ShowPurchaseConfirm(primary, 0, upgrade);
            else
                ShowPurchaseConfirm(primary, secondary, upgrade);
            return;
        }
        if ((paymentMode == PlayerProfile.PayPrimary || paymentMode == PlayerProfile.PayBoth)
            && profile.GetPrimaryCurrencyBalance() < primary)
            ShowNotEnough(NotEnoughPrimaryKey, PopupShortcuts.Common.OpenStoreMode0);
        else
            ShowNotEnough(NotEnoughSecondaryKey, PopupShortcuts.Common.OpenStoreMode1);
    }

    private static void ShowNotEnough(string messageKey, System.Action openStore)
    {
        PopupManager.ShowTwoButtonPopup(NotEnoughTitleKey, messageKey, false, null, openStore, CarListScreen.CancelLabelKey,
                                        CarListScreen.StoreLabelKey, 0, PopupData.DefaultPopupId);
    }

    public void ShowPurchaseConfirm(int primary, int secondary, CarUpgradeData upgrade)
    {
        string body = string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(ConfirmPatternKey),
                                    LocalisationManager.GetString(upgrade.Text), UIUtils.FormatPrice(primary, secondary));
        PopupManager.ShowTwoButtonPopupWithOptions(ConfirmTitleKey, body, true, null, OnPurchaseConfirmed,
                                                   CarListScreen.CancelLabelKey, CarListScreen.BuyLabelKey, false, true, 0,
                                                   PopupData.DefaultPopupId);
    }

    private static string LevelLogText(int type, int level)
    {
        return ((eUpgradeType)type).ToString() + level.ToString(CultureInfo.InvariantCulture);
    }

    public void OnPurchaseConfirmed()
    {
        if (pendingPurchase == null || pendingPurchase.car == null || pendingPurchase.upgrade == null)
            return;
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        UIServiceRegistry.SetHeaderPromptFlag(false);
        GuidedPromptController prompts = GuidedPromptController.instance;
        if (prompts != null)
            prompts.NotifyAction();
        MusicPlayer music = MusicPlayer.Instance;
        if (music != null)
            music.PlayTrack(BuySound);
        int primaryBefore = profile.GetPrimaryCurrencyBalance();
        int secondaryBefore = profile.GetSecondaryCurrencyBalance();
        CarUpgradeData upgrade = pendingPurchase.upgrade;
        profile.BuyUpgrade(0, upgrade, paymentMode);
        int type = (int)upgrade.Type;
        string levelText = LevelLogText(type, upgrade.Level + 1);
        int experience = PlayerLevels.Instance.GetUpgradeXp(upgrade);
        UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
        if (upgrade.Level >= 3 && paymentMode != PlayerProfile.PaySecondary)
        {
            string key = pendingPurchase.car.CarKey;
            var arrival = new Arrival { Kind = Arrival.UpgradeKind, CarId = key, UpgradeType = type,
                                        DelaySeconds = GameTuning.GetUpgradeDeliveryMinutes((int)pendingPurchase.car.Tier) * 60f };
            ArrivalScheduler arrivals = ArrivalScheduler.Instance;
            if (arrivals != null)
                arrivals.Schedule(arrival);
            Refresh();
            EventHub hub = EventHub.Instance;
            if (hub != null)
            {
                hub.SetFourValues(profile.GetPrimaryCurrencyBalance() - primaryBefore,
                                  profile.GetSecondaryCurrencyBalance() - secondaryBefore, 0, 0);
                hub.LogEvent(PurchaseEventId, ItemTypeKey, levelText, PurchaseKindKey, "");
            }
            PlayerLevels.AddXp(experience);
            AchievementTriggers.CheckUpgradesMaxed();
            ShowSpeedUpOffer(arrivals != null ? arrivals.FindUpgradeArrival(key, type) : arrival, DeliveryTitleKey);
            UIServiceRegistry.SetHeaderPromptFlag(true);
            profile.Save();
            return;
        }
        if (stats != null)
            stats.RefreshPreview();
        profile.IncrementOwnedLevel(pendingPurchase.car.CarKey, type);
        PlayerLevels.AddXp(experience);
        AchievementTriggers.CheckUpgradesMaxed();
        QueuePurchaseLog(profile.GetPrimaryCurrencyBalance() - primaryBefore, profile.GetSecondaryCurrencyBalance() - secondaryBefore,
                         levelText, PurchaseKindKey, "");
        ApplyFit();
        UIServiceRegistry.SetHeaderPromptFlag(true);
        profile.Save();
    }

    public void ShowSpeedUpOffer(Arrival arrival, string titleKey)
    {
        if (arrival == null)
            return;
        string body = string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(DeliveryPatternKey),
                                    arrival.MinutesRemaining(), UIUtils.FormatPrice(0, arrival.FinishNowCost()),
                                    UIUtils.FormatSecondaryBalance());
        PopupManager.ShowTwoButtonPopupWithOptions(titleKey, body, true, null, OnSpeedUpConfirmed, CarListScreen.CloseLabelKey,
                                                   SpeedUpLabelKey, false, true, 0, PopupData.DefaultPopupId);
    }

    // ---- Fitting ----

    public void FitSelectedLevel()
    {
        UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
        if (stats != null)
            stats.RefreshPreview();
        ApplyFit();
    }

    public void ApplyFit()
    {
        FitLevel(false);
    }

    public void FitLevel(bool afterPurchase)
    {
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        int type = GetSelectedUpgradeType();
        int level = GetSelectedLevel();
        Sonority.AudioEventManager events = Sonority.AudioEventManager.Instance;
        if (events != null)
            events.PostEventAction(FittedLevel() < level ? ImproveSound : DowngradeSound, Sonority.EventAction.Play, null, null);
        profile.SetFittedLevel(type, level);
        SetSessionText();
        if (pendingPurchase == null && !afterPurchase)
        {
            Refresh();
            ShowAdviceOnce();
            return;
        }
        pendingPurchase = null;
        OptionSelector selector = GetLevelSelector();
        if (selector == null || level >= selector.GetLastIndex())
            Refresh();
        else
        {
            selector.SetIndex(level + 1);
            Refresh();
        }
        ShowAdviceOnce();
    }

    public void ShowAdviceOnce()
    {
        if (!hintShown && UpgradeAdvice.ShowIfUnbalanced())
            hintShown = true;
    }

    // ---- Finishing a delivery at once ----

    public void AskSpeedUp()
    {
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        if (arrivals == null || garageCar == null)
            return;
        ShowSpeedUpOffer(arrivals.FindUpgradeArrival(garageCar.CarKey, GetSelectedUpgradeType()), SpeedUpTitleKey);
    }

    // Pays, raises, removes and fits only while the delivery is still queued: one that arrived meanwhile is not
    // paid for or raised a second time; the screen is only refreshed.
    public void OnSpeedUpConfirmed()
    {
        if (PopupManager.IsShowing())
            PopupManager.Dismiss();
        PlayerProfile profile = Profile();
        ArrivalScheduler arrivals = ArrivalScheduler.Instance;
        if (profile == null || garageCar == null)
            return;
        string key = garageCar.CarKey;
        int type = GetSelectedUpgradeType();
        if (arrivals == null || arrivals.FindUpgradeArrival(key, type) == null)
        {
            Debug.Log("CarUpgradesScreen: the " + (eUpgradeType)type + " delivery of '" + key + "' has already arrived; nothing is paid");
            Refresh();
            return;
        }
        int secondaryBefore = profile.GetSecondaryCurrencyBalance();
        if (!profile.FinishUpgradeArrivalNow(key, type))
        {
            ShowNotEnough(NotEnoughSpeedUpKey, PopupShortcuts.Common.OpenStoreMode1);
            return;
        }
        string levelText = LevelLogText(type, profile.GetOwnedLevel(type) + 1);
        QueuePurchaseLog(0, profile.GetSecondaryCurrencyBalance() - secondaryBefore, levelText, SkipKindKey, "");
        UpgradeStatsCalculator stats = UpgradeStatsCalculator.Instance;
        if (stats != null)
            stats.RefreshPreview();
        profile.IncrementOwnedLevel(key, type);
        arrivals.CancelUpgradeArrival(key, type);
        OptionSelector selector = GetLevelSelector();
        if (selector != null)
            selector.SetIndex(profile.GetOwnedLevel(type));
        FitLevel(true);
        profile.Save();
    }

    // ---- The purchase log ----

    public void QueuePurchaseLog(int primaryDelta, int secondaryDelta, string text, string fixedText, string extraText)
    {
        logPending = true;
        logPrimaryDelta = primaryDelta;
        logSecondaryDelta = secondaryDelta;
        logText = text;
        logFixedText = fixedText;
        logExtraText = extraText;
    }

    public void SendPurchaseLog()
    {
        logPending = false;
        EventHub hub = EventHub.Instance;
        if (hub == null)
            return;
        int context = ContextValue();
        hub.SetFourValues(logPrimaryDelta, logSecondaryDelta, 0, 0);
        hub.SetSecondSessionText(context);
        hub.LogEvent(PurchaseEventId, ItemTypeKey, logText, logFixedText, logExtraText);
        hub.SetSessionText(context);
        Debug.Log("CarUpgradesScreen: event " + PurchaseEventId + " sent for " + logText + " (" + logFixedText + ")");
    }

    // The car's context value of the event hub: its definition number.
    private static int ContextValue()
    {
        PlayerProfile profile = Profile();
        if (profile == null || profile.Data == null)
            return 0;
        return profile.GetOrCreateGarageCar().DefinitionNumber;
    }

    private static void SetSessionText()
    {
        EventHub hub = EventHub.Instance;
        if (hub != null)
            hub.SetSessionText(ContextValue());
    }
}
