#pragma once

#include "Runtime/Serialize/SerializationTypes.h"
#include <string>
#include <utility>
#include <vector>

// The largest size (header, file, offset) a web stream may give.
constexpr UInt32 kLargestWebStreamSize = 0x7FFFFFFFu;

// The container's header: a signature ("VantleWeb": LZMA payload, "VantleRaw": stored payload), then
// big-endian u32 fields and zero-terminated texts.
struct WebStreamHeader
{
    UInt32 formatVersion = 0;
    std::string firstText;
    std::string secondText;
    UInt32 reservedValue = 0;
    UInt32 headerSize = 0;
    UInt32 completeFileSize = 0;
    UInt32 requiredEntries = 0;
    // (kept value, payload offset at which the entry is complete)
    std::vector<std::pair<UInt32, UInt32>> entries;
    bool complete = false;
    bool compressed = false;
};

enum WebStreamHeaderResult
{
    kWebStreamHeaderComplete = 0,
    kWebStreamHeaderNeedsMoreBytes = 1,
    kWebStreamHeaderNotAWebStream = 2,
};

// Sizes of 2^31 and more are refused as not a web stream; the entry count must fit the bytes present.
int ReadWebStreamHeader(WebStreamHeader& header, const UInt8* begin, const UInt8* end);

bool ReadBigEndianU32(const UInt8*& cursor, const UInt8* end, UInt32& value);
bool ReadHeaderCString(const UInt8*& cursor, const UInt8* end, std::string& text);

// Big-endian u32 from four bytes.
inline UInt32 LoadBigEndianU32(const UInt8* p)
{
    return (UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]);
}
