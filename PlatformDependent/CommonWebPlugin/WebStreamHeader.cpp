/*
 * Parses the front of a web-stream container from the bytes received so far. Nothing is remembered
 * between calls: every attempt starts again at the first byte, so a caller that gets "needs more
 * bytes" can call again once the block holds more. The small readers move a shared cursor only
 * when they succeed, and the main function checks each field as soon as it is present.
 */
#include "PlatformDependent/CommonWebPlugin/WebStreamHeader.h"
#include <cstring>

bool ReadBigEndianU32(const UInt8*& cursor, const UInt8* end, UInt32& value)
{
    if (end - cursor < 4)
        return false;
    value = LoadBigEndianU32(cursor);
    cursor += 4;
    return true;
}

// The text excludes the zero byte and the cursor lands after it: "VantleRaw" gives nine characters
// and moves the cursor by ten. Without a terminator both stay unchanged.
bool ReadHeaderCString(const UInt8*& cursor, const UInt8* end, std::string& text)
{
    const void* terminator = memchr(cursor, 0, size_t(end - cursor));
    if (terminator == nullptr)
        return false;
    const UInt8* stop = static_cast<const UInt8*>(terminator);
    text.assign(reinterpret_cast<const char*>(cursor), size_t(stop - cursor));
    cursor = stop + 1;
    return true;
}

int ReadWebStreamHeader(WebStreamHeader& header, const UInt8* begin, const UInt8* end)
{
    const UInt8* cursor = begin;
    std::string signature;
    if (!ReadHeaderCString(cursor, end, signature))
        return kWebStreamHeaderNeedsMoreBytes;
    if (signature != "VantleWeb" && signature != "VantleRaw")
        return kWebStreamHeaderNotAWebStream;
    header.compressed = signature == "VantleWeb";

    if (!ReadBigEndianU32(cursor, end, header.formatVersion) ||
        !ReadHeaderCString(cursor, end, header.firstText) ||
        !ReadHeaderCString(cursor, end, header.secondText) ||
        !ReadBigEndianU32(cursor, end, header.reservedValue) ||
        !ReadBigEndianU32(cursor, end, header.headerSize))
        return kWebStreamHeaderNeedsMoreBytes;
    if (header.headerSize > kLargestWebStreamSize)
        return kWebStreamHeaderNotAWebStream;
    // The whole header must be present before it is accepted.
    if (UInt32(end - begin) < header.headerSize)
        return kWebStreamHeaderNeedsMoreBytes;

    UInt32 count = 0;
    if (!ReadBigEndianU32(cursor, end, header.requiredEntries) || !ReadBigEndianU32(cursor, end, count))
        return kWebStreamHeaderNeedsMoreBytes;
    if (header.requiredEntries > count)
        return kWebStreamHeaderNotAWebStream;
    // The count comes from outside: the pairs must be in the bytes before anything is allocated.
    if (uint64_t(count) * 8 > uint64_t(end - cursor))
        return kWebStreamHeaderNeedsMoreBytes;
    // Assigning replaces pairs left by an earlier attempt.
    header.entries.assign(count, std::pair<UInt32, UInt32>(0, 0));
    for (std::pair<UInt32, UInt32>& entry : header.entries)
    {
        // The results need no check, since the size test above proved the pairs are present: a
        // count of 3 needs 24 bytes.
        ReadBigEndianU32(cursor, end, entry.first);
        ReadBigEndianU32(cursor, end, entry.second);
    }

    header.completeFileSize = 0;
    if (header.formatVersion >= 2)
    {
        if (!ReadBigEndianU32(cursor, end, header.completeFileSize))
            return kWebStreamHeaderNeedsMoreBytes;
        if (header.completeFileSize > kLargestWebStreamSize)
            return kWebStreamHeaderNotAWebStream;
        UInt32 ignored = 0;
        // Versions above 2 carry one more word, which must be present though its value is dropped.
        if (header.formatVersion > 2 && !ReadBigEndianU32(cursor, end, ignored))
            return kWebStreamHeaderNeedsMoreBytes;
    }
    // Set only here, so a header given up halfway through a first attempt is not taken for a
    // finished one.
    header.complete = true;
    return kWebStreamHeaderComplete;
}
