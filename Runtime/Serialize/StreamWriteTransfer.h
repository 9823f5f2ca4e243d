#pragma once

#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/TransferBase.h"

// A reference as the persistent manager stores it: local file ID (0 = the file itself) and path ID.
struct LocalSerializedObjectIdentifier
{
    SInt32 localSerializedFileIndex = 0;
    SInt32 localIdentifierInFile = 0;
};

// Converts instance IDs into file references while an object is written to a serialized file.
class InstanceIDToFileIDConverter
{
public:
    virtual LocalSerializedObjectIdentifier InstanceIDToLocalFileID(SInt32 instanceID) = 0;
    virtual ~InstanceIDToFileIDConverter() {}
};

// Both conversions; the persistent manager registers itself as the default one.
class SerializedReferenceResolver : public InstanceIDToFileIDConverter
{
public:
    // Path ID 0 gives 0; file ID 0 is the file being read.
    virtual SInt32 LocalFileIDToInstanceID(SInt32 localFileID, SInt32 pathID) = 0;
};
void SetDefaultReferenceResolver(SerializedReferenceResolver* resolver);
SerializedReferenceResolver* GetDefaultReferenceResolver();

// Writes fields as their raw bytes (machine order, no padding) into a cached writer.
class StreamWriteTransfer : public TransferBase
{
public:
    StreamWriteTransfer() = default;

    // References of file writes go through the converter, or the persistent manager when none is given.
    void SetupWrite(CacheWriterBase& sink, TransferInstructionFlags flags,
                    InstanceIDToFileIDConverter* converter = nullptr);
    bool CompleteWriting() { return m_Cache.CompleteWriting(); }
    CachedStreamWriter& GetCachedWriter() { return m_Cache; }

    static constexpr bool IsWriting() { return true; }

    template <class T> void Transfer(T& data, const char*, TransferMetaFlags = kNoTransferFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char*, const char*, TransferMetaFlags = kNoTransferFlags)
    {
        SerializeTraits<T>::Transfer(data, *this);
    }
    template <class T> void TransferRoot(T& data, const char*) { data.Transfer(*this); }

    template <class T> void TransferBasicData(T& data) { m_Cache.Write(data); }
    void TransferBasicData(bool& data)
    {
        const UInt8 value = data ? 1 : 0;
        m_Cache.Write(value);
    }
    void TransferSInt32Value(SInt32 value) { m_Cache.Write(value); }

    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags = kNoTransferFlags)
    {
        typedef typename T::value_type Element;
        const SInt32 size = SInt32(data.size());
        if (m_ResourceImageRequested)
        {
            if constexpr (SerializeTraits<Element>::AllowBlockCopy() && requires { data.data(); })
                WriteToResourceImage(data.data(), size_t(size) * sizeof(Element), UInt32(size));
            else
                RefuseResourceImageArray();
            return;
        }
        m_Cache.Write(size);
        if constexpr (SerializeTraits<Element>::AllowBlockCopy() && requires { data.data(); })
            m_Cache.Write(data.data(), size_t(size) * sizeof(Element));
        else
        {
            for (auto& element : data)
                Transfer(const_cast<Element&>(element), "data");
        }
    }
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags = kNoTransferFlags)
    {
        const SInt32 size = SInt32(data.size());
        m_Cache.Write(size);
        for (auto& element : data)
            Transfer(element, "data");
    }

    // Writes "m_FileID" and "m_PathID": the file reference for file writes, else the instance ID and 0.
    void TransferPPtr(SInt32& instanceID);

    // A typeless block: the count, then (TransferTypelessData) the bytes and padding to 4.
    void TransferTypeless(unsigned* byteSize, const char*, TransferMetaFlags = kNoTransferFlags)
    {
        TransferSInt32Value(SInt32(*byteSize));
    }
    void TransferTypelessData(unsigned byteSize, const void* data, TransferMetaFlags = kNoTransferFlags);

    void Align() { m_Cache.Align4(); }

    // Arrays written while an image is enabled go into that image's sink as ("ri_size", "ri_offset").
    void SetResourceImageSink(ResourceImageKind kind, dynamic_array<UInt8>* sink)
    {
        m_ResourceImageSinks[kind] = sink;
    }
    bool HasResourceImage(ResourceImageKind kind) const { return m_ResourceImageSinks[kind] != nullptr; }
    void EnableResourceImage(ResourceImageKind kind);
    // True once an array went into the image (also an empty one).
    bool UsedResourceImage(ResourceImageKind kind) const { return m_ResourceImageUsed[kind]; }

private:
    void WriteToResourceImage(const void* data, size_t byteCount, UInt32 elementCount);
    void RefuseResourceImageArray();

    CachedStreamWriter m_Cache;
    InstanceIDToFileIDConverter* m_Converter = nullptr;
    dynamic_array<UInt8>* m_ResourceImageSinks[kResourceImageKindCount] = {};
    dynamic_array<UInt8>* m_ActiveResourceImage = nullptr;
    bool m_ResourceImageUsed[kResourceImageKindCount] = {};
    bool m_ResourceImageRequested = false;
};
