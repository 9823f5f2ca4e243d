// The car-sale settings: whether a car above the open tiers may be bought (with the secondary currency only).
public class CarSaleSettings
{
    private static CarSaleSettings s_Instance;

    public bool allowLockedTierPurchase = true;
    // Two numbers per tier 0-4: the tier's place among the five, and the count of tiers.
    public int[] tierNumbers = { 1, 5, 2, 5, 3, 5, 4, 5, 5, 5 };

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

    // The two numbers kept for a tier 0-4; -1 and -1 for any other.
    public void GetTierNumbers(int tier, out int first, out int second)
    {
        if (tier < 0 || tier > 4 || tierNumbers == null || tierNumbers.Length < 2 * tier + 2)
        {
            first = -1;
            second = -1;
            return;
        }
        first = tierNumbers[2 * tier];
        second = tierNumbers[2 * tier + 1];
    }
}
