/*
 * Reads the fields of one object from a bounded range of a cached source. SetupRead must come
 * first, as it binds the range, the flags and the resource images that the other methods use.
 * Counts and references come from the stream itself, while bulk data may come from a resource
 * image, chosen with EnableResourceImage and then either resolved to a pointer or described by
 * path, offset and size.
 */
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Utilities/LogAssert.h"

static const char* const kStreamReadCacheWrapSource = "Runtime/Serialize/CacheWrap";

void StreamReadTransfer::SetupRead(CacheReaderBase& source, size_t start, size_t byteCount,
                                   TransferInstructionFlags flags, ResourceImage* const* images)
{
    m_Flags = flags;
    for (int i = 0; i < kResourceImageKindCount; i++)
        m_ResourceImages[i] = images ? images[i] : nullptr;
    m_ActiveResourceImage = nullptr;
    m_ResourceImageRequested = false;
    m_Cache.Init(source, start, byteCount);
}

bool StreamReadTransfer::TransferArraySize(SInt32& count, size_t minElementBytes)
{
    m_Cache.Read(count);
    // A count is at most 2^31 - 1, so the product fits in 64 bits.
    const uint64_t bytes = count < 0 ? UINT64_MAX : uint64_t(count) * uint64_t(minElementBytes);
    if (!m_Cache.CheckReadable(bytes > SIZE_MAX ? SIZE_MAX : size_t(bytes)))
    {
        count = 0;
        return false;
    }
    return true;
}

// Both halves are read in either mode to keep the stream position right. With remapping, a pathID
// of 0 or a missing resolver gives 0; without it, fileID already is the instance ID.
void StreamReadTransfer::TransferPPtr(SInt32& instanceID)
{
    SInt32 fileID = 0;
    SInt32 pathID = 0;
    m_Cache.Read(fileID);
    m_Cache.Read(pathID);
    if (NeedsInstanceIDRemapping())
    {
        SerializedReferenceResolver* resolver = GetDefaultReferenceResolver();
        instanceID =
            resolver != nullptr && pathID != 0 ? resolver->LocalFileIDToInstanceID(fileID, pathID) : 0;
    }
    else
        instanceID = fileID;
}

void StreamReadTransfer::TransferTypeless(unsigned* byteSize, const char*, TransferMetaFlags)
{
    SInt32 count = 0;
    TransferArraySize(count, 1);
    *byteSize = unsigned(count);
}

void StreamReadTransfer::TransferTypelessData(unsigned byteSize, void* data, TransferMetaFlags)
{
    if (data != nullptr)
        m_Cache.Read(data, byteSize);
    else
        m_Cache.Skip(byteSize);
    // Aligned also after an empty block, as the writer pads it.
    m_Cache.Align();
}

void StreamReadTransfer::EnableResourceImage(ResourceImageKind kind)
{
    m_ActiveResourceImage = m_ResourceImages[kind];
    m_ResourceImageRequested = true;
}

const void* StreamReadTransfer::ResolveResourceImage(UInt32 offset, size_t byteCount)
{
    if (m_ActiveResourceImage == nullptr || m_ActiveResourceImage->GetData() == nullptr)
    {
        LogMessage("Resource image for '" + m_Cache.GetSourceName() + "' couldn't be loaded!", 0,
                   kStreamReadCacheWrapSource, __LINE__, kLogModeError);
        return nullptr;
    }
    const size_t size = m_ActiveResourceImage->GetSize();
    // Testing offset first keeps the subtraction from wrapping: in a 100-byte image, offset 90
    // leaves 10 bytes, so a request for 20 is refused.
    if (offset > size || byteCount > size - offset)
    {
        LogMessage("The file '" + m_ActiveResourceImage->GetPath() +
                       "' is corrupted! Remove it and launch vantle again!\n[Position out of bounds!]",
                   0, kStreamReadCacheWrapSource, __LINE__, kLogModeSerious);
        return nullptr;
    }
    return m_ActiveResourceImage->GetData() + offset;
}

StreamedResourceInfo StreamReadTransfer::GetStreamedResourceInfo(UInt32 offset, UInt32 byteCount)
{
    StreamedResourceInfo info;
    info.offset = offset;
    info.size = byteCount;
    if (m_ActiveResourceImage != nullptr)
        info.path = m_ActiveResourceImage->GetPath();
    // The request is used up here; the next streamed resource needs its own EnableResourceImage
    // call.
    m_ActiveResourceImage = nullptr;
    m_ResourceImageRequested = false;
    return info;
}

void StreamReadTransfer::RefuseResourceImageArray()
{
    ErrorString("Only arrays of plain values can be read from a resource image");
}
