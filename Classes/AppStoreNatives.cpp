#include "Classes/AppStore.h"
#include "Classes/PluginNatives.h"

#include <cstdint>

namespace
{
std::unique_ptr<AppStore> gAppStore;

const SKProduct* CurrentStoreProduct(int index)
{
    return gAppStore ? gAppStore->GetProduct(index) : nullptr;
}
} // namespace

// A store made before this one is no longer reachable by the natives, so it goes.
PLUGIN_NATIVE intptr_t AppStoreManager_Create(NativeBool productionBuild)
{
    gAppStore.reset();
    gAppStore.reset(new AppStore(productionBuild != 0));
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
        gAppStore->AddProductID(MakePlatformString(identifier));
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
    const SKProduct* product = CurrentStoreProduct(index);
    return product ? CopyResultString(product->localizedTitle) : nullptr;
}

PLUGIN_NATIVE char* AppStoreManager_GetProductDescription(int index)
{
    const SKProduct* product = CurrentStoreProduct(index);
    return product ? CopyResultString(product->localizedDescription) : nullptr;
}

PLUGIN_NATIVE char* AppStoreManager_GetFullProductPrice(int index)
{
    const SKProduct* product = CurrentStoreProduct(index);
    return product ? CopyResultString(FormatStorePrice(*product)) : nullptr;
}

PLUGIN_NATIVE char* AppStoreManager_GetProductPrice(int index)
{
    const SKProduct* product = CurrentStoreProduct(index);
    return product ? CopyResultString(product->price) : nullptr;
}

PLUGIN_NATIVE char* AppStoreManager_GetProductCurrencySymbol(int index)
{
    const SKProduct* product = CurrentStoreProduct(index);
    return product ? CopyResultString(product->currencySymbol) : nullptr;
}

PLUGIN_NATIVE char* AppStoreManager_GetProductCurrencyCode(int index)
{
    const SKProduct* product = CurrentStoreProduct(index);
    return product ? CopyResultString(product->currencyCode) : nullptr;
}

PLUGIN_NATIVE char* AppStoreManager_GetProductIdentifier(int index)
{
    const SKProduct* product = CurrentStoreProduct(index);
    return product ? CopyResultString(product->productIdentifier) : nullptr;
}

PLUGIN_NATIVE void AppStoreManager_Purchase(const char* identifier)
{
    if (gAppStore)
        gAppStore->Purchase(MakePlatformString(identifier));
}

PLUGIN_NATIVE char* AppStoreManager_GetTransactionResult()
{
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
