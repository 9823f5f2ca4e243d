// The car-sale settings: whether a car above the open tiers may be bought (with the secondary currency only).
public class CarSaleSettings
{
    private static CarSaleSettings s_Instance;

    public bool allowLockedTierPurchase = true;

    public static CarSaleSettings Instance
    {
        get
        {
            if (s_Instance == null)
                s_Instance = new CarSaleSettings();
            return s_Instance;
        }
        set { s_Instance = value; }
    }
}
