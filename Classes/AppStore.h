#pragma once

#include "Platform/Services/StoreKit.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

// The store wrapper behind the store natives: asks the store for product data, places payments, observes
// the payment queue and keeps finished transactions in two queues (good: purchased and restored; bad:
// failed) until the game releases them, oldest first, good before bad. Each queue event is also handed to
// the "AppStoreEvents:Callback_..." script methods when it happens.
class AppStore : private SKProductsRequestDelegate, private SKPaymentTransactionObserver
{
public:
    explicit AppStore(bool productionBuild);
    ~AppStore() override;
    AppStore(const AppStore&) = delete;
    AppStore& operator=(const AppStore&) = delete;

    bool InSandBoxMode() const { return !m_ProductionBuild; }
    void ClearProducts();
    void AddProductID(const std::string& identifier);
    void StartProductRequest();
    bool GotProducts() const { return m_GotProducts; }
    int GetProductCount() const { return (int)m_ProductData.size(); }
    // Null for an index outside the products.
    const SKProduct* GetProduct(int index) const;
    void Purchase(const std::string& identifier);
    // The head result's text ("1:...", "2:...", "0:?:..."); false when both queues are empty or the head
    // is in no finished state.
    bool GetTransactionResult(std::string& text) const;
    void ReleaseTransactionResult();
    // Finishes every queued transaction that is not purchasing.
    void KillAllActiveTransactions();

private:
    void ProductsRequestDidReceiveResponse(const std::vector<SKProduct>& products,
                                           const std::vector<std::string>& invalidIdentifiers) override;
    void ProductsRequestDidFail(const SKError& error) override;
    void UpdatedTransactions(const std::vector<SKPaymentTransactionRef>& transactions) override;
    void RemovedTransactions(const std::vector<SKPaymentTransactionRef>& transactions) override;
    void RestoreCompletedTransactionsFailed(const SKError& error) override;
    void RestoreCompletedTransactionsFinished() override;
    const SKPaymentTransactionRef* HeadResult(bool* fromFailed) const;

    std::set<std::string> m_ProductIDs;
    std::vector<SKProduct> m_ProductData;
    std::vector<std::string> m_InvalidProductIdentifiers;
    bool m_GotProducts = false;
    std::vector<SKPaymentTransactionRef> m_GoodTransactionResults;
    std::vector<SKPaymentTransactionRef> m_BadTransactionResults;
    bool m_LastReleasedWasFailure = true;
    bool m_ProductionBuild;
    std::unique_ptr<SKProductsRequest> m_Request;
};

// Base64 in the standard alphabet, padded.
std::string EncodeReceiptBase64(const std::string& bytes);
// The price as the product's locale writes a currency amount ("$0.99", "0,99 €").
std::string FormatStorePrice(const SKProduct& product);
