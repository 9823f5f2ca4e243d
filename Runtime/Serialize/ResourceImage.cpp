/*
 * Loads a whole companion file into one heap block that the image owns and frees. If the image is
 * streamed, cannot be opened, is too large or gets no memory, the data stays null and the size 0.
 */
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/SerializePaths.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Utilities/LogAssert.h"

const char* GetResourceImageSuffix(int kind)
{
    static const char* const kSuffixes[kResourceImageKindCount] = {"resG", "res", "resS"};
    return kind >= 0 && kind < kResourceImageKindCount ? kSuffixes[kind] : "";
}

ResourceImage::ResourceImage(const std::string& path, bool streamed)
    : m_Data(nullptr), m_Size(0), m_Path(path)
{
    if (streamed)
        return;
    FileCacherRead file(path, 1 << 16, 1);
    if (!file.IsOpen())
        return;
    const size_t size = file.GetSourceLength();
    if (size >= kMaxAllocationSize)
    {
        ErrorString(FormatString("Resource image '%s' is too large to load", path.c_str()));
        return;
    }
    // An empty file still gets one byte, so its data pointer is not null although its size is 0,
    // unlike an image that was not loaded.
    m_Data = static_cast<UInt8*>(VANTLE_MALLOC_NULL(kMemResource, size > 0 ? size : 1));
    if (m_Data == nullptr)
    {
        ErrorString(FormatString("Could not allocate the resource image '%s'", path.c_str()));
        return;
    }
    file.ReadRange(m_Data, 0, size);
    m_Size = size;
}

ResourceImage::~ResourceImage()
{
    if (m_Data)
        VANTLE_FREE(kMemResource, m_Data);
}
