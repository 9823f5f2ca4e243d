#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Runtime/Utilities/LinkedList.h"

#include <string>
#include <vector>

class ChannelAssigns;
class IntShader;
class Material;
class Pass;
class PropertySheet;

typedef List<ListNode<Material>> MaterialList;

// A shader asset: the Hueframe text and its compiled form.
class Shader : public TextAsset
{
    REGISTER_DERIVED_CLASS(Shader, TextAsset)
    DECLARE_OBJECT_SERIALIZE(Shader)

    Shader(MemLabelId label, ObjectCreationMode mode);

    // The engine's hidden default shader object (made on first call).
    static Shader* GetDefault();
    // The compiled shader every shader falls back to (made with the first shader).
    static IntShader* GetDefaultCompiledShader();

    void Parse(const char* text, size_t length);
    void PostLoad();
    bool SetScript(const std::string& text) override;
    using TextAsset::SetScript;
    void FinishLoading(int mode) override;
    void FinishLoadingOnLoadThread(int mode) override;

    const char* GetName() const override { return m_DeclaredName.c_str(); }
    const std::string& GetDeclaredName() const override { return m_DeclaredName; }
    bool IsSupported() const;
    // The shaders found as fallback, dependency or UsePass source, and the shader its fallback name finds.
    std::vector<PPtr<Shader>> GetUsedShaderReferences() const;
    PPtr<Shader> GetFallbackReference() const;

    // The compiled shader, parsed first when it was dropped; null only while its own parse runs.
    IntShader* GetCompiledShader();
    // Parses and post-loads a shader whose compiled form was dropped.
    void ParseIfNeeded();
    bool NeedsParsing() const { return m_NeedsParsing; }
    bool IsParsing() const { return m_Parsing; }

    const ChannelAssigns* ApplyPass(int subShader, int pass, const PropertySheet* sheet);
    PropertySheet* MakeProperties();
    // The compiled shader's default properties (an empty sheet when there are none).
    const PropertySheet& GetDefaultProperties();
    int FindSubShaderWithTag(int tagName, int tagValue);
    int GetPassCount(int subShader = 0);
    int GetRenderQueue();
    Pass* GetShadowCasterPass() const { return m_ShadowCasterPass; }
    Pass* GetShadowCollectorPass() const { return m_ShadowCollectorPass; }

    void AddMaterialUser(ListNode<Material>& node) { m_Users.PushBack(node); }
    MaterialList& GetMaterialUsers() { return m_Users; }

    // The shader's own level-of-detail limit; materials that follow their shader's queue take the new one.
    void SetMaximumLOD(int lod);
    int GetMaximumLOD();
    // The engine-wide limit (script globalMaximumLOD).
    static void SetGlobalMaximumLOD(int lod);
    static int GetGlobalMaximumLOD();

    // Drops the compiled form of every shader (materials drop their cached passes).
    static void UnloadAllShaders();
    // Unloads, then parses every shader again except the default shader object.
    static void ReloadAllShaders();
    // Frees the default compiled shader and the library (engine shutdown).
    static void DeleteDefaultShader();
    // Draws every pass of every loaded shader once per program variant, so the device builds its programs
    // ahead of use (in the rendering code beside the render manager).
    static void WarmupAllShaders();
    // The same warm-up spread over frames: each call draws at most `combinations` of the combinations planned
    // at the first call (or a restarting one), for the shaders still loaded; false once the last is drawn
    // (the line printed then), after which the next call plans anew.
    static bool WarmupShadersStep(int combinations, bool restart);

protected:
    ~Shader() override;

private:
    void FindShadowPasses();
    void DropCompiled();
    void RefreshMaterialQueues();

    IntShader* m_Shader = nullptr;
    Pass* m_ShadowCasterPass = nullptr;
    Pass* m_ShadowCollectorPass = nullptr;
    MaterialList m_Users;
    std::string m_DeclaredName;
    bool m_NeedsParsing = false;
    bool m_Parsing = false;
};

template <class TransferFunction> void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Gathering references also reports the shaders this one uses and its fallback.
    if (TransferFunction::IsRemapPPtrTransfer())
    {
        std::vector<PPtr<Shader>> used = GetUsedShaderReferences();
        transfer.Transfer(used, "usedScriptsPPtrHack", kStrongPPtrMask);
        PPtr<Shader> fallback = GetFallbackReference();
        if (!fallback.IsNull())
            transfer.Transfer(fallback, "m_Fallback", kStrongPPtrMask);
    }
}

// The built-in default shader's text.
extern const char* const kDefaultShaderText;

void RegisterClass_Shader();
