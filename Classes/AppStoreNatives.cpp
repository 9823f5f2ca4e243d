/*
 * Exposes one store object to managed code as plain C functions. The natives share the store held
 * in gAppStore: AppStoreManager_Create fills it and AppStoreManager_Destroy empties it, and in
 * between the calls are forwarded to it. Without a store, the actions do nothing and the queries
 * answer null, zero or false, so calling too early or too late is harmless. The payment queue
 * count is the exception, as it asks the default queue directly.
 */
#include "Classes/AppStore.h"
#include "Classes/PluginNatives.h"

#include <cstdint>

namespace
{
std::unique_ptr<AppStore> gAppStore;

// A text of the current store's product at the index; null for an index outside its products.
char* CopyProductText(int index, std::string SKProduct::*field)
{
    // The member pointer lets one lookup serve all the plain text fields. The store is tested
    // first, so a missing store and a missing product both end as null.
    const SKProduct* product = gAppStore ? gAppStore->GetProduct(index) : nullptr;
    return product ? CopyResultString(product->*field) : nullptr;
}
} // namespace

// A store made before this one is no longer reachable by the natives, so it goes.
PLUGIN_NATIVE intptr_t AppStoreManager_Create(NativeBool productionBuild)
{
    // The old store is destroyed before the new one is constructed. With the second reset alone,
    // the new store would be built while the old one still existed.
    gAppStore.reset();
    gAppStore.reset(new AppStore(productionBuild != 0));
    // The address is only reported to the caller. No other native here takes it back, since they
    // all go through gAppStore.
    return reinterpret_cast<intptr_t>(gAppStore.get());
}

PLUGIN_NATIVE void AppStoreManager_ClearProducts()
{
    if (gAppStore)
        gAppStore->ClearProducts();
}

PLUGIN_NATIVE void AppStoreManager_AddProductID(const char* identifier)
{
    if (gAppStore)
        gAppStore->AddProductID(NativeArgumentText(identifier));
}

PLUGIN_NATIVE void AppStoreManager_StartProductRequest()
{
    if (gAppStore)
        gAppStore->StartProductRequest();
}

PLUGIN_NATIVE NativeBool AppStoreManager_GotProductData()
{
    return ToNativeBool(gAppStore && gAppStore->GotProducts());
}

PLUGIN_NATIVE int AppStoreManager_GetProductCount()
{
    return gAppStore ? gAppStore->GetProductCount() : 0;
}

PLUGIN_NATIVE char* AppStoreManager_GetProductTitle(int index)
{
    return CopyProductText(index, &SKProduct::localizedTitle);
}

PLUGIN_NATIVE char* AppStoreManager_GetProductDescription(int index)
{
    return CopyProductText(index, &SKProduct::localizedDescription);
}

PLUGIN_NATIVE char* AppStoreManager_GetFullProductPrice(int index)
{
    // The full price is built by FormatStorePrice from the whole product, not read from one field,
    // so it can't go through CopyProductText.
    const SKProduct* product = gAppStore ? gAppStore->GetProduct(index) : nullptr;
    return product ? CopyResultString(FormatStorePrice(*product)) : nullptr;
}

PLUGIN_NATIVE char* AppStoreManager_GetProductPrice(int index)
{
    return CopyProductText(index, &SKProduct::price);
}

PLUGIN_NATIVE char* AppStoreManager_GetProductCurrencySymbol(int index)
{
    return CopyProductText(index, &SKProduct::currencySymbol);
}

PLUGIN_NATIVE char* AppStoreManager_GetProductCurrencyCode(int index)
{
    return CopyProductText(index, &SKProduct::currencyCode);
}

PLUGIN_NATIVE char* AppStoreManager_GetProductIdentifier(int index)
{
    return CopyProductText(index, &SKProduct::productIdentifier);
}

PLUGIN_NATIVE void AppStoreManager_Purchase(const char* identifier)
{
    if (gAppStore)
        gAppStore->Purchase(NativeArgumentText(identifier));
}

PLUGIN_NATIVE char* AppStoreManager_GetTransactionResult()
{
    // The text is copied only when GetTransactionResult returns true; otherwise the result is
    // null. Reading doesn't call ReleaseTransactionResult, which the caller does as a separate
    // step.
    std::string text;
    return gAppStore && gAppStore->GetTransactionResult(text) ? CopyResultString(text) : nullptr;
}

PLUGIN_NATIVE void AppStoreManager_ReleaseTransactionResult()
{
    if (gAppStore)
        gAppStore->ReleaseTransactionResult();
}

PLUGIN_NATIVE void AppStoreManager_Destroy()
{
    gAppStore.reset();
}

PLUGIN_NATIVE int AppStoreManager_GetNumTransactionsInPaymentQueue()
{
    return (int)SKPaymentQueue::DefaultQueue().GetTransactions().size();
}
