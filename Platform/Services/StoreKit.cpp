#include "Platform/Services/StoreKit.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Device/URLLoading.h"
#include "Platform/Services/ServiceAsk.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>

const char* const SKErrorDomain = "SKErrorDomain";
const char* const SKStoreOfflineDescription = "Cannot connect to the store";

namespace
{
const size_t kMaxStoreAnswerBytes = 4u * 1024u * 1024u;
const int kStoreErrorUnknown = 0;

typedef std::function<void(int status, const std::string& body, const std::string& error)> StoreCompletion;

// One form post to the store server; its completion runs once on the main run loop, unless cancelled.
class StoreTransfer : public URLConnectionDelegate, public std::enable_shared_from_this<StoreTransfer>
{
public:
    void Start(const std::string& path, const std::vector<std::pair<std::string, std::string>>& fields,
               StoreCompletion completion);
    void Cancel()
    {
        m_Completion = nullptr;
        if (m_Connection)
            m_Connection->Cancel();
        Retire();
    }

private:
    void DidReceiveResponse(int64_t) override {}
    void DidReceiveData(const void* data, size_t length) override
    {
        if (m_Body.size() + length > kMaxStoreAnswerBytes)
        {
            m_Connection->Cancel();
            Finish(0, "The store's answer is too large");
            return;
        }
        m_Body.append(static_cast<const char*>(data), length);
    }
    void DidFinishLoading() override { Finish(m_Connection->GetResponseHead().GetStatus(), std::string()); }
    void DidFail(const std::string& error) override { Finish(0, error); }
    void Finish(int status, const std::string& error);
    void Retire();

    std::unique_ptr<URLConnection> m_Connection;
    std::string m_Body;
    StoreCompletion m_Completion;
};

// Never destroyed: requests held in globals (the game's store) cancel their transfers during the exit's
// static destruction.
std::vector<std::shared_ptr<StoreTransfer>>& StoreTransfers()
{
    static auto& transfers = *new std::vector<std::shared_ptr<StoreTransfer>>;
    return transfers;
}

void StoreTransfer::Start(const std::string& path,
                          const std::vector<std::pair<std::string, std::string>>& fields,
                          StoreCompletion completion)
{
    m_Completion = std::move(completion);
    StoreTransfers().push_back(shared_from_this());
    const std::string& server = GetDeviceFacts().storeServer;
    if (server.empty())
    {
        SayServiceOffline("Store", "the device names no storeServer");
        std::weak_ptr<StoreTransfer> self = shared_from_this();
        RunLoop::Main().PerformOnMainThread(
            [self]
            {
                if (auto transfer = self.lock())
                    transfer->Finish(0, SKStoreOfflineDescription);
            },
            false);
        return;
    }
    std::string body;
    for (const auto& field : fields)
        body += (body.empty() ? "" : "&") + URLConnection::EncodeFormComponent(field.first) + "=" +
                URLConnection::EncodeFormComponent(field.second);
    URLRequest request;
    request.url = server + path;
    request.post = true;
    request.body.assign(body.begin(), body.end());
    request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    request.timeout = 30.0;
    m_Connection.reset(new URLConnection(request, this));
}

void StoreTransfer::Finish(int status, const std::string& error)
{
    StoreCompletion completion = std::move(m_Completion);
    m_Completion = nullptr;
    Retire();
    if (completion)
        completion(status, m_Body, error);
}

// The connection may be inside its delegate call: the transfer is dropped from the run loop.
void StoreTransfer::Retire()
{
    std::shared_ptr<StoreTransfer> self = shared_from_this();
    auto& transfers = StoreTransfers();
    transfers.erase(std::remove(transfers.begin(), transfers.end(), self), transfers.end());
    RunLoop::Main().PerformOnMainThread([self] {}, false);
}

std::shared_ptr<StoreTransfer> PostToStore(const std::string& path,
                                           const std::vector<std::pair<std::string, std::string>>& fields,
                                           StoreCompletion completion)
{
    std::shared_ptr<StoreTransfer> transfer = std::make_shared<StoreTransfer>();
    transfer->Start(path, fields, std::move(completion));
    return transfer;
}

SKError MakeStoreError(int code, const std::string& description)
{
    SKError error;
    error.domain = SKErrorDomain;
    error.code = code;
    error.localizedDescription = description;
    return error;
}

SKError StoreTransportError(int status, const std::string& error)
{
    if (!error.empty())
        return MakeStoreError(kStoreErrorUnknown, error);
    return MakeStoreError(kStoreErrorUnknown, "The store answered with status " + std::to_string(status));
}

bool ReadStoreText(const nlohmann::json& object, const char* key, std::string& out)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return false;
    out = it->get<std::string>();
    return true;
}

