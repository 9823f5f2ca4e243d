#pragma once

#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/TransferFlags.h"

// What every transfer kind answers. A class's single transfer routine is a template over the kind:
//
//   template <class TransferFunction> void MyClass::Transfer(TransferFunction& transfer)
//   {
//       Super::Transfer(transfer);               // base class fields first
//       transfer.SetVersion(2);
//       TRANSFER(m_Enabled);                      // transfer.Transfer(m_Enabled, "m_Enabled")
//       transfer.Align();
//       transfer.Transfer(m_Target, "m_Target", kStrongPPtrMask);
//       transfer.TransferWithTypeString(m_Count, "m_Count", "SInt32");
//       if (TransferFunction::IsReading()) ...    // after-read fix-ups
//   }
//
// Object references hold an instance ID and transfer their body with transfer.TransferPPtr(instanceID).
class TransferBase
{
public:
    explicit TransferBase(TransferInstructionFlags flags = 0) : m_Flags(flags) {}

    TransferInstructionFlags GetFlags() const { return m_Flags; }
    void SetFlags(TransferInstructionFlags flags) { m_Flags = flags; }
    // References are (file ID, path ID) pairs of the persistent manager.
    bool NeedsInstanceIDRemapping() const { return (m_Flags & kReadWriteFromSerializedFile) != 0; }
    bool IsThreadedSerialization() const { return (m_Flags & kThreadedSerialization) != 0; }

    static constexpr bool IsReading() { return false; }
    static constexpr bool IsWriting() { return false; }
    static constexpr bool IsRemapPPtrTransfer() { return false; }
    static constexpr bool IsTypeTreeTransfer() { return false; }

    // Only the type tree records these.
    void SetVersion(int) {}
    void AddMetaFlag(TransferMetaFlags) {}
    void Align() {}

    // Resource images exist only for stream transfers of serialized files.
    bool HasResourceImage(ResourceImageKind) const { return false; }
    void EnableResourceImage(ResourceImageKind) {}

protected:
    TransferInstructionFlags m_Flags;
};
