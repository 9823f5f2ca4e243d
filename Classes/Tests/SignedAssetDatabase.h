#pragma once

// An asset database document as the asset server signs it, for the player tests that serve one.

#include <nlohmann/json.hpp>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <string>

inline std::string DigestHex(const unsigned char* bytes, unsigned int length)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned int i = 0; i < length; ++i)
    {
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

// The header with the entries' HMAC under the key, then the entries.
inline std::string SignedDatabase(int version, const nlohmann::ordered_json& entries, const std::string& key)
{
    const std::string text = entries.dump();
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), int(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
         text.size(), digest, &length);
    nlohmann::ordered_json header = {{"version", std::to_string(version)},
                                     {"appVersion", "1.0"},
                                     {"description", "served"},
                                     {"signature", DigestHex(digest, length)}};
    return header.dump() + "\n" + text + "\n";
}
