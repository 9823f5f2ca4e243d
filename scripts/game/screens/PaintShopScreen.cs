using System;
using System.Collections.Generic;
using System.Globalization;
using JsonTree;
using VantleEngine;
using Object = VantleEngine.Object;

// Screen 16: the current car's liveries (the standard one first, then those of the asset database's kind-5
// entries named after the car) and its colours. A chosen row is previewed on the showroom car once the lists
// have settled; a livery not owned yet is bought with either currency at the prices of its asset entry (a
// price that is not a whole number of at least 0 makes the livery unavailable) and can then be shared as a
// snapshot. Back waits until the car shows a livery it owns.
public class PaintShopScreen : MenuScreen
{
    public const int LiveryAssetType = 5;
    public const int LiveryEntryType = LiveryAssetType;
    // The price of a livery that cannot be bought.
    public const int Unavailable = -1;
    public const string NameSeparator = "_livery_";
    public const string HiddenMarker = "_hidden";
    public const string ImageSuffix = "_image";
    public const string EntryLabel = "";
    public const string StandardLabelKey = "PAINT_STANDARD";
    public const string DisplayNamePrefix = "LIVERY_";
    public const string PrimaryPriceKey = "cash";
    public const string SecondaryPriceKey = "gold";
    public const string PriceCaptionKey = "PAINT_PRICE_INFO";
    public const string OwnedKey = "PAINT_OWNED";
    public const string UnavailableKey = "PAINT_UNAVAILABLE";
    public const string NotEnoughPrimaryKey = "PAINT_NOT_ENOUGH_CASH";
    public const string NotEnoughSecondaryKey = "PAINT_NOT_ENOUGH_GOLD";
    public const string ConfirmTitleKey = "PAINT_CONFIRM_TITLE";
    public const string ConfirmPatternKey = "PAINT_CONFIRM_TEXT";
    public const string HintKey = "PAINT_SHARE_HINT";
    public const string LockLabel = "PaintShopScreen.Share";
    public const string LiveryEventText = "livery";
    public const string ColourEventText = "colour";
    public const int PurchaseEventId = 5;
    public const int BuySound = 5;

    public Component tweetButton;
    public Component shareButton;
    public GameObject capturingObject;
    public GameObject actionBarObject;
    public GameObject actionBarPrefab;
    public BubbleMessage bubble;
    public Texture2D standardIcon;
    public List<string> liveryNames = new List<string>();
    public string appliedLivery;
    public string selectedDisplayName = "";
    public GameObject loadedLiveryAsset;
    public string pendingLivery = "";
    public GameObject slideObject;
    public GameObject priceObject;
    public SpriteText priceInfoLabel;
    public int bundleCategory = 2;
    public float settleTimer;
    public bool liveryPending;
    public bool colourPending;
    public bool suppressSelection;
    public bool tweetsAvailable;
    public Vector3 colourListHome;
    public bool closeRequested;
    public bool liveryReady;
    public bool applying;
    public int paymentMode = 3;
    public Vector3 slideOffset = new Vector3(2f, 0f, 0f);
    public bool sharePromptPending;
    public Vector3 colourListAway = new Vector3(0f, -2f, 0f);
    public float rowWidth = 0.7f;

    public override ScreenID GetID()
    {
        return ScreenID.Screen16;
    }

    // ---- Prices ----

    // A price text: a whole number of at least 0, read invariantly; Unavailable when it is missing, not a
    // number, negative or too large, which makes the livery unavailable.
    public static int ParsePrice(string text)
    {
        int value;
        if (text == null || !int.TryParse(text, NumberStyles.None, CultureInfo.InvariantCulture, out value) || value < 0)
            return Unavailable;
        return value;
    }

