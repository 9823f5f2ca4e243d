// One finished store transaction as the store's result text gives it.
public class PurchaseResult
{
    public const int Failed = 0;
    public const int Purchased = 1;
    public const int Restored = 2;

    public string TransactionId;
    public string ProductId;
    public string Receipt;
    public string ErrorText;
    public int Result;
    public int Quantity;
    public int ErrorCode;

    // "1:id:product:quantity:receipt", "2:..." or "0:?:domain:code"; a text short of its kind's fields raises
    // the runtime's index exception.
    public static PurchaseResult Parse(string text)
    {
        if (text == null)
            return null;
        string[] parts = text.Split(':');
        var result = new PurchaseResult { Result = int.Parse(parts[0], System.Globalization.CultureInfo.InvariantCulture), TransactionId = parts[1] };
        if (result.Result != Failed)
        {
            string product = parts[2];
            result.ProductId = product.Substring(product.LastIndexOf('.') + 1);
            result.Quantity = int.Parse(parts[3], System.Globalization.CultureInfo.InvariantCulture);
            result.Receipt = parts[4];
        }
        else
        {
            result.ErrorText = parts[2];
            result.ErrorCode = int.Parse(parts[3], System.Globalization.CultureInfo.InvariantCulture);
        }
        return result;
    }
}
