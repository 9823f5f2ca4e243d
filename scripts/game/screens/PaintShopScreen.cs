// The paint shop screen; until it is built only the secondary-currency price of a livery, which answers 0.
public class PaintShopScreen
{
    public static int GetSecondaryPrice(string liveryName)
    {
        return 0;
    }
}
