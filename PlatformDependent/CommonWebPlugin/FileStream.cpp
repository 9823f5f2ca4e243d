#include "PlatformDependent/CommonWebPlugin/FileStream.h"
#include "PlatformDependent/CommonWebPlugin/WebStreamHeader.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cstring>

extern "C"
{
#include <lzma/LzmaDec.h>
}

static_assert(kFileStreamBlockSize == kMemoryFileBlockSize, "web streams hand their blocks to the loader");

const char* const kDirectoryErrorText = "Invalid Vantle Web File (Can't read Directory).";

namespace
{
// The decoder's dictionary never needs to be larger than the output, nor larger than this.
const UInt32 kLargestDictionary = 128u << 20;

void* LzmaAlloc(void*, size_t size)
{
    return VANTLE_MALLOC_NULL(kMemFile, size);
}

void LzmaFree(void*, void* address)
{
    if (address != nullptr)
        VANTLE_FREE(kMemFile, address);
}

ISzAlloc gLzmaAllocator = {&LzmaAlloc, &LzmaFree};

void PrintBlockFailure(bool table, int size)
{
    if (table)
        PrintConsole("Could not allocate decompress buffer blocks array (size %d)\n", size);
    else
        PrintConsole("Could not allocate small decompress buffer block (size %d)\n", size);
}
} // namespace

bool ParseFileStreamDirectory(const UInt8* bytes, size_t length, std::vector<FileStreamDirectoryItem>& items)
{
    items.clear();
    const UInt8* cursor = bytes;
    const UInt8* end = bytes + length;
    UInt32 count = 0;
    if (!ReadBigEndianU32(cursor, end, count))
        return false;
    // Each file takes at least 9 bytes: a count past the bytes cannot be read.
    if (uint64_t(count) * 9 > uint64_t(end - cursor))
        return false;
    items.reserve(count);
    for (UInt32 i = 0; i < count; i++)
    {
        FileStreamDirectoryItem item;
        UInt32 offset = 0, size = 0;
        if (!ReadHeaderCString(cursor, end, item.name) || !ReadBigEndianU32(cursor, end, offset) ||
            !ReadBigEndianU32(cursor, end, size))
            return false;
        if (uint64_t(offset) + size > kLargestWebStreamSize)
            return false;
        item.start = offset;
        item.end = offset + size;
        items.push_back(std::move(item));
    }
    return true;
}

// FileStream

void FileStream::SetError(const std::string& error)
{
    if (m_Error.empty())
        m_Error = error;
}

bool FileStream::ReadDirectory(const UInt8* bytes, size_t length)
{
    m_Files.clear();
    std::vector<FileStreamDirectoryItem> items;
    if (!ParseFileStreamDirectory(bytes, length, items))
    {
        SetError(kDirectoryErrorText);
        return false;
    }
    for (const FileStreamDirectoryItem& item : items)
        AddFile(item.name, item.start, item.end);
    return true;
}

void FileStream::AppendEntry(const std::string& name, UInt32 start, UInt32 end, UInt8** blocks)
{
    Entry entry;
    entry.name = name;
    entry.blocks = blocks;
    entry.offset = start;
    entry.size = end - start;
    m_Files.push_back(std::move(entry));
}

void FileStream::AddCompleteFile(const std::string& name, UInt32 start, UInt32 end, UInt8** blocks)
{
    if (UInt32(GetProcessedSize()) >= end && end >= start)
        AppendEntry(name, start, end, blocks);
}

bool FileStream::ReadMemoryDirectory(UInt8** blocks, bool suppressErrors)
{
    // Blocks below the processed size are made before the size is published.
    const int processed = GetProcessedSize();
    if (processed == 0)
    {
        m_Files.clear();
        return true;
    }
    const size_t length = size_t(std::min(processed, kFileStreamBlockSize));
    if (!suppressErrors)
        return ReadDirectory(blocks[0], length);
    // Read on the main thread while the worker runs: no error is written here.
    std::vector<FileStreamDirectoryItem> items;
    m_Files.clear();
    if (!ParseFileStreamDirectory(blocks[0], length, items))
        return false;
    for (const FileStreamDirectoryItem& item : items)
        AddFile(item.name, item.start, item.end);
    return true;
}

void FileStream::CheckMemoryDirectoryAtEnd(UInt8** blocks)
{
    // A directory that cannot be read once everything is in never will be.
    std::vector<FileStreamDirectoryItem> items;
    const int processed = GetProcessedSize();
    if (processed > 0 &&
        !ParseFileStreamDirectory(blocks[0], size_t(std::min(processed, kFileStreamBlockSize)), items))
        SetError(kDirectoryErrorText);
}

// FileStreamBlocks

FileStreamBlocks::~FileStreamBlocks()
{
    if (m_Table == nullptr)
        return;
    for (int i = 0; i < m_Count; i++)
        if (m_Table[i] != nullptr)
            VANTLE_FREE(kMemFile, m_Table[i]);
    VANTLE_FREE(kMemFile, m_Table);
}

