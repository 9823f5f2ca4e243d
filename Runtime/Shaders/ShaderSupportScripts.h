/*
 * Declares a text asset with its own program text and name, which it exposes read-only.
 */
#pragma once

#include "Runtime/TextAssets/TextAsset.h"

// A text asset holding program sources.
class CGProgram : public TextAsset
{
    REGISTER_DERIVED_CLASS(CGProgram, TextAsset)
    DECLARE_OBJECT_SERIALIZE(CGProgram)

    CGProgram(MemLabelId label, ObjectCreationMode mode);

    const std::string& GetDeclaredName() const override { return m_ProgramName; }
    const std::string& GetProgramText() const { return m_ProgramText; }

protected:
    ~CGProgram() override {}

private:
    std::string m_ProgramText;
    std::string m_ProgramName;
};

template <class TransferFunction> void CGProgram::Transfer(TransferFunction& transfer)
{
    // Only the base class's data is transferred; m_ProgramText and m_ProgramName are not part of
    // the serialized form.
    Super::Transfer(transfer);
}

void RegisterClass_CGProgram();
