using System.Globalization;

public enum ProductKind
{
    CurrencyPack = 0,
}

// One product of the store's catalogue: its id and what a purchase credits.
public class QRXProduct
{
    private const string Format = "QRXProduct {0} extra {1} secondary {2}+{3} primary {4}+{5} counter {6} kind {7}";

    public string Id { get; set; }
    public int Extra { get; set; }
    public int SecondaryCurrencyAmount { get; set; }
    public int SecondaryCurrencyBonus { get; set; }
    public int PrimaryCurrencyAmount { get; set; }
    public int PrimaryCurrencyBonus { get; set; }
    public int CounterAmount { get; set; }
    public ProductKind Kind { get; set; }
    // How the store's cell shows it: its corner badge (0 none, 1-4) and its icon's frame.
    public int BadgeKind { get; set; }
    public int IconFrame { get; set; }

    public QRXProduct()
    {
    }

    public QRXProduct(string id, int secondaryAmount, int secondaryBonus, int primaryAmount, int primaryBonus, int counterAmount,
                      int extra, ProductKind kind)
    {
        Id = id;
        SecondaryCurrencyAmount = secondaryAmount;
        SecondaryCurrencyBonus = secondaryBonus;
        PrimaryCurrencyAmount = primaryAmount;
        PrimaryCurrencyBonus = primaryBonus;
        CounterAmount = counterAmount;
        Extra = extra;
        Kind = kind;
    }

    public override string ToString()
    {
        return string.Format(CultureInfo.InvariantCulture, Format, Id, Extra, SecondaryCurrencyAmount, SecondaryCurrencyBonus,
                             PrimaryCurrencyAmount, PrimaryCurrencyBonus, CounterAmount, Kind);
    }
}
