#include "Runtime/Misc/DataDigest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

const char* const kGameDataKeySetting = "GameDataKey";

bool ComputeDataDigest(const std::string& text, const std::string& key, std::string& hex)
{
    hex.clear();
    if (key.empty())
        return false;
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (HMAC(EVP_sha256(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
             text.size(), digest, &length) == nullptr)
        return false;
    static const char kDigits[] = "0123456789abcdef";
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i)
    {
        hex.push_back(kDigits[digest[i] >> 4]);
        hex.push_back(kDigits[digest[i] & 15]);
    }
    return true;
}
