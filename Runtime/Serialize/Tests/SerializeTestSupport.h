/*
 * Gives the serialization tests a temporary folder, a way to put raw bytes on disk, a reader over
 * bytes in memory and a pattern to fill it with. The reader serves its vector block by block and
 * notes direct reads and locked blocks, so a test can check what was asked for and whether locks
 * were given back. The folder should outlive the files opened in it, as its destructor deletes
 * them.
 */
#pragma once

#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

typedef ScopedLogCapture LogCapture;

// A scratch folder removed with everything in it at the end.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        char name[] = "/tmp/vantle-serialize-XXXXXX";
        // mkdtemp replaces the X's in place, so the name has to be a writable array and not a
        // string literal.
        m_Path = mkdtemp(name);
    }
    ~ScratchFolder()
    {
        std::string command = "rm -rf '" + m_Path + "'";
        if (system(command.c_str()) != 0)
            perror("rm");
    }
    std::string File(const std::string& name) const { return m_Path + "/" + name; }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_Path;
};

inline bool WriteBytesToFile(const std::string& path, const void* data, size_t size)
{
    FILE* f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = fwrite(data, 1, size, f) == size;
    // fclose comes first so that the file is closed even after a short write.
    return fclose(f) == 0 && ok;
}

// A byte vector served in blocks of any size, recording what the reader asks of it.
class RecordingSource : public CacheReaderBase
{
public:
    RecordingSource(std::vector<UInt8> data, size_t blockSize)
        : m_Data(std::move(data)), m_BlockSize(blockSize)
    {
    }

    struct Range
    {
        size_t position, count;
    };
    std::vector<Range> directReads;
    std::vector<size_t> lockedBlocks;
    int locked = 0;

    void ReadRange(void* destination, size_t position, size_t byteCount) override
    {
        directReads.push_back({position, byteCount});
        memcpy(destination, m_Data.data() + position, byteCount);
    }
    void LockBlock(size_t block, UInt8** begin, UInt8** end) override
    {
        lockedBlocks.push_back(block);
        locked++;
        // Clamping makes a block past the end an empty range: 10 bytes in blocks of 4 give 8 to 10
        // for block 2 and nothing for block 3.
        const size_t start = std::min(m_Data.size(), block * m_BlockSize);
        *begin = m_Data.data() + start;
        *end = m_Data.data() + std::min(m_Data.size(), start + m_BlockSize);
    }
    void UnlockBlock(size_t) override { locked--; }
    size_t GetBlockSize() const override { return m_BlockSize; }
    std::string GetSourceName() const override { return "recorded"; }
    size_t GetSourceLength() const override { return m_Data.size(); }

private:
    std::vector<UInt8> m_Data;
    size_t m_BlockSize;
};

inline std::vector<UInt8> CountingBytes(size_t size)
{
    std::vector<UInt8> bytes(size);
    // i * 7 alone repeats after 256 bytes; the second term shifts it, so byte 0 is 0 but byte 256
    // is 1.
    for (size_t i = 0; i < size; i++)
        bytes[i] = UInt8(i * 7 + i / 251);
    return bytes;
}
