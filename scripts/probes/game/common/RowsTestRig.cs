using System.Collections.Generic;
using VantleEngine;

// The list rows' test level (Content/tests/rows): once the language table is in, fills a paged list with the
// shipped row prefabs (three label-picture rows, three swatches, a car page and a shop row) with the title banner
// above them. A click on a row is logged; a click on the third picture row locks it.
public class RowsTestRig : MonoBehaviour
{
    public static readonly string[] RowKeys = { "TIER_NAME_0", "TIER_NAME_1", "TIER_NAME_2" };
    // The style's accent, gold and energy colours.
    public static readonly Color[] Swatches = { new Color(1f, 0.302f, 0.18f, 1f), new Color(1f, 0.773f, 0.239f, 1f),
                                                new Color(0.22f, 0.714f, 1f, 1f) };

    public PagedList paged;
    public Texture2D picture;
    public float rowWidth = 1.4f;
    public Vector3 bannerPosition = new Vector3(0f, 1.15f, 0f);
    private ListItemHandler m_Clicked;
    private TitleBanner m_Banner;

    public void Awake()
    {
        TestDevice.SignIn(gameObject, "rows-player");
        TestDevice.PutBundlesOnDevice();
    }

    public void Start()
    {
        if (!LocalisationManager.IsLoaded)
            LocalisationManager.LoadLanguage();
    }

    public void Update()
    {
        if (m_Clicked != null || paged == null || !LocalisationManager.IsLoaded)
            return;
        m_Clicked = OnRowClicked;
        paged.gameObject.SetActiveRecursively(true);
        paged.noWrap = true;
        for (int i = 0; i < RowKeys.Length; ++i)
        {
            var row = Make<LabelPictureListItem>("ui/rows/picture");
            if (row == null)
                return;
            row.SetupWithTexture(i, RowKeys[i], picture, rowWidth, i == 0, i == RowKeys.Length - 1, true);
            Add(row);
        }
        for (int i = 0; i < Swatches.Length; ++i)
        {
            var swatch = Make<ColourSwatchListItem>("ui/rows/swatch");
            if (swatch == null)
                return;
            swatch.Setup(Swatches[i], i);
            Add(swatch);
        }
        var cars = Make<CarGridListItem>("ui/rows/cargrid");
        if (cars != null)
        {
            cars.Setup(new List<string> { "starter", "hatch", "coupe", "supercar", "starter" }, 4.4f, 2.4f);
            Add(cars);
        }
        var shop = Make<ShopRowListItem>("ui/rows/shop");
        if (shop != null)
        {
            var products = new List<ProductData>();
            for (int i = 0; i < 3; ++i)
                products.Add(new ProductData(new StoreProductInfo { Title = LocalisationManager.GetString(RowKeys[i]) },
                                             new QRXProduct("rows_" + i, 0, 0, 1000 * (i + 1), 100 * i, 0, i,
                                                            ProductKind.CurrencyPack) { BadgeKind = i, IconFrame = i }));
            shop.Setup(products, 0, 4.2f);
            Add(shop);
        }
        paged.Layout();
        paged.SetCurrentIndex(1);
        var banner = Resources.Load("ui/rows/banner") as GameObject;
        if (banner != null)
        {
            var o = (GameObject)Object.Instantiate(banner, bannerPosition, Quaternion.identity);
            m_Banner = (TitleBanner)o.GetComponent(typeof(TitleBanner));
            m_Banner.SetTitle(LocalisationManager.GetString("TIER_NAME_3"), LocalisationManager.GetString("UI_PURCHASE_CHOOSE"));
        }
        Debug.Log("rows shown " + paged.GetCount());
    }

    private T Make<T>(string resource) where T : ListItem
    {
        var prefab = Resources.Load(resource) as GameObject;
        if (prefab == null)
        {
            Debug.LogError("rows: no prefab " + resource);
            enabled = false;
            return null;
        }
        var o = (GameObject)Object.Instantiate(prefab);
        o.SetActiveRecursively(true);
        return (T)o.GetComponent(typeof(T));
    }

    private void Add(ListItem row)
    {
        row.Selected += m_Clicked;
        paged.AddItem(row);
    }

    private void OnRowClicked(ListItem row)
    {
        var picture = row as LabelPictureListItem;
        int value = picture != null ? picture.GetValue() : -1;
        Debug.Log("rows click " + row.name + " " + value);
        if (value == 2)
            row.SetSelected(true);
    }
}
