/*
 * Tests the in-app purchase store through its native functions, with a simulator process answering
 * as the shop. Requests and payments finish while a test waits for callbacks, so most steps start
 * something and then gather callbacks up to the one that ends it. Finished transactions stay
 * queued until the game releases them, and much of the checking concerns which result comes next
 * and how its removal is reported. The last test hands answer bodies directly to the readers.
 */
#include "Classes/AppStore.h"
#include "Classes/Tests/Services/ServiceTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <sstream>

namespace
{
// A product line gives id, title, description, price, locale, currency symbol and currency code.
// The fail line makes a purchase of gold2 end with error 2 and that text. The space after the euro
// sign's bytes also ends the last hex escape.
const char kStoreCatalogue[] = "product gold1 | Gold Pack | A pile of gold | 0.99 | en_US | $ | USD\n"
                               "product gold2 | Gold Crate | More gold | 4.99 | fr_FR | \xE2\x82\xAC | EUR\n"
                               "fail gold2 | 2 | The payment was cancelled\n";

// The folder is declared first because the simulator is built from its path. The catalogue is
// written before the device is pointed at the simulator, so no request can find it missing.
struct StoreFixture
{
    StoreFixture() : simulator(folder.root + "/simulator")
    {
        simulator.WriteFile("store.txt", kStoreCatalogue);
        folder.UseSimulator(simulator);
    }
    // The callbacks until one starts with the text (the ones before it included).
    std::vector<std::string> CallbacksUntil(const std::string& text)
    {
        std::vector<std::string> lines;
        // Taking the callbacks removes them, so each batch is added to the list, and only the
        // newest line is compared with the text. The wait's result is not used: after a timeout
        // the caller gets what has come so far, and its own checks must notice.
        RunUntil(
            [&]
            {
                for (const std::string& line : TakeScriptCallbacks())
                    lines.push_back(line);
                return !lines.empty() && lines.back().compare(0, text.size(), text) == 0;
            });
        return lines;
    }
    ServiceTestFolder folder;
    ServiceSimulatorProcess simulator;
};

// EVP_DecodeBlock counts padding as decoded zero bytes, so one byte is dropped for each trailing
// '='. For example, "QQ==" decodes to three bytes, and dropping two leaves "A". Malformed input
// gives a negative count and so an empty string.
std::string DecodeBase64(const std::string& text)
{
    std::string out(text.size(), '\0');
    int n = EVP_DecodeBlock((unsigned char*)&out[0], (const unsigned char*)text.data(), (int)text.size());
    out.resize(n < 0 ? 0 : (size_t)n);
    for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && !out.empty(); --i)
        out.pop_back();
    return out;
}
} // namespace

