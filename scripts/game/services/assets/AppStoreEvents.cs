using System;

// The store's callbacks as script events: the native store invokes each "Callback_" method, which raises
// its event when it has subscribers.
public static class AppStoreEvents
{
    private static Action onRecievedProductDataResponse;

    public static event Action RecievedProductDataResponse
    {
        add { onRecievedProductDataResponse += value; }
        remove { onRecievedProductDataResponse -= value; }
    }

    public static void Callback_RecievedProductDataResponse()
    {
        Action handler = onRecievedProductDataResponse;
        if (handler != null)
            handler();
    }

    private static Action onProductDataRequestFailed;

    public static event Action ProductDataRequestFailed
    {
        add { onProductDataRequestFailed += value; }
        remove { onProductDataRequestFailed -= value; }
    }

    public static void Callback_ProductDataRequestFailed()
    {
        Action handler = onProductDataRequestFailed;
        if (handler != null)
            handler();
    }

    private static Action<int, string> onRestoreCompletedTransactionsFailedWithError;

    public static event Action<int, string> RestoreCompletedTransactionsFailedWithError
    {
        add { onRestoreCompletedTransactionsFailedWithError += value; }
        remove { onRestoreCompletedTransactionsFailedWithError -= value; }
    }

    public static void Callback_RestoreCompletedTransactionsFailedWithError(int a0, string a1)
    {
        Action<int, string> handler = onRestoreCompletedTransactionsFailedWithError;
        if (handler != null)
            handler(a0, a1);
    }

    private static Action onRestoreCompletedTransactionsFinished;

    public static event Action RestoreCompletedTransactionsFinished
    {
        add { onRestoreCompletedTransactionsFinished += value; }
        remove { onRestoreCompletedTransactionsFinished -= value; }
    }

    public static void Callback_RestoreCompletedTransactionsFinished()
    {
        Action handler = onRestoreCompletedTransactionsFinished;
        if (handler != null)
            handler();
    }

    private static Action<string, int> onTransactionStarted;

    public static event Action<string, int> TransactionStarted
    {
        add { onTransactionStarted += value; }
        remove { onTransactionStarted -= value; }
    }

    public static void Callback_TransactionStarted(string a0, int a1)
    {
        Action<string, int> handler = onTransactionStarted;
        if (handler != null)
            handler(a0, a1);
    }

    private static Action<string, string, string, int> onTransactionCompleted;

    public static event Action<string, string, string, int> TransactionCompleted
    {
        add { onTransactionCompleted += value; }
        remove { onTransactionCompleted -= value; }
    }

    public static void Callback_TransactionCompleted(string a0, string a1, string a2, int a3)
    {
        Action<string, string, string, int> handler = onTransactionCompleted;
        if (handler != null)
            handler(a0, a1, a2, a3);
    }

    private static Action<int, string, string, int> onTransactionFailed;

    public static event Action<int, string, string, int> TransactionFailed
    {
        add { onTransactionFailed += value; }
        remove { onTransactionFailed -= value; }
    }

    public static void Callback_TransactionFailed(int a0, string a1, string a2, int a3)
    {
        Action<int, string, string, int> handler = onTransactionFailed;
        if (handler != null)
            handler(a0, a1, a2, a3);
    }

    private static Action<string, string, string, int> onTransactionRestored;

    public static event Action<string, string, string, int> TransactionRestored
    {
        add { onTransactionRestored += value; }
        remove { onTransactionRestored -= value; }
    }

    public static void Callback_TransactionRestored(string a0, string a1, string a2, int a3)
    {
        Action<string, string, string, int> handler = onTransactionRestored;
        if (handler != null)
            handler(a0, a1, a2, a3);
    }

    private static Action<string, int> onStartedTransactionWasRemoved;

    public static event Action<string, int> StartedTransactionWasRemoved
    {
        add { onStartedTransactionWasRemoved += value; }
        remove { onStartedTransactionWasRemoved -= value; }
    }

    public static void Callback_StartedTransactionWasRemoved(string a0, int a1)
    {
        Action<string, int> handler = onStartedTransactionWasRemoved;
        if (handler != null)
            handler(a0, a1);
    }

    private static Action<string, string, string, int> onCompletedTransactionWasRemoved;

    public static event Action<string, string, string, int> CompletedTransactionWasRemoved
    {
        add { onCompletedTransactionWasRemoved += value; }
        remove { onCompletedTransactionWasRemoved -= value; }
    }

    public static void Callback_CompletedTransactionWasRemoved(string a0, string a1, string a2, int a3)
    {
        Action<string, string, string, int> handler = onCompletedTransactionWasRemoved;
        if (handler != null)
            handler(a0, a1, a2, a3);
    }

    private static Action<int, string, string, int> onFailedTransactionWasRemoved;

    public static event Action<int, string, string, int> FailedTransactionWasRemoved
    {
        add { onFailedTransactionWasRemoved += value; }
        remove { onFailedTransactionWasRemoved -= value; }
    }

    public static void Callback_FailedTransactionWasRemoved(int a0, string a1, string a2, int a3)
    {
        Action<int, string, string, int> handler = onFailedTransactionWasRemoved;
        if (handler != null)
            handler(a0, a1, a2, a3);
    }

    private static Action<string, string, string, int> onRestoredTransactionWasRemoved;

    public static event Action<string, string, string, int> RestoredTransactionWasRemoved
    {
        add { onRestoredTransactionWasRemoved += value; }
        remove { onRestoredTransactionWasRemoved -= value; }
    }

    public static void Callback_RestoredTransactionWasRemoved(string a0, string a1, string a2, int a3)
    {
        Action<string, string, string, int> handler = onRestoredTransactionWasRemoved;
        if (handler != null)
            handler(a0, a1, a2, a3);
    }
}
