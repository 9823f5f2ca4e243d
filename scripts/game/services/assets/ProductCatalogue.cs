#if VANTLE_ENGINE_API
using System.Collections.Generic;
using JsonTree;
using VantleEngine;

// The store's products, from the catalogue asset delivered by the asset system.
public class ProductCatalogue : MonoBehaviour
{
    public const string CatalogueAssetName = "catalogue";
    public const string IdKey = "id";
    public const string SecondaryKey = "secondary";
    public const string SecondaryBonusKey = "secondaryBonus";
    public const string PrimaryKey = "primary";
    public const string PrimaryBonusKey = "primaryBonus";
    public const string CounterKey = "counter";
    public const string ExtraKey = "extra";
    public const string KindKey = "kind";
    public const string BadgeKey = "badge";
    public const string IconKey = "icon";

    private static ProductCatalogue instance;

    private readonly List<QRXProduct> products = new List<QRXProduct>();

    public static ProductCatalogue Instance
    {
        get { return instance; }
        set { instance = value; }
    }

    public void Awake()
    {
        if (instance == null)
            instance = this;
    }

    public List<QRXProduct> Products
    {
        get { return products; }
    }

    // The product whose id is the identifier's last part (after its last "."); an empty id matches nothing.
    public QRXProduct FindProduct(string identifier)
    {
        if (string.IsNullOrEmpty(identifier))
            return null;
        string last = identifier.Substring(identifier.LastIndexOf('.') + 1);
        foreach (QRXProduct product in products)
            if (!string.IsNullOrEmpty(product.Id) && product.Id == last)
                return product;
        return null;
    }

    public void Reload()
    {
        LoadCatalogue();
    }

    public void LoadCatalogue()
    {
        AssetRequestManager requests = AssetRequestManager.Instance;
        if (requests == null)
        {
            Debug.LogError("ProductCatalogue: no asset request manager; the catalogue is not loaded");
            return;
        }
        requests.RequestAsset(CatalogueAssetName, OnCatalogueLoaded, this);
    }

    // The catalogue text's products in order; a text that is no JSON list gives none, with an error line.
    internal static List<QRXProduct> ParseProducts(string text)
    {
        var list = new JsonList();
        if (text == null || !list.Parse(text))
            Debug.LogError("ProductCatalogue: the catalogue asset is not a JSON list");
        var loaded = new List<QRXProduct>();
        for (int i = 0; i < list.Count; i++)
        {
            JsonDict entry = list.GetDict(i) ?? new JsonDict();
            var product = new QRXProduct(entry.GetString(IdKey), entry.GetInt(SecondaryKey), entry.GetInt(SecondaryBonusKey),
                                         entry.GetInt(PrimaryKey), entry.GetInt(PrimaryBonusKey), entry.GetInt(CounterKey),
                                         entry.GetInt(ExtraKey), (ProductKind)entry.GetInt(KindKey));
            product.BadgeKind = entry.GetInt(BadgeKey);
            product.IconFrame = entry.GetInt(IconKey);
            loaded.Add(product);
        }
        return loaded;
    }

    public void OnCatalogueLoaded(string name, AssetBundle bundle, FileLoadResult result, object state)
    {
        if (result != FileLoadResult.Ok)
            return;
        products.Clear();
        TextAsset asset = bundle != null ? bundle.mainAsset as TextAsset : null;
        products.AddRange(ParseProducts(asset != null ? asset.text : null));
        if (StoreService.Instance != null)
            StoreService.Instance.RequestProducts(products);
        if (AssetRequestManager.Instance != null)
            AssetRequestManager.Instance.ReleaseAsset(name, this);
    }
}
#endif
