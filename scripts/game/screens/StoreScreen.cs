using System;
using System.Collections.Generic;
using VantleEngine;
using Object = VantleEngine.Object;

// The states of the store screen.
public enum StoreScreenState
{
    None = 0,
    Loading = 1,
    WaitingForProducts = 2,
    ShowingProducts = 3,
    Purchasing = 4,
    NoConnection = 5,
    PaymentsUnavailable = 6,
    NoProducts = 7,
}

// The store screen (12): the platform store's products of one category in pages of three, or the car offer
// alone, one purchase at a time. A small state machine follows the store, the network and the device's payment
// capability; store events only ask for a re-evaluation in the next frame. The screen never credits balances.
public class StoreScreen : MenuScreen
{
    public const string PrimaryWord = ProductCatalogue.PrimaryKey;
    public const string SecondaryWord = ProductCatalogue.SecondaryKey;
    public const string CarOfferWord = "caroffer";
    public const int OfferCategory = 2;
    public const int ProductsPerPage = 3;
    public const string WaitingKey = "STORE_WAITING";
    public const string PurchasingKey = "STORE_PURCHASING";
    public const string PurchasingSuffix = "...";
    public const string NoConnectionKey = "STORE_NO_CONNECTION";
    public const string PaymentsUnavailableKey = "STORE_PAYMENTS_UNAVAILABLE";
    public const string NoProductsKey = "STORE_NO_PRODUCTS";
    public const string NoOfferTitleKey = "STORE_NO_OFFER_TITLE";
    public const string CompleteTitleKey = "STORE_COMPLETE_TITLE";
    public const string CompleteTextKey = "STORE_COMPLETE_TEXT";
    public const string FailedTitleKey = "STORE_FAILED_TITLE";
    public const string FailedTextKey = "STORE_FAILED_TEXT";
    public const string BlockedTitleKey = "STORE_BLOCKED_TITLE";
    public const string BlockedTextKey = "STORE_BLOCKED_TEXT";
    public const string BlockedPopupId = "STORE_BLOCKED";
    public const string OkLabel = "TEXT_BUTTON_OK";
    public const int CancelledErrorCode = 2;
    public const int GuidedStoreStep = 15;
    public const int StoreVisitEvent = 32;

    public static int productCategory;
    public static Comparison<ProductData> productComparison;

    public Component messageBackground;
    public Component pageIndicatorHolder;
    public SpriteRoot messageFrame;
    public Component spinner;
    public SpriteText messageText;
    public GameObject singleProductView;
    public AnimatedSprite singleProductImage;
    public StyledButtonSpawner buyButtonHolder;
    public string purchasingTitle = "";
    public ProductData singleProduct;
    public int state;
    public bool refreshRequested;

    private Action<string, int> m_Started;
    private Action<string, string, string, int> m_Completed;
    private Action<int, string, string, int> m_Failed;
    private Action<string, string, string, int> m_Restored;
    private Action m_BecameActive;
    private ChangeCallback m_BuyPressed;
    private string m_BoughtTitle = "";
    private bool m_PopRequested;

    public override ScreenID GetID()
    {
        return ScreenID.Screen12;
    }

    public override void Tick()
    {
        base.Tick();
        Reevaluate();
    }

    public override void OnShown(bool back)
    {
        m_PopRequested = false;
        base.OnShown(back);
        ScreenButtons.BuildAll(this);
        Subscribe();
        SetState(StoreScreenState.Loading);
        GuidedPromptController prompts = GuidedPromptController.instance;
        if (prompts != null && prompts.progress == GuidedStoreStep && EventHub.Instance != null)
            EventHub.Instance.LogEvent(StoreVisitEvent, "", "", "", "");
        CheckPurchasesAllowed();
    }

    public override void DestroySpawned()
    {
        Unsubscribe();
        DestroyPages();
        singleProduct = null;
        base.DestroySpawned();
    }

    public override void Release()
    {
        messageText = null;
        base.Release();
    }

    public override void OnCarouselEvent(ListItem item)
    {
        GameUI.PageDots dots = PageDots();
        PagedList pager = GetCarousel();
        if (dots != null && pager != null)
            dots.SetCurrent(pager.GetCurrentIndex());
    }

    public override void OnItemEvent(ListItem item)
    {
        var row = item as ShopRowListItem;
        if (row != null && row.selectedProduct != null)
            BuyProduct(row.selectedProduct.Info);
    }

    // The product word a category lists; none for a category the store has not.
    public static string CategoryWord(int category)
    {
        switch (category)
        {
        case 0:
            return PrimaryWord;
        case 1:
            return SecondaryWord;
        case OfferCategory:
            return CarOfferWord;
        default:
            return null;
        }
    }

