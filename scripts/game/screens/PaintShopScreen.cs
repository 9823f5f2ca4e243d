using System.Globalization;
using JsonTree;

// The paint shop (16); until it is built only the livery price that the race result reads. A livery's prices
// are decimal texts of its asset-database entry; one that is not a whole number of at least 0 is unavailable.
public class PaintShopScreen : MenuScreen
{
    public const string SecondaryPriceKey = "secondaryPrice";
    // The price of a livery that cannot be bought.
    public const int Unavailable = -1;

    public override ScreenID GetID()
    {
        return ScreenID.Screen16;
    }

    public static int ParsePrice(string text)
    {
        int price;
        if (text == null || !int.TryParse(text, NumberStyles.Integer, CultureInfo.InvariantCulture, out price) || price < 0)
            return Unavailable;
        return price;
    }

    public static int GetSecondaryPrice(JsonDict entry)
    {
        string text;
        if (entry == null || !entry.GetString(SecondaryPriceKey, out text))
            return Unavailable;
        return ParsePrice(text);
    }
}
