/*
 * Compiles Hueframe text into an IntShader and keeps that compiled form matched to its asset. Text
 * arrives through SetScript or FinishLoading, which run Parse and then PostLoad; a shader whose
 * form was dropped is flagged and parsed at its next use through GetCompiledShader. When the text
 * yields nothing runnable, the shader points at one shared default form that no Shader owns, so
 * comparing pointers with it tells failure from success. The static methods walk the loaded
 * shaders to change the level-of-detail limit, drop compiled forms or rebuild them.
 */
#include "Runtime/Shaders/Shader.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderConstruction.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "External/hueframe/Library/ShaderTags.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/TextAssets/ScriptMapper.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <vector>

Object* Shader::ProduceInstance(MemLabelId label, ObjectCreationMode mode)
{
    void* memory = AllocateLabelled(sizeof(Shader), label, "Runtime/Shaders/Shader", 29);
    return new (memory) Shader(label, mode);
}

IMPLEMENT_CLASS_WITH_CUSTOM_PRODUCE(Shader, nullptr, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(Shader)

const char* const kDefaultShaderText = "Shader \"Default\" {\tSubShader { Tags { \"ForceSupported\" = "
                                       "\"True\" } Pass{ Cull Off SetTexture[_Dummy] "
                                       "{ constantColor (1,0,1,1) combine constant }}}\t \n}";

namespace
{
// Shared by shaders whose text gave nothing to run, so DropCompiled leaves it alone and only
// DeleteDefaultShader frees it.
IntShader* s_DefaultCompiled = nullptr;
Shader* s_DefaultShader = nullptr;

// With no device yet, a fixed renderer kind is used so that text can still be parsed for its name.
int RendererKind()
{
    return IsGfxDevice() ? GetGfxDevice().GetRenderer() : kGfxRendererOpenGLES20Mobile;
}

// Compiles the default text once a device exists to create its state.
IntShader* DefaultCompiled()
{
    // Null is a normal answer: without a device nothing is built, and a later call tries again.
    if (s_DefaultCompiled || !IsGfxDevice())
        return s_DefaultCompiled;
    InitializeHueframe();
    // Parsing overwrites the last parsed name, and this can run while another shader is in use or
    // being parsed, so the outer name is put back afterwards.
    const std::string outerName = LastParsedShaderName();
    ShaderErrors errors;
    std::unique_ptr<ParsedShader> parsed;
    s_DefaultCompiled =
        ParseShaderFromText(kDefaultShaderText, strlen(kDefaultShaderText), parsed, errors, RendererKind());
    LastParsedShaderName() = outerName;
    if (!s_DefaultCompiled || errors.HasErrors())
        LogMessage("Default Shader has errors! Something is wrong.", 0, "Runtime/Shaders/Shader", 540,
                   kLogModeError);
    if (s_DefaultCompiled)
        s_DefaultCompiled->PostLoad();
    return s_DefaultCompiled;
}

std::vector<Shader*> LoadedShaders()
{
    std::vector<Object*> objects;
    Object::FindObjectsOfClassSorted(ClassID(Shader), &objects, true);
    std::vector<Shader*> shaders;
    for (Object* o : objects)
        shaders.push_back(static_cast<Shader*>(o));
    return shaders;
}

bool FollowsShaderQueue(const Material& material)
{
    return material.GetCustomRenderQueue() >= 0;
}
} // namespace

// A new shader starts on the shared default, or on null without a device, until its own text is
// parsed. Creation off the main thread leaves out the post-load step.
Shader::Shader(MemLabelId label, ObjectCreationMode mode) : TextAsset(label, mode)
{
    InitializeHueframe();
    m_Shader = DefaultCompiled();
    if (mode != kCreateObjectFromNonMainThread)
        PostLoad();
}

Shader::~Shader()
{
    DropCompiled();
    if (!IsPersistent() && ScriptMapperExists())
        GetScriptMapper().RemoveShader(*this);
    m_Users.Clear();
    // Without this, GetDefault would keep returning the destroyed object instead of making a new
    // one.
    if (s_DefaultShader == this)
        s_DefaultShader = nullptr;
}

IntShader* Shader::GetDefaultCompiledShader()
{
    return DefaultCompiled();
}

// This object points straight at the shared compiled default instead of parsing text of its own,
// and PostLoad then finds its shadow passes. Later calls return the same object until its
// destructor clears the pointer.
Shader* Shader::GetDefault()
{
    if (s_DefaultShader)
        return s_DefaultShader;
    void* memory = AllocateLabelled(sizeof(Shader), kMemResource, "Runtime/Shaders/Shader", 178);
    Shader* shader = new (memory) Shader(kMemResource, kCreateObjectDefault);
    Object::AllocateAndAssignInstanceID(shader);
    shader->Reset();
    shader->m_Shader = DefaultCompiled();
    shader->PostLoad();
    shader->SetHideFlags(kHideAndDontSave);
    s_DefaultShader = shader;
    return shader;
}

// The shared default is only let go, not deleted, because other shaders may still point at it. The
// shadow passes belong to the compiled form, so they must become null together with it.
void Shader::DropCompiled()
{
    IntShader* old = m_Shader;
    m_Shader = nullptr;
    if (old && old != s_DefaultCompiled)
        delete old;
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
}

// Leaves the shader with its own compiled form, the shared default, or null when there is no
// device. Callers run PostLoad afterwards, since the shadow passes stay null until then.
void Shader::Parse(const char* text, size_t length)
{
    // The old form goes first, and the shader counts as missing while it parses: a fallback or UsePass
    // that comes back to it finds nothing instead of a freed or half-built form.
    m_NeedsParsing = false;
    m_Parsing = true;
    DropCompiled();

    ShaderErrors errors;
    if (!IsGfxDevice())
    {
        // Without a device (tools) nothing can be judged runnable: only the declared name is read, and the
        // shader is compiled at its first use on a device.
        std::unique_ptr<ParsedShader> parsed = HueframeParse(text, length, RendererKind(), errors);
        m_DeclaredName = LastParsedShaderName();
        m_NeedsParsing = true;
        m_Parsing = false;
        return;
    }
    std::unique_ptr<ParsedShader> parsed;
    IntShader* result = ParseShaderFromText(text, length, parsed, errors, RendererKind());
    parsed.reset();
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    m_DeclaredName = LastParsedShaderName();

    // Without fixed-function support, a first subshader that can only run its shadow passes would
    // draw no surface of its own, so the default's first pass is added to it.
    if (result && !GetGraphicsCaps().hasFixedFunction && result->GetSubShaderCount() > 0 &&
        result->GetSubShader(0).HasOnlyShadowPassesSupported())
    {
        PrintConsole("Unsupported: %s\n", m_DeclaredName.c_str());
        IntShader* fallback = DefaultCompiled();
        if (fallback && fallback->GetSubShaderCount() > 0 &&
            fallback->GetSubShader(0).GetTotalPassCount() > 0)
            result->GetSubShader(0).AddPass(fallback->GetSubShader(0).GetPass(0));
    }
    if (!result)
    {
        PrintConsole("Unsupported: %s\n", m_DeclaredName.c_str());
        result = DefaultCompiled();
    }
    else if (result->GetSubShaderCount() == 0)
    {
        std::string message = FormatString("No valid subshaders in '%s'.shader", m_DeclaredName.c_str());
        // The logged text is capped: a message of 300 characters keeps its first 255.
        if (message.size() > 255)
            message.resize(255);
        LogMessage(message, 0, "Runtime/Shaders/Shader", 405, kLogModeError, GetInstanceID());
        // m_Shader is still null at this point, so the empty result has no other owner and is
        // freed before the default takes its place.
        delete result;
        result = DefaultCompiled();
    }
    m_Shader = result;
    m_Parsing = false;
}

// Searches the subshaders in order, once for the caster and once for the collector, and keeps the
// first pass whose LIGHTMODE tag matches, ignoring case. If subshader 0 has no caster and pass 2
// of subshader 1 does, that pass is kept and later subshaders are not searched. A role without a
// match stays null.
void Shader::FindShadowPasses()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    if (!m_Shader)
        return;
    const int lightMode = GetShaderTagID("LIGHTMODE");
    Pass** targets[2] = {&m_ShadowCasterPass, &m_ShadowCollectorPass};
    const char* names[2] = {"SHADOWCASTER", "SHADOWCOLLECTOR"};
    for (int k = 0; k < 2; ++k)
    {
        for (int s = 0; s < m_Shader->GetSubShaderCount() && !*targets[k]; ++s)
        {
            SubShader& sub = m_Shader->GetSubShader(s);
            for (int p = 0; p < sub.GetPassCount() && p < sub.GetTotalPassCount(); ++p)
            {
                // A value of -1 means the pass has no such tag, so there is no tag name to look
                // up.
                const int value = sub.GetPass(p)->GetTag(lightMode);
                if (value != -1 && StrICmp(GetShaderTagName(value), names[k]) == 0)
                {
                    *targets[k] = sub.GetPass(p);
                    break;
                }
            }
        }
    }
}