bool FileStreamBlocks::Allocate(int size)
{
    const int count = std::max(size, 0) / kFileStreamBlockSize + 1;
    m_Table = static_cast<UInt8**>(VANTLE_MALLOC_NULL(kMemFile, sizeof(UInt8*) * size_t(count)));
    if (m_Table == nullptr)
    {
        PrintBlockFailure(true, size);
        return false;
    }
    std::fill(m_Table, m_Table + count, nullptr);
    m_Count = count;
    return true;
}

bool FileStreamBlocks::Write(int pos, const UInt8* bytes, int length)
{
    while (length > 0)
    {
        const int block = pos / kFileStreamBlockSize;
        const int at = pos % kFileStreamBlockSize;
        if (block >= m_Count)
            return false;
        if (m_Table[block] == nullptr)
        {
            m_Table[block] = static_cast<UInt8*>(VANTLE_MALLOC_NULL(kMemFile, kFileStreamBlockSize));
            if (m_Table[block] == nullptr)
            {
                PrintBlockFailure(false, kFileStreamBlockSize);
                return false;
            }
        }
        const int count = std::min(length, kFileStreamBlockSize - at);
        memcpy(m_Table[block] + at, bytes, size_t(count));
        bytes += count;
        pos += count;
        length -= count;
    }
    return true;
}

// CompressedFileStream

struct CompressedFileStream::Decoder
{
    CLzmaDec state;
};

CompressedFileStream::CompressedFileStream() {}

CompressedFileStream::~CompressedFileStream()
{
    FreeDecoder();
}

void CompressedFileStream::FreeDecoder()
{
    if (m_Decoder != nullptr)
    {
        LzmaDec_Free(&m_Decoder->state, &gLzmaAllocator);
        delete m_Decoder;
        m_Decoder = nullptr;
    }
    if (m_OutputBuffer != nullptr)
    {
        VANTLE_FREE(kMemFile, m_OutputBuffer);
        m_OutputBuffer = nullptr;
    }
    m_DecoderStarted = false;
}

void CompressedFileStream::StartDecoder(const UInt8*& bytes, int& length)
{
    const int take = std::min(length, 13 - m_HeaderCount);
    memcpy(m_HeaderBytes + m_HeaderCount, bytes, size_t(take));
    m_HeaderCount += take;
    bytes += take;
    length -= take;
    if (m_HeaderCount < 13)
        return;

    const UInt8* h = m_HeaderBytes;
    const UInt32 total = UInt32(h[5]) | (UInt32(h[6]) << 8) | (UInt32(h[7]) << 16) | (UInt32(h[8]) << 24);
    if (total > kLargestWebStreamSize)
    {
        SetError(FormatString("Invalid Vantle Web File (LZMA size %u is too large).", total));
        return;
    }
    // The dictionary is made no larger than the output can reach back.
    UInt8 props[5];
    memcpy(props, h, 5);
    const UInt32 dictionary =
        UInt32(h[1]) | (UInt32(h[2]) << 8) | (UInt32(h[3]) << 16) | (UInt32(h[4]) << 24);
    const UInt32 needed = std::min(std::max(total, UInt32(4096)), kLargestDictionary);
    if (dictionary > needed)
    {
        props[1] = UInt8(needed);
        props[2] = UInt8(needed >> 8);
        props[3] = UInt8(needed >> 16);
        props[4] = UInt8(needed >> 24);
    }

    m_Decoder = new Decoder();
    LzmaDec_Construct(&m_Decoder->state);
    const SRes result = LzmaDec_Allocate(&m_Decoder->state, props, 5, &gLzmaAllocator);
    if (result != SZ_OK)
    {
        delete m_Decoder;
        m_Decoder = nullptr;
        SetError(FormatString(
            "Invalid Vantle Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
            int(result), h[0], h[1], h[2], h[3], h[4]));
        return;
    }
    LzmaDec_Init(&m_Decoder->state);
    m_TotalSize = int(total);
    m_OutputBuffer = static_cast<UInt8*>(VANTLE_MALLOC_NULL(kMemFile, kFileStreamOutputSize));
    if (m_OutputBuffer == nullptr)
    {
        PrintBlockFailure(false, kFileStreamOutputSize);
        SetError("Invalid Vantle Web File (out of memory for the decoder's output).");
        return;
    }
    m_DecoderStarted = true;
}

void CompressedFileStream::Process(const UInt8* bytes, int length)
{
    if (HasError())
        return;
    if (!m_DecoderStarted)
    {
        StartDecoder(bytes, length);
        if (!m_DecoderStarted)
            return;
    }
    while (length > 0 && !HasError())
    {
        const int produced = m_Produced.load(std::memory_order_relaxed);
        const int left = m_TotalSize - produced;
        SizeT room = kFileStreamOutputSize;
        ELzmaFinishMode mode = LZMA_FINISH_ANY;
        if (left <= kFileStreamOutputSize)
        {
            room = SizeT(left);
            mode = LZMA_FINISH_END;
        }
        SizeT consumed = SizeT(length);
        ELzmaStatus status;
        const SRes result =
            LzmaDec_DecodeToBuf(&m_Decoder->state, m_OutputBuffer, &room, bytes, &consumed, mode, &status);
        if (result != SZ_OK)
        {
            SetError("Invalid Vantle Web File (Decompression Failure).");
            return;
        }
        if (room > 0)
        {
            WriteDecompressed(int(room));
            if (HasError())
                return;
            m_Produced.store(produced + int(room), std::memory_order_release);
        }
        bytes += consumed;
        length -= int(consumed);
        // The stream has ended: the rest is ignored.
        if (consumed == 0 && room == 0)
            return;
    }
}

