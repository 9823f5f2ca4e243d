/*
 * Turns payment queue events into calls on the AppStoreEvents script methods and holds finished
 * transactions until the game takes them. A purchase enters the default payment queue and comes
 * back through UpdatedTransactions, which tells the script first and then files the transaction as
 * good or bad. The game reads the head result as text and then releases it; the release finishes
 * the transaction in the queue, and RemovedTransactions reports its removal. Product data takes a
 * separate path: identifiers are gathered first, one request carries them all, and its answer or
 * failure ends that request.
 */
#include "Classes/AppStore.h"
#include "Classes/XCCaller.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Goes to the script with code 0 when CallWithFailure gets a transaction that is not failed or has
// no error attached.
const char kStoreNonFailureDescription[] = "The transaction did not fail";

// The transaction whose payment, receipt and identifier a restored purchase reports: its first one.
const SKPaymentTransaction& FirstTransactionOf(const SKPaymentTransaction& transaction)
{
    // A transaction without an original counts as its own first one, so callers need no null
    // check. The result refers into the argument and must not outlive it.
    return transaction.originalTransaction ? *transaction.originalTransaction : transaction;
}

void CallStoreScript(const char* description, void** arguments)
{
    XCCallerCall(description, arguments);
}

void CallWithProductAndQuantity(const char* description, const SKPaymentTransaction& t)
{
    MonoString* product = XCCallerGetMonoString(t.payment.productIdentifier);
    // A local copy, because the script call takes the integer by address while the string is
    // passed as the object itself.
    int quantity = t.payment.quantity;
    void* arguments[] = {product, &quantity};
    if (product != nullptr)
        CallStoreScript(description, arguments);
}

void CallWithTransaction(const char* description, const SKPaymentTransaction& t, bool restored)
{
    // Chosen once, so that all four arguments describe the same transaction: the first one for a
    // restored purchase, otherwise the one passed in.
    const SKPaymentTransaction& source = restored ? FirstTransactionOf(t) : t;
    MonoString* identifier = XCCallerGetMonoString(source.transactionIdentifier);
    MonoString* receipt = XCCallerGetMonoString(EncodeReceiptBase64(source.transactionReceipt));
    MonoString* product = XCCallerGetMonoString(source.payment.productIdentifier);
    int quantity = source.payment.quantity;
    void* arguments[] = {identifier, receipt, product, &quantity};
    if (identifier != nullptr)
        CallStoreScript(description, arguments);
}

const char* StoreStateName(SKPaymentTransactionState state)
{
    switch (state)
    {
    case SKPaymentTransactionStatePurchasing:
        return "purchasing";
    case SKPaymentTransactionStatePurchased:
        return "purchased";
    case SKPaymentTransactionStateFailed:
        return "failed";
    case SKPaymentTransactionStateRestored:
        return "restored";
    }
    // Reached only by a value outside the four states above.
    return "unknown";
}

void CallWithFailure(const char* description, const SKPaymentTransaction& t)
{
    int code = 0;
    std::string text = kStoreNonFailureDescription;
    // Both conditions are needed: a failed transaction without an error also takes the else
    // branch, logging a warning and keeping the default code and text.
    if (t.transactionState == SKPaymentTransactionStateFailed && t.error)
    {
        code = t.error->code;
        text = t.error->localizedDescription;
    }
    else
        WarningString(FormatString("A store transaction in the %s state is reported as failed",
                                   StoreStateName(t.transactionState)));
    // Managed strings need a Mono domain, so this comes before any is created. An empty product
    // identifier or error text also ends the report here, after the warning has been logged.
    if (mono_domain_get() == nullptr || t.payment.productIdentifier.empty() || text.empty())
        return;
    MonoString* error = XCCallerGetMonoString(text);
    MonoString* product = XCCallerGetMonoString(t.payment.productIdentifier);
    int quantity = t.payment.quantity;
    void* arguments[] = {&code, error, product, &quantity};
    if (error != nullptr && product != nullptr)
        CallStoreScript(description, arguments);
}
} // namespace

