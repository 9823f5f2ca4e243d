// Sale prices of cars and upgrades from the loaded game data's sale settings; without accepted data there
// is no sale. A debug or offer path can force one percentage for everything.
public static class SaleDiscounts
{
    public const string CarsMode = "cars";
    public const string UpgradesMode = "upgrades";
    public const string BothMode = "all";

    public static bool OverrideActive;
    public static int OverridePercent;

    static SaleDiscounts()
    {
        OverridePercent = 100;
    }

    private static SaleSettings Settings()
    {
        GameDataStore store = GameDataStore.Instance;
        GameDataRoot data = store != null ? store.Data : null;
        return data != null && data.Catalog != null ? data.Catalog.Sale : null;
    }

    private static string Mode()
    {
        SaleSettings settings = Settings();
        return settings != null && settings.SaleMode != null ? settings.SaleMode.ToLowerInvariant() : "";
    }

    private static bool CoversCars()
    {
        string mode = Mode();
        return mode == CarsMode || mode == BothMode;
    }

    private static bool CoversUpgrades()
    {
        string mode = Mode();
        return mode == UpgradesMode || mode == BothMode;
    }

    public static void SetOverride(bool active, int percent)
    {
        OverrideActive = active;
        OverridePercent = 100;
        if (active)
            OverridePercent = percent;
    }

    public static int GetSaleValue()
    {
        SaleSettings settings = Settings();
        return settings != null ? settings.SaleValue : 0;
    }

    public static bool IsPremium(CarInfo car)
    {
        return car.GetAssetEntryValueB() > 0 && car.GetAssetEntryValueA() <= 0 || car.Tier != eCarTier.Tier0;
    }

    public static int GetCarPercent(CarInfo car)
    {
        if (OverrideActive)
            return OverridePercent;
        SaleSettings settings = Settings();
        if (settings == null)
            return 100;
        return IsPremium(car) ? settings.PremiumPercent : settings.StandardCarPercent;
    }

    public static int GetUpgradePercent()
    {
        if (OverrideActive)
            return OverridePercent;
        SaleSettings settings = Settings();
        return settings != null ? settings.PremiumPercent : 100;
    }

    public static int ApplyCarSale(CarInfo car, int price)
    {
        float factor = CoversCars() ? GetCarPercent(car) / 100.0f : 1.0f;
        return (int)(factor * price);
    }

    public static int ApplyUpgradeSale(object item, int price)
    {
        float factor = CoversUpgrades() ? GetUpgradePercent() / 100.0f : 1.0f;
        return (int)(factor * price);
    }

    public static int GetAdvertisedDiscount(CarInfo car)
    {
        int u = CoversUpgrades() ? 100 - GetUpgradePercent() : 0;
        int c = CoversCars() ? 100 - GetCarPercent(car) : 0;
        if (c == u)
            return c;
        if (c > u)
            return c < 100 ? c : 10;
        return c < 100 ? u : 10;
    }
}
