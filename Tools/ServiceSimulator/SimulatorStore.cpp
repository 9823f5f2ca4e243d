/*
 * Plays an app store under "/store/": it lists products, sells them with signed receipts and gives
 * earlier purchases back on restore. Start makes the signing key and has to succeed before the
 * public key is asked for or a purchase is answered. Each store request takes m_Mutex and reloads
 * "store.txt", so edits to the catalogue count from the next request. Purchases and transaction
 * numbers are kept in memory and last as long as the object.
 */
#include "Tools/ServiceSimulator/SimulatorStore.h"
#include "Tools/ServiceSimulator/SimulatorCertificates.h"

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace
{
// Base64 needs 4 characters per started group of 3 bytes, and EVP_EncodeBlock adds a terminating
// zero that it does not count. For 5 bytes the buffer is 4 * 2 + 1 = 9 long, the call returns 8,
// and the resize drops the zero.
std::string SimulatorBase64(const std::string& bytes)
{
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(&out[0]),
                            reinterpret_cast<const unsigned char*>(bytes.data()), (int)bytes.size());
    out.resize((size_t)n);
    return out;
}

// Blank parts are kept as empty strings so that later fields hold their position: "a | | c" gives
// "a", "" and "c". A '|' at the very end adds no further part, so callers pad the result to the
// size they need.
std::vector<std::string> SplitStoreLine(const std::string& text)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, '|'))
    {
        size_t begin = part.find_first_not_of(" \t");
        parts.push_back(begin == std::string::npos
                            ? std::string()
                            : part.substr(begin, part.find_last_not_of(" \t") - begin + 1));
    }
    return parts;
}
} // namespace

SimulatorStore::SimulatorStore(const std::string& folder) : m_Folder(folder) {}

SimulatorStore::~SimulatorStore()
{
    EVP_PKEY_free(m_Key);
}

// The key pair is new on each start, so a receipt verifies only against the public key of the run
// that signed it.
bool SimulatorStore::Start(std::string& error)
{
    m_Key = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (m_Key == nullptr)
    {
        error = "the store's key could not be made";
        return false;
    }
    return true;
}

std::string SimulatorStore::GetPublicKeyPem() const
{
    return PublicKeyPem(m_Key);
}

// Called with m_Mutex held. Both containers are emptied first, as otherwise every request would
// add the catalogue again. A missing file leaves them empty, and lines that begin with neither
// keyword are ignored.
void SimulatorStore::LoadCatalogue()
{
    m_Products.clear();
    m_Failures.clear();
    std::ifstream file(m_Folder + "/store.txt");
    std::string line;
    while (std::getline(file, line))
    {
        if (line.compare(0, 8, "product ") == 0)
        {
            std::vector<std::string> p = SplitStoreLine(line.substr(8));
            // Pads missing fields with empty strings and cuts extra ones, so that p[0] to p[6]
            // exist: "product a | Coins" gives an id, a title and five empty fields.
            p.resize(7);
            m_Products.push_back({p[0], p[1], p[2], p[3], p[4], p[5], p[6]});
        }
        else if (line.compare(0, 5, "fail ") == 0)
        {
            std::vector<std::string> p = SplitStoreLine(line.substr(5));
            // The fields are product id, error code and description. A code that is missing or not
            // a number becomes 0, and a later line for the same product replaces the earlier one.
            p.resize(3);
            m_Failures[p[0]] = Failure{std::atoi(p[1].c_str()), p[2]};
        }
    }
}

// Takes no lock itself: the caller holds m_Mutex, which keeps two requests from getting the same
// number.
std::string SimulatorStore::NewTransactionId()
{
    return std::to_string(m_NextTransaction++);
}

// The payload is serialised once, and those exact bytes are both signed and encoded. A verifier
// checks the decoded payload as it stands, without having to rebuild the JSON in the same key
// order.
std::string SimulatorStore::SignReceipt(const std::string& transactionId, const std::string& productId,
                                        int quantity)
{
    nlohmann::json receipt = {{"transaction-id", transactionId},
                              {"product-id", productId},
                              {"quantity", quantity},
                              {"purchase-date", (long long)std::time(nullptr)}};
    const std::string payload = receipt.dump();
    // An Ed25519 signature is 64 bytes long. The length goes in as the room available and comes
    // back as the bytes written.
    unsigned char signature[64];
    size_t signatureLength = sizeof(signature);
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    // No digest is named because Ed25519 does its own hashing; for the same reason the payload is
    // signed in a single call and not in pieces.
    EVP_DigestSignInit(context, nullptr, nullptr, nullptr, m_Key);
    EVP_DigestSign(context, signature, &signatureLength,
                   reinterpret_cast<const unsigned char*>(payload.data()), payload.size());
    EVP_MD_CTX_free(context);
    nlohmann::json document = {
        {"payload", SimulatorBase64(payload)},
        {"signature", SimulatorBase64(std::string(reinterpret_cast<char*>(signature), signatureLength))}};
    return document.dump();
}

