// The services' readers of outside bytes; the first byte picks the reader: the HTTP slots' response head
// and cookies, the compressed text files' decoder, the keychain file (what it reads must write and read
// back the same) and the store's three answers.
#include "Classes/CompressedTextFiles.h"
#include "Platform/Device/URLResponseHead.h"
#include "Platform/Services/Keychain.h"
#include "Platform/Services/StoreKit.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
void ResponseHead(const std::string& text)
{
    URLResponseHead head;
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        head.AddLine(text.data() + start, end - start);
        start = end;
    }
    if (head.GetStatus() < 0 || head.GetStatus() > 999 || head.GetHeaders().size() > 256)
        abort();
    for (const auto& cookie : head.GetCookies())
        if (cookie.first.empty())
            abort();
    head.FindHeader("Content-Type");
}

void CompressedText(const std::string& bytes)
{
    std::string text, compressed, again;
    if (!DecompressTextBytes(bytes, text))
        return;
    if (text.find('\0') != std::string::npos || !CompressTextBytes(text, compressed) ||
        !DecompressTextBytes(compressed, again) || again != text)
        abort();
}

void KeychainFile(const std::string& text)
{
    KeychainItems items, again;
    if (!ParseKeychainText(text, items))
        return;
    if (!ParseKeychainText(FormatKeychainText(items), again) || !(items == again))
        abort();
}

void StoreAnswers(const std::string& text)
{
    std::vector<SKProduct> products;
    std::vector<std::string> invalid;
    ReadStoreProductsAnswer(text, products, invalid);
    SKPaymentTransaction transaction;
    if (ReadStorePurchaseAnswer(text, transaction) &&
        transaction.transactionState == SKPaymentTransactionStateFailed && !transaction.error)
        abort();
    std::vector<SKPaymentTransactionRef> restored;
    if (ReadStoreRestoreAnswer(text, restored))
        for (const SKPaymentTransactionRef& t : restored)
            if (!t->originalTransaction)
                abort();
}
} // namespace

// Beside the committed seeds, each of them with one number at a time at the limits of its kind.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeNumberSeedsOf(*argc, *argv, 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 4)
    {
    case 0:
        ResponseHead(bytes);
        break;
    case 1:
        CompressedText(bytes);
        break;
    case 2:
        KeychainFile(bytes);
        break;
    default:
        StoreAnswers(bytes);
        break;
    }
    return 0;
}