// Needed after each Parse, which leaves the shadow passes null. A null compiled form is allowed
// and simply finds no passes.
void Shader::PostLoad()
{
    if (m_Shader)
        m_Shader->PostLoad();
    FindShadowPasses();
}

bool Shader::SetScript(const std::string& text)
{
    m_Script = text;
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
    Parse(m_Script.data(), m_Script.size());
    PostLoad();
    // False means the text ended on the shared default. With no device and no default built, both
    // pointers are null and the answer is false as well.
    return m_Shader != s_DefaultCompiled;
}

void Shader::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // The base class goes first so that its loading work is done before m_Script is parsed.
    Parse(m_Script.data(), m_Script.size());
    PostLoad();
}

void Shader::FinishLoadingOnLoadThread(int mode)
{
    Super::FinishLoadingOnLoadThread(mode);
    // Nothing is compiled on the load thread. The constructor's default is swapped for null and
    // the shader is flagged, so the first GetCompiledShader call on a device does the parse.
    if (m_Shader == s_DefaultCompiled)
    {
        m_Shader = nullptr;
        m_ShadowCasterPass = nullptr;
        m_ShadowCollectorPass = nullptr;
        m_NeedsParsing = true;
    }
}

// Reads the compiled form as it stands and never triggers a parse, so a shader still waiting for
// one reports no references.
std::vector<PPtr<Shader>> Shader::GetUsedShaderReferences() const
{
    std::vector<PPtr<Shader>> used;
    if (m_Shader)
        for (int id : m_Shader->GetUsedShaders())
            used.push_back(PPtr<Shader>(id));
    return used;
}

