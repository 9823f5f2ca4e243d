using System;
using System.Text;
using JsonTree;

// The account services' readers of outside text for the engine host's fuzz target. The first byte picks
// the reader, the rest is the text (UTF-8). Only the failures the readers document may leave them.
public static class AccountReadersFuzzEntry
{
    public static void Read(byte[] data)
    {
        if (data.Length == 0)
            return;
        string text = Encoding.UTF8.GetString(data, 1, data.Length - 1);
        switch (data[0] % 4)
        {
            case 0:
                ReadAnswer(text);
                break;
            case 1:
                ReadSlot(text);
                break;
            case 2:
                ReadStoreResult(text);
                break;
            default:
                ServerTimeRequest.OnAnswer(text, null, 200, false);
                if (ServerTimeRequest.Busy)
                    throw new InvalidOperationException("the server time request stays busy");
                break;
        }
    }

    // An account answer: its signature checked against a session, its id as a file name.
    private static void ReadAnswer(string text)
    {
        JsonDict answer = AccountSlotStore.ParseDocument(text);
        if (answer == null)
            return;
        AccountManager.IsGenuine(text, answer, "session");
        AccountManager.IsPlainName(answer.GetValue(AccountSlotStore.IdKey));
    }

    // A slot document: what loads is stored and loads back the same.
    private static void ReadSlot(string text)
    {
        var account = new Account();
        if (!AccountSlotStore.Read(AccountSlotStore.ParseDocument(text), account))
            return;
        var again = new Account();
        string stored = AccountSlotStore.Write(account).ToString();
        if (!AccountSlotStore.Read(AccountSlotStore.ParseDocument(stored), again) || again.AccountId != account.AccountId ||
            again.AccountToken != account.AccountToken || again.LastUsed != account.LastUsed ||
            again.GrantedSecondaryCurrency != account.GrantedSecondaryCurrency)
            throw new InvalidOperationException("a stored slot does not load back: " + stored);
    }

    // A store result text: a text short of its kind's fields raises the index exception, a field that is no
    // decimal number the number parser's.
    private static void ReadStoreResult(string text)
    {
        try
        {
            PurchaseResult.Parse(text);
        }
        catch (IndexOutOfRangeException)
        {
        }
        catch (FormatException)
        {
        }
        catch (OverflowException)
        {
        }
    }
}
