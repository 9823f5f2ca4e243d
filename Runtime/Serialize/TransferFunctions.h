#pragma once

// The four transfer kinds; include where a class's transfer routine is instantiated.
#include "Runtime/Serialize/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeTransfer.h"

// Declares, inside a class derived from Object, the four virtual transfers that run the class's
// Transfer template as the root node "Base" of type #ClassName.
#define DECLARE_OBJECT_SERIALIZE(ClassName)                                                                  \
    template <class TransferFunction> void Transfer(TransferFunction& transfer);                             \
    void VirtualTransfer(StreamWriteTransfer& transfer) override;                                            \
    void VirtualTransfer(StreamReadTransfer& transfer) override;                                             \
    void VirtualTransfer(ReferenceRemapTransfer& transfer) override;                                         \
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

// Defines them, in the .cpp that defines ClassName::Transfer.
#define IMPLEMENT_OBJECT_SERIALIZE(ClassName)                                                                \
    void ClassName::VirtualTransfer(StreamWriteTransfer& transfer)                                           \
    {                                                                                                        \
        transfer.TransferRoot(*this, #ClassName);                                                            \
    }                                                                                                        \
    void ClassName::VirtualTransfer(StreamReadTransfer& transfer)                                            \
    {                                                                                                        \
        transfer.TransferRoot(*this, #ClassName);                                                            \
    }                                                                                                        \
    void ClassName::VirtualTransfer(ReferenceRemapTransfer& transfer)                                        \
    {                                                                                                        \
        transfer.TransferRoot(*this, #ClassName);                                                            \
    }                                                                                                        \
    void ClassName::VirtualTransfer(TypeTreeTransfer& transfer)                                              \
    {                                                                                                        \
        transfer.TransferRoot(*this, #ClassName);                                                            \
    }
