/*
 * Turns nested Begin and End calls into a tree of field nodes. BeginTransfer opens a node under
 * m_ActiveFather and makes it active; EndTransfer adds the closed node's size to its father and
 * steps back up, so the calls must pair like brackets. Arrays and typeless blocks use the same
 * pair, with a size field and one sample element inside.
 */
#include "Runtime/Serialize/TypeTreeTransfer.h"
#include <cstdint>

TypeTreeTransfer::TypeTreeTransfer(TypeTree& tree, TransferInstructionFlags flags, const void* objectPtr,
                                   int objectSize)
    : TransferBase(flags), m_TypeTree(tree), m_ActiveFather(nullptr),
      m_ObjectPtr(static_cast<const char*>(objectPtr)), m_ObjectSize(objectSize), m_Index(0)
{
}

void TypeTreeTransfer::BeginTransfer(const char* name, const char* typeName, const void* data,
                                     TransferMetaFlags metaFlags)
{
    TypeTree* node;
    // With no active node the call opens the root, which is the caller's tree object itself.
    if (m_ActiveFather == nullptr)
    {
        node = &m_TypeTree;
        node->m_Father = nullptr;
        node->m_MetaFlag = metaFlags;
    }
    else
    {
        // Children inherit the father's flags, except the mark that some child aligns, which
        // travels upwards in EndTransfer and Align.
        node = &m_ActiveFather->AddChild();
        node->m_MetaFlag =
            (metaFlags | m_ActiveFather->m_MetaFlag) & ~TransferMetaFlags(kAnyChildUsesAlignBytesFlag);
    }
    node->m_Type = typeName;
    node->m_Name = name;
    node->m_ByteSize = 0;

    // Skipped fields use up no number: after 0 and 1, a skipped node gets -1 and the next one 2.
    if ((node->m_MetaFlag & kNotIndexedInTypeTree) && (m_Flags & kSkipNotIndexedFields))
        node->m_Index = -1;
    else
        node->m_Index = m_Index++;

    m_ActiveFather = node;
    if (m_ObjectPtr != nullptr && data != nullptr)
    {
        const intptr_t offset =
            intptr_t(reinterpret_cast<uintptr_t>(data) - reinterpret_cast<uintptr_t>(m_ObjectPtr));
        if (offset >= 0 && offset < m_ObjectSize)
            node->m_ByteOffset = SInt32(offset);
    }
    node->m_DirectPtr = const_cast<void*>(data);
}

void TypeTreeTransfer::EndTransfer()
{
    TypeTree* closed = m_ActiveFather;
    if (closed == nullptr)
        return;
    TypeTree* father = closed->m_Father;
    m_ActiveFather = closed == &m_TypeTree ? nullptr : father;
    if (m_ActiveFather == nullptr)
        return;
    // -1 stands for a variable size and spreads upwards: fields of 4 and 8 bytes add up to 12, but
    // one array beside them makes the father -1.
    if (father->m_ByteSize == -1 || closed->m_ByteSize == -1)
        father->m_ByteSize = -1;
    else
        father->m_ByteSize += closed->m_ByteSize;
    if (closed->m_MetaFlag & kAnyChildUsesAlignBytesFlag)
        father->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::BeginArrayTransfer(const char* name, const char* typeName, SInt32& size,
                                          TransferMetaFlags metaFlags)
{
    BeginTransfer(name, typeName, nullptr, metaFlags);
    m_ActiveFather->m_IsArray = 1;
    TransferWithTypeString(size, "size", "SInt32");
}

void TypeTreeTransfer::EndArrayTransfer()
{
    if (m_ActiveFather == nullptr)
        return;
    // Replaces the sum of the size field and the sample element before EndTransfer passes it to
    // the father.
    m_ActiveFather->m_ByteSize = -1;
    EndTransfer();
}

void TypeTreeTransfer::Align()
{
    if (m_ActiveFather == nullptr || m_ActiveFather->m_Children.empty())
        return;
    m_ActiveFather->m_Children.back().m_MetaFlag |= kAlignBytesFlag;
    m_ActiveFather->m_MetaFlag |= kAnyChildUsesAlignBytesFlag;
}

void TypeTreeTransfer::SetVersion(int version)
{
    if (m_ActiveFather)
        m_ActiveFather->m_Version = version;
}

void TypeTreeTransfer::AddMetaFlag(TransferMetaFlags metaFlags)
{
    if (m_ActiveFather)
        m_ActiveFather->m_MetaFlag |= metaFlags;
}

void TypeTreeTransfer::TransferPPtr(SInt32& instanceID)
{
    SInt32 pathID = 0;
    TransferWithTypeString(instanceID, "m_FileID", "SInt32", kHideInEditorMask);
    TransferWithTypeString(pathID, "m_PathID", "SInt32", kHideInEditorMask);
}

void TypeTreeTransfer::TransferTypeless(unsigned* byteSize, const char* name, TransferMetaFlags metaFlags)
{
    SInt32 size = SInt32(*byteSize);
    BeginArrayTransfer(name, "TypelessData", size, metaFlags);
    UInt8 element = 0;
    Transfer(element, "data");
    EndArrayTransfer();
    // The father is active again here, so the flag lands on the whole block and not on its data
    // element.
    Align();
}