TEST(AppStore, ProductDataArrivesWithItsCallbackAndIsClearedAgain)
{
    StoreFixture f;
    ASSERT_NE(0, AppStoreManager_Create(1));
    EXPECT_EQ(0, AppStoreManager_GetProductCount());
    // The ids are added in the reverse of the order expected back, with one the shop doesn't know.
    // The two known products come back with gold1 at index 0, and the unknown id takes up no
    // index.
    AppStoreManager_AddProductID("gold2");
    AppStoreManager_AddProductID("gold1");
    AppStoreManager_AddProductID("unknown");
    AppStoreManager_StartProductRequest();
    // Still 0, because the answer is taken in only while the test waits for callbacks.
    EXPECT_EQ(0, AppStoreManager_GotProductData());
    EXPECT_EQ((std::vector<std::string>{"RecievedProductDataResponse"}),
              f.CallbacksUntil("RecievedProductDataResponse"));
    EXPECT_EQ(1, AppStoreManager_GotProductData());
    ASSERT_EQ(2, AppStoreManager_GetProductCount());
    EXPECT_EQ("gold1", TakeResult(AppStoreManager_GetProductIdentifier(0)));
    EXPECT_EQ("Gold Pack", TakeResult(AppStoreManager_GetProductTitle(0)));
    EXPECT_EQ("A pile of gold", TakeResult(AppStoreManager_GetProductDescription(0)));
    EXPECT_EQ("$0.99", TakeResult(AppStoreManager_GetFullProductPrice(0)));
    EXPECT_EQ("0.99", TakeResult(AppStoreManager_GetProductPrice(0)));
    EXPECT_EQ("$", TakeResult(AppStoreManager_GetProductCurrencySymbol(0)));
    EXPECT_EQ("USD", TakeResult(AppStoreManager_GetProductCurrencyCode(0)));
    // The full price follows the product's own locale: fr_FR gives a decimal comma, then a
    // no-break space and the sign, where en_US puts the sign in front.
    EXPECT_EQ("4,99\xC2\xA0\xE2\x82\xAC", TakeResult(AppStoreManager_GetFullProductPrice(1)));
    // With two products, index 2 is just past the end and gives a null result instead of failing.
    EXPECT_EQ("<null>", TakeResult(AppStoreManager_GetProductTitle(2)));
    AppStoreManager_ClearProducts();
    // Clearing resets the got-data flag along with the list, so the failed request below can't
    // pass on old data.
    EXPECT_EQ(0, AppStoreManager_GotProductData());
    EXPECT_EQ(0, AppStoreManager_GetProductCount());

    // A store that does not answer: no data, and the failure told so that the game stops waiting.
    f.simulator.WriteFile("rules.txt", "POST /store/products 503 body=down\n");
    AppStoreManager_AddProductID("gold1");
    AppStoreManager_StartProductRequest();
    EXPECT_EQ((std::vector<std::string>{"ProductDataRequestFailed"}), f.CallbacksUntil("ProductDataRequestFailed"));
    EXPECT_EQ(0, AppStoreManager_GotProductData());
    EXPECT_EQ(0, AppStoreManager_GetProductCount());
    AppStoreManager_Destroy();
    // The count can still be asked for after the store is destroyed, and is then zero.
    EXPECT_EQ(0, AppStoreManager_GetProductCount());
}

TEST(AppStore, GoodResultsComeBeforeFailedOnesUntilReleasedAndEachRemovalIsReported)
{
    StoreFixture f;
    AppStoreManager_Create(1);
    AppStoreManager_ReleaseTransactionResult(); // both queues empty: nothing
    EXPECT_EQ("<null>", TakeResult(AppStoreManager_GetTransactionResult()));

    // The failing purchase is made first on purpose, so that a queue served purely in order of
    // arrival would fail the result check below.
    AppStoreManager_Purchase("gold2");
    const std::vector<std::string> failed = f.CallbacksUntil("TransactionFailed");
    EXPECT_EQ((std::vector<std::string>{"TransactionStarted gold2 1",
                                        "TransactionFailed 2 The payment was cancelled gold2 1"}),
              failed);
    AppStoreManager_Purchase("gold1");
    const std::vector<std::string> completed = f.CallbacksUntil("TransactionCompleted");
    ASSERT_EQ(2u, completed.size());
    EXPECT_EQ("TransactionStarted gold1 1", completed[0]);
    // The callback is one line of words parted by spaces. Reading it with >> works because neither
    // the id nor the Base64 receipt contains a space.
    std::istringstream words(completed[1]);
    std::string name, id, receipt, product, quantity;
    words >> name >> id >> receipt >> product >> quantity;
    EXPECT_EQ("gold1", product);
    EXPECT_EQ("1", quantity);
    // Both payments are over, yet they stay in the payment queue until their results are released.
    EXPECT_EQ(2, AppStoreManager_GetNumTransactionsInPaymentQueue());

    // The purchased result first, whatever the order they came in, until it is released.
    const std::string purchased = "1:" + id + ":gold1:1:" + receipt;
    EXPECT_EQ(purchased, TakeResult(AppStoreManager_GetTransactionResult()));
    // Asked a second time to show that reading a result doesn't use it up.
    EXPECT_EQ(purchased, TakeResult(AppStoreManager_GetTransactionResult()));
    // The receipt is the store's signed document in Base64.
    const nlohmann::json document = nlohmann::json::parse(DecodeBase64(receipt), nullptr, false);
    // Parsing was told not to throw, so a receipt that isn't valid JSON gives a discarded value
    // and fails here.
    ASSERT_TRUE(document.is_object());
    EXPECT_TRUE(document.contains("payload"));
    EXPECT_TRUE(document.contains("signature"));

    AppStoreManager_ReleaseTransactionResult();
    EXPECT_EQ((std::vector<std::string>{"CompletedTransactionWasRemoved " + id + " " + receipt + " gold1 1"}),
              f.CallbacksUntil("CompletedTransactionWasRemoved"));
    // The first field is the kind of result: 0 failed, 1 purchased, 2 restored. A failed one
    // carries an error domain and code where the others have product, quantity and receipt.
    EXPECT_EQ("0:?:SKErrorDomain:2", TakeResult(AppStoreManager_GetTransactionResult()));
    AppStoreManager_ReleaseTransactionResult();
    EXPECT_EQ((std::vector<std::string>{"FailedTransactionWasRemoved 2 The payment was cancelled gold2 1"}),
              f.CallbacksUntil("FailedTransactionWasRemoved"));
    EXPECT_EQ("<null>", TakeResult(AppStoreManager_GetTransactionResult()));
    EXPECT_EQ(0, AppStoreManager_GetNumTransactionsInPaymentQueue());

    // The store gave each purchase its own transaction; the log holds no receipt.
    const std::vector<std::string> log = TakeServiceLog();
    for (const std::string& line : log)
        EXPECT_EQ(std::string::npos, line.find(receipt)) << line;
}