std::string EncodeReceiptBase64(const std::string& bytes)
{
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Four characters for each started group of three bytes: 4 bytes give (4 + 2) / 3 * 4 = 8.
    out.reserve((bytes.size() + 2) / 3 * 4);
    size_t i = 0;
    // Written as i + 2 < size because size() - 2 would wrap around for inputs shorter than two
    // bytes.
    for (; i + 2 < bytes.size(); i += 3)
    {
        // The casts stop bytes above 127 from being sign-extended over their neighbours. "Man"
        // (77, 97, 110) packs to 0x4D616E, whose six-bit groups 19, 22, 5 and 46 give "TWFu".
        const unsigned v =
            (unsigned char)bytes[i] << 16 | (unsigned char)bytes[i + 1] << 8 | (unsigned char)bytes[i + 2];
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += kAlphabet[(v >> 6) & 63];
        out += kAlphabet[v & 63];
    }
    // One or two bytes are left over; the missing ones count as zero bits and are marked by
    // padding. "M" becomes "TQ==" and "Ma" becomes "TWE=".
    if (i < bytes.size())
    {
        unsigned v = (unsigned char)bytes[i] << 16;
        if (i + 1 < bytes.size())
            v |= (unsigned char)bytes[i + 1] << 8;
        out += kAlphabet[v >> 18];
        out += kAlphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::string FormatStorePrice(const SKProduct& product)
{
    // Locales whose language writes a decimal comma and the symbol after the amount.
    static const char* const kCommaLanguages[] = {"de", "fr", "es", "it", "nl", "pt", "ru",
                                                  "sv", "da", "fi", "nb", "pl", "cs", "tr"};
    // "de_DE" and "de-DE" both give "de". Without a separator the search returns npos, and substr
    // keeps the whole locale.
    const std::string language = product.priceLocale.substr(0, product.priceLocale.find_first_of("_-"));
    bool comma = false;
    for (const char* code : kCommaLanguages)
        comma = comma || language == code;
    std::string amount = product.price;
    if (comma)
    {
        for (char& c : amount)
            if (c == '.')
                c = ',';
        // The two bytes are a UTF-8 no-break space, which keeps amount and symbol on one line.
        return amount + "\xC2\xA0" + product.currencySymbol;
    }
    return product.currencySymbol + amount;
}

AppStore::AppStore(bool productionBuild) : m_ProductionBuild(productionBuild)
{
    // The queue calls back into this object, so the destructor has to remove it again.
    SKPaymentQueue::DefaultQueue().AddTransactionObserver(this);
}

AppStore::~AppStore()
{
    SKPaymentQueue::DefaultQueue().RemoveTransactionObserver(this);
}

// Invalidates the pointers GetProduct handed out. Transaction results and a request still under
// way are left alone.
void AppStore::ClearProducts()
{
    m_ProductIDs.clear();
    m_ProductData.clear();
    m_InvalidProductIdentifiers.clear();
    m_GotProducts = false;
}

void AppStore::AddProductID(const std::string& identifier)
{
    // A set, so adding the same identifier twice still asks for it once.
    m_ProductIDs.insert(identifier);
}

void AppStore::StartProductRequest()
{
    // Replaces and destroys any earlier request. The member keeps the new one alive until one of
    // the two response callbacks resets it.
    m_Request.reset(new SKProductsRequest(m_ProductIDs, this));
    m_Request->Start();
}

const SKProduct* AppStore::GetProduct(int index) const
{
    // The pointer leads into the vector, so it holds only until the products are cleared or
    // another response replaces them.
    return index >= 0 && index < (int)m_ProductData.size() ? &m_ProductData[index] : nullptr;
}

void AppStore::Purchase(const std::string& identifier)
{
    SKPayment payment;
    payment.productIdentifier = identifier;
    payment.quantity = 1;
    // Nothing is returned here; the outcome arrives later through UpdatedTransactions.
    SKPaymentQueue::DefaultQueue().AddPayment(payment);
}

// Reading and releasing both pick their transaction here, so they mean the same one as long as
// neither queue changes in between. With both queues empty the result is null and fromFailed is
// not written.
const SKPaymentTransactionRef* AppStore::HeadResult(bool* fromFailed) const
{
    if (!m_GoodTransactionResults.empty())
    {
        *fromFailed = false;
        return &m_GoodTransactionResults.front();
    }
    if (!m_BadTransactionResults.empty())
    {
        *fromFailed = true;
        return &m_BadTransactionResults.front();
    }
    return nullptr;
}

bool AppStore::GetTransactionResult(std::string& text) const
{
    bool fromFailed = false;
    const SKPaymentTransactionRef* head = HeadResult(&fromFailed);
    if (head == nullptr)
        return false;
    const SKPaymentTransaction& t = **head;
    if (fromFailed)
    {
        const std::string domain = t.error ? t.error->domain : std::string();
        // A failure with code 2 in domain "D" reads "0:?:D:2"; without an error object it reads
        // "0:?::0".
        text = "0:?:" + domain + ":" + std::to_string(t.error ? t.error->code : 0);
        return true;
    }
    if (t.transactionState == SKPaymentTransactionStatePurchased)
    {
        // The fields are identifier, product, quantity and receipt. The receipt's Base64 alphabet
        // has no colon, so encoding it adds no extra separators.
        text = "1:" + t.transactionIdentifier + ":" + t.payment.productIdentifier + ":" +
               std::to_string(t.payment.quantity) + ":" + EncodeReceiptBase64(t.transactionReceipt);
        return true;
    }
    if (t.transactionState == SKPaymentTransactionStateRestored)
    {
        // Product, quantity and receipt are taken from the first transaction, as the restored one
        // refers back to it.
        const SKPaymentTransaction& first = FirstTransactionOf(t);
        text = "2:" + t.transactionIdentifier + ":" + first.payment.productIdentifier + ":" +
               std::to_string(first.payment.quantity) + ":" + EncodeReceiptBase64(first.transactionReceipt);
        return true;
    }
    return false;
}

void AppStore::ReleaseTransactionResult()
{
    bool fromFailed = false;
    const SKPaymentTransactionRef* head = HeadResult(&fromFailed);
    if (head == nullptr)
        return;
    // Copied out first, because head points into the vector that the erase below changes.
    SKPaymentTransactionRef transaction = *head;
    std::vector<SKPaymentTransactionRef>& queue =
        fromFailed ? m_BadTransactionResults : m_GoodTransactionResults;
    queue.erase(queue.begin());
    // Set before finishing, so that RemovedTransactions finds it even if the queue reports the
    // removal during that call.
    m_LastReleasedWasFailure = fromFailed;
    SKPaymentQueue::DefaultQueue().FinishTransaction(transaction);
}

void AppStore::KillAllActiveTransactions()
{
    // A local copy, so finishing transactions cannot disturb the loop over them.
    const std::vector<SKPaymentTransactionRef> transactions =
        SKPaymentQueue::DefaultQueue().GetTransactions();
    // Purchasing transactions are skipped because StoreKit does not allow finishing them.
    for (const SKPaymentTransactionRef& t : transactions)
        if (t->transactionState != SKPaymentTransactionStatePurchasing)
            SKPaymentQueue::DefaultQueue().FinishTransaction(t);
}

void AppStore::ProductsRequestDidReceiveResponse(const std::vector<SKProduct>& products,
                                                 const std::vector<std::string>& invalidIdentifiers)
{
    // Everything is stored before the script is called, so the callback can already read the new
    // products.
    m_ProductData = products;
    m_InvalidProductIdentifiers = invalidIdentifiers;
    m_GotProducts = true;
    m_Request.reset();
    CallStoreScript("AppStoreEvents:Callback_RecievedProductDataResponse", nullptr);
}

void AppStore::ProductsRequestDidFail(const SKError& error)
{
    // Offline the store has already said so once; its requests' failures are not repeated in the log.
    if (error.localizedDescription != SKStoreOfflineDescription)
        WarningString("The store's product request failed: " + error.localizedDescription);
    // Product data and m_GotProducts stay as they were, so an earlier answer remains readable
    // after a failed request.
    m_Request.reset();
    // The game stops waiting for an answer; it asks again on resume or when the network returns.
    CallStoreScript("AppStoreEvents:Callback_ProductDataRequestFailed", nullptr);
}

// Each transaction is queued after its script call, so during the callback GetTransactionResult
// does not show it yet. Purchasing ones are announced but not queued, as they have no result to
// release.
void AppStore::UpdatedTransactions(const std::vector<SKPaymentTransactionRef>& transactions)
{
    for (const SKPaymentTransactionRef& t : transactions)
    {
        switch (t->transactionState)
        {
        case SKPaymentTransactionStatePurchasing:
            CallWithProductAndQuantity("AppStoreEvents:Callback_TransactionStarted", *t);
            break;
        case SKPaymentTransactionStatePurchased:
            CallWithTransaction("AppStoreEvents:Callback_TransactionCompleted", *t, false);
            m_GoodTransactionResults.push_back(t);
            break;
        case SKPaymentTransactionStateFailed:
            CallWithFailure("AppStoreEvents:Callback_TransactionFailed", *t);
            m_BadTransactionResults.push_back(t);
            break;
        case SKPaymentTransactionStateRestored:
            CallWithTransaction("AppStoreEvents:Callback_TransactionRestored", *t, true);
            m_GoodTransactionResults.push_back(t);
            break;
        }
    }
}

void AppStore::RemovedTransactions(const std::vector<SKPaymentTransactionRef>& transactions)
{
    for (const SKPaymentTransactionRef& t : transactions)
    {
        // The flag covers a single removal: that transaction is reported as failed without looking
        // at its state, and the rest of the batch goes by state.
        if (m_LastReleasedWasFailure)
        {
            CallWithFailure("AppStoreEvents:Callback_FailedTransactionWasRemoved", *t);
            m_LastReleasedWasFailure = false;
            continue;
        }
        switch (t->transactionState)
        {
        case SKPaymentTransactionStatePurchasing:
            CallWithProductAndQuantity("AppStoreEvents:Callback_StartedTransactionWasRemoved", *t);
            break;
        case SKPaymentTransactionStatePurchased:
            CallWithTransaction("AppStoreEvents:Callback_CompletedTransactionWasRemoved", *t, false);
            break;
        case SKPaymentTransactionStateFailed:
            CallWithFailure("AppStoreEvents:Callback_FailedTransactionWasRemoved", *t);
            break;
        case SKPaymentTransactionStateRestored:
            CallWithTransaction("AppStoreEvents:Callback_RestoredTransactionWasRemoved", *t, true);
            break;
        }
    }
}

void AppStore::RestoreCompletedTransactionsFailed(const SKError& error)
{
    // A failed restore concerns no single transaction, so the script gets only the error's code
    // and text.
    MonoString* description = XCCallerGetMonoString(error.localizedDescription);
    int code = error.code;
    void* arguments[] = {&code, description};
    if (description != nullptr)
        CallStoreScript("AppStoreEvents:Callback_RestoreCompletedTransactionsFailedWithError", arguments);
}

void AppStore::RestoreCompletedTransactionsFinished()
{
    CallStoreScript("AppStoreEvents:Callback_RestoreCompletedTransactionsFinished", nullptr);
}
