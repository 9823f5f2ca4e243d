#if VANTLE_ENGINE_API
using VantleEngine;

// Stands in for the game's start-up in the asset test level (whose mode state sits in a loaded menu level):
// marks the game root's start-up complete, makes the asset system manager, loads the asset database and the
// catalogue, then buys the catalogue's first product once the account is synchronised, logging how the
// registration ends; quits once the registration has ended and a newer database has been handed over.
public class AssetSystemProbe : MonoBehaviour
{
    private bool purchased;
    private bool reloaded;
    private static bool registered;

    void Awake()
    {
        GameRoot.GetInstance().StartupComplete = true;
        PurchaseJournal.RegistrationFinished += OnRegistrationFinished;
    }

    void OnDestroy()
    {
        PurchaseJournal.RegistrationFinished -= OnRegistrationFinished;
    }

    void Start()
    {
        AssetSystemManager.CreateInstance();
        if (AssetDatabaseClient.Instance != null)
            AssetDatabaseClient.Instance.Load();
        if (ProductCatalogue.Instance != null)
            ProductCatalogue.Instance.Reload();
    }

    void Update()
    {
        bool handedOver = PopupManager.IsPopupShown(AssetSystemManager.ContentChangedIdentifier);
        if (registered && handedOver)
        {
            Debug.Log("asset probe: done");
            Application.Quit();
            return;
        }
        // A refresh starting while the catalogue loads fails its loader: load it again once handed over.
        ProductCatalogue catalogue = ProductCatalogue.Instance;
        if (handedOver && !reloaded && catalogue != null && catalogue.Products.Count == 0)
        {
            reloaded = true;
            Debug.Log("asset probe: loading the catalogue again");
            catalogue.Reload();
        }
        StoreService store = StoreService.Instance;
        AccountManager accounts = AccountManager.Instance;
        if (purchased || store == null || accounts == null || !accounts.IsSynchronised || store.IsRequestPending() ||
            store.GetProductCount() == 0)
            return;
        purchased = true;
        StoreProductInfo product = store.GetProduct(0);
        Debug.Log("asset probe: purchasing " + product.Identifier);
        store.Purchase(product.Identifier);
    }

    private static void OnRegistrationFinished(string error)
    {
        Debug.Log("asset probe: purchase registration finished: " + (error ?? "ok"));
        registered = true;
    }
}
#endif
