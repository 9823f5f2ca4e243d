#pragma once

#include "Runtime/Serialize/TransferBase.h"
#include "Runtime/Serialize/TypeTree.h"

// Builds a TypeTree: one node per field, in pre-order.
class TypeTreeTransfer : public TransferBase
{
public:
    // objectPtr and objectSize give the object the byte offsets are relative to (none when null).
    TypeTreeTransfer(TypeTree& tree, TransferInstructionFlags flags, const void* objectPtr = nullptr,
                     int objectSize = 0);

    static constexpr bool IsTypeTreeTransfer() { return true; }

    template <class T>
    void Transfer(T& data, const char* name, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        TransferWithTypeString(data, name, SerializeTraits<T>::GetTypeString(&data), metaFlags);
    }
    template <class T>
    void TransferWithTypeString(T& data, const char* name, const char* typeName,
                                TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        BeginTransfer(name, typeName, &data, metaFlags);
        SerializeTraits<T>::Transfer(data, *this);
        EndTransfer();
    }
    // The whole object as the root node "Base" of type typeName.
    template <class T> void TransferRoot(T& data, const char* typeName)
    {
        BeginTransfer("Base", typeName, &data, kNoTransferFlags);
        data.Transfer(*this);
        EndTransfer();
    }

    template <class T> void TransferBasicData(T&) { m_ActiveFather->m_ByteSize = SInt32(sizeof(T)); }

    template <class T> void TransferSTLStyleArray(T& data, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        SInt32 size = SInt32(data.size());
        BeginArrayTransfer("Array", "Array", size, metaFlags);
        typename T::value_type element{};
        Transfer(element, "data");
        EndArrayTransfer();
    }
    template <class T> void TransferSTLStyleMap(T& data, TransferMetaFlags metaFlags = kNoTransferFlags)
    {
        SInt32 size = SInt32(data.size());
        BeginArrayTransfer("Array", "Array", size, metaFlags);
        std::pair<typename T::key_type, typename T::mapped_type> element{};
        Transfer(element, "data");
        EndArrayTransfer();
    }

    // An object reference: "m_FileID" and "m_PathID", both "SInt32" with meta flag 0x1.
    void TransferPPtr(SInt32& instanceID);

    // The byte count of a typeless block: an array node "TypelessData" of "UInt8", then an alignment.
    void TransferTypeless(unsigned* byteSize, const char* name,
                          TransferMetaFlags metaFlags = kNoTransferFlags);
    void TransferTypelessData(unsigned, const void*, TransferMetaFlags = kNoTransferFlags) {}

    void BeginTransfer(const char* name, const char* typeName, const void* data, TransferMetaFlags metaFlags);
    void EndTransfer();
    void BeginArrayTransfer(const char* name, const char* typeName, SInt32& size,
                            TransferMetaFlags metaFlags);
    void EndArrayTransfer();
    void Align();
    void SetVersion(int version);
    void AddMetaFlag(TransferMetaFlags metaFlags);

    TypeTree* GetActiveNode() const { return m_ActiveFather; }

private:
    TypeTree& m_TypeTree;
    TypeTree* m_ActiveFather;
    const char* m_ObjectPtr;
    int m_ObjectSize;
    int m_Index;
};
