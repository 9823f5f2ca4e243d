using System.Collections.Generic;
using System.Globalization;
using JsonTree;

// The paint shop (16); until it is built only the livery price that the race result reads. Liveries are the
// asset database's entries of kind 5; their prices are decimal texts, and one that is not a whole number of
// at least 0 is unavailable.
public class PaintShopScreen : MenuScreen
{
    public const int LiveryEntryType = 5;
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

    // The secondary price of the livery of that name; unavailable when the asset database has no such livery.
    public static int GetSecondaryPrice(string liveryName)
    {
        AssetDatabaseClient client = AssetDatabaseClient.Instance;
        if (string.IsNullOrEmpty(liveryName) || client == null || client.Database == null)
            return Unavailable;
        Dictionary<string, JsonDict> liveries = client.Database.GetEntriesByTypeAndName(LiveryEntryType);
        JsonDict entry;
        return liveries != null && liveries.TryGetValue(liveryName, out entry) ? GetSecondaryPrice(entry) : Unavailable;
    }
}
