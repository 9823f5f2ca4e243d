/*
 * Computes the keyed digest through OpenSSL and spells it in hex; the string overload forwards to
 * the pointer one.
 */
#include "Runtime/Misc/DataDigest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

const char* const kGameDataKeySetting = "GameDataKey";

bool ComputeDataDigest(const std::string& text, const std::string& key, std::string& hex)
{
    return ComputeDataDigest(reinterpret_cast<const unsigned char*>(text.data()), text.size(), key, hex);
}

bool ComputeDataDigest(const unsigned char* bytes, size_t length, const std::string& key, std::string& hex)
{
    // Cleared before the first check, so a failed call leaves no earlier digest behind.
    hex.clear();
    if (key.empty())
        return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    static const unsigned char kNothing = 0;
    // Empty input is hashed through a valid one-byte address with length 0.
    if (HMAC(EVP_sha256(), key.data(), int(key.size()), length > 0 ? bytes : &kNothing, length, digest,
             &size) == nullptr)
        return false;
    static const char kDigits[] = "0123456789abcdef";
    hex.reserve(size * 2);
    for (unsigned int i = 0; i < size; ++i)
    {
        // High half first: byte 0xA7 becomes "a7".
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 15]);
    }
    return true;
}
