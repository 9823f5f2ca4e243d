#if VANTLE_ENGINE_API
using System.Collections.Generic;

// The game's one way into the store: product data for the catalogue's products, purchases, and the
// finished transactions handed to the purchase journal one at a time.
public class StoreService
{
    private const int HomeScreen = 27;

    private static StoreService instance;
    private bool requestPending;
    private bool requested;
    // The last request failed: it stays unanswered (and is sent again), but no answer is on its way.
    private bool requestFailed;

    public static StoreService Instance
    {
        get { return instance; }
        set { instance = value; }
    }

    public static StoreService CreateInstance()
    {
        instance = new StoreService();
        return instance;
    }

    public StoreService()
    {
        AppStoreManager.Create();
        iOSEvents.OnApplicationDidBecomeActive += OnResumed;
        ReachabilityMonitor.BecameReachable += OnNetworkReachable;
        AppStoreEvents.RecievedProductDataResponse += OnProductDataReceived;
        AppStoreEvents.ProductDataRequestFailed += OnProductRequestFailed;
    }

    ~StoreService()
    {
        iOSEvents.OnApplicationDidBecomeActive -= OnResumed;
        ReachabilityMonitor.BecameReachable -= OnNetworkReachable;
        AppStoreEvents.RecievedProductDataResponse -= OnProductDataReceived;
        AppStoreEvents.ProductDataRequestFailed -= OnProductRequestFailed;
        AppStoreManager.Destroy();
    }

    // A request is on its way to the store; a failed one is not.
    public bool IsRequestPending()
    {
        return requestPending && !requestFailed;
    }

    public int GetNumTransactionsInPaymentQueue()
    {
        return AppStoreManager.GetNumTransactionsInPaymentQueue();
    }

    public int GetProductCount()
    {
        return AppStoreManager.GetProductCount();
    }

    public void Purchase(string identifier)
    {
        AppStoreManager.Purchase(identifier);
    }

    public StoreProductInfo GetProduct(int index)
    {
        if (requestPending || index >= GetProductCount())
            return null;
        string identifier = AppStoreManager.GetProductIdentifier(index);
        return new StoreProductInfo
        {
            Title = Localised(ProductTitleKey(identifier), AppStoreManager.GetProductTitle(index)),
            Description = Localised(ProductTextKey(identifier), AppStoreManager.GetProductDescription(index)),
            Price = AppStoreManager.GetProductPrice(index),
            FullPrice = AppStoreManager.GetFullProductPrice(index),
            Identifier = identifier,
            CurrencySymbol = AppStoreManager.GetProductCurrencySymbol(index),
            CurrencyCode = AppStoreManager.GetProductCurrencyCode(index),
        };
    }

    public const string ProductKeyPrefix = "STORE_PRODUCT_";
    public const string ProductTextSuffix = "_TEXT";

    // A product's name and text in the game's language: the localisation tables hold them by the product's own id
    // (the part after the bundle identifier); a product they do not know keeps the store's words.
    public static string ProductTitleKey(string identifier)
    {
        if (string.IsNullOrEmpty(identifier))
            return null;
        return ProductKeyPrefix + identifier.Substring(identifier.LastIndexOf('.') + 1).ToUpperInvariant();
    }

    public static string ProductTextKey(string identifier)
    {
        string key = ProductTitleKey(identifier);
        return key != null ? key + ProductTextSuffix : null;
    }

    private static string Localised(string key, string storeText)
    {
        return key != null && LocalisationManager.HasString(key) ? LocalisationManager.GetString(key) : storeText;
    }

    public void RequestProducts(List<QRXProduct> products)
    {
        requestPending = false;
        requested = false;
        requestFailed = false;
        AppStoreManager.ClearProducts();
        string prefix = iOS.GetBundleIdentifier() + ".";
        foreach (QRXProduct product in products)
            AppStoreManager.AddProductID(prefix + product.Id);
        requestPending = true;
        requested = true;
        RestartIfPending();
    }

    // Sends the product request again while it is unanswered; nothing otherwise.
    public void ResumeProductRequest()
    {
        RestartIfPending();
    }

    private void RestartIfPending()
    {
        if (requested && requestPending)
        {
            requestFailed = false;
            AppStoreManager.StartProductRequest();
        }
    }

    private void OnResumed()
    {
        RestartIfPending();
    }

    private void OnNetworkReachable()
    {
        RestartIfPending();
    }

    private void OnProductDataReceived()
    {
        if (requestPending && requested)
            requestPending = false;
        requestFailed = false;
    }

    private void OnProductRequestFailed()
    {
        if (requestPending && requested)
            requestFailed = true;
    }

    public PurchaseResult GetTransactionResult()
    {
        return PurchaseResult.Parse(AppStoreManager.GetTransactionResult());
    }

    public void ProcessTransactionResult()
    {
        AccountManager manager = AccountManager.Instance;
        if (manager == null || manager.CurrentAccount == null)
            return;
        if (GameModeState.Instance == null || GameModeState.Instance.GetPendingMode() != 0)
            return;
        if (!GameRoot.Started)
            return;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null && (int)navigator.GetCurrentScreenID() == HomeScreen)
            return;
        PurchaseResult result = GetTransactionResult();
        if (result == null)
            return;
        if (!PurchaseJournal.OnPurchaseResult(result))
            return;
        AppStoreManager.ReleaseTransactionResult();
    }
}
#endif
