#pragma once

#include "Runtime/Allocator/STLAllocator.h"
#include "Runtime/BaseClasses/EditorExtension.h"
#include "Runtime/Serialize/TransferFunctions.h"

// The base of every asset that carries its own name.
class NamedObject : public EditorExtension
{
    REGISTER_DERIVED_CLASS(NamedObject, EditorExtension)
    DECLARE_OBJECT_SERIALIZE(NamedObject)

    NamedObject(MemLabelId label, ObjectCreationMode mode);

    const char* GetName() const override { return m_Name.c_str(); }
    // Assigns only a different name; nothing else happens.
    void SetName(const char* name) override;

protected:
    ~NamedObject() override {}

    LabeledString m_Name;
};

// Derived asset classes call this first in their own transfer routine.
template <class TransferFunction> void NamedObject::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Name, "m_Name", kHideInEditorMask);
}

void RegisterClass_NamedObject();
