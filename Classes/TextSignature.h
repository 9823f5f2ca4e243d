#pragma once

#include "Classes/PluginNatives.h"
#include <cstddef>
#include <cstdint>

// The HMAC-SHA1 of a UTF-16 text's UTF-8 bytes, the bytes written as the managed UTF-8 encoder writes them
// (a surrogate without its partner as U+FFFD), without building the UTF-8 copy. False when the digest
// cannot be computed.
bool SignUTF16Text(const uint16_t* text, size_t length, const uint8_t* key, size_t keyLength,
                   uint8_t digest[20]);

// The scripts' form: length in UTF-16 units, digest a 20-byte buffer.
PLUGIN_NATIVE NativeBool SignTextHMACSHA1(const uint16_t* text, int32_t length, const uint8_t* key,
                                          int32_t keyLength, uint8_t* digest);
