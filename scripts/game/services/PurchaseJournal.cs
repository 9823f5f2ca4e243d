// The purchase journal; until it is built no result is taken, so the store keeps it queued.
public static class PurchaseJournal
{
    public static bool OnPurchaseResult(PurchaseResult result)
    {
        return false;
    }
}
