using System;
using System.Text;
using JsonTree;

// The asset system's and the purchase journal's readers of outside text for the engine host's fuzz target.
// The first byte picks the reader, the rest is the text (UTF-8). Only the failures the readers document may
// leave them.
public static class AssetReadersFuzzEntry
{
    public static void Read(byte[] data)
    {
        if (data.Length == 0)
            return;
        string text = Encoding.UTF8.GetString(data, 1, data.Length - 1);
        switch (data[0] % 5)
        {
            case 0:
                ReadDatabase(text);
                break;
            case 1:
                JsonDict answer = AccountSlotStore.ParseDocument(text);
                if (answer != null)
                    AssetDatabaseVersionPoller.Announce(answer);
                break;
            case 2:
                foreach (QRXProduct product in ProductCatalogue.ParseProducts(text))
                    product.ToString();
                break;
            case 3:
                PurchaseJournal.VerifyAnswer(WebRequest.ParseAnswer(text) as JsonData);
                break;
            default:
                ReadRecord(text);
                break;
        }
    }

    // A database document: checked, then indexed; every indexed name answers its values.
    private static void ReadDatabase(string text)
    {
        var database = new AssetDatabase();
        database.LoadVerified(new JsonReader(text));
        if (!database.Load(text))
        {
            if (database.IsLoaded())
                throw new InvalidOperationException("a refused database counts as loaded");
            return;
        }
        foreach (string name in database.GetNames())
        {
            if (!database.HasEntry(name))
                throw new InvalidOperationException("a listed name has no entry: " + name);
            database.GetEntryDefaultValue(name);
            AssetDatabase.ListedSHA1(database, name);
        }
        database.GetVersionNumber();
        database.GetApplicationVersion();
    }

    // A journal record: what reads is written and reads back the same.
    private static void ReadRecord(string text)
    {
        PurchaseResult record = PurchaseJournal.ParseRecord(text);
        if (record == null)
            return;
        string stored = JsonMapper.ToJson(record);
        PurchaseResult again = PurchaseJournal.ParseRecord(stored);
        if (again == null || again.TransactionId != record.TransactionId || again.ProductId != record.ProductId ||
            again.Receipt != record.Receipt || again.Result != record.Result || again.Quantity != record.Quantity ||
            again.ErrorCode != record.ErrorCode)
            throw new InvalidOperationException("a stored journal record does not read back: " + stored);
    }
}