TEST(AppStore, AfterAFailureWasReleasedTheNextRemovalIsReportedAsAFailedOne)
{
    StoreFixture f;
    // A new store starts as if a failure had been released last.
    AppStore store(true);
    // Uses a store object of its own, because the flag under test starts out set only in a newly
    // made store.
    store.Purchase("gold1");
    f.CallbacksUntil("TransactionCompleted");
    // The purchase succeeded, so its transaction holds no error. That is why the failed report
    // carries code 0 and a text saying that it did not fail.
    store.KillAllActiveTransactions();
    EXPECT_EQ(
        (std::vector<std::string>{"FailedTransactionWasRemoved 0 The transaction did not fail gold1 1"}),
        f.CallbacksUntil("FailedTransactionWasRemoved"));
    EXPECT_EQ(1, CountServiceLog(TakeServiceLog(),
                                 "A store transaction in the purchased state is reported as failed"));
    // The flag is clear again: the next removal is reported by its state.
    store.Purchase("gold1");
    f.CallbacksUntil("TransactionCompleted");
    store.KillAllActiveTransactions();
    // The same two steps now give the completed callback, which shows that reporting one removal
    // cleared the flag.
    EXPECT_EQ(1u, f.CallbacksUntil("CompletedTransactionWasRemoved").size());
}