    // The store's products of the category that the catalogue knows, numbered in the store's order and sorted by
    // their display order.
    public static List<ProductData> BuildProductList()
    {
        var list = new List<ProductData>();
        StoreService store = StoreService.Instance;
        ProductCatalogue catalogue = ProductCatalogue.Instance;
        string word = CategoryWord(productCategory);
        if (store == null)
            return list;
        int count = store.GetProductCount();
        for (int i = 0; i < count; ++i)
        {
            StoreProductInfo info = store.GetProduct(i);
            if (info == null)
                continue;
            QRXProduct product = catalogue != null ? catalogue.FindProduct(info.Identifier) : null;
            if (product == null)
                continue;
            if (word == null || info.Identifier == null || info.Identifier.IndexOf(word, StringComparison.Ordinal) < 0)
                continue;
            list.Add(new ProductData(info, product));
        }
        for (int i = 0; i < list.Count; ++i)
            list[i].Index = i;
        if (productComparison == null)
            productComparison = CompareProducts;
        list.Sort(productComparison);
        return list;
    }

    public static int CompareProducts(ProductData a, ProductData b)
    {
        return a.Product.Extra.CompareTo(b.Product.Extra);
    }

    public StoreScreenState GetState()
    {
        return (StoreScreenState)state;
    }

    public void Reevaluate()
    {
        if (m_PopRequested)
            return;
        if (refreshRequested)
        {
            refreshRequested = false;
            purchasingTitle = "";
            SetState(StoreScreenState.Loading);
            return;
        }
        if (productCategory == OfferCategory && CarOffer.HasViewsLeft())
        {
            Pop();
            return;
        }
        if (!CheckConnection())
            return;
        if (state == (int)StoreScreenState.NoConnection || state == (int)StoreScreenState.PaymentsUnavailable)
        {
            Debug.Log("StoreScreen: the store is back; the screen closes");
            Pop();
            return;
        }
        if (state == (int)StoreScreenState.Loading || state == (int)StoreScreenState.WaitingForProducts)
            UpdateProductState();
    }

    // False, with the screen in the state that says why, while the network or the payments are away.
    public bool CheckConnection()
    {
        if (!ReachabilityMonitor.IsReachable())
        {
            SetState(StoreScreenState.NoConnection);
            return false;
        }
        if (!iOS.CanMakePayments())
        {
            SetState(StoreScreenState.PaymentsUnavailable);
            return false;
        }
        return true;
    }

    public void UpdateProductState()
    {
        StoreService store = StoreService.Instance;
        if (store == null || store.IsRequestPending())
        {
            SetState(StoreScreenState.WaitingForProducts);
            return;
        }
        if (store.GetProductCount() == 0)
        {
            SetState(StoreScreenState.NoProducts);
            return;
        }
        int queued = store.GetNumTransactionsInPaymentQueue();
        if (queued != 0)
        {
            Debug.LogWarning("StoreScreen: " + queued + " transactions are still queued; purchases wait");
            SetState(StoreScreenState.Purchasing);
            return;
        }
        ShowProducts();
        SetState(StoreScreenState.ShowingProducts);
    }

    public void ShowProducts()
    {
        singleProduct = null;
        DestroyPages();
        if (productCategory == OfferCategory)
        {
            List<ProductData> offer = BuildProductList();
            singleProduct = offer.Count > 0 ? offer[0] : null;
            return;
        }
        FillProductPages();
    }

    public void FillProductPages()
    {
        HookContainers();
        if (productCategory == OfferCategory)
            Debug.LogError("StoreScreen: the car offer has no product pages");
        PagedList pager = GetCarousel();
        List<ProductData> products = BuildProductList();
        for (int first = 0; first < products.Count; first += ProductsPerPage)
        {
            var page = products.GetRange(first, Math.Min(ProductsPerPage, products.Count - first));
            AddProductPage(page, productCategory, pager != null ? pager.itemWidth : 0f);
        }
        RefreshContainers();
        GameUI.PageDots dots = PageDots();
        if (dots != null && pager != null)
        {
            dots.Build(pager.GetCount());
            dots.SetCurrent(pager.GetCurrentIndex());
        }
    }

    // One page of up to three products, made from the screen's row prefab, added to the pager.
    public void AddProductPage(List<ProductData> products, int category, float width)
    {
        PagedList pager = GetCarousel();
        var row = MakePageRow<ShopRowListItem>(pager, "product pages");
        if (row == null)
            return;
        GameObject made = row.gameObject;
        row.Setup(products, category, width);
        MenuLayers.ToUILayer(made);
        pager.AddItem(row);
    }

