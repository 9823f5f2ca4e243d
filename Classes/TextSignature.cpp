#include "Classes/TextSignature.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace
{
const size_t kSignatureBufferSize = 8192;

EVP_MAC* SignatureMac()
{
    static EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    return mac;
}

// Writes one code point as UTF-8; returns the bytes written.
size_t PutCodePoint(uint32_t c, uint8_t* out)
{
    if (c < 0x80)
    {
        out[0] = (uint8_t)c;
        return 1;
    }
    if (c < 0x800)
    {
        out[0] = (uint8_t)(0xC0 | (c >> 6));
        out[1] = (uint8_t)(0x80 | (c & 0x3F));
        return 2;
    }
    if (c < 0x10000)
    {
        out[0] = (uint8_t)(0xE0 | (c >> 12));
        out[1] = (uint8_t)(0x80 | ((c >> 6) & 0x3F));
        out[2] = (uint8_t)(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = (uint8_t)(0xF0 | (c >> 18));
    out[1] = (uint8_t)(0x80 | ((c >> 12) & 0x3F));
    out[2] = (uint8_t)(0x80 | ((c >> 6) & 0x3F));
    out[3] = (uint8_t)(0x80 | (c & 0x3F));
    return 4;
}
} // namespace

bool SignUTF16Text(const uint16_t* text, size_t length, const uint8_t* key, size_t keyLength,
                   uint8_t digest[20])
{
    EVP_MAC* mac = SignatureMac();
    if (mac == nullptr)
        return false;
    EVP_MAC_CTX* context = EVP_MAC_CTX_new(mac);
    if (context == nullptr)
        return false;
    char digestName[] = "SHA1";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                     OSSL_PARAM_construct_end()};
    static const uint8_t kNoKey = 0;
    bool ok = EVP_MAC_init(context, keyLength > 0 ? key : &kNoKey, keyLength, parameters) == 1;
    uint8_t buffer[kSignatureBufferSize];
    size_t used = 0;
    size_t i = 0;
    while (ok && i < length)
    {
        // Runs of 16 ASCII units are copied as they are.
        if (i + 16 <= length && used + 16 <= kSignatureBufferSize)
        {
            uint16_t any = 0;
            for (size_t k = 0; k < 16; ++k)
                any |= text[i + k];
            if (any < 0x80)
            {
                for (size_t k = 0; k < 16; ++k)
                    buffer[used + k] = (uint8_t)text[i + k];
                used += 16;
                i += 16;
                continue;
            }
        }
        if (used + 4 > kSignatureBufferSize)
        {
            ok = EVP_MAC_update(context, buffer, used) == 1;
            used = 0;
            continue;
        }
        uint32_t c = text[i++];
        if (c >= 0xD800 && c <= 0xDBFF && i < length && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        used += PutCodePoint(c, buffer + used);
    }
    if (ok && used > 0)
        ok = EVP_MAC_update(context, buffer, used) == 1;
    size_t written = 0;
    if (ok)
        ok = EVP_MAC_final(context, digest, &written, 20) == 1 && written == 20;
    EVP_MAC_CTX_free(context);
    return ok;
}

PLUGIN_NATIVE NativeBool SignTextHMACSHA1(const uint16_t* text, int32_t length, const uint8_t* key,
                                          int32_t keyLength, uint8_t* digest)
{
    if (digest == nullptr || length < 0 || keyLength < 0 || (length > 0 && text == nullptr) ||
        (keyLength > 0 && key == nullptr))
        return 0;
    return ToNativeBool(SignUTF16Text(text, (size_t)length, key, (size_t)keyLength, digest));
}
