/*
 * Registers purchases: checks the session and the request's signature, verifies the store receipt,
 * credits the account once per transaction and returns the signed totals. Answer drives the whole
 * path and calls VerifyReceipt, which yields the transaction id used to spot repeats. Sessions,
 * signatures and settings come from m_Accounts. The credits and the used transactions live in
 * memory under m_Mutex, so they last as long as the object.
 */
#include "Tools/ServiceSimulator/SimulatorPurchases.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <sstream>

namespace
{
std::string PurchaseField(const SimulatorRequest& request, const char* name)
{
    const std::string* value = request.FindField(name);
    return value ? *value : std::string();
}

} // namespace

// Unwraps the receipt from outside in: Base64, a JSON document, then its payload and signature,
// each Base64 again. The payload is parsed only after its signature has been verified, and
// transaction is written only on success.
bool SimulatorPurchases::VerifyReceipt(const std::string& receipt, const std::string& product,
                                       std::string& transaction)
{
    std::string documentText, payload, signature;
    if (!DecodeSimulatorBase64(receipt, documentText))
        return false;
    nlohmann::json document = nlohmann::json::parse(documentText, nullptr, false);
    if (!document.is_object() || !document.contains("payload") || !document["payload"].is_string() ||
        !document.contains("signature") || !document["signature"].is_string() ||
        !DecodeSimulatorBase64(document["payload"].get<std::string>(), payload) ||
        !DecodeSimulatorBase64(document["signature"].get<std::string>(), signature))
        return false;
    // The key is read anew for every receipt, so a replaced file counts from the next purchase.
    // Without a readable key every receipt is refused.
    FILE* file = std::fopen((m_Folder + "/store-key.pem").c_str(), "r");
    if (file == nullptr)
        return false;
    EVP_PKEY* key = PEM_read_PUBKEY(file, nullptr, nullptr, nullptr);
    std::fclose(file);
    if (key == nullptr)
        return false;
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // The signature covers the decoded payload bytes, not their Base64 text. The null digest
    // leaves the choice to the key's type, and the one-shot verify also suits types such as
    // Ed25519 that take no separate digest.
    const bool genuine =
        EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1 &&
        EVP_DigestVerify(context, reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                         reinterpret_cast<const unsigned char*>(payload.data()), payload.size()) == 1;
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    if (!genuine)
        return false;
    nlohmann::json fields = nlohmann::json::parse(payload, nullptr, false);
    if (!fields.is_object() || !fields.contains("transaction-id") || !fields["transaction-id"].is_string() ||
        !fields.contains("product-id") || !fields["product-id"].is_string())
        return false;
    const std::string listed = fields["product-id"].get<std::string>();
    // The receipt's product id must end in the requested product: for "app.gems" and "gems" the
    // last four characters are compared, from position 4. An empty product is refused first, since
    // it would match the end of any id.
    if (product.empty() || listed.size() < product.size() ||
        listed.compare(listed.size() - product.size(), product.size(), product) != 0)
        return false;
    transaction = fields["transaction-id"].get<std::string>();
    return true;
}

bool SimulatorPurchases::Answer(const SimulatorRequest& request, SimulatorResponse& response)
{
    if (request.path != "/purchase/")
        return false;
    response.headers.emplace_back("Content-Type", "application/json");
    std::string accountId, session;
    if (request.method != "POST" || !m_Accounts.FindSession(request, accountId, session))
    {
        response.status = 401;
        response.body = "{\"error\": \"no session\"}";
        return true;
    }
    const std::string receipt = PurchaseField(request, "purchase"),
                      product = PurchaseField(request, "product");
    // The five values are joined in this order without separators, a missing field as empty text.
    // The client has to sign the same string.
    const std::string signedText = receipt + product + PurchaseField(request, "transaction") +
                                   PurchaseField(request, "quantity") + PurchaseField(request, "tag");
    const std::string* mac = request.FindHeader("X-Signature-Mac");
    if (mac == nullptr || *mac != m_Accounts.SignText(signedText))
    {
        response.status = 403;
        response.body = "{\"error\": \"refused\"}";
        return true;
    }
    // Held from the repeat check to the insert, so two simultaneous requests with one receipt
    // cannot both be credited.
    std::lock_guard<std::mutex> lock(m_Mutex);
    std::string transaction;
    int result = 0;
    // VerifyReceipt must stay on the left, because it fills in the transaction that the lookup
    // uses. The set is shared by all accounts, so a receipt used by one account is refused for
    // another, with status 200 and result 0.
    if (VerifyReceipt(receipt, product, transaction) && m_Transactions.count(transaction) == 0)
    {
        // "100 5 1" credits 100 secondary, 5 primary and 1 counter. A product without a setting
        // adds nothing but still uses up its transaction and answers 1.
        std::istringstream amounts(m_Accounts.CurrentSetting("credit." + product, "0 0 0"));
        Credit credit;
        amounts >> credit.secondary >> credit.primary >> credit.counter;
        Credit& total = m_Credits[accountId];
        total.secondary += credit.secondary;
        total.primary += credit.primary;
        total.counter += credit.counter;
        m_Transactions.insert(transaction);
        result = 1;
    }
    const Credit& total = m_Credits[accountId];
    const std::string secondary =
        std::to_string(std::stoll(m_Accounts.CurrentSetting("secondary", "0")) + total.secondary);
    const std::string primary =
        std::to_string(std::stoll(m_Accounts.CurrentSetting("primary", "0")) + total.primary);
    const std::string counter =
        std::to_string(std::stoll(m_Accounts.CurrentSetting("counter", "0")) + total.counter);
    // Signs the decimal texts joined together: 150, 15, 1, result 1 and session "abc" give
    // "1501511abc".
    std::string signature =
        m_Accounts.SignText(secondary + primary + counter + std::to_string(result) + session);
    // Changing the first character to a different one guarantees a mismatch while the length stays
    // the same.
    if (m_Accounts.CurrentSetting("signature", "") == "wrong")
        signature[0] = signature[0] == '0' ? '1' : '0';
    nlohmann::json answer = {{"sc", std::stoll(secondary)},
                             {"pc", std::stoll(primary)},
                             {"cnt", std::stoll(counter)},
                             {"result", result},
                             {"sig", signature}};
    response.body = answer.dump();
    return true;
}
