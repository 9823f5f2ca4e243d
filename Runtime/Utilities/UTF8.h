#pragma once

#include "Runtime/Utilities/dynamic_array.h"
#include <cstddef>
#include <cstdint>
#include <string>

typedef uint16_t UTF16;

enum UTF8ConversionResult
{
    kUTF8ConversionOK = 0,
    kUTF8SourceExhausted = 1, // the source ends inside a sequence
    kUTF8TargetExhausted = 2, // the output is full
    kUTF8SourceIllegal = 3,   // an ill-formed sequence
};

// Converts until the source ends, the output is full or a sequence is ill-formed, advancing both
// positions past what was converted. Lenient: code points that cannot be UTF-16 become U+FFFD.
int ConvertUTF8ToUTF16(const uint8_t** sourceStart, const uint8_t* sourceEnd, UTF16** targetStart,
                       UTF16* targetEnd, bool lenient);

// output holds length units. False (and outLength 0) for ill-formed text; a cut-off last sequence is
// dropped.
bool UTF8ToUTF16(const char* source, size_t length, UTF16* output, size_t& outLength);
bool UTF8StringToUTF16Vector(const std::string& text, dynamic_array<UTF16>& out);
