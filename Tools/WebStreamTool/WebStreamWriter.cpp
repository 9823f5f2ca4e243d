/*
 * Builds a container in memory as one byte string. The file list becomes a payload, and a matching
 * list of end offsets becomes the header's entries; the header is then written with placeholders
 * for sizes that are known only later, and the body is added last. Both the payload and the end
 * offsets rest on the same directory size formula, so a change to the directory layout has to be
 * made in both. Numbers are big-endian, except for the length inside the LZMA form.
 */
#include "Tools/WebStreamTool/WebStreamWriter.h"
#include <cstdlib>
#include <cstring>

// The encoder is a C library, so its functions need C linkage to be found by the linker.
extern "C"
{
#include <lzma/LzmaEnc.h>
}

namespace
{
// Shifting makes the byte order independent of the machine: 0x01020304 is written as 01 02 03 04.
void PutU32(std::string& out, uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

void PutText(std::string& out, const std::string& text)
{
    out += text;
    out += '\0';
}

// Overwrites a value that PutU32 wrote earlier; the four bytes at that position must already
// exist.
void SetU32(std::string& out, size_t at, uint32_t value)
{
    out[at] = char(value >> 24);
    out[at + 1] = char(value >> 16);
    out[at + 2] = char(value >> 8);
    out[at + 3] = char(value);
}

void* EncoderAlloc(void*, size_t size)
{
    return malloc(size);
}

void EncoderFree(void*, void* address)
{
    free(address);
}

// The encoder is created, run and destroyed with this one allocator, so memory from malloc goes
// back to free.
ISzAlloc gEncoderAllocator = {&EncoderAlloc, &EncoderFree};
} // namespace

// Offsets count from the start of the uncompressed payload, so the directory size must be known
// before the first entry is written: 4 bytes for the count, then name, zero byte and two numbers
// per file. For "a.txt" with 10 bytes and "b" with 3 it is 4 + 14 + 10 = 28, giving the offsets 28
// and 38.
std::string BuildWebStreamPayload(const std::vector<WebStreamFile>& files)
{
    size_t directorySize = 4;
    for (const WebStreamFile& file : files)
        directorySize += file.name.size() + 1 + 8;
    std::string out;
    PutU32(out, uint32_t(files.size()));
    uint32_t offset = uint32_t(directorySize);
    for (const WebStreamFile& file : files)
    {
        PutText(out, file.name);
        PutU32(out, offset);
        PutU32(out, uint32_t(file.data.size()));
        offset += uint32_t(file.data.size());
    }
    for (const WebStreamFile& file : files)
        out += file.data;
    return out;
}

std::vector<uint32_t> WebStreamFileEnds(const std::vector<WebStreamFile>& files)
{
    // Starts where the directory ends, then adds each file's size. With the two files above the
    // ends are 38 and 41.
    size_t offset = 4;
    for (const WebStreamFile& file : files)
        offset += file.name.size() + 1 + 8;
    std::vector<uint32_t> ends;
    for (const WebStreamFile& file : files)
    {
        offset += file.data.size();
        ends.push_back(uint32_t(offset));
    }
    return ends;
}

std::string CompressLzmaAlone(const std::string& bytes, uint32_t dictionarySize, int level)
{
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = level;
    if (dictionarySize != 0)
        props.dictSize = dictionarySize;
    // Knowing the input size lets the encoder use a smaller dictionary for small input.
    props.reduceSize = uint32_t(bytes.size());
    props.numThreads = 1;

    CLzmaEncHandle encoder = LzmaEnc_Create(&gEncoderAllocator);
    if (encoder == nullptr)
        return std::string();
    std::string out;
    Byte header[LZMA_PROPS_SIZE];
    SizeT headerSize = LZMA_PROPS_SIZE;
    if (LzmaEnc_SetProps(encoder, &props) == SZ_OK &&
        LzmaEnc_WriteProperties(encoder, header, &headerSize) == SZ_OK)
    {
        // Room for data that does not compress: 3000 bytes get 3000 + 1000 + 1024 = 5024. The
        // encoder replaces capacity with the number of bytes it wrote, and only that many are
        // appended below.
        SizeT capacity = bytes.size() + bytes.size() / 3 + 1024;
        std::string data(capacity, '\0');
        const SRes result = LzmaEnc_MemEncode(encoder, reinterpret_cast<Byte*>(&data[0]), &capacity,
                                              reinterpret_cast<const Byte*>(bytes.data()), bytes.size(), 0,
                                              nullptr, &gEncoderAllocator, &gEncoderAllocator);
        if (result == SZ_OK)
        {
            out.assign(reinterpret_cast<const char*>(header), headerSize);
            const uint64_t size = bytes.size();
            // Lowest byte first: a size of 300 begins 2C 01. No end marker is requested from the
            // encoder, so this length is what tells where the data ends.
            for (int i = 0; i < 8; i++)
                out += char(size >> (8 * i));
            out.append(data.data(), capacity);
        }
    }
    LzmaEnc_Destroy(encoder, &gEncoderAllocator, &gEncoderAllocator);
    return out;
}

std::string WriteWebStream(const std::string& payload, const std::vector<uint32_t>& fileEnds,
                           const WebStreamWriteOptions& options)
{
    std::vector<std::pair<uint32_t, uint32_t>> entries = options.entries;
    // The flag decides, not the list: with useEntries set, an empty list writes a header with no
    // entries. Otherwise each file gives its index and its end offset.
    if (!options.useEntries)
    {
        entries.clear();
        for (size_t i = 0; i < fileEnds.size(); i++)
            entries.emplace_back(uint32_t(i), fileEnds[i]);
    }
    const std::string body =
        options.compressed ? CompressLzmaAlone(payload, options.dictionarySize, options.level) : payload;

    std::string out;
    PutText(out, options.compressed ? "VantleWeb" : "VantleRaw");
    PutU32(out, options.formatVersion);
    PutText(out, options.firstText);
    PutText(out, options.secondText);
    PutU32(out, options.reservedValue);
    // The position is remembered and zero written, because the header's size is not settled until
    // the padding has been added.
    const size_t headerSizeAt = out.size();
    PutU32(out, 0);
    PutU32(out, options.requiredEntries < 0 ? uint32_t(entries.size()) : uint32_t(options.requiredEntries));
    PutU32(out, uint32_t(entries.size()));
    for (const std::pair<uint32_t, uint32_t>& entry : entries)
    {
        PutU32(out, entry.first);
        PutU32(out, entry.second);
    }
    size_t completeSizeAt = 0;
    if (options.formatVersion >= 2)
    {
        completeSizeAt = out.size();
        PutU32(out, 0);
    }
    if (options.formatVersion >= 3)
        PutU32(out, 0);
    out.append(options.headerPadding, '\0');
    // The padding counts as header, so this value is also the offset at which the body starts. The
    // complete size adds the body as stored, compressed or not: a header of 100 bytes and a body
    // of 400 give 100 and 500. Both must be set before the body is appended, or out.size() would
    // already include it.
    SetU32(out, headerSizeAt, uint32_t(out.size()));
    if (options.formatVersion >= 2)
        SetU32(out, completeSizeAt, uint32_t(out.size() + body.size()));
    out += body;
    return out;
}

std::string WriteWebStream(const std::vector<WebStreamFile>& files, const WebStreamWriteOptions& options)
{
    return WriteWebStream(BuildWebStreamPayload(files), WebStreamFileEnds(files), options);
}
