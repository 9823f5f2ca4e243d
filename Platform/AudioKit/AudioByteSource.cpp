/*
 * Reads encoded audio by position, either from a shared byte vector or from a range of an open
 * file. Both sources shorten a read at the end of their range and keep no read position that
 * callers depend on. A memory clone shares the vector, while a file clone opens the path again.
 * OpenAudioFileSource checks the range before it builds a file source, whose reads rely on that
 * check.
 */
#include "Platform/AudioKit/AudioByteSource.h"
#include "Platform/AudioKit/AudioKit.h"

#include <cstring>
#include <sys/stat.h>

namespace
{
class AudioMemorySource : public AudioByteSource
{
public:
    explicit AudioMemorySource(std::shared_ptr<const std::vector<uint8_t>> bytes) : m_Bytes(std::move(bytes))
    {
    }

    size_t ReadAt(uint64_t position, void* buffer, size_t length) override
    {
        // This test must come before the subtraction below, which is unsigned and would wrap to a
        // huge count for a position past the end.
        if (position >= m_Bytes->size())
            return 0;
        size_t n = std::min<uint64_t>(length, m_Bytes->size() - position);
        std::memcpy(buffer, m_Bytes->data() + position, n);
        return n;
    }
    uint64_t GetSize() const override { return m_Bytes->size(); }
    const uint8_t* GetMemory() const override { return m_Bytes->data(); }
    std::unique_ptr<AudioByteSource> Clone() const override
    {
        return std::make_unique<AudioMemorySource>(m_Bytes);
    }

private:
    std::shared_ptr<const std::vector<uint8_t>> m_Bytes;
};

class AudioFileRangeSource : public AudioByteSource
{
public:
    // Takes over the open file, which the destructor closes. Offset and size must already lie
    // within the file.
    AudioFileRangeSource(std::string path, FILE* file, uint64_t offset, uint64_t size)
        : m_Path(std::move(path)), m_File(file), m_Offset(offset), m_Size(size)
    {
    }
    ~AudioFileRangeSource() override { std::fclose(m_File); }

    size_t ReadAt(uint64_t position, void* buffer, size_t length) override
    {
        if (position >= m_Size)
            return 0;
        // With a size of 100, a 32-byte read at position 90 is cut to 10 bytes, so bytes after the
        // range are not returned.
        size_t n = std::min<uint64_t>(length, m_Size - position);
        // Positions count from the start of the range, hence the added offset. Seeking before each
        // read makes it independent of earlier ones.
        if (fseeko(m_File, (off_t)(m_Offset + position), SEEK_SET) != 0)
            return 0;
        return std::fread(buffer, 1, n, m_File);
    }
    uint64_t GetSize() const override { return m_Size; }
    std::unique_ptr<AudioByteSource> Clone() const override
    {
        // A shared FILE would let one reader move the other's position. The result is null if the
        // file can no longer be opened or no longer holds the range.
        std::unique_ptr<AudioByteSource> copy;
        OpenAudioFileSource(m_Path, m_Offset, m_Size, copy);
        return copy;
    }

private:
    std::string m_Path;
    FILE* m_File;
    uint64_t m_Offset, m_Size;
};
} // namespace

std::unique_ptr<AudioByteSource> MakeAudioMemorySource(std::shared_ptr<const std::vector<uint8_t>> bytes)
{
    return std::make_unique<AudioMemorySource>(std::move(bytes));
}

int OpenAudioFileSource(const std::string& path, uint64_t offset, uint64_t size,
                        std::unique_ptr<AudioByteSource>& out)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return kAudioKitErrFileNotFound;
    struct stat st;
    // Directories and devices are refused as not found, since only a regular file has a size the
    // range can be checked against.
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode))
    {
        std::fclose(file);
        return kAudioKitErrFileNotFound;
    }
    const uint64_t fileSize = (uint64_t)st.st_size;
    // Testing the offset first keeps the subtraction from wrapping, and subtracting avoids an
    // overflow in offset + size. In a 100-byte file with offset 40, size 61 is refused because
    // only 60 bytes remain, and size 0 becomes 60.
    if (offset > fileSize || (size != 0 && size > fileSize - offset))
    {
        std::fclose(file);
        return kAudioKitErrInvalidArgument;
    }
    out = std::make_unique<AudioFileRangeSource>(path, file, offset, size == 0 ? fileSize - offset : size);
    return kAudioKitOK;
}
