/*
 * Stores one string that callers read by reference or replace by copy, and that is serialized
 * after the base class's fields.
 */
#pragma once

#include "Runtime/BaseClasses/NamedObject.h"

// A text resource; the base of script assets.
class TextAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(TextAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(TextAsset)

    TextAsset(MemLabelId label, ObjectCreationMode mode);

    const std::string& GetText() const { return m_Script; }
    void SetText(const std::string& text) { m_Script = text; }

protected:
    ~TextAsset() override {}

    std::string m_Script;
};

// The order of the transfers is the order in the serialized data.
template <class TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script");
}

void RegisterClass_TextAsset();