    public void DestroyPages()
    {
        PagedList pager = containers != null ? GetCarousel() : null;
        if (pager == null)
            return;
        var rows = new List<ListItem>(pager.items);
        pager.RemoveAllItems();
        foreach (ListItem row in rows)
            if (row != null)
                Object.Destroy(row.gameObject);
    }

    public void LayoutProductPager()
    {
        PagedList pager = GetCarousel();
        if (pager == null)
            return;
        float header = HeaderHeight();
        pager.itemWidth = UIScale.GetUnitsPerScreenWidth() - 0.48f;
        pager.listHeight = UIScale.GetUnitsPerScreenHeight() - 0.2f - header;
        UIUtils.SetLocalY(pager.gameObject, UIUtils.Round2((0.2f - header) / 2f));
    }

    public void SetState(StoreScreenState next)
    {
        if ((int)next == state)
            return;
        state = (int)next;
        if (next == StoreScreenState.NoConnection || next == StoreScreenState.PaymentsUnavailable)
            Debug.Log(next == StoreScreenState.NoConnection ? "StoreScreen: no connection; the store closes once it is back"
                                                            : "StoreScreen: payments unavailable; the store closes once they are back");
        OnStateEntered(next);
    }

    public void OnStateEntered(StoreScreenState entered)
    {
        switch (entered)
        {
        case StoreScreenState.Loading:
            EnterLoadingState();
            break;
        case StoreScreenState.WaitingForProducts:
            if (StoreService.Instance != null)
                StoreService.Instance.ResumeProductRequest();
            ShowView(3, true, LocalisationManager.GetString(WaitingKey), true, true);
            break;
        case StoreScreenState.ShowingProducts:
            ShowView(0, true, null, false, false);
            break;
        case StoreScreenState.Purchasing:
            ShowView(3, false, LocalisationManager.GetString(PurchasingKey) + purchasingTitle + PurchasingSuffix, true, true);
            break;
        case StoreScreenState.NoConnection:
            ShowView(3, true, LocalisationManager.GetString(NoConnectionKey), true, false);
            break;
        case StoreScreenState.PaymentsUnavailable:
            ShowView(3, true, LocalisationManager.GetString(PaymentsUnavailableKey), true, false);
            break;
        case StoreScreenState.NoProducts:
            ShowView(3, true, LocalisationManager.GetString(NoProductsKey), true, false);
            break;
        }
    }

    public void EnterLoadingState()
    {
        ShowView(-1, false, null, false, false);
        DestroyPages();
        singleProduct = null;
        PagedList pager = GetCarousel();
        if (productCategory == OfferCategory)
        {
            PopupManager manager = PopupManager.GetInstance();
            Texture2D picture = manager != null && manager.imageNames.Length > 2
                                    ? PopupManager.LoadContent(manager.imageNames[2]) : null;
            if (picture != null && singleProductImage != null)
            {
                singleProductImage.SetTexture(picture);
                singleProductImage.Setup(singleProductImage.width, singleProductImage.height, new Vector2(0f, picture.height),
                                         new Vector2(picture.width, picture.height));
            }
            if (singleProductView != null)
                singleProductView.SetActiveRecursively(true);
            if (pager != null)
                pager.SetState(UIWidget.Hidden);
        }
        else
        {
            LayoutProductPager();
            if (singleProductView != null)
                singleProductView.SetActiveRecursively(false);
            if (pager != null)
                pager.SetState(UIWidget.Normal);
        }
    }

    // The pager's slide mode (-1 keeps it), the header, the message box with its text, and the spinner.
    private void ShowView(int pagerMode, bool headerIn, string message, bool boxShown, bool spinning)
    {
        PagedList pager = GetCarousel();
        if (pager != null && pagerMode >= 0 && !(pagerMode == 0 && productCategory == OfferCategory))
            pager.SetState(pagerMode);
        SlideGroup header = SlideGroup.Instance;
        if (header != null)
        {
            if (headerIn)
                header.SlideToRest();
            else
                header.SlideAway();
        }
        if (messageText != null)
        {
            messageText.Text = message ?? "";
            messageText.gameObject.active = boxShown;
        }
        if (messageBackground != null)
            messageBackground.gameObject.SetActiveRecursively(boxShown);
        if (messageFrame != null)
            messageFrame.gameObject.active = boxShown;
        if (spinner != null)
            spinner.gameObject.SetActiveRecursively(spinning);
    }

    public void BuyProduct(StoreProductInfo product)
    {
        if (state != (int)StoreScreenState.ShowingProducts || product == null)
            return;
        StoreService store = StoreService.Instance;
        if (store == null)
            return;
        if (store.GetNumTransactionsInPaymentQueue() != 0)
        {
            Debug.LogWarning("StoreScreen: a purchase of " + product.Identifier + " is dropped while transactions are queued");
            refreshRequested = true;
            return;
        }
        purchasingTitle = product.Title ?? "";
        m_BoughtTitle = purchasingTitle;
        SetState(StoreScreenState.Purchasing);
        store.Purchase(product.Identifier);
    }

