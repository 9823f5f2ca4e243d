using System;
using System.Runtime.InteropServices;

// The store's natives, each behind a wrapper of the same name without the prefix.
public static class AppStoreManager
{
    [DllImport("__Internal")]
    private static extern IntPtr AppStoreManager_Create([MarshalAs(UnmanagedType.Bool)] bool productionBuild);
    [DllImport("__Internal")]
    private static extern void AppStoreManager_ClearProducts();
    [DllImport("__Internal")]
    private static extern void AppStoreManager_AddProductID(string identifier);
    [DllImport("__Internal")]
    private static extern void AppStoreManager_StartProductRequest();
    [DllImport("__Internal")]
    [return: MarshalAs(UnmanagedType.U1)]
    private static extern bool AppStoreManager_GotProductData();
    [DllImport("__Internal")]
    private static extern int AppStoreManager_GetProductCount();
    [DllImport("__Internal")]
    private static extern string AppStoreManager_GetProductTitle(int index);
    [DllImport("__Internal")]
    private static extern string AppStoreManager_GetProductDescription(int index);
    [DllImport("__Internal")]
    private static extern string AppStoreManager_GetProductPrice(int index);
    [DllImport("__Internal")]
    private static extern string AppStoreManager_GetFullProductPrice(int index);
    [DllImport("__Internal")]
    private static extern string AppStoreManager_GetProductCurrencyCode(int index);
    [DllImport("__Internal")]
    private static extern string AppStoreManager_GetProductCurrencySymbol(int index);
    [DllImport("__Internal")]
    private static extern string AppStoreManager_GetProductIdentifier(int index);
    [DllImport("__Internal")]
    private static extern void AppStoreManager_Purchase(string identifier);
    [DllImport("__Internal")]
    private static extern string AppStoreManager_GetTransactionResult();
    [DllImport("__Internal")]
    private static extern void AppStoreManager_ReleaseTransactionResult();
    [DllImport("__Internal")]
    private static extern void AppStoreManager_Destroy();
    [DllImport("__Internal")]
    private static extern int AppStoreManager_GetNumTransactionsInPaymentQueue();

    public static IntPtr Create() { return AppStoreManager_Create(true); }
    public static void ClearProducts() { AppStoreManager_ClearProducts(); }
    public static void AddProductID(string identifier) { AppStoreManager_AddProductID(identifier); }
    public static void StartProductRequest() { AppStoreManager_StartProductRequest(); }
    public static bool GotProductData() { return AppStoreManager_GotProductData(); }
    public static int GetProductCount() { return AppStoreManager_GetProductCount(); }
    public static string GetProductTitle(int index) { return AppStoreManager_GetProductTitle(index); }
    public static string GetProductDescription(int index) { return AppStoreManager_GetProductDescription(index); }
    public static string GetProductPrice(int index) { return AppStoreManager_GetProductPrice(index); }
    public static string GetFullProductPrice(int index) { return AppStoreManager_GetFullProductPrice(index); }
    public static string GetProductCurrencyCode(int index) { return AppStoreManager_GetProductCurrencyCode(index); }
    public static string GetProductCurrencySymbol(int index) { return AppStoreManager_GetProductCurrencySymbol(index); }
    public static string GetProductIdentifier(int index) { return AppStoreManager_GetProductIdentifier(index); }
    public static void Purchase(string identifier) { AppStoreManager_Purchase(identifier); }
    public static string GetTransactionResult() { return AppStoreManager_GetTransactionResult(); }
    public static void ReleaseTransactionResult() { AppStoreManager_ReleaseTransactionResult(); }
    public static void Destroy() { AppStoreManager_Destroy(); }
    public static int GetNumTransactionsInPaymentQueue() { return AppStoreManager_GetNumTransactionsInPaymentQueue(); }
}
