// One product of the store's catalogue: its id and what a purchase credits.
public class QRXProduct
{
    public string Id { get; set; }
    public int Extra { get; set; }
    public int SecondaryCurrencyAmount { get; set; }
    public int SecondaryCurrencyBonus { get; set; }
    public int PrimaryCurrencyAmount { get; set; }
    public int PrimaryCurrencyBonus { get; set; }
    public int CounterAmount { get; set; }
}