PPtr<Shader> Shader::GetFallbackReference() const
{
    if (!m_Shader || m_Shader->GetFallbackName().empty() || !ScriptMapperExists())
        return PPtr<Shader>();
    return PPtr<Shader>(GetScriptMapper().FindShader(m_Shader->GetFallbackName()));
}

// A shader still waiting for its parse counts as unsupported, because this does not start one.
bool Shader::IsSupported() const
{
    return m_Shader != nullptr && m_Shader != s_DefaultCompiled;
}

void Shader::ParseIfNeeded()
{
    // After a failed parse m_Shader is the default and the flag is clear, so the text is not
    // parsed again on each use. After UnloadAllShaders the flag is set and m_Shader is null, so it
    // is.
    if (m_Parsing || (m_Shader && !m_NeedsParsing) || !IsGfxDevice())
        return;
    // A use of this shader can fall inside another shader's parse, which reads the last parsed
    // name when it ends; the outer name must survive.
    const std::string outerName = LastParsedShaderName();
    Parse(m_Script.data(), m_Script.size());
    PostLoad();
    LastParsedShaderName() = outerName;
}

IntShader* Shader::GetCompiledShader()
{
    ParseIfNeeded();
    return m_Shader;
}

const ChannelAssigns* Shader::ApplyPass(int subShader, int pass, const PropertySheet* sheet)
{
    IntShader* shader = GetCompiledShader();
    if (!shader || subShader < 0 || subShader >= shader->GetSubShaderCount())
        return nullptr;
    SubShader& sub = shader->GetSubShader(subShader);
    // The limit is the total pass count, while GetPassCount below reports a separate count, so the
    // two can accept different indices.
    if (pass < 0 || pass >= sub.GetTotalPassCount())
        return nullptr;
    return sub.GetPass(pass)->ApplyPass(sheet);
}