// Once the prefix matches, the result is true even for errors, so the server looks no further. The
// lock is held to the end, since every branch works on the catalogue, the purchases or the
// counter.
bool SimulatorStore::Answer(const SimulatorRequest& request, SimulatorResponse& response)
{
    if (request.path.compare(0, 7, "/store/") != 0)
        return false;
    std::lock_guard<std::mutex> lock(m_Mutex);
    LoadCatalogue();
    // Set before the branches so that error answers are marked as JSON too.
    response.headers.emplace_back("Content-Type", "application/json");
    if (request.method != "POST")
    {
        response.status = 400;
        response.body = "{\"error\": \"POST only\"}";
        return true;
    }
    if (request.path == "/store/products")
    {
        nlohmann::json products = nlohmann::json::array(), invalid = nlohmann::json::array();
        // Each "id" field is answered in the order sent, and an id sent twice is answered twice.
        // Ids outside the catalogue go into "invalid" and do not fail the request. If two products
        // share an id, the first in the file is used.
        for (const auto& field : request.form)
        {
            if (field.first != "id")
                continue;
            bool found = false;
            for (const Product& p : m_Products)
                if (p.id == field.second)
                {
                    products.push_back({{"id", p.id},
                                        {"title", p.title},
                                        {"description", p.description},
                                        {"price", p.price},
                                        {"locale", p.locale},
                                        {"currencySymbol", p.symbol},
                                        {"currencyCode", p.code}});
                    found = true;
                    break;
                }
            if (!found)
                invalid.push_back(field.second);
        }
        response.body = nlohmann::json({{"products", products}, {"invalid", invalid}}).dump();
        return true;
    }
    if (request.path == "/store/purchase")
    {
        const std::string* id = request.FindField("id");
        const std::string* quantityText = request.FindField("quantity");
        // A missing quantity means 1. Text that is not a number, such as "abc", reads as 0 and is
        // refused below together with zero and negative amounts.
        const int quantity = quantityText ? std::atoi(quantityText->c_str()) : 1;
        if (id == nullptr || id->empty() || quantity < 1)
        {
            response.status = 400;
            response.body = "{\"error\": \"a purchase names a product and a quantity of at least 1\"}";
            return true;
        }
        // A configured failure is a regular answer with state "failed", not an HTTP error. It is
        // decided before a transaction number is taken, so it leaves no trace in m_Purchases or
        // the counter.
        auto failure = m_Failures.find(*id);
        if (failure != m_Failures.end())
        {
            response.body = nlohmann::json({{"state", "failed"},
                                            {"errorCode", failure->second.code},
                                            {"errorDescription", failure->second.description}})
                                .dump();
            return true;
        }
        Purchase purchase;
        purchase.transactionId = NewTransactionId();
        purchase.productId = *id;
        purchase.quantity = quantity;
        // Signed once and kept with the purchase, so that a later restore returns the very same
        // receipt with its first purchase date.
        purchase.receipt = SignReceipt(purchase.transactionId, *id, quantity);
        m_Purchases.push_back(purchase);
        response.body = nlohmann::json({{"state", "purchased"},
                                        {"transactionId", purchase.transactionId},
                                        {"receipt", purchase.receipt}})
                            .dump();
        return true;
    }
    if (request.path == "/store/restore")
    {
        // Each restored purchase gets a new transaction number around the unchanged original. With
        // two purchases and 12 as the next number, a restore uses 12 and 13 and the one after it
        // 14 and 15. The new numbers are not stored as purchases, so repeated restores do not
        // lengthen the list.
        nlohmann::json transactions = nlohmann::json::array();
        for (const Purchase& p : m_Purchases)
            transactions.push_back({{"transactionId", NewTransactionId()},
                                    {"original",
                                     {{"transactionId", p.transactionId},
                                      {"productId", p.productId},
                                      {"quantity", p.quantity},
                                      {"receipt", p.receipt}}}});
        response.body = nlohmann::json({{"transactions", transactions}}).dump();
        return true;
    }
    response.status = 404;
    response.body = "{\"error\": \"no such store endpoint\"}";
    return true;
}
