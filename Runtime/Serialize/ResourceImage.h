#pragma once

#include "Runtime/Serialize/SerializationTypes.h"
#include <cstddef>
#include <string>

// A companion file of a serialized file holding bulk array data out of line. A streamed image
// ("resS") is never read into memory and holds only its path.
class ResourceImage
{
public:
    ResourceImage(const std::string& path, bool streamed);
    ~ResourceImage();
    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    const UInt8* GetData() const { return m_Data; }
    size_t GetSize() const { return m_Size; }
    const std::string& GetPath() const { return m_Path; }

private:
    UInt8* m_Data;
    size_t m_Size;
    std::string m_Path;
};

// The file suffixes of the three images, in ResourceImageKind order: "resG", "res", "resS".
const char* GetResourceImageSuffix(int kind);