PropertySheet* Shader::MakeProperties()
{
    IntShader* shader = GetCompiledShader();
    // With no compiled form the caller still gets a new, empty sheet and owns it.
    return shader ? shader->MakeProperties() : new PropertySheet();
}

const PropertySheet& Shader::GetDefaultProperties()
{
    // Created once and kept for the life of the process, so the returned reference stays valid
    // when there are no defaults to give.
    static const PropertySheet* s_Empty = new PropertySheet();
    IntShader* shader = GetCompiledShader();
    return shader && shader->GetDefaultProperties() ? *shader->GetDefaultProperties() : *s_Empty;
}

int Shader::FindSubShaderWithTag(int tagName, int tagValue)
{
    IntShader* shader = GetCompiledShader();
    return shader ? shader->FindSubShaderWithTag(tagName, tagValue) : -1;
}

int Shader::GetPassCount(int subShader)
{
    IntShader* shader = GetCompiledShader();
    if (!shader || subShader < 0 || subShader >= shader->GetSubShaderCount())
        return 0;
    return shader->GetSubShader(subShader).GetPassCount();
}

int Shader::GetRenderQueue()
{
    IntShader* shader = GetCompiledShader();
    return shader ? shader->GetRenderQueue() : kQueueGeometry;
}

// Reads the queue after a limit has changed and hands it to the users that pass the
// FollowsShaderQueue test; other materials keep theirs.
void Shader::RefreshMaterialQueues()
{
    const int queue = GetRenderQueue();
    for (ListNode<Material>& node : m_Users)
        if (FollowsShaderQueue(*node.GetData()))
            node.GetData()->SetShaderRenderQueue(queue);
}

void Shader::SetMaximumLOD(int lod)
{
    IntShader* shader = GetCompiledShader();
    if (!shader || shader->GetLOD() == lod)
        return;
    shader->SetLOD(lod);
    RefreshMaterialQueues();
}

int Shader::GetMaximumLOD()
{
    IntShader* shader = GetCompiledShader();
    return shader ? shader->GetLOD() : -1;
}

void Shader::SetGlobalMaximumLOD(int lod)
{
    if (lod == GetGlobalMaximumShaderLOD())
        return;
    // The new limit is stored before the loop so that it is in force when each compiled shader is
    // post-loaded.
    SetGlobalMaximumShaderLOD(lod);
    for (Shader* shader : LoadedShaders())
    {
        // Unparsed shaders are skipped rather than compiled just for this; their own post-load
        // comes with their first parse.
        if (!shader->m_Shader)
            continue;
        shader->m_Shader->PostLoad();
        shader->RefreshMaterialQueues();
    }
}

int Shader::GetGlobalMaximumLOD()
{
    return GetGlobalMaximumShaderLOD();
}

void Shader::UnloadAllShaders()
{
    for (Shader* shader : LoadedShaders())
    {
        // Materials drop their cached pass data before the passes are deleted below, and also when
        // their shader is on the default.
        for (ListNode<Material>& node : shader->m_Users)
            node.GetData()->ClearCachedPassData();
        // A shader on the default has nothing of its own to free and is not flagged, so
        // ReloadAllShaders passes over it too.
        if (shader->m_Shader == s_DefaultCompiled && s_DefaultCompiled)
            continue;
        shader->DropCompiled();
        shader->m_NeedsParsing = true;
    }
}

void Shader::ReloadAllShaders()
{
    UnloadAllShaders();
    for (Shader* shader : LoadedShaders())
    {
        // The flag is tested at each step because parsing one shader can already have brought in
        // another through GetCompiledShader.
        if (shader == s_DefaultShader || !shader->m_NeedsParsing)
            continue;
        shader->Parse(shader->m_Script.data(), shader->m_Script.size());
        shader->PostLoad();
    }
}

void Shader::DeleteDefaultShader()
{
    // Pointers to the default are cleared before it is deleted, or these shaders would keep a
    // freed compiled form. The library is shut down last, after the object it built is gone.
    for (Shader* shader : LoadedShaders())
        if (shader->m_Shader == s_DefaultCompiled)
            shader->m_Shader = nullptr;
    delete s_DefaultCompiled;
    s_DefaultCompiled = nullptr;
    CleanupHueframe();
}
