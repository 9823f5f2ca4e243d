/*
 * Small string helpers for case mapping, prefix and suffix tests, replacement, number conversion
 * and packing version texts into comparable numbers. They share no state. The case functions all
 * build on the single-character mapping from the header, so bytes that are not ASCII letters pass
 * through them unchanged.
 */
#include "Runtime/Utilities/Word.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string ToLower(const std::string& text)
{
    std::string r(text);
    for (char& c : r)
        c = ToLower(c);
    return r;
}

std::string_view ToLowerInto(std::string_view text, char (&buffer)[256], std::string& fallback)
{
    char* lower = buffer;
    // Exactly 256 characters still fit, because no terminating zero is written. The view points
    // into buffer or fallback and is valid only while that one is unchanged.
    if (text.size() > sizeof(buffer))
    {
        fallback.resize(text.size());
        lower = fallback.data();
    }
    for (size_t i = 0; i < text.size(); ++i)
        lower[i] = ToLower(text[i]);
    return std::string_view(lower, text.size());
}

std::string ToUpper(const std::string& text)
{
    std::string r(text);
    for (char& c : r)
        c = ToUpper(c);
    return r;
}

int StrICmp(const char* a, const char* b)
{
    for (;; ++a, ++b)
    {
        // Signed on every platform, so bytes from 0x80 up sort before ASCII ones and before the
        // end of the text.
        signed char ca = (signed char)ToLower(*a);
        signed char cb = (signed char)ToLower(*b);
        if (ca != cb)
            return ca - cb;
        if (ca == 0)
            return 0;
    }
}

bool BeginsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool BeginsWith(const std::string& text, const char* prefix)
{
    // compare clips the range to the text, so a shorter text simply compares unequal.
    return text.compare(0, std::strlen(prefix), prefix) == 0;
}

bool BeginsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    // The size test comes first because the subtraction would wrap for a shorter text.
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement, size_t start)
{
    // An empty find matches at every position, so the loop below would not end.
    if (find.empty())
        return;
    size_t pos = start;
    while ((pos = text.find(find, pos)) != std::string::npos)
    {
        text.replace(pos, find.size(), replacement);
        // Skipping the replacement keeps it from being searched again, so replacing a with aa
        // still ends.
        pos += replacement.size();
    }
}

std::string IntToString(int value)
{
    char buffer[256];
    std::snprintf(buffer, sizeof(buffer), "%i", value);
    return buffer;
}

int StringToInt(const char* text)
{
    return (int)std::atol(text);
}

float SimpleStringToFloat(const char* text, int* consumed)
{
    // Text such as -12.5e3 gives -12.5 with 5 characters consumed; abc gives 0 with none consumed.
    const char* p = text;
    bool negative = false;
    if (*p == '+' || *p == '-')
    {
        negative = *p == '-';
        ++p;
    }
    double value = 0.0;
    while (*p >= '0' && *p <= '9')
    {
        value = value * 10.0 + (*p - '0');
        ++p;
    }
    if (*p == '.')
    {
        ++p;
        double weight = 0.1;
        while (*p >= '0' && *p <= '9')
        {
            value += (*p - '0') * weight;
            weight *= 0.1;
            ++p;
        }
    }
    if (consumed)
        *consumed = (int)(p - text);
    return (float)(negative ? -value : value);
}

std::string ConcatStrings(const std::string& a, const std::string& b)
{
    std::string r;
    r.reserve(a.size() + b.size());
    r += a;
    r += b;
    return r;
}

int FormatIntoBuffer(char* buffer, size_t size, const char* format, va_list args)
{
    // Returns the length the full text needs even when it was cut to fit, or a negative value on
    // an encoding error.
    return std::vsnprintf(buffer, size, format, args);
}

// Values rise in the order d, a, b, then f and r together, so otherwise equal versions compare in
// that order; an unknown letter ranks below them all.
static int ReleaseType(char letter)
{
    switch (letter)
    {
    case 'd':
    case 'D':
        return 2;
    case 'a':
    case 'A':
        return 4;
    case 'b':
    case 'B':
        return 6;
    case 'f':
    case 'F':
    case 'r':
    case 'R':
        return 8;
    default:
        return 0;
    }
}

int VersionStringToNumber(const char* text)
{
    if (text == nullptr || *text == 0)
        return 0;

    const char* p = text;
    int major = *p++ - '0';
    if (*p >= '0' && *p <= '8')
        major = major * 10 + (*p++ - '0');

    int minor = 0, fix = 0, build = 0;
    // A text that ends before its letter counts as r: 5.0 gives 0x05008000.
    char letter = 'r';
    bool readBuild = false;
    if (*p != 0)
    {
        if (*p != '.')
        {
            letter = *p++;
            readBuild = true;
        }
        else if (*++p != 0)
        {
            minor = *p++ - '0';
            if (*p != 0)
            {
                if (*p != '.')
                {
                    letter = *p++;
                    readBuild = true;
                }
                else if (*++p != 0)
                {
                    fix = *p++ - '0';
                    if (*p != 0)
                    {
                        letter = *p++;
                        readBuild = true;
                    }
                }
            }
        }
    }
    if (readBuild)
    {
        for (int i = 0; i < 3 && *p != 0; ++i)
            build = build * 10 + (*p++ - '0');
    }

    // Characters that are not digits give odd values; each field keeps to its own four bits.
    auto nibble = [](int v) { return (unsigned)(v % 10) & 0xFu; };
    // 4.6.1f1 packs to 0x04618001: major 04, minor 6, fix 1, type 8, build 001.
    unsigned result = nibble(major / 10) << 28 | nibble(major) << 24 | nibble(minor) << 20 |
                      nibble(fix) << 16 | (unsigned)ReleaseType(letter) << 12 | nibble(build / 100) << 8 |
                      nibble(build / 10) << 4 | nibble(build);
    return (int)result;
}
