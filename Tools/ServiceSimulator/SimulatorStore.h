#pragma once

#include "Tools/ServiceSimulator/SimulatorHttp.h"

#include <map>
#include <mutex>
#include <openssl/evp.h>
#include <string>
#include <vector>

// The store's endpoints. The catalogue and the outcomes come from "store.txt" of the working folder:
//   product <id> | <title> | <description> | <price> | <locale> | <currency symbol> | <currency code>
//   fail <id> | <error code> | <error description>      a purchase of the product fails so
// Every purchase gets a transaction id of its own and a receipt signed with the store's key (Ed25519; its
// public key is "store-key.pem"): the JSON {"payload": Base64 of the receipt's JSON, "signature": Base64}.
//   POST /store/products  fields "id" (repeated)        → {"products": [...], "invalid": [...]}
//   POST /store/purchase  fields "id", "quantity"       → {"state": "purchased" | "failed", ...}
//   POST /store/restore                                  → {"transactions": [...]} of this run's purchases
class SimulatorStore
{
public:
    explicit SimulatorStore(const std::string& folder);
    ~SimulatorStore();
    bool Start(std::string& error);
    std::string GetPublicKeyPem() const;
    // False when the path is none of the store's.
    bool Answer(const SimulatorRequest& request, SimulatorResponse& response);

private:
    struct Product
    {
        std::string id, title, description, price, locale, symbol, code;
    };
    struct Failure
    {
        int code = 0;
        std::string description;
    };
    struct Purchase
    {
        std::string transactionId, productId, receipt;
        int quantity = 1;
    };
    void LoadCatalogue();
    std::string NewTransactionId();
    std::string SignReceipt(const std::string& transactionId, const std::string& productId, int quantity);

    std::string m_Folder;
    EVP_PKEY* m_Key = nullptr;
    std::mutex m_Mutex;
    std::vector<Product> m_Products;
    std::map<std::string, Failure> m_Failures;
    std::vector<Purchase> m_Purchases;
    long long m_NextTransaction = 1000000001;
};
