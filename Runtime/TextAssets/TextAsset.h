#pragma once

#include "Runtime/BaseClasses/NamedObject.h"

// A text loaded from the game's data; the base of shader, program and script assets.
class TextAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(TextAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(TextAsset)

    TextAsset(MemLabelId label, ObjectCreationMode mode);

    // Stores the text; unless raw bytes are kept, text that is not valid UTF-8 keeps only its bytes 0..126.
    virtual bool SetScript(const std::string& text, bool keepRawBytes);
    virtual bool SetScript(const std::string& text) { return SetScript(text, false); }
    // The name the text declares: empty for a plain text asset.
    virtual const std::string& GetDeclaredName() const;

    const std::string& GetScript() const { return m_Script; }
    const std::string& GetText() const { return m_Script; }
    void SetText(const std::string& text) { m_Script = text; }
    const std::string& GetPathName() const { return m_PathName; }
    void SetPathName(const std::string& path) { m_PathName = path; }

protected:
    ~TextAsset() override {}

    std::string m_Script;
    std::string m_PathName;
};

template <class TransferFunction> void TextAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Script, "m_Script", kHideInEditorMask);
    transfer.Transfer(m_PathName, "m_PathName", kHideInEditorMask);
}

// Whether the bytes are valid UTF-8 (shortest forms, no surrogates, at most U+10FFFF).
bool IsValidUTF8(const std::string& text);

void RegisterClass_TextAsset();