void CompressedFileStream::Finish()
{
    if (!m_DecoderStarted && m_Decoder == nullptr && !HasError())
        SetError(FormatString("Invalid Vantle Web File (LZMA header to short, got %d, needed %d).",
                              m_HeaderCount, 13));
    FreeDecoder();
}

// CompressedFileStreamMemory

void CompressedFileStreamMemory::AddFile(const std::string& name, UInt32 start, UInt32 end)
{
    AddCompleteFile(name, start, end, m_Blocks.GetTable());
}

void CompressedFileStreamMemory::WriteDecompressed(int length)
{
    if (!m_Blocks.IsAllocated() && !m_Blocks.Allocate(m_TotalSize))
    {
        SetError(FormatString("Could not allocate decompress buffer blocks array (size %d)", m_TotalSize));
        return;
    }
    if (!m_Blocks.Write(m_Produced.load(std::memory_order_relaxed), m_OutputBuffer, length))
        SetError(
            FormatString("Could not allocate small decompress buffer block (size %d)", kFileStreamBlockSize));
}

bool CompressedFileStreamMemory::ReadDirectory(bool suppressErrors)
{
    return ReadMemoryDirectory(m_Blocks.GetTable(), suppressErrors);
}

void CompressedFileStreamMemory::Finish()
{
    CheckMemoryDirectoryAtEnd(m_Blocks.GetTable());
    CompressedFileStream::Finish();
}

// UncompressedFileStream

void UncompressedFileStream::AddFile(const std::string& name, UInt32 start, UInt32 end)
{
    AddCompleteFile(name, start, end, m_Blocks.GetTable());
}

bool UncompressedFileStream::FitsExpectedSize(int length)
{
    const int received = m_Received.load(std::memory_order_relaxed);
    if (int64_t(received) + length > int64_t(m_ExpectedSize))
    {
        ErrorString(FormatString("Processing more than expected, %lld < %d", (long long)received + length,
                                 m_ExpectedSize));
        return false;
    }
    return true;
}

void UncompressedFileStream::Process(const UInt8* bytes, int length)
{
    if (HasError())
        return;
    if (!m_Blocks.IsAllocated() && !m_Blocks.Allocate(m_ExpectedSize))
    {
        SetError(FormatString("Could not allocate decompress buffer blocks array (size %d)", m_ExpectedSize));
        return;
    }
    if (!FitsExpectedSize(length))
        return;
    const int received = m_Received.load(std::memory_order_relaxed);
    if (!m_Blocks.Write(received, bytes, length))
    {
        SetError(
            FormatString("Could not allocate small decompress buffer block (size %d)", kFileStreamBlockSize));
        return;
    }
    m_Received.store(received + length, std::memory_order_release);
}

bool UncompressedFileStream::ReadDirectory(bool suppressErrors)
{
    return ReadMemoryDirectory(m_Blocks.GetTable(), suppressErrors);
}

void UncompressedFileStream::Finish()
{
    CheckMemoryDirectoryAtEnd(m_Blocks.GetTable());
}

// MemoryFileStream

MemoryFileStream::~MemoryFileStream()
{
    for (size_t i = 0; i < m_OwnedBlockTables.size(); i++)
    {
        for (size_t b = 0; b < m_OwnedBlockCounts[i]; b++)
            VANTLE_FREE(kMemFile, m_OwnedBlockTables[i][b]);
        VANTLE_FREE(kMemFile, m_OwnedBlockTables[i]);
    }
}

void MemoryFileStream::AddFile(const std::string& name, const void* data, size_t size)
{
    const size_t blockCount = (size + kFileStreamBlockSize - 1) / kFileStreamBlockSize;
    UInt8** blocks =
        static_cast<UInt8**>(VANTLE_MALLOC(kMemFile, std::max<size_t>(1, blockCount) * sizeof(UInt8*)));
    for (size_t b = 0; b < blockCount; b++)
    {
        const size_t start = b * kFileStreamBlockSize;
        const size_t count = std::min<size_t>(kFileStreamBlockSize, size - start);
        blocks[b] = static_cast<UInt8*>(VANTLE_MALLOC(kMemFile, kFileStreamBlockSize));
        memcpy(blocks[b], static_cast<const UInt8*>(data) + start, count);
    }
    Entry entry;
    entry.name = name;
    entry.blocks = blocks;
    entry.offset = 0;
    entry.size = size;
    m_Files.push_back(entry);
    m_OwnedBlockTables.push_back(blocks);
    m_OwnedBlockCounts.push_back(blockCount);
    m_Size += int(size);
}
