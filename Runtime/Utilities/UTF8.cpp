/*
 * Converts UTF-8 to UTF-16 through one loop that tries the cheapest route first: eight ASCII bytes
 * at once, then one-unit sequences decoded inline, then a general path that checks and decodes the
 * rest. The shortcuts accept nothing the general path would refuse, so they affect only speed. The
 * string wrappers run that loop over the whole text with an output of as many units as the input
 * has bytes.
 */
#include "Runtime/Utilities/UTF8.h"
#include <cstring>

namespace
{
// Trailing bytes after each lead byte.
const uint8_t kTrailingBytes[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, //
};

// Subtracted from the shifted sum of a sequence's bytes, by trailing-byte count.
const uint32_t kOffsets[6] = {0x00000000u, 0x00003080u, 0x000E2080u, 0x03C82080u, 0xFA082080u, 0x82082080u};

const uint32_t kReplacementChar = 0xFFFD;

// Reads length bytes, so the caller must know they are there. The cases fall through from the last
// byte back to the lead, and a length outside 1 to 4 is refused.
bool IsLegalUTF8(const uint8_t* source, int length)
{
    uint8_t a;
    const uint8_t* p = source + length;
    switch (length)
    {
    default:
        return false;
    case 4:
        if ((a = *--p) < 0x80 || a > 0xBF)
            return false;
        [[fallthrough]];
    case 3:
        if ((a = *--p) < 0x80 || a > 0xBF)
            return false;
        [[fallthrough]];
    case 2:
        if ((a = *--p) > 0xBF)
            return false;
        // The lead narrows the second byte's range: E0 and F0 bar overlong forms, ED bars the
        // surrogates D800 to DFFF, and F4 bars code points above 10FFFF.
        switch (*source)
        {
        case 0xE0:
            if (a < 0xA0)
                return false;
            break;
        case 0xED:
            if (a < 0x80 || a > 0x9F)
                return false;
            break;
        case 0xF0:
            if (a < 0x90)
                return false;
            break;
        case 0xF4:
            if (a < 0x80 || a > 0x8F)
                return false;
            break;
        default:
            if (a < 0x80)
                return false;
        }
        [[fallthrough]];
    case 1:
        // 80 to BF are continuation bytes, and C0 and C1 could only start overlong forms.
        if (*source >= 0x80 && *source < 0xC2)
            return false;
    }
    return *source <= 0xF4;
}
} // namespace

int ConvertUTF8ToUTF16(const uint8_t** sourceStart, const uint8_t* sourceEnd, UTF16** targetStart,
                       UTF16* targetEnd, bool lenient)
{
    int result = kUTF8ConversionOK;
    const uint8_t* source = *sourceStart;
    UTF16* target = *targetStart;

    while (source < sourceEnd)
    {
        // Runs of ASCII go eight bytes at a time.
        while (sourceEnd - source >= 8 && targetEnd - target >= 8)
        {
            uint64_t word;
            std::memcpy(&word, source, 8);
            // A set top bit means a non-ASCII byte among the eight. The code below then takes one
            // character, and the block loop is tried again after it.
            if (word & 0x8080808080808080ull)
                break;
            for (int i = 0; i < 8; ++i)
                target[i] = source[i];
            source += 8;
            target += 8;
        }
        if (source >= sourceEnd)
            break;

        // Short forms that are always legal and give one unit, checked as the general path would.
        const uint8_t lead = *source;
        // With a full output these shortcuts are skipped, so the general path decides between an
        // exhausted source, an illegal sequence and an exhausted target, in that order.
        if (target < targetEnd)
        {
            if (lead < 0x80)
            {
                *target++ = lead;
                ++source;
                continue;
            }
            const ptrdiff_t left = sourceEnd - source;
            if (lead >= 0xC2 && lead <= 0xDF && left >= 2 && (source[1] & 0xC0) == 0x80)
            {
                *target++ = (UTF16)(((lead & 0x1F) << 6) | (source[1] & 0x3F));
                source += 2;
                continue;
            }
            if ((lead & 0xF0) == 0xE0 && left >= 3 && (source[1] & 0xC0) == 0x80 &&
                (source[2] & 0xC0) == 0x80 && (lead != 0xE0 || source[1] >= 0xA0) &&
                (lead != 0xED || source[1] <= 0x9F))
            {
                *target++ = (UTF16)(((lead & 0x0F) << 12) | ((source[1] & 0x3F) << 6) | (source[2] & 0x3F));
                source += 3;
                continue;
            }
        }

        const int extra = kTrailingBytes[*source];
        // Tested before legality so that no byte past sourceEnd is read.
        if (extra >= sourceEnd - source)
        {
            result = kUTF8SourceExhausted;
            break;
        }
        if (!IsLegalUTF8(source, extra + 1))
        {
            result = kUTF8SourceIllegal;
            break;
        }
        // Adds the raw bytes with their marker bits and removes the markers in one subtraction: F0
        // 9F 98 80 sums to 0x3CA1680, and less 0x3C82080 that is 0x1F600.
        uint32_t ch = 0;
        for (int i = 0; i < extra; ++i)
        {
            ch += *source++;
            ch <<= 6;
        }
        ch += *source++;
        ch -= kOffsets[extra];

        if (target >= targetEnd)
        {
            // Back to the lead byte, so a caller can resume with this sequence and a fresh output.
            source -= extra + 1;
            result = kUTF8TargetExhausted;
            break;
        }
        if (ch <= 0xFFFF)
        {
            if (ch >= 0xD800 && ch <= 0xDFFF)
            {
                if (!lenient)
                {
                    source -= extra + 1;
                    result = kUTF8SourceIllegal;
                    break;
                }
                *target++ = (UTF16)kReplacementChar;
            }
            else
            {
                *target++ = (UTF16)ch;
            }
        }
        else if (ch > 0x10FFFF)
        {
            if (!lenient)
            {
                source -= extra + 1;
                result = kUTF8SourceIllegal;
                break;
            }
            *target++ = (UTF16)kReplacementChar;
        }
        else
        {
            // A pair needs two free units and is never split. 0x1F600 becomes D83D DE00; 0xD7C0 is
            // 0xD800 less the 0x40 that 0x10000 contributes after the shift.
            if (target + 1 >= targetEnd)
            {
                source -= extra + 1;
                result = kUTF8TargetExhausted;
                break;
            }
            *target++ = (UTF16)((ch >> 10) + 0xD7C0);
            *target++ = (UTF16)((ch & 0x3FF) + 0xDC00);
        }
    }

    *sourceStart = source;
    *targetStart = target;
    return result;
}

bool UTF8ToUTF16(const char* source, size_t length, UTF16* output, size_t& outLength)
{
    const uint8_t* src = reinterpret_cast<const uint8_t*>(source);
    UTF16* target = output;
    int result = ConvertUTF8ToUTF16(&src, src + length, &target, output + length, true);
    if (result == kUTF8SourceIllegal)
    {
        // Units converted before the bad sequence stay in output, but the count says none.
        outLength = 0;
        return false;
    }
    outLength = (size_t)(target - output);
    return true;
}

bool UTF8StringToUTF16Vector(const std::string& text, dynamic_array<UTF16>& out)
{
    // Never too small: one to three bytes give one unit and four give two.
    out.resize(text.size());
    size_t count = 0;
    bool ok = UTF8ToUTF16(text.data(), text.size(), out.data(), count);
    out.resize(ok ? count : 0);
    return ok;
}
