using System.Collections.Generic;
using VantleEngine;

// Screen 17: the manufacturers the player may browse, by their display order, with the selected one's logo
// beside the list. Manufacturers without cars are greyed out; activating the selected row opens its car list.
public class ManufacturerListScreen : MenuScreen
{
    public const float PixelsPerUnit = 200f;
    public const float LogoDepth = 0.6f;

    public AnimatedSprite logoSprite;
    public SpriteRoot logoBackdrop;
    public Component lockedNotice;
    public Texture2D logoTexture;
    public List<Manufacturer> manufacturers;
    public float rowWidth = 1.4f;

    public static int selectedIndex;
    public static System.Comparison<Manufacturer> orderComparison;

    private FileLoadCallback m_LogoLoaded;

    public ManufacturerListScreen()
    {
        manufacturers = new List<Manufacturer>();
    }

    public override ScreenID GetID()
    {
        return ScreenID.Screen17;
    }

    public override void OnShown(bool back)
    {
        base.OnShown(back);
        if (back)
        {
            CarShowroomWidget showroom = CarShowroomWidget.Instance;
            PlayerProfile profile = CompletedEvents.CurrentProfile();
            if (showroom != null && profile != null && profile.Data != null)
                showroom.ShowCar(profile.GetCurrentCarKey());
        }
        // The screen's origin is the screen's centre: the backdrop hangs from its top edge, under the header.
        float offset = HeaderOffset();
        float screenHeight = UIScale.GetUnitsPerScreenHeight();
        if (logoBackdrop != null)
        {
            logoBackdrop.transform.localPosition = new Vector3(0f, screenHeight / 2f - offset, LogoDepth);
            logoBackdrop.SetSize(logoBackdrop.width, screenHeight - offset);
        }
        CarTierTable tiers = CarTierTable.Instance;
        if (lockedNotice != null && tiers != null && tiers.IsTierAvailable(1))
            lockedNotice.gameObject.active = false;
        transitionClock = 0f;
        SetState(0);
        MenuLayers.ToUILayer(gameObject);
    }

    private static float HeaderOffset()
    {
        UIServiceRegistry registry = UIServiceRegistry.Instance;
        UIOverlay overlay = registry != null ? registry.GetOverlay() : null;
        return overlay != null ? overlay.GetHeaderOffset() : 0f;
    }

    public override void DestroySpawned()
    {
        AssetRequestManager assets = AssetRequestManager.Instance;
        if (assets != null)
            assets.CancelRequestsOf(this);
        logoTexture = null;
        base.DestroySpawned();
    }

    public override void Release()
    {
        logoSprite = null;
        logoBackdrop = null;
        base.Release();
    }

    // Answers whether the screen can be shown: without a visible manufacturer it pops itself.
    public bool BuildList()
    {
        manufacturers.Clear();
        ManufacturerDatabase database = ManufacturerDatabase.Instance;
        if (database != null && database.Manufacturers != null)
        {
            foreach (Manufacturer m in database.Manufacturers.Values)
            {
                if (m.HasAssetA && m.HasAssetB && m.HasAssetC)
                    manufacturers.Add(m);
            }
        }
        if (manufacturers.Count == 0)
        {
            Debug.LogWarning("ManufacturerListScreen: no manufacturer to list; the screen closes");
            GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
            if (navigator != null)
                navigator.PopScreen();
            return false;
        }
        if (orderComparison == null)
            orderComparison = (a, b) => a.SortValue.CompareTo(b.SortValue);
        // A stable sort: equal display orders keep the order the table gave them.
        var order = new List<KeyValuePair<int, Manufacturer>>();
        for (int i = 0; i < manufacturers.Count; i++)
            order.Add(new KeyValuePair<int, Manufacturer>(i, manufacturers[i]));
        order.Sort((x, y) =>
        {
            int c = orderComparison(x.Value, y.Value);
            return c != 0 ? c : x.Key.CompareTo(y.Key);
        });
        for (int i = 0; i < order.Count; i++)
            manufacturers[i] = order[i].Value;
        return true;
    }

