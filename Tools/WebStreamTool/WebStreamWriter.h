#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// Writes web-stream containers: a header (signature, format version, two texts, a reserved value, the
// header size, required entries, entries, and from version 2 the complete file size, from version 3 one
// more value), then the payload (a directory and the files' bytes), LZMA-compressed ("VantleWeb") or
// stored ("VantleRaw").
struct WebStreamFile
{
    std::string name;
    std::string data;
};

struct WebStreamWriteOptions
{
    bool compressed = true;
    uint32_t formatVersion = 3;
    std::string firstText = "vantle/2";
    std::string secondText = "3.5.7";
    uint32_t reservedValue = 0;
    // -1: every entry is required.
    int64_t requiredEntries = -1;
    // Empty: one entry per file, complete at the file's end. Else (kept value, payload offset) pairs.
    std::vector<std::pair<uint32_t, uint32_t>> entries;
    bool useEntries = false;
    // Bytes between the last header field and the payload.
    uint32_t headerPadding = 0;
    // LZMA dictionary size (0: the encoder's default for the size).
    uint32_t dictionarySize = 1u << 20;
    int level = 5;
};

// The uncompressed payload: u32 count, per file name, offset, size (big-endian), then the files.
std::string BuildWebStreamPayload(const std::vector<WebStreamFile>& files);
// Payload offsets at which each file is complete, in directory order.
std::vector<uint32_t> WebStreamFileEnds(const std::vector<WebStreamFile>& files);
// The LZMA-alone form: 5 property bytes, the size as 8 bytes little-endian, the data. Empty on failure.
std::string CompressLzmaAlone(const std::string& bytes, uint32_t dictionarySize, int level);
// A container around a payload made by BuildWebStreamPayload (or any other bytes).
std::string WriteWebStream(const std::string& payload, const std::vector<uint32_t>& fileEnds,
                           const WebStreamWriteOptions& options);
std::string WriteWebStream(const std::vector<WebStreamFile>& files, const WebStreamWriteOptions& options);
