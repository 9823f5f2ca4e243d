// The store's data of one product.
public class StoreProductInfo
{
    public string Title;
    public string Description;
    public string FullPrice;
    public string Price;
    public string Identifier;
    public string CurrencySymbol;
    public string CurrencyCode;
}