    public override void HookContainers()
    {
        base.HookContainers();
        if (!BuildList())
            return;
        CarDatabase cars = CarDatabase.Instance;
        for (int i = 0; i < manufacturers.Count; i++)
        {
            Manufacturer m = manufacturers[i];
            LabelPictureListItem row = AddImageEntry(0, i, m.NameText, m.GetResourceName(), i == 0, i == manufacturers.Count - 1,
                                                     false);
            if (row != null && (cars == null || cars.GetCarsOfManufacturer(m.Key).Count == 0))
                row.SetState(2);
        }
        PagedList list = GetCarousel();
        if (list != null && list.GetCount() > 0)
            list.SetCurrentIndex(selectedIndex);
        RefreshContainers();
        if (list != null && list.GetCount() > 0)
            selectedIndex = list.GetCurrentIndex();
        RequestLogo(SelectedLogoName());
    }

    // A row whose picture is loaded by its asset name.
    public LabelPictureListItem AddImageEntry(int list, int entry, string label, string imageName, bool first, bool last,
                                              bool upper)
    {
        if (containers == null || list >= containers.Count || GetFirstPrefab() == null)
            return null;
        var o = (GameObject)Instantiate(GetFirstPrefab());
        MenuLayers.ToUILayer(o);
        var row = o.GetComponent(typeof(LabelPictureListItem)) as LabelPictureListItem;
        if (row == null)
        {
            Debug.LogError("ManufacturerListScreen: the row prefab has no picture row");
            Destroy(o);
            return null;
        }
        containers[list].AddItem(row);
        row.SetupWithAsset(entry, label, imageName, rowWidth, first, last, upper);
        return row;
    }

    private string SelectedLogoName()
    {
        return selectedIndex >= 0 && selectedIndex < manufacturers.Count ? manufacturers[selectedIndex].AssetB : null;
    }

    public override void OnCarouselEvent(ListItem item)
    {
        PagedList list = GetCarousel();
        if (list == null)
            return;
        selectedIndex = list.GetCurrentIndex();
        RequestLogo(SelectedLogoName());
    }

    public override void OnItemEvent(ListItem item)
    {
        var row = (LabelPictureListItem)item;
        Manufacturer chosen = manufacturers[row.GetValue()];
        if (row.GetValue() == selectedIndex && chosen != null)
            OpenCarList();
    }

    public void RequestLogo(string assetName)
    {
        logoTexture = null;
        ShowLogo();
        AssetRequestManager assets = AssetRequestManager.Instance;
        if (assets == null || string.IsNullOrEmpty(assetName))
            return;
        if (m_LogoLoaded == null)
            m_LogoLoaded = OnLogoLoaded;
        assets.RequestAsset(assetName, m_LogoLoaded, this);
    }

    public void OnLogoLoaded(string assetName, AssetBundle bundle, FileLoadResult result, object owner)
    {
        if (result != FileLoadResult.Ok)
        {
            Debug.LogWarning("ManufacturerListScreen: the logo '" + assetName + "' failed to load");
            return;
        }
        Object[] objects = bundle != null ? bundle.LoadAll() : null;
        Texture2D texture = objects != null && objects.Length > 0 ? objects[0] as Texture2D : null;
        Manufacturer first = manufacturers.Find(m => m.AssetB == assetName);
        if (first != null && manufacturers.IndexOf(first) == selectedIndex)
        {
            logoTexture = texture;
            ShowLogo();
        }
        AssetRequestManager assets = AssetRequestManager.Instance;
        if (assets != null)
            assets.ReleaseAsset(assetName, this);
    }

    public void ShowLogo()
    {
        bool shown = logoTexture != null;
        if (logoSprite != null)
            logoSprite.gameObject.active = shown;
        if (logoBackdrop != null)
            logoBackdrop.gameObject.active = shown;
        if (logoSprite == null)
            return;
        logoSprite.SetTexture(null);
        if (!shown)
            return;
        logoSprite.SetTexture(logoTexture);
        logoSprite.Setup(logoTexture.width / PixelsPerUnit, logoTexture.height / PixelsPerUnit,
                         new Vector2(0f, logoTexture.height - 1), new Vector2(logoTexture.width, logoTexture.height));
    }

    public void OpenCarList()
    {
        CarListScreen.manufacturerKey = manufacturers[selectedIndex].Key;
        CarListScreen.listMode = 0;
        GameScreenNavigator navigator = GameScreenNavigator.GetInstance();
        if (navigator != null)
            navigator.PushScreen(ScreenID.Screen10);
    }
}