bool ReadStoreInteger(const nlohmann::json& object, const char* key, int& out)
{
    auto it = object.find(key);
    if (it == object.end() || !it->is_number_integer())
        return false;
    const long long value = it->get<long long>();
    if (value < -2147483647LL - 1 || value > 2147483647LL)
        return false;
    out = (int)value;
    return true;
}
} // namespace

bool ReadStoreProductsAnswer(const std::string& text, std::vector<SKProduct>& products,
                             std::vector<std::string>& invalid)
{
    products.clear();
    invalid.clear();
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("products") || !root["products"].is_array() ||
        !root.contains("invalid") || !root["invalid"].is_array())
        return false;
    for (const nlohmann::json& item : root["products"])
    {
        SKProduct p;
        if (!item.is_object() || !ReadStoreText(item, "id", p.productIdentifier) ||
            !ReadStoreText(item, "title", p.localizedTitle) ||
            !ReadStoreText(item, "description", p.localizedDescription) ||
            !ReadStoreText(item, "price", p.price) || !ReadStoreText(item, "locale", p.priceLocale) ||
            !ReadStoreText(item, "currencySymbol", p.currencySymbol) ||
            !ReadStoreText(item, "currencyCode", p.currencyCode))
            return false;
        products.push_back(p);
    }
    for (const nlohmann::json& item : root["invalid"])
    {
        if (!item.is_string())
            return false;
        invalid.push_back(item.get<std::string>());
    }
    return true;
}

bool ReadStorePurchaseAnswer(const std::string& text, SKPaymentTransaction& transaction)
{
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    std::string state;
    if (!root.is_object() || !ReadStoreText(root, "state", state))
        return false;
    if (state == "purchased")
    {
        if (!ReadStoreText(root, "transactionId", transaction.transactionIdentifier) ||
            !ReadStoreText(root, "receipt", transaction.transactionReceipt))
            return false;
        transaction.transactionState = SKPaymentTransactionStatePurchased;
        return true;
    }
    if (state == "failed")
    {
        auto error = std::make_shared<SKError>();
        error->domain = SKErrorDomain;
        if (!ReadStoreInteger(root, "errorCode", error->code) ||
            !ReadStoreText(root, "errorDescription", error->localizedDescription))
            return false;
        transaction.transactionState = SKPaymentTransactionStateFailed;
        transaction.error = error;
        return true;
    }
    return false;
}

bool ReadStoreRestoreAnswer(const std::string& text, std::vector<SKPaymentTransactionRef>& transactions)
{
    transactions.clear();
    nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (!root.is_object() || !root.contains("transactions") || !root["transactions"].is_array())
        return false;
    for (const nlohmann::json& item : root["transactions"])
    {
        if (!item.is_object() || !item.contains("original") || !item["original"].is_object())
            return false;
        const nlohmann::json& o = item["original"];
        auto original = std::make_shared<SKPaymentTransaction>();
        auto restored = std::make_shared<SKPaymentTransaction>();
        original->transactionState = SKPaymentTransactionStatePurchased;
        if (!ReadStoreText(item, "transactionId", restored->transactionIdentifier) ||
            !ReadStoreText(o, "transactionId", original->transactionIdentifier) ||
            !ReadStoreText(o, "productId", original->payment.productIdentifier) ||
            !ReadStoreInteger(o, "quantity", original->payment.quantity) ||
            !ReadStoreText(o, "receipt", original->transactionReceipt))
            return false;
        restored->transactionState = SKPaymentTransactionStateRestored;
        restored->payment = original->payment;
        restored->transactionReceipt = original->transactionReceipt;
        restored->originalTransaction = original;
        transactions.push_back(restored);
    }
    return true;
}

struct SKProductsRequest::Transfer
{
    std::shared_ptr<StoreTransfer> transfer;
};

SKProductsRequest::SKProductsRequest(const std::set<std::string>& identifiers,
                                     SKProductsRequestDelegate* delegate)
    : m_Identifiers(identifiers), m_Delegate(delegate), m_Transfer(std::make_shared<Transfer>())
{
}

SKProductsRequest::~SKProductsRequest()
{
    if (m_Transfer->transfer)
        m_Transfer->transfer->Cancel();
}

void SKProductsRequest::Start()
{
    if (m_Transfer->transfer)
        return;
    std::vector<std::pair<std::string, std::string>> fields;
    for (const std::string& id : m_Identifiers)
        fields.emplace_back("id", id);
    SKProductsRequestDelegate* delegate = m_Delegate;
    std::weak_ptr<Transfer> owner = m_Transfer;
    m_Transfer->transfer = PostToStore(
        "/store/products", fields,
        [delegate, owner](int status, const std::string& body, const std::string& error)
        {
            auto transfer = owner.lock();
            if (!transfer)
                return;
            transfer->transfer.reset();
            std::vector<SKProduct> products;
            std::vector<std::string> invalid;
            if (status == 200 && error.empty() && ReadStoreProductsAnswer(body, products, invalid))
                delegate->ProductsRequestDidReceiveResponse(products, invalid);
            else
            {
                if (status == 200 && error.empty())
                    ErrorString("The store's product answer is not in the store's form");
                delegate->ProductsRequestDidFail(StoreTransportError(status, error));
            }
        });
}

