#pragma once

#include <cstdint>

// Transfer flags: a 32-bit set fixed for one pass of a transfer.
typedef uint32_t TransferInstructionFlags;
enum : uint32_t
{
    kNoTransferInstructionFlags = 0,
    // References are stored as (m_FileID, m_PathID) pairs mapped through the persistent manager.
    kReadWriteFromSerializedFile = 0x1,
    // Type tree only: fields carrying kNotIndexedInTypeTree get index -1.
    kSkipNotIndexedFields = 0x20,
    // Leaves out the hierarchy links (m_GameObject, m_Component, m_Children, m_Father).
    kIgnoreHierarchyLinks = 0x4000,
    // The object is read on the loading thread.
    kThreadedSerialization = 0x800000,
    // The data comes from the built-in resource file.
    kIsBuiltinResourcesFile = 0x1000000,
};

// Meta flags: a 32-bit set given with each field. Values not named here belong to the classes.
typedef uint32_t TransferMetaFlags;
enum : uint32_t
{
    kNoTransferFlags = 0,
    kHideInEditorMask = 0x1,
    kNotEditableMask = 0x10,
    // Strong reference: followed when collecting referenced objects.
    kStrongPPtrMask = 0x40,
    // Together with kSkipNotIndexedFields: the node has no index.
    kNotIndexedInTypeTree = 0x1000,
    // Type tree only: the last child of a node that aligns after it.
    kAlignBytesFlag = 0x4000,
    // Type tree only: the node or one of its descendants aligns.
    kAnyChildUsesAlignBytesFlag = 0x8000,
};

// The three resource images of a serialized file, in the order of their suffixes "resG", "res", "resS".
enum ResourceImageKind
{
    kGPUDataResourceImage = 0,
    kResourceImage = 1,
    kStreamingResourceImage = 2,
    kResourceImageKindCount = 3,
};
