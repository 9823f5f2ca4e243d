#pragma once

#include "Runtime/Serialize/CacheWrap.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TransferBase.h"
#include <cstring>

class ResourceImage;

// Where a streamed resource lies: a byte range of the file at path.
struct StreamedResourceInfo
{
    UInt32 offset = 0;
    UInt32 size = 0;
    std::string path;
};

// Reads fields back from a cached reader. Every count read from the stream is checked against the bytes
// that remain before anything is allocated; a damaged stream reads as zeros and empty arrays.
class StreamReadTransfer : public TransferBase
{
public:
    StreamReadTransfer() = default;

    // Reads [start, start + byteCount] of the source; images are the file's three resource images or null.
    void SetupRead(CacheReaderBase& source, size_t start, size_t byteCount, TransferInstructionFlags flags,
                   ResourceImage* const* images = nullptr);
    // Unlocks the reader and gives its final position.
    size_t End() { return m_Cache.End(); }
    CachedStreamReader& GetCachedReader() { return m_Cache; }

    static constexpr bool IsReading() { return true; }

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

    template <class T> void TransferBasicData(T& data) { m_Cache.Read(data); }
    void TransferBasicData(bool& data)
    {
        UInt8 value = 0;
        m_Cache.Read(value);
        data = value != 0;
    }

    // Reads a 32-bit element count; a negative count, or one whose elements cannot fit in the bytes
    // that remain, is refused (logged, count 0, false).
    bool TransferArraySize(SInt32& count, size_t minElementBytes = 1);
    void ReadDirect(void* destination, size_t byteCount) { m_Cache.Read(destination, byteCount); }

    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags = kNoTransferFlags)
    {
        typedef typename T::value_type Element;
        typedef SerializeTraits<Element> ElementTraits;
        constexpr bool kBlockCopy = ElementTraits::AllowBlockCopy() && requires
        {
            data.data();
        };
        if (m_ResourceImageRequested)
        {
            ReadArrayFromResourceImage<kBlockCopy>(data);
            return;
        }
        SInt32 count = 0;
        TransferArraySize(count, ElementTraits::MinStreamSize());
        if constexpr (kBlockCopy)
        {
            data.resize(size_t(count));
            ReadDirect(data.data(), size_t(count) * sizeof(Element));
        }
        else if constexpr (requires { data.resize(size_t(0)); })
        {
            data.resize(size_t(count));
            for (auto& element : data)
                Transfer(element, "data");
        }
        else
        {
            data.clear();
            for (SInt32 i = 0; i < count; i++)
            {
                Element element{};
                Transfer(element, "data");
                data.insert(data.end(), std::move(element));
            }
        }
    }
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags = kNoTransferFlags)
    {
        typedef std::pair<typename T::key_type, typename T::mapped_type> Element;
        SInt32 count = 0;
        TransferArraySize(count, SerializeTraits<Element>::MinStreamSize());
        data.clear();
        for (SInt32 i = 0; i < count; i++)
        {
            Element element{};
            Transfer(element, "data");
            data.insert(std::move(element));
        }
    }

    // Reads "m_FileID" and "m_PathID"; for file reads they become an instance ID through the persistent
    // manager, otherwise "m_FileID" is the instance ID.
    void TransferPPtr(SInt32& instanceID);

    // A typeless block: the count (checked), then (TransferTypelessData) the bytes, or a skip when
    // data is null, and the alignment.
    void TransferTypeless(unsigned* byteSize, const char*, TransferMetaFlags = kNoTransferFlags);
    void TransferTypelessData(unsigned byteSize, void* data, TransferMetaFlags = kNoTransferFlags);

    void Align() { m_Cache.Align(); }

    // The next array is read as ("ri_size", "ri_offset") and taken from the image.
    bool HasResourceImage(ResourceImageKind kind) const { return m_ResourceImages[kind] != nullptr; }
    void EnableResourceImage(ResourceImageKind kind);
    // Whether the next array is to be read from the image.
    bool IsResourceImageRequested() const { return m_ResourceImageRequested; }
    // The address of [offset, offset + byteCount) inside the active image, or null (logged).
    const void* ResolveResourceImage(UInt32 offset, size_t byteCount);
    // The range and the path of the active (streamed) image; clears the request.
    StreamedResourceInfo GetStreamedResourceInfo(UInt32 offset, UInt32 byteCount);

private:
    template <bool kBlockCopy, class T> void ReadArrayFromResourceImage(T& data)
    {
        UInt32 count = 0;
        UInt32 offset = 0;
        m_Cache.Read(count);
        m_Cache.Read(offset);
        if constexpr (kBlockCopy)
        {
            typedef typename T::value_type Element;
            const void* source = ResolveResourceImage(offset, size_t(count) * sizeof(Element));
            if (source != nullptr)
            {
                data.resize(count);
                if (count > 0)
                    memcpy(data.data(), source, size_t(count) * sizeof(Element));
            }
            else
                data.clear();
        }
        else
        {
            RefuseResourceImageArray();
            data.clear();
        }
        m_ActiveResourceImage = nullptr;
        m_ResourceImageRequested = false;
    }
    void RefuseResourceImageArray();

    CachedStreamReader m_Cache;
    ResourceImage* m_ResourceImages[kResourceImageKindCount] = {};
    ResourceImage* m_ActiveResourceImage = nullptr;
    bool m_ResourceImageRequested = false;
};
