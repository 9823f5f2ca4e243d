using System;
using System.Collections.Generic;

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

    // The product whose store identifier the text names: equal to it, or ending it after a "." (a text
    // ending in "coins_10" names "coins_10", not "coins_1"); null when none does.
    public static ProductData FindContaining(List<ProductData> products, string text)
    {
        if (products == null || string.IsNullOrEmpty(text))
            return null;
        return products.Find(p => Names(text, p != null && p.Info != null ? p.Info.Identifier : null));
    }

    public static bool Names(string text, string identifier)
    {
        if (string.IsNullOrEmpty(identifier))
            return false;
        if (string.Equals(text, identifier, StringComparison.Ordinal))
            return true;
        return text.Length > identifier.Length && text.EndsWith(identifier, StringComparison.Ordinal) &&
               text[text.Length - identifier.Length - 1] == '.';
    }
}
