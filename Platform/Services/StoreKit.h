#pragma once

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The store's stand-in: product requests and a payment queue that talk to the store server of the device
// file ("storeServer", answered in tests by the service simulator) over HTTPS. Every delegate and observer
// call is posted to the main run loop, in the order the events happened.

struct SKProduct
{
    std::string productIdentifier;
    std::string localizedTitle;
    std::string localizedDescription;
    std::string price;       // the decimal number as text ("0.99")
    std::string priceLocale; // a locale identifier ("en_US")
    std::string currencySymbol;
    std::string currencyCode;
};

struct SKError
{
    std::string domain;
    int code = 0;
    std::string localizedDescription;
};
extern const char* const SKErrorDomain;
// The error of every request made while the device names no store server (said once as the store's offline line).
extern const char* const SKStoreOfflineDescription;

class SKProductsRequestDelegate
{
public:
    virtual ~SKProductsRequestDelegate() {}
    virtual void ProductsRequestDidReceiveResponse(const std::vector<SKProduct>& products,
                                                   const std::vector<std::string>& invalidIdentifiers) = 0;
    virtual void ProductsRequestDidFail(const SKError& error) = 0;
};

// One product request; the delegate hears once. Destroying the request cancels it.
class SKProductsRequest
{
public:
    SKProductsRequest(const std::set<std::string>& identifiers, SKProductsRequestDelegate* delegate);
    ~SKProductsRequest();
    SKProductsRequest(const SKProductsRequest&) = delete;
    SKProductsRequest& operator=(const SKProductsRequest&) = delete;
    void Start();

private:
    struct Transfer;
    std::set<std::string> m_Identifiers;
    SKProductsRequestDelegate* m_Delegate;
    std::shared_ptr<Transfer> m_Transfer;
};

enum SKPaymentTransactionState
{
    SKPaymentTransactionStatePurchasing = 0,
    SKPaymentTransactionStatePurchased = 1,
    SKPaymentTransactionStateFailed = 2,
    SKPaymentTransactionStateRestored = 3,
};

struct SKPayment
{
    std::string productIdentifier;
    int quantity = 1;
};

struct SKPaymentTransaction;
typedef std::shared_ptr<SKPaymentTransaction> SKPaymentTransactionRef;
struct SKPaymentTransaction
{
    SKPaymentTransactionState transactionState = SKPaymentTransactionStatePurchasing;
    std::string transactionIdentifier;
    SKPayment payment;
    std::string transactionReceipt;              // the receipt's bytes
    std::shared_ptr<SKError> error;              // failed transactions
    SKPaymentTransactionRef originalTransaction; // restored transactions
};

class SKPaymentTransactionObserver
{
public:
    virtual ~SKPaymentTransactionObserver() {}
    virtual void UpdatedTransactions(const std::vector<SKPaymentTransactionRef>& transactions) = 0;
    virtual void RemovedTransactions(const std::vector<SKPaymentTransactionRef>& transactions) = 0;
    virtual void RestoreCompletedTransactionsFailed(const SKError& error) = 0;
    virtual void RestoreCompletedTransactionsFinished() = 0;
};

class SKPaymentQueue
{
public:
    static SKPaymentQueue& DefaultQueue();
    static bool CanMakePayments();
    void AddTransactionObserver(SKPaymentTransactionObserver* observer);
    void RemoveTransactionObserver(SKPaymentTransactionObserver* observer);
    void AddPayment(const SKPayment& payment);
    // Takes a finished (not purchasing) transaction off the queue.
    void FinishTransaction(const SKPaymentTransactionRef& transaction);
    void RestoreCompletedTransactions();
    const std::vector<SKPaymentTransactionRef>& GetTransactions() const { return m_Transactions; }
    // The transfers still under way (tests).
    size_t GetPendingRequestCount() const;
    // Drops every transaction, observer and transfer (tests).
    void Reset();

private:
    void Notify(std::function<void(SKPaymentTransactionObserver*)> call);
    std::vector<SKPaymentTransactionObserver*> m_Observers;
    std::vector<SKPaymentTransactionRef> m_Transactions;
};

// The readers of the store server's answers (false for anything not of the expected form).
bool ReadStoreProductsAnswer(const std::string& text, std::vector<SKProduct>& products,
                             std::vector<std::string>& invalid);
bool ReadStorePurchaseAnswer(const std::string& text, SKPaymentTransaction& transaction);
bool ReadStoreRestoreAnswer(const std::string& text, std::vector<SKPaymentTransactionRef>& transactions);
