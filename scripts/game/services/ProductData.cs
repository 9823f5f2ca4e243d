// A product of the catalogue with the store's data for it, as the store screen lists it.
public class ProductData
{
    public StoreProductInfo Info { get; set; }
    public QRXProduct Product { get; set; }
    public int Index { get; set; }

    public ProductData(StoreProductInfo info, QRXProduct product)
    {
        Info = info;
        Product = product;
    }
}