    public void OnBuyPressed(IUIObject control)
    {
        OnBuyPressed();
    }

    public void OnBuyPressed()
    {
        if (singleProduct != null)
        {
            BuyProduct(singleProduct.Info);
            return;
        }
        PopupManager.ShowOneButtonPopup(NoOfferTitleKey, NoProductsKey, true, OnBack, OkLabel, 0, PopupData.DefaultPopupId);
    }

    public void OnTransactionStarted(string identifier, int quantity)
    {
        refreshRequested = true;
    }

    public void OnTransactionCompleted(string identifier, string transaction, string receipt, int quantity)
    {
        refreshRequested = true;
        Action confirmed = null;
        if (productCategory == OfferCategory)
            confirmed = OnOfferPurchaseConfirmed;
        PopupManager.ShowOneButtonPopupWithOptions(CompleteTitleKey, LocalisationManager.Format(CompleteTextKey, m_BoughtTitle),
                                                   true, confirmed, OkLabel, false, true, 0, PopupData.DefaultPopupId);
    }

    public void OnTransactionFailed(int code, string message, string identifier, int quantity)
    {
        refreshRequested = true;
        if (code != CancelledErrorCode)
            PopupManager.ShowOneButtonPopupWithOptions(FailedTitleKey, FailedTextKey, true, null, OkLabel, false, false, 0,
                                                       PopupData.DefaultPopupId);
        Debug.LogWarning("StoreScreen: the purchase failed with code " + code + ": " + message);
    }

    public void OnTransactionRestored(string identifier, string transaction, string receipt, int quantity)
    {
        refreshRequested = true;
        Debug.LogWarning("StoreScreen: a transaction of " + identifier + " was restored");
    }

    public static void OnOfferPurchaseConfirmed()
    {
        CarOfferPanel.purchaseConfirmed = true;
    }

    // The purchases-blocked pop-up follows the device's in-app purchase switch.
    public void CheckPurchasesAllowed()
    {
        bool shown = PopupManager.IsPopupShown(BlockedPopupId);
        bool allowed = iOS.CanHaveIAP();
        if (!allowed && !shown)
            PopupManager.ShowOneButtonPopup(BlockedTitleKey, BlockedTextKey, true, NoAction, OkLabel, 0, BlockedPopupId);
        else if (allowed && shown)
            PopupManager.Dismiss();
    }

    private static void NoAction()
    {
    }

    private void Subscribe()
    {
        Unsubscribe();
        m_Started = OnTransactionStarted;
        m_Completed = OnTransactionCompleted;
        m_Failed = OnTransactionFailed;
        m_Restored = OnTransactionRestored;
        m_BecameActive = CheckPurchasesAllowed;
        AppStoreEvents.TransactionStarted += m_Started;
        AppStoreEvents.TransactionCompleted += m_Completed;
        AppStoreEvents.TransactionFailed += m_Failed;
        AppStoreEvents.TransactionRestored += m_Restored;
        iOSEvents.OnApplicationDidBecomeActive += m_BecameActive;
        UIPushButton buy = buyButtonHolder != null ? buyButtonHolder.GetControl() : null;
        if (buy != null)
        {
            m_BuyPressed = OnBuyPressed;
            buy.AddChangeCallback(m_BuyPressed);
        }
    }

    private void Unsubscribe()
    {
        if (m_Started != null)
        {
            AppStoreEvents.TransactionStarted -= m_Started;
            AppStoreEvents.TransactionCompleted -= m_Completed;
            AppStoreEvents.TransactionFailed -= m_Failed;
            AppStoreEvents.TransactionRestored -= m_Restored;
            iOSEvents.OnApplicationDidBecomeActive -= m_BecameActive;
            m_Started = null;
        }
        UIPushButton buy = buyButtonHolder != null ? buyButtonHolder.GetControl() : null;
        if (buy != null && m_BuyPressed != null)
            buy.RemoveChangeCallback(m_BuyPressed);
        m_BuyPressed = null;
    }

    public override void OnDestroy()
    {
        Unsubscribe();
        base.OnDestroy();
    }

    private GameUI.PageDots PageDots()
    {
        return pageIndicatorHolder != null ? (GameUI.PageDots)pageIndicatorHolder.GetComponent(typeof(GameUI.PageDots)) : null;
    }

    private static float HeaderHeight()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        return overlay != null ? overlay.GetBarHeight() : 0f;
    }

    // Asked once: the screen goes with the next transition.
    private void Pop()
    {
        m_PopRequested = true;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PopScreen();
    }
}