// Never destroyed: observers held in globals (the game's store) leave it during the exit's static destruction.
SKPaymentQueue& SKPaymentQueue::DefaultQueue()
{
    static SKPaymentQueue* queue = new SKPaymentQueue;
    return *queue;
}

bool SKPaymentQueue::CanMakePayments()
{
    return GetDeviceFacts().canMakePayments != 0;
}

void SKPaymentQueue::AddTransactionObserver(SKPaymentTransactionObserver* observer)
{
    if (std::find(m_Observers.begin(), m_Observers.end(), observer) == m_Observers.end())
        m_Observers.push_back(observer);
}

void SKPaymentQueue::RemoveTransactionObserver(SKPaymentTransactionObserver* observer)
{
    m_Observers.erase(std::remove(m_Observers.begin(), m_Observers.end(), observer), m_Observers.end());
}

// Observer calls go through the run loop in the order the events happened; an observer removed in the
// meantime hears nothing.
void SKPaymentQueue::Notify(std::function<void(SKPaymentTransactionObserver*)> call)
{
    RunLoop::Main().PerformOnMainThread(
        [this, call]
        {
            const std::vector<SKPaymentTransactionObserver*> observers = m_Observers;
            for (SKPaymentTransactionObserver* observer : observers)
                if (std::find(m_Observers.begin(), m_Observers.end(), observer) != m_Observers.end())
                    call(observer);
        },
        false);
}

void SKPaymentQueue::AddPayment(const SKPayment& payment)
{
    auto transaction = std::make_shared<SKPaymentTransaction>();
    transaction->payment = payment;
    m_Transactions.push_back(transaction);
    Notify([transaction](SKPaymentTransactionObserver* o) { o->UpdatedTransactions({transaction}); });
    PostToStore("/store/purchase",
                {{"id", payment.productIdentifier}, {"quantity", std::to_string(payment.quantity)}},
                [this, transaction](int status, const std::string& body, const std::string& error)
                {
                    SKPaymentTransaction answer;
                    if (status != 200 || !error.empty() || !ReadStorePurchaseAnswer(body, answer))
                    {
                        if (status == 200 && error.empty())
                            ErrorString("The store's purchase answer is not in the store's form");
                        transaction->transactionState = SKPaymentTransactionStateFailed;
                        transaction->error = std::make_shared<SKError>(StoreTransportError(status, error));
                    }
                    else
                    {
                        transaction->transactionState = answer.transactionState;
                        transaction->transactionIdentifier = answer.transactionIdentifier;
                        transaction->transactionReceipt = answer.transactionReceipt;
                        transaction->error = answer.error;
                    }
                    Notify([transaction](SKPaymentTransactionObserver* o)
                           { o->UpdatedTransactions({transaction}); });
                });
}

void SKPaymentQueue::FinishTransaction(const SKPaymentTransactionRef& transaction)
{
    auto it = std::find(m_Transactions.begin(), m_Transactions.end(), transaction);
    if (it == m_Transactions.end() || transaction->transactionState == SKPaymentTransactionStatePurchasing)
        return;
    m_Transactions.erase(it);
    Notify([transaction](SKPaymentTransactionObserver* o) { o->RemovedTransactions({transaction}); });
}

void SKPaymentQueue::RestoreCompletedTransactions()
{
    PostToStore(
        "/store/restore", {},
        [this](int status, const std::string& body, const std::string& error)
        {
            std::vector<SKPaymentTransactionRef> restored;
            if (status != 200 || !error.empty() || !ReadStoreRestoreAnswer(body, restored))
            {
                const SKError failure = StoreTransportError(status, error);
                Notify([failure](SKPaymentTransactionObserver* o)
                       { o->RestoreCompletedTransactionsFailed(failure); });
                return;
            }
            for (const SKPaymentTransactionRef& t : restored)
                m_Transactions.push_back(t);
            if (!restored.empty())
                Notify([restored](SKPaymentTransactionObserver* o) { o->UpdatedTransactions(restored); });
            Notify([](SKPaymentTransactionObserver* o) { o->RestoreCompletedTransactionsFinished(); });
        });
}

size_t SKPaymentQueue::GetPendingRequestCount() const
{
    return StoreTransfers().size();
}

void SKPaymentQueue::Reset()
{
    m_Observers.clear();
    m_Transactions.clear();
    std::vector<std::shared_ptr<StoreTransfer>> transfers = StoreTransfers();
    for (auto& transfer : transfers)
        transfer->Cancel();
}
