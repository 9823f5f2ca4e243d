#pragma once

#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

// ASCII case mapping; every other byte value is returned unchanged.
inline char ToLower(char c)
{
    return (c >= 'A' && c <= 'Z') ? (char)(c + ('a' - 'A')) : c;
}
inline char ToUpper(char c)
{
    return (c >= 'a' && c <= 'z') ? (char)(c - ('a' - 'A')) : c;
}
std::string ToLower(const std::string& text);
std::string ToUpper(const std::string& text);
// The text lower-cased without a heap copy when it fits the buffer; a longer one in the fallback.
std::string_view ToLowerInto(std::string_view text, char (&buffer)[256], std::string& fallback);

// Case-insensitive comparison: the difference of the first differing lowered (signed) characters.
int StrICmp(const char* a, const char* b);
inline int StrICmp(const std::string& a, const std::string& b)
{
    return StrICmp(a.c_str(), b.c_str());
}

// True when text starts with prefix; an empty prefix always matches.
bool BeginsWith(const char* text, const char* prefix);
bool BeginsWith(const std::string& text, const char* prefix);
bool BeginsWith(const std::string& text, const std::string& prefix);
bool EndsWith(const std::string& text, const std::string& suffix);

// Replaces every occurrence of find from start on, continuing after each inserted replacement.
void ReplaceAll(std::string& text, const std::string& find, const std::string& replacement, size_t start = 0);

std::string IntToString(int value);
int StringToInt(const char* text);
inline int StringToInt(const std::string& text)
{
    return StringToInt(text.c_str());
}

// Sign, digits and an optional fraction; no exponent. consumed (may be null) receives the characters read.
float SimpleStringToFloat(const char* text, int* consumed = nullptr);

std::string ConcatStrings(const std::string& a, const std::string& b);

int FormatIntoBuffer(char* buffer, size_t size, const char* format, va_list args);

// "major.minor.fix<letter><build>" as one comparable number: two major digits, minor, fix, release type
// (d 2, a 4, b 6, f/r 8) and three build digits, four bits each. An empty text gives 0.
int VersionStringToNumber(const char* text);
inline int VersionStringToNumber(const std::string& text)
{
    return VersionStringToNumber(text.c_str());
}