    // A price of the livery's asset entry (Unavailable when the asset database has no such livery).
    public static int ReadPrice(string livery, string key)
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        JsonDict entry;
        if (ReferenceEquals(client, null) || client == null || client.Database == null || livery == null ||
            !client.Database.TryGetEntry(livery, out entry) || entry == null)
            return Unavailable;
        return ParsePrice(entry.GetValue(key));
    }

    // The secondary price of a livery's asset entry.
    public static int GetSecondaryPrice(JsonDict entry)
    {
        return entry == null ? Unavailable : ParsePrice(entry.GetValue(SecondaryPriceKey));
    }

    public static int GetSecondaryPrice(string livery)
    {
        return ReadPrice(livery, SecondaryPriceKey);
    }

    public static int GetPrimaryPrice(string livery)
    {
        return ReadPrice(livery, PrimaryPriceKey);
    }

    public static bool IsAvailable(string livery)
    {
        return GetSecondaryPrice(livery) >= 0 && GetPrimaryPrice(livery) >= 0;
    }

    // ---- Parts ----

    private static PlayerProfile Profile()
    {
        PlayerProfile profile = CompletedEvents.CurrentProfile();
        return profile != null && profile.Data != null ? profile : null;
    }

    private static CarGarageInstance GarageCar()
    {
        PlayerProfile profile = Profile();
        return profile != null ? profile.GetOrCreateGarageCar() : null;
    }

    public PagedList GetLiveryList()
    {
        return containers != null && containers.Count > 0 ? containers[0] as PagedList : null;
    }

    public PagedList GetColourList()
    {
        return containers != null && containers.Count > 1 ? containers[1] as PagedList : null;
    }

    public PurchaseOptions GetActionBar()
    {
        if (actionBarObject == null)
            return null;
        var bar = actionBarObject.GetComponentInChildren(typeof(PurchaseOptions)) as PurchaseOptions;
        if (bar == null && actionBarPrefab != null)
        {
            var made = (GameObject)Instantiate(actionBarPrefab);
            MenuLayers.ToUILayer(made);
            made.transform.parent = actionBarObject.transform;
            made.transform.localPosition = Vector3.zero;
            // The holder's scale is the bar's size beside the car.
            made.transform.localScale = Vector3.one;
            bar = made.GetComponent(typeof(PurchaseOptions)) as PurchaseOptions;
        }
        return bar;
    }

    private static ShowroomCarDisplay Display()
    {
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        ShowroomCarDisplay display = showroom != null ? showroom.CarDisplay : null;
        return display != null ? display : Object.FindObjectOfType(typeof(ShowroomCarDisplay)) as ShowroomCarDisplay;
    }

    private static CarAppearance ShownAppearance()
    {
        ShowroomCarDisplay display = Display();
        return display != null && display.ShownCar != null ? display.ShownCar.GetComponent<CarAppearance>() : null;
    }

    public static string StandardLivery(string carKey)
    {
        return BundleRegistry.NoBundleName;
    }

    public int SelectedEntry()
    {
        PagedList list = GetLiveryList();
        var row = list != null ? list.GetCurrentItem() as LabelPictureListItem : null;
        return row != null ? row.GetValue() : 0;
    }

    public string SelectedLivery()
    {
        int entry = SelectedEntry();
        return entry >= 0 && entry < liveryNames.Count ? liveryNames[entry] : null;
    }

    public bool IsOwned(string name)
    {
        CarGarageInstance car = GarageCar();
        return name == null || name == StandardLivery(null) || name == "" ||
               (car != null && car.Tags != null && car.Tags.Contains(name));
    }

    // ---- Set-up and shutdown ----

    public override void OnShown(bool back)
    {
        tweetsAvailable = iOS.CanSendTweet();
        if (capturingObject != null)
            capturingObject.SetActiveRecursively(false);
        closeRequested = liveryReady = applying = false;
        appliedLivery = null;
        loadedLiveryAsset = null;
        pendingLivery = "";
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        if (showroom != null)
        {
            if (showroom.CurrentState == ShowroomState.Idle && showroom.TargetState == ShowroomState.Idle)
                showroom.RequestState((int)ShowroomState.Car);
            showroom.IdleSuspended = true;
        }
        foreach (Component button in new[] { tweetButton, shareButton })
        {
            var spawner = button as StyledButtonSpawner;
            if (spawner != null)
            {
                spawner.target = this;
                spawner.Build();
            }
        }
        ShowShareButtons(true);
        base.OnShown(back);
        MenuLayers.ToUILayer(gameObject);
        PagedList colours = GetColourList();
        if (colours != null)
            colourListHome = colours.transform.localPosition;
    }

    private static void SetActive(Component part, bool on)
    {
        if (part != null)
            part.gameObject.SetActiveRecursively(on);
    }

    private void ShowShareButtons(bool owned)
    {
        bool sharing = owned && !SocialNetworkManager.sharingDisabled;
        SetActive(tweetButton, sharing && tweetsAvailable);
        SetActive(shareButton, sharing && !tweetsAvailable);
    }

    public override void HookContainers()
    {
        base.HookContainers();
        if (Profile() == null)
        {
            liveryNames = new List<string> { StandardLivery(null) };
            AddWidgetEntry(0, 0, StandardLabelKey, standardIcon, rowWidth, true, true, true);
        }
        else
        {
            BuildLiveryList();
            AddColourRows();
            CarGarageInstance car = GarageCar();
            suppressSelection = true;
            appliedLivery = string.IsNullOrEmpty(car.DecalName) ? StandardLivery(car.CarKey) : car.DecalName;
            PagedList liveries = GetLiveryList();
            if (liveries != null && liveries.GetCount() > 0)
                liveries.SetCurrentIndex(liveryNames.IndexOf(appliedLivery));
            PagedList colours = GetColourList();
            if (colours != null && colours.GetCount() > 0)
                colours.SetCurrentIndex(car.PaintIndex);
            suppressSelection = false;
            RefreshBuyArea();
        }
        RefreshContainers();
    }

    // The car's liveries of the asset database: named after the car, not the standard one, not hidden.
    public static List<string> LiveriesOf(string carKey)
    {
        var names = new List<string>();
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (ReferenceEquals(client, null) || client == null || client.Database == null || carKey == null)
            return names;
        string prefix = carKey + NameSeparator;
        foreach (string name in client.Database.GetEntriesByTypeAndName(LiveryAssetType).Keys)
        {
            if (name.StartsWith(prefix, StringComparison.Ordinal) && name != StandardLivery(carKey) && !name.Contains(HiddenMarker))
                names.Add(name);
        }
        names.Sort(StringComparer.Ordinal);
        return names;
    }

    public void BuildLiveryList()
    {
        CarGarageInstance car = GarageCar();
        liveryNames = new List<string> { StandardLivery(car.CarKey) };
        liveryNames.AddRange(LiveriesOf(car.CarKey));
        // The standard row shows the car's own picture, each livery's row the car wearing it.
        AddImageEntry(0, 0, StandardLabelKey, car.CarKey + ImageSuffix, true, liveryNames.Count == 1);
        for (int i = 1; i < liveryNames.Count; i++)
            AddImageEntry(0, i, GetDisplayNameKey(liveryNames[i]), liveryNames[i] + ImageSuffix, false, i == liveryNames.Count - 1);
    }

    // A livery row whose picture the asset system brings, its label upper-cased.
    public LabelPictureListItem AddImageEntry(int list, int entry, string label, string imageName, bool first, bool last)
    {
        if (containers == null || list >= containers.Count)
            return null;
        return list == 0 ? AddAssetItemFlagged(label, imageName, entry, first, last)
                         : AddAssetItem(list, label, imageName, entry, first, last, true);
    }

    public void AddColourRows()
    {
        CarAppearance appearance = ShownAppearance();
        GameObject prefab = itemPrefabs != null && itemPrefabs.Count > 1 ? itemPrefabs[1] : null;
        if (appearance == null || prefab == null || containers == null || containers.Count < 2)
            return;
        for (int i = 0; i < appearance.paintColours.Count; i++)
        {
            var o = (GameObject)Instantiate(prefab);
            MenuLayers.ToUILayer(o);
            var row = o.GetComponent(typeof(ColourSwatchListItem)) as ColourSwatchListItem;
            if (row == null)
            {
                Destroy(o);
                continue;
            }
            containers[1].AddItem(row);
            Color c = appearance.paintColours[i];
            row.Setup(new Color(c.r, c.g, c.b, 1f), i);
        }
    }

    // The localised name of a livery ("LIVERY_" and its upper-cased suffix), else the suffix itself.
    public static string GetDisplayName(string name)
    {
        string key = GetDisplayNameKey(name);
        return LocalisationManager.HasString(key) ? LocalisationManager.GetString(key) : Suffix(name);
    }

    // The key of a livery's name, which its row looks up.
    public static string GetDisplayNameKey(string name)
    {
        return DisplayNamePrefix + Suffix(name).ToUpper(CultureInfo.InvariantCulture);
    }

    private static string Suffix(string name)
    {
        if (name == null)
            return "";
        int at = name.IndexOf(NameSeparator, StringComparison.Ordinal);
        return at >= 0 ? name.Substring(at + NameSeparator.Length) : name;
    }

    public override void DestroySpawned()
    {
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        if (showroom != null)
            showroom.IdleSuspended = false;
        CaptureThumbnail();
        ThumbnailCache cache = ThumbnailCache.Instance;
        CarGarageInstance car = GarageCar();
        if (cache != null && car != null)
            cache.DeleteStale(car);
        BundleRegistry registry = BundleRegistry.Instance;
        if (registry != null)
            registry.RemoveCallbacksForRequester((BundleSlot)bundleCategory, this);
        base.DestroySpawned();
    }

    public void CaptureThumbnail()
    {
        ThumbnailCache cache = ThumbnailCache.Instance;
        ShowroomCarDisplay display = Display();
        CarGarageInstance car = GarageCar();
        if (cache == null || display == null || display.ShownCar == null || car == null || cache.Exists(car))
            return;
        GameObject shown = display.ShownCar;
        if (shown.active)
            cache.Capture(car, shown, null, null);
    }

    public override void Release()
    {
        standardIcon = null;
        liveryNames = null;
        if (bubble != null)
            Destroy(bubble.gameObject);
        bubble = null;
        base.Release();
    }

    public override void OnBack()
    {
        if (transitionState == 0)
        {
            closeRequested = true;
            return;
        }
        base.OnBack();
    }

    // ---- Selection ----

    public override void OnCarouselEvent(ListItem item)
    {
        if (suppressSelection)
            return;
        if (item is ColourSwatchListItem)
            colourPending = true;
        else if (item is LabelPictureListItem)
            liveryPending = true;
        else
            return;
        settleTimer = settleDelay;
    }

    public override void OnItemEvent(ListItem item)
    {
    }

    private static bool Moving(PagedList list)
    {
        return list != null && (list.IsDragging() || list.springVelocity != 0f);
    }

    public override void Tick()
    {
        base.Tick();
        if (settleTimer > 0f)
        {
            if (Moving(GetLiveryList()) || Moving(GetColourList()))
                settleTimer = settleDelay;
            else
                settleTimer -= Time.deltaTime;
            if (settleTimer <= 0f)
            {
                if (liveryPending)
                    PreviewLivery();
                if (colourPending)
                    ApplyColour();
                liveryPending = colourPending = false;
            }
        }
        if (progressChanged)
        {
            if (slideObject != null)
                slideObject.transform.localPosition = slideOffset * sharedProgress;
            PagedList colours = GetColourList();
            if (colours != null)
                colours.transform.localPosition = colourListHome * (1f - sharedProgress) + colourListAway * sharedProgress;
        }
        ProcessClose();
        ApplyLoadedLivery();
        if (transitionState == 1 && sharePromptPending)
        {
            if (tweetsAvailable && !SocialNetworkManager.sharingDisabled)
                ShowShareHint();
            sharePromptPending = false;
        }
        if (transitionState == 3 && bubble != null)
        {
            Destroy(bubble.gameObject);
            bubble = null;
        }
    }

    public void PreviewLivery()
    {
        string name = SelectedLivery();
        LoadLivery(name);
        UpdateBuyArea(name, IsOwned(name) || SelectedEntry() == 0);
    }

    public void RefreshBuyArea()
    {
        string name = SelectedLivery();
        UpdateBuyArea(name, IsOwned(name) || SelectedEntry() == 0);
    }

    public void LoadLivery(string name)
    {
        BundleRegistry registry = BundleRegistry.Instance;
        if (!BundleRegistry.IsValidBundleName(name) || registry == null)
        {
            OnLiveryLoaded(name);
            return;
        }
        registry.LoadAsync((BundleSlot)bundleCategory, name, (ok, loaded) => OnLiveryLoaded(ok ? loaded : null), this, true);
    }

    public void OnLiveryLoaded(string name)
    {
        if (closeRequested && !string.IsNullOrEmpty(name))
            return;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null && navigator.currentScreen != null && navigator.GetCurrentScreenID() != GetID())
            return;
        BundleRegistry registry = BundleRegistry.Instance;
        loadedLiveryAsset = BundleRegistry.IsValidBundleName(name) && registry != null
                                ? registry.GetInstanceIfLoaded((BundleSlot)bundleCategory)
                                : null;
        pendingLivery = name ?? "";
        liveryReady = true;
    }

    public void ApplyLoadedLivery()
    {
        if (!liveryReady || applying)
            return;
        CarAppearance appearance = ShownAppearance();
        if (appearance == null)
            return;
        applying = true;
        liveryReady = false;
        string name = pendingLivery;
        GameObject root = loadedLiveryAsset;
        if (root != null)
        {
            root.transform.parent = appearance.transform;
            root.transform.localPosition = Vector3.zero;
            root.transform.localRotation = Quaternion.identity;
        }
        appearance.MarkDirty();
        appearance.ApplyDecals(root, false, baker => OnLiveryApplied(name));
    }

    private void OnLiveryApplied(string name)
    {
        appliedLivery = string.IsNullOrEmpty(name) ? StandardLivery(null) : name;
        StoreLiveryIfOwned();
        applying = false;
    }

    public void StoreLiveryIfOwned()
    {
        CarGarageInstance car = GarageCar();
        if (car == null || !IsOwned(appliedLivery))
            return;
        string kept = appliedLivery == StandardLivery(null) ? "" : appliedLivery;
        if (car.DecalName == kept)
            return;
        car.DecalName = kept;
        RequestSave();
    }

    public bool IsAppliedLiveryOwned()
    {
        return IsOwned(appliedLivery);
    }

    public void ProcessClose()
    {
        if (!closeRequested || liveryReady || applying)
            return;
        if (IsAppliedLiveryOwned())
        {
            StoreLiveryIfOwned();
            closeRequested = false;
            base.OnBack();
            return;
        }
        CarGarageInstance car = GarageCar();
        pendingLivery = car != null ? car.DecalName : "";
        loadedLiveryAsset = null;
        string current = pendingLivery;
        closeRequested = false;
        LoadLivery(current);
        closeRequested = true;
    }

    public void ApplyColour()
    {
        PagedList colours = GetColourList();
        var row = colours != null ? colours.GetCurrentItem() as ColourSwatchListItem : null;
        CarAppearance appearance = ShownAppearance();
        if (row == null || appearance == null || appearance.paintIndex == row.GetValue())
            return;
        int index = row.GetValue();
        AchievementTriggers.Unlock25();
        EventHub hub = EventHub.Instance;
        if (hub != null)
        {
            hub.SetFourValues(0, 0, 0, 0);
            hub.LogEvent(PurchaseEventId, ColourEventText, index.ToString(CultureInfo.InvariantCulture), "", "");
        }
        appearance.SetVariant(index);
        CarGarageInstance car = GarageCar();
        if (car != null)
        {
            car.PaintIndex = index;
            RequestSave();
        }
        LoadLivery(SelectedLivery());
    }

    // The garage car's paint and livery are kept at once, so a quit straight after loses neither.
    private static void RequestSave()
    {
        PlayerProfileManager manager = PlayerProfileManager.Instance;
        if (!ReferenceEquals(manager, null) && manager != null)
            manager.SaveRequested = true;
    }

    // ---- The buy area ----

    private static void State(PagedList list, int value)
    {
        if (list != null)
            list.ApplyState(value);
    }

    public void UpdateBuyArea(string name, bool owned)
    {
        PagedList colours = GetColourList();
        bool hasColours = colours != null && colours.GetCount() > 0;
        PurchaseOptions bar = GetActionBar();
        if (!owned || hasColours)
        {
            ShowShareButtons(owned);
            State(GetLiveryList(), 0);
            State(colours, 0);
            bool hasSelection = SelectedEntry() != 0;
            if (bar != null)
                bar.Show(hasSelection);
            // The livery's win bonus goes with its offer, inside the offer's window.
            if (priceObject != null)
                priceObject.SetActiveRecursively(hasSelection && !owned);
            if (hasSelection && bar != null)
            {
                int secondary = GetSecondaryPrice(name);
                int primary = GetPrimaryPrice(name);
                CarGarageInstance car = GarageCar();
                if (priceInfoLabel != null)
                    priceInfoLabel.Text = UIUtils.FormatCloseBrace(GameTuning.GetPaintValue(car != null ? (int)car.Tier : 0,
                                                                                            Math.Max(secondary, 0)));
                if (owned)
                    bar.ShowMessage(OwnedKey, false);
                else if (!IsAvailable(name))
                    bar.ShowMessage(UnavailableKey, false);
                else
                    bar.ShowPrices(primary, secondary, PriceCaptionKey, this, "BuyWithPrimary", "BuyWithSecondary");
                // Its buttons are made on first use, after the screen was put on the menus' layer, and keep the
                // size of the bar beside the car.
                foreach (StyledButtonSpawner button in new[] { bar.buttonA, bar.buttonB, bar.buttonC })
                    if (button != null && button.instance != null)
                        button.instance.transform.localScale = Vector3.one;
                MenuLayers.ToUILayer(bar.gameObject);
            }
        }
        if (owned && !hasColours)
        {
            if (priceObject != null)
                priceObject.SetActiveRecursively(false);
            State(colours, 3);
            if (bar != null)
                bar.Show(false);
        }
    }

    // ---- Buying ----

    public void BuyWithPrimary()
    {
        StartPurchase(false);
    }

    public void BuyWithSecondary()
    {
        StartPurchase(true);
    }

    public void StartPurchase(bool paySecondary)
    {
        State(GetLiveryList(), 2);
        State(GetColourList(), 2);
        int entry = SelectedEntry();
        if (entry == 0)
            return;
        string name = SelectedLivery();
        if (!IsAvailable(name))
        {
            Debug.LogWarning("PaintShopScreen: livery '" + name + "' has no valid price; it cannot be bought");
            Unlock();
            return;
        }
        int secondary = GetSecondaryPrice(name);
        int primary = GetPrimaryPrice(name);
        selectedDisplayName = GetDisplayName(name);
        if (primary == 0 && secondary == 0)
        {
            CompletePurchase();
            return;
        }
        paymentMode = primary < 1 || secondary < 1 ? 3 : paySecondary ? 2 : 1;
        PlayerProfile profile = Profile();
        if (profile == null)
            return;
        if ((paymentMode == 3 || paymentMode == 1) && profile.GetPrimaryCurrencyBalance() < primary)
        {
            ShowNotEnough(NotEnoughPrimaryKey, PopupShortcuts.Common.OpenStoreMode0);
            return;
        }
        if ((paymentMode == 3 || paymentMode == 2) && profile.GetSecondaryCurrencyBalance() < secondary)
        {
            ShowNotEnough(NotEnoughSecondaryKey, PopupShortcuts.Common.OpenStoreMode1);
            return;
        }
        if (paymentMode == 2)
            BuildConfirmPopup(0, secondary);
        else if (paymentMode == 1)
            BuildConfirmPopup(primary, 0);
        else
            BuildConfirmPopup(primary, secondary);
    }

    // The not-enough pop-ups leave both lists usable again.
    private void ShowNotEnough(string key, Action openStore)
    {
        Unlock();
        PopupManager.ShowTwoButtonPopup(CarListScreen.NotEnoughTitleKey, key, false, null, openStore, CarListScreen.CancelLabelKey,
                                        CarListScreen.StoreLabelKey, 0, PopupData.DefaultPopupId);
    }

    private void Unlock()
    {
        State(GetLiveryList(), 0);
        State(GetColourList(), 0);
    }

    public void BuildConfirmPopup(int primary, int secondary)
    {
        string body = string.Format(CultureInfo.CurrentCulture, LocalisationManager.GetString(ConfirmPatternKey), selectedDisplayName,
                                    UIUtils.FormatPrice(primary, secondary));
        PopupData data = PopupManager.CreateTwoButtonPopupWithOptions(ConfirmTitleKey, body, false, CancelPurchase, CompletePurchase,
                                                                      CarListScreen.CancelLabelKey, CarListScreen.BuyLabelKey,
                                                                      false, true, PopupData.DefaultPopupId, false);
        PopupManager.Show(data, 0);
    }

    public void CancelPurchase()
    {
        Unlock();
        RefreshBuyArea();
    }

    public void CompletePurchase()
    {
        MusicPlayer music = MusicPlayer.Instance;
        if (music != null)
            music.PlayTrack(BuySound);
        PlayerProfile profile = Profile();
        int entry = SelectedEntry();
        string name = SelectedLivery();
        if (profile != null && entry != 0 && IsAvailable(name))
        {
            int secondary = GetSecondaryPrice(name);
            int primary = GetPrimaryPrice(name);
            bool free = primary == 0 && secondary == 0;
            int paidSecondary = !free && (paymentMode == 3 || paymentMode == 2) ? secondary : 0;
            int paidPrimary = !free && (paymentMode == 3 || paymentMode == 1) ? primary : 0;
            profile.SpendSecondaryCurrency(paidSecondary);
            profile.SpendPrimaryCurrency(paidPrimary);
            EventHub hub = EventHub.Instance;
            if (hub != null)
            {
                hub.SetFourValues(-paidPrimary, -paidSecondary, 0, 0);
                hub.LogEvent(PurchaseEventId, LiveryEventText, name, "", "");
            }
            CarGarageInstance car = profile.GetOrCreateGarageCar();
            if (car.Tags == null)
                car.Tags = new List<string>();
            if (!car.Tags.Contains(name))
                car.Tags.Add(name);
            PlayerProfileManager manager = PlayerProfileManager.Instance;
            if (!ReferenceEquals(manager, null) && manager != null)
                manager.SaveRequested = true;
            SocialNetworkManager.pendingShareKind = 1;
            SocialNetworkManager.pendingShareText = selectedDisplayName;
            if (name == appliedLivery)
                StoreLiveryIfOwned();
        }
        if (tweetsAvailable && !SocialNetworkManager.sharingDisabled)
        {
            ShowroomOverlay showroom = ShowroomOverlay.Instance;
            if (showroom != null)
                showroom.RequestState((int)ShowroomState.Car);
            sharePromptPending = true;
        }
        RefreshBuyArea();
    }

    // ---- Sharing ----

    public Vector3 GetHintPosition(bool clampToHeader)
    {
        if (tweetButton == null)
            return Vector3.zero;
        Vector3 p = tweetButton.transform.position;
        p.y += ButtonHeight(tweetButton) / 2f;
        if (clampToHeader)
            p.y = Mathf.Max(p.y, transform.position.y + UIScale.GetUnitsPerScreenHeight() / 2f - HeaderHeight());
        return p;
    }

    public static float ButtonHeight(Component button)
    {
        var spawner = button as StyledButtonSpawner;
        return spawner != null ? spawner.size / 2f : 0.3f;
    }

    public static float HeaderHeight()
    {
        return 0.4f;
    }

    public bool ShowShareHint()
    {
        if (bubble != null)
            Destroy(bubble.gameObject);
        bubble = null;
        if (SocialNetworkManager.pendingShareKind != 1)
            return false;
        BubbleManager bubbles = BubbleManager.Instance;
        if (bubbles == null)
            return false;
        Vector3 p = GetHintPosition(true);
        bubble = bubbles.Show(LocalisationManager.GetString(HintKey), true, p.x, p.y, p.z, true, 0f, 0.16f);
        return bubble != null;
    }

    public void ShareSnapshot()
    {
        if (!InputLock.TryLock(LockLabel) || transitionState == 0)
            return;
        BubbleManager bubbles = BubbleManager.Instance;
        if (bubbles != null)
            bubbles.HideAll();
        if (bubble != null)
            Destroy(bubble.gameObject);
        bubble = null;
        SetActive(tweetButton, false);
        SetActive(shareButton, false);
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        if (overlay != null)
            overlay.HideHeader();
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        if (showroom != null)
            showroom.enabled = false;
        if (capturingObject != null)
            capturingObject.SetActiveRecursively(true);
        SnapshotSharer sharer = SnapshotSharer.Instance;
        if (sharer != null)
            sharer.Share(OnSnapshotFinished);
        else
            OnSnapshotFinished();
        if (!tweetsAvailable)
        {
            SocialNetworkManager.pendingShareKind = 0;
            SocialNetworkManager.pendingShareText = "";
        }
    }

    public void OnSnapshotFinished()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        if (overlay != null)
            overlay.ShowHeader();
        ShowShareButtons(true);
        if (capturingObject != null)
            capturingObject.SetActiveRecursively(false);
        ShowroomOverlay showroom = ShowroomOverlay.Instance;
        if (showroom != null)
            showroom.enabled = true;
    }
}
