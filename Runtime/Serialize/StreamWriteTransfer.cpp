/*
 * Sets up a write and stores object references, typeless blocks and resource image arrays.
 * SetupWrite must come first, since it binds the cache to its sink. EnableResourceImage arms a
 * request for one array: the array transfer then ends in WriteToResourceImage, which appends the
 * elements to the image's sink, writes their count and offset to the stream and clears the
 * request.
 */
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Utilities/LogAssert.h"
#include <atomic>

static std::atomic<SerializedReferenceResolver*> s_DefaultReferenceResolver{nullptr};

void SetDefaultReferenceResolver(SerializedReferenceResolver* resolver)
{
    s_DefaultReferenceResolver.store(resolver);
}

SerializedReferenceResolver* GetDefaultReferenceResolver()
{
    return s_DefaultReferenceResolver.load();
}

void StreamWriteTransfer::SetupWrite(CacheWriterBase& sink, TransferInstructionFlags flags,
                                     InstanceIDToFileIDConverter* converter)
{
    m_Flags = flags;
    m_Converter = converter;
    m_ActiveResourceImage = nullptr;
    m_ResourceImageRequested = false;
    m_Cache.Init(sink);
}

void StreamWriteTransfer::TransferPPtr(SInt32& instanceID)
{
    if (NeedsInstanceIDRemapping())
    {
        LocalSerializedObjectIdentifier identifier;
        InstanceIDToFileIDConverter* converter = m_Converter ? m_Converter : GetDefaultReferenceResolver();
        // Without a converter, or for instance ID 0, both fields stay 0, so a reference takes
        // eight bytes on either path.
        if (converter != nullptr && instanceID != 0)
            identifier = converter->InstanceIDToLocalFileID(instanceID);
        m_Cache.Write(identifier.localSerializedFileIndex);
        m_Cache.Write(identifier.localIdentifierInFile);
    }
    else
    {
        const SInt32 zero = 0;
        m_Cache.Write(instanceID);
        m_Cache.Write(zero);
    }
}

void StreamWriteTransfer::TransferTypelessData(unsigned byteSize, const void* data, TransferMetaFlags)
{
    if (byteSize > 0)
        m_Cache.Write(data, byteSize);
    m_Cache.Align4();
}

void StreamWriteTransfer::EnableResourceImage(ResourceImageKind kind)
{
    m_ActiveResourceImage = m_ResourceImageSinks[kind];
    m_ResourceImageUsed[kind] = m_ActiveResourceImage != nullptr;
    m_ResourceImageRequested = true;
}

void StreamWriteTransfer::WriteToResourceImage(const void* data, size_t byteCount, UInt32 elementCount)
{
    UInt32 offset = 0;
    // With no sink the pair 0, 0 is still written, so a reader that expects two words here keeps
    // its place.
    if (m_ActiveResourceImage == nullptr)
    {
        if (data != nullptr)
            ErrorString("Resource image for '" + m_Cache.GetSink()->GetSourceName() +
                        "' couldn't be written!");
        elementCount = 0;
    }
    else
    {
        // The offset is the sink's size before the append: with 12 bytes already there, three
        // 4-byte elements write 3 and 12.
        offset = UInt32(m_ActiveResourceImage->size());
        const UInt8* bytes = static_cast<const UInt8*>(data);
        m_ActiveResourceImage->insert(m_ActiveResourceImage->end(), bytes, bytes + byteCount);
    }
    m_Cache.Write(elementCount);
    m_Cache.Write(offset);
    m_ActiveResourceImage = nullptr;
    m_ResourceImageRequested = false;
}

void StreamWriteTransfer::RefuseResourceImageArray()
{
    ErrorString("Only arrays of plain values can be stored in a resource image");
    // A null sink and null data lead WriteToResourceImage to the empty pair without a second
    // message.
    m_ActiveResourceImage = nullptr;
    WriteToResourceImage(nullptr, 0, 0);
}
