/*
 * Computes an HMAC-SHA1 over the UTF-8 form of a UTF-16 text, converting it piece by piece through
 * a fixed stack buffer. The native entry point checks its arguments and hands over to the signing
 * function, which takes a context keyed for the calling thread, fills the buffer, feeds it to the
 * MAC whenever it runs full and finishes with the 20-byte digest. Keying is repeated only when a
 * thread's key changes or its last keying failed.
 */
#include "Classes/TextSignature.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

#include <string>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
const size_t kSignatureBufferSize = 8192;

// One keyed context per thread, kept while the key stays the same.
struct SignatureContext
{
    EVP_MAC_CTX* context = nullptr;
    std::string key;
    bool keyed = false;
    ~SignatureContext() { EVP_MAC_CTX_free(context); }
};

EVP_MAC_CTX* KeyedContext(const uint8_t* key, size_t keyLength)
{
    static EVP_MAC* mac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    thread_local SignatureContext cached;
    if (mac == nullptr)
        return nullptr;
    if (cached.context == nullptr && (cached.context = EVP_MAC_CTX_new(mac)) == nullptr)
        return nullptr;
    const bool sameKey =
        cached.keyed && cached.key.size() == keyLength &&
        (keyLength == 0 ||
         cached.key.compare(0, keyLength, reinterpret_cast<const char*>(key), keyLength) == 0);
    // A null key makes OpenSSL restart the MAC with the key it already holds; this also discards
    // whatever an earlier call that failed midway had fed in.
    if (sameKey)
        return EVP_MAC_init(cached.context, nullptr, 0, nullptr) == 1 ? cached.context : nullptr;
    char digestName[] = "SHA1";
    const OSSL_PARAM parameters[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                     OSSL_PARAM_construct_end()};
    // A null key pointer would mean "keep the old key", so an empty key is passed as a valid
    // pointer with length 0.
    static const uint8_t kNoKey = 0;
    cached.keyed = EVP_MAC_init(cached.context, keyLength > 0 ? key : &kNoKey, keyLength, parameters) == 1;
    if (!cached.keyed)
        return nullptr;
    cached.key.assign(reinterpret_cast<const char*>(key), keyLength);
    return cached.context;
}

// Copies a run of 16 units that are all ASCII as bytes; false (nothing written) when one is not.
inline bool CopyAsciiBlock(const uint16_t* in, uint8_t* out)
{
#if defined(__SSE2__)
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8));
    // Any bit from 7 up marks a non-ASCII unit: 0x00E9 & 0xFF80 leaves 0x0080, so its lane is not
    // zero and the block is refused.
    const __m128i high = _mm_and_si128(_mm_or_si128(a, b), _mm_set1_epi16((short)0xFF80));
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128())) != 0xFFFF)
        return false;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(a, b));
    return true;
#else
    uint16_t any = 0;
    for (size_t k = 0; k < 16; ++k)
        any |= in[k];
    if (any >= 0x80)
        return false;
    for (size_t k = 0; k < 16; ++k)
        out[k] = (uint8_t)in[k];
    return true;
#endif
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
    EVP_MAC_CTX* context = KeyedContext(key, keyLength);
    if (context == nullptr)
        return false;
    bool ok = true;
    uint8_t buffer[kSignatureBufferSize];
    size_t used = 0;
    size_t i = 0;
    while (ok && i < length)
    {
        if (i + 16 <= length && used + 16 <= kSignatureBufferSize && CopyAsciiBlock(text + i, buffer + used))
        {
            used += 16;
            i += 16;
            continue;
        }
        // Four bytes is the longest single code point. At used = 8180 a block of 16 no longer fits
        // but single code points still do, until used passes 8188.
        if (used + 4 > kSignatureBufferSize)
        {
            ok = EVP_MAC_update(context, buffer, used) == 1;
            used = 0;
            continue;
        }
        uint32_t c = text[i++];
        // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 and takes two units. A high
        // surrogate followed by something else takes one, and the next unit is read on its own.
        if (c >= 0xD800 && c <= 0xDBFF && i < length && text[i] >= 0xDC00 && text[i] <= 0xDFFF)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i++] - 0xDC00);
        else if (c >= 0xD800 && c <= 0xDFFF)
            c = 0xFFFD;
        used += PutCodePoint(c, buffer + used);
    }
    if (ok && used > 0)
        ok = EVP_MAC_update(context, buffer, used) == 1;
    size_t written = 0;
    return ok && EVP_MAC_final(context, digest, &written, 20) == 1 && written == 20;
}

PLUGIN_NATIVE NativeBool SignTextHMACSHA1(const uint16_t* text, int32_t length, const uint8_t* key,
                                          int32_t keyLength, uint8_t* digest)
{
    // Negative lengths are refused before the casts, where -1 would become a huge size_t. A null
    // text or key is accepted with length 0.
    if (digest == nullptr || length < 0 || keyLength < 0 || (length > 0 && text == nullptr) ||
        (keyLength > 0 && key == nullptr))
        return 0;
    return ToNativeBool(SignUTF16Text(text, (size_t)length, key, (size_t)keyLength, digest));
}
