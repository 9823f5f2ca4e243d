// The store's product catalogue; until it is built no catalogue is loaded.
public static class ProductCatalogue
{
    public static QRXProduct FindProduct(string id)
    {
        return null;
    }
}
