#pragma once

// The encoded bytes a decoder reads: a copy held in memory, or a range of a file (a bundle's resource
// file). Reads never go outside the range.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

class AudioByteSource
{
public:
    virtual ~AudioByteSource() = default;
    // Bytes read at position (a short count at the end of the range; 0 past it or on a read failure).
    virtual size_t ReadAt(uint64_t position, void* buffer, size_t length) = 0;
    virtual uint64_t GetSize() const = 0;
    // Whole bytes in memory, or null for a file range.
    virtual const uint8_t* GetMemory() const { return nullptr; }
    // An independent reader of the same bytes (each playing compressed sample decodes on its own).
    virtual std::unique_ptr<AudioByteSource> Clone() const = 0;
};

// The bytes are shared by every clone.
std::unique_ptr<AudioByteSource> MakeAudioMemorySource(std::shared_ptr<const std::vector<uint8_t>> bytes);

// A range of a file; size 0 means to the end. Answers kAudioKitErrFileNotFound when the file cannot be
// opened and kAudioKitErrInvalidArgument when the range lies outside it.
int OpenAudioFileSource(const std::string& path, uint64_t offset, uint64_t size,
                        std::unique_ptr<AudioByteSource>& out);