TEST(AppStore, ARestoreResultCarriesTheRestoringIdAndItsCallbackTheFirstPurchasesId)
{
    StoreFixture f;
    AppStoreManager_Create(0);
    AppStoreManager_Purchase("gold1");
    const std::vector<std::string> completed = f.CallbacksUntil("TransactionCompleted");
    std::istringstream words(completed.back());
    std::string name, firstId, receipt;
    words >> name >> firstId >> receipt;
    // The first purchase is released before restoring, so the next result read can only be the
    // restored one.
    AppStoreManager_ReleaseTransactionResult();
    f.CallbacksUntil("CompletedTransactionWasRemoved");

    SKPaymentQueue::DefaultQueue().RestoreCompletedTransactions();
    const std::vector<std::string> restored = f.CallbacksUntil("RestoreCompletedTransactionsFinished");
    ASSERT_EQ(2u, restored.size());
    EXPECT_EQ("TransactionRestored " + firstId + " " + receipt + " gold1 1", restored[0]);
    const std::string result = TakeResult(AppStoreManager_GetTransactionResult());
    ASSERT_EQ(0u, result.find("2:"));
    // Cuts out the id between the first two colons. In "2:1007:gold1:1:..." the second colon is at
    // 6, so four characters are taken from position 2, giving "1007".
    const std::string restoringId = result.substr(2, result.find(':', 2) - 2);
    EXPECT_NE(firstId, restoringId);
    EXPECT_EQ("2:" + restoringId + ":gold1:1:" + receipt, result);

    // A restore the store refuses.
    AppStoreManager_ReleaseTransactionResult();
    // This time the restore itself is refused. The callback carries code 0 and a text naming the
    // HTTP status.
    f.simulator.WriteFile("rules.txt", "POST /store/restore 500 body=no\n");
    SKPaymentQueue::DefaultQueue().RestoreCompletedTransactions();
    const std::vector<std::string> refused = f.CallbacksUntil("RestoreCompletedTransactionsFailedWithError");
    EXPECT_EQ("RestoreCompletedTransactionsFailedWithError 0 The store answered with status 500",
              refused.back());
}

// EXPECT_EXIT runs the block in a child process, so the store it leaves busy doesn't touch the
// other tests. Nothing waits for answers there, so both requests are still pending at the end.
// _Exit(2) skips the static destructors and reports a wrong count, while exit(0) runs them, which
// is what this test is about.
TEST(AppStore, AProcessEndingWithTheStoreAskingExitsCleanly)
{
    ServiceTestFolder folder;
    // The natives' store is a static of its own: it goes at exit with a product request and a payment
    // still under way, after the store kit's own statics would be gone.
    EXPECT_EXIT(
        {
            folder.facts.storeServer = "http://127.0.0.1:9";
            SetDeviceFacts(folder.facts);
            AppStoreManager_Create(1);
            AppStoreManager_AddProductID("gold1");
            AppStoreManager_StartProductRequest();
            AppStoreManager_Purchase("gold1");
            if (SKPaymentQueue::DefaultQueue().GetPendingRequestCount() != 2)
                std::_Exit(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(StoreAnswers, ReadersTakeOnlyAnswersOfTheStoresForm)
{
    // The same lists are passed to the refused answers too. Only the return value is checked for
    // those, so nothing is promised about the lists' contents after a refusal.
    std::vector<SKProduct> products;
    std::vector<std::string> invalid;
    EXPECT_TRUE(ReadStoreProductsAnswer(R"({"products": [], "invalid": ["x"]})", products, invalid));
    EXPECT_EQ((std::vector<std::string>{"x"}), invalid);
    for (const char* bad :
         {"", "[]", R"({"products": {}, "invalid": []})", R"({"products": [1], "invalid": []})",
          R"({"products": [{"id": "a"}], "invalid": []})", R"({"products": [], "invalid": [1]})"})
        EXPECT_FALSE(ReadStoreProductsAnswer(bad, products, invalid)) << bad;
    // A failed purchase needs a code and a description. The refused answers include a purchased
    // state with nothing else, a state of another name, and an error code of 1e20, far beyond the
    // range of an int.
    SKPaymentTransaction t;
    EXPECT_TRUE(
        ReadStorePurchaseAnswer(R"({"state": "failed", "errorCode": 2, "errorDescription": "no"})", t));
    EXPECT_EQ(SKPaymentTransactionStateFailed, t.transactionState);
    for (const char* bad :
         {R"({"state": "purchased"})", R"({"state": "failed", "errorCode": 1e20, "errorDescription": ""})",
          R"({"state": "other"})", "{"})
        EXPECT_FALSE(ReadStorePurchaseAnswer(bad, t)) << bad;
    // An entry with only its transaction id is not enough, and one incomplete entry makes the
    // reader refuse the answer.
    std::vector<SKPaymentTransactionRef> restored;
    EXPECT_FALSE(ReadStoreRestoreAnswer(R"({"transactions": [{"transactionId": "1"}]})", restored));
}
