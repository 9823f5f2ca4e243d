// The container reader over arbitrary bytes: the header reader, the payload directory and a whole
// memory stream fed in arbitrary pieces. Whatever the bytes, the stream ends (done or failed), and the
// files it lists lie within what it produced.
#include "PlatformDependent/CommonWebPlugin/VantleWebStream.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Beside the committed seeds, each of them with its numbers at their limits, at every byte.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeSeedsOfArguments(*argc, *argv, {"raw", "web"}, 2, 160, true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;
    // The first byte picks the piece size, the second a prefix: a real header, or none.
    const size_t piece = size_t(data[0]) * 97 + 1;
    const bool withSignature = (data[1] & 1) != 0;
    const bool compressed = (data[1] & 2) != 0;
    std::string bytes;
    if (withSignature)
        bytes = compressed ? std::string("VantleWeb\0", 10) : std::string("VantleRaw\0", 10);
    bytes.append(reinterpret_cast<const char*>(data + 2), size - 2);

    WebStreamHeader header;
    const UInt8* begin = reinterpret_cast<const UInt8*>(bytes.data());
    const int result = ReadWebStreamHeader(header, begin, begin + bytes.size());
    if (result == kWebStreamHeaderComplete && header.entries.size() * 8 > bytes.size())
        abort();

    std::vector<FileStreamDirectoryItem> items;
    if (ParseFileStreamDirectory(begin, bytes.size(), items))
        for (const FileStreamDirectoryItem& item : items)
            if (item.end < item.start)
                abort();

    if (result != kWebStreamHeaderComplete)
        return 0;
    VantleWebStream* stream = new VantleWebStream(nullptr, 0);
    stream->Retain();
    for (size_t at = 0; at < bytes.size(); at += piece)
    {
        const size_t count = std::min(piece, bytes.size() - at);
        stream->Feed(begin + at, count, at + count == bytes.size());
        stream->UpdateEntries();
    }
    stream->WaitForWorker();
    if (!stream->IsWorkerFinished() && !stream->HasFailed())
        abort();
    if (FileStream* storage = stream->GetStorage())
        for (const FileStream::Entry& file : storage->GetFiles())
            if (file.offset + file.size > size_t(storage->GetProcessedSize()))
                abort();
    stream->Release();
    return 0;
}
