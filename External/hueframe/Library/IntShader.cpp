/*
 * Turns a parsed shader into something the renderer can draw with. AppendFallback copies another
 * shader's subshaders behind the shader's own, ResolveDependenciesAndPrune deletes those the
 * hardware can't run and works out vertex channels, and PostLoad picks a subshader for each render
 * class. They belong in that order, because PostLoad stores indices into the subshader list. At
 * draw time Pass::ApplyPass sets the device state, while grab passes copy the screen into textures
 * held in file-wide state until ReleaseGrabTextures or ForgetGrabTextures. Passes are reference
 * counted, since a subshader and its fallback copies share them.
 */
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/GpuProgramVariants.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderChannels.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "External/hueframe/Library/ShaderTags.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/Word.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace
{
struct QueueName
{
    const char* name;
    int queue;
};

// Names are in upper case because ParseRenderQueue converts its input to upper case before
// comparing.
const QueueName kQueueNames[] = {
    {"BACKGROUND", kQueueBackground},   {"GEOMETRY", kQueueGeometry}, {"ALPHATEST", kQueueAlphaTest},
    {"TRANSPARENT", kQueueTransparent}, {"OVERLAY", kQueueOverlay},
};

// Indexed by light mode: ComputeLightMode returns the index of the matching name as the mode, so
// the order here must follow the kLightMode constants.
const char* const kLightModeNames[kLightModeCount] = {
    "ALWAYS",     "VERTEX",      "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD", "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

int TagID(const char* text)
{
    return GetShaderTagID(text);
}

// Returns the value's tag ID, or -1 when the tag is absent. Callers test for -1 before they turn
// the value back into text.
int FindTag(const ShaderTagMap& tags, int name)
{
    ShaderTagMap::const_iterator it = tags.find(name);
    return it == tags.end() ? -1 : it->second;
}

bool LightModeIs(const Pass& pass, const char* mode)
{
    const int value = pass.GetTag(TagID("LIGHTMODE"));
    return value != -1 && StrICmp(GetShaderTagName(value), mode) == 0;
}

// Shadow passes get special treatment in SubShader::IsSupported: an unsupported one doesn't rule
// out its subshader.
bool IsShadowPass(const Pass& pass)
{
    return LightModeIs(pass, "SHADOWCASTER") || LightModeIs(pass, "SHADOWCOLLECTOR");
}

// Texture generation mode of a texture property, 0 when nothing is known of it.
int TexGenOf(const PropertySheet* sheet, int property)
{
    int dimension = -1, texGen = -1;
    LookupTextureInfo(sheet, FastPropertyName(property), dimension, texGen);
    return texGen < 0 ? kTexGenDisabled : texGen;
}

// Binds the vertex data that one texture stage needs, given how its coordinates are generated.
void BindForTexGen(ChannelAssigns& channels, int texGen, int stage)
{
    switch (texGen)
    {
    // Object-space generation works from the position, which CalculateChannels has already bound,
    // so nothing more is needed.
    case kTexGenObject:
        break;
    case kTexGenSphereMap:
    case kTexGenCubeReflect:
    case kTexGenCubeNormal:
        channels.Bind(kShaderChannelNormal, kVertexCompNormal);
        break;
    // Any other mode, including disabled generation, feeds the first texture coordinate set to
    // this stage's own unit; stage 2 binds to kVertexCompTexCoord0 + 2.
    default:
        channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0 + stage);
        break;
    }
}

// Grab-pass state.
GrabPassServices* s_GrabServices = nullptr;
RenderTexture* s_UnnamedGrab = nullptr;
// Pairs of texture property ID and grabbed texture. The texture can be null after a failed
// allocation, so readers check it.
std::vector<std::pair<int, RenderTexture*>> s_NamedGrabs;
} // namespace

// Accepts a queue name in any case, optionally followed by a signed offset: "Transparent+10" gives
// kQueueTransparent + 10. Returns false and leaves outQueue untouched for an unknown name or for a
// suffix that doesn't start with a number, such as "GeometryLast".
bool ParseRenderQueue(const std::string& text, int& outQueue)
{
    const std::string upper = ToUpper(text);
    for (const QueueName& row : kQueueNames)
    {
        const size_t length = strlen(row.name);
        if (upper.compare(0, length, row.name) != 0)
            continue;
        if (upper.size() == length)
        {
            outQueue = row.queue;
            return true;
        }
        // The offset is read with its sign, so both "+10" and "-10" work, and text after the
        // digits is ignored. It is limited to 2^40 either way before the sum, which keeps the
        // 64-bit addition from overflowing.
        const char* start = upper.c_str() + length;
        char* end = nullptr;
        const long offset = strtol(start, &end, 10);
        if (end != start)
        {
            // Queues past the int range end at its limits.
            const long long queue = (long long)row.queue + std::clamp<long long>(offset, -(1LL << 40), 1LL << 40);
            outQueue = int(std::clamp<long long>(queue, INT_MIN, INT_MAX));
            return true;
        }
    }
    return false;
}

const char* GetLightModeName(int mode)
{
    return mode >= 0 && mode < kLightModeCount ? kLightModeNames[mode] : "";
}

// Pass ---------------------------------------------------------------------------------------------------

Pass::Pass(int type) : m_Type(type) {}

// Combiners can only be deleted through the device, so that step is skipped when no device exists.
// The programs are released either way.
Pass::~Pass()
{
    if (m_Combiners && IsGfxDevice())
        GetGfxDevice().DeleteTextureCombiners(m_Combiners);
    m_State.ReleasePrograms();
}

// The pass deletes itself with its last reference, so a caller must not touch the pointer after
// giving up its own.
void Pass::Release()
{
    if (--m_RefCount == 0)
        delete this;
}

int Pass::GetTag(int name) const
{
    return FindTag(m_Tags, name);
}

// The two values are tag value IDs, not kLightMode constants. A pass without the tag never
// matches, even if -1 is passed in.
bool Pass::HasLightModeTag(int value1, int value2) const
{
    const int value = GetTag(TagID("LIGHTMODE"));
    return value != -1 && (value == value1 || value == value2);
}

// Finds the light mode and also stores it, with the option bits, in m_LightModeAndOptions. Without
// a LIGHTMODE tag the mode follows the lighting state; a tag overrides that, and an unknown tag
// value is logged and treated as kLightModeAlways.
int Pass::ComputeLightMode()
{
    int mode = m_State.lighting ? kLightModeVertex : kLightModeAlways;
    const int value = GetTag(TagID("LIGHTMODE"));
    if (value != -1)
    {
        const char* text = GetShaderTagName(value);
        mode = -1;
        for (int i = 0; i < kLightModeCount && mode == -1; ++i)
            if (StrICmp(text, kLightModeNames[i]) == 0)
                mode = i;
        if (mode == -1)
        {
            LogMessage(std::string("Invalid lightMode: ") + text, 0, "External/hueframe/Library/pass", 437,
                       kLogModeError);
            mode = kLightModeAlways;
        }
    }
    uint32_t options = 0;
    const int require = GetTag(TagID("REQUIREOPTIONS"));
    if (require != -1 &&
        ToUpper(std::string(GetShaderTagName(require))).find("SOFTVEGETATION") != std::string::npos)
        options |= 1;
    // The mode sits in the upper 16 bits and the options in the lower 16. FORWARDBASE has index 4,
    // so with the soft vegetation option the result is (4 << 16) | 1 = 0x40001.
    m_LightModeAndOptions = (uint32_t(mode) << 16) | options;
    return mode;
}

// Not a pure query: for a normal pass it may create the texture combiners and keep them for
// ApplyPass. Types other than normal and grab are reported as unsupported.
bool Pass::IsSupported(const PropertySheet* sheet)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (m_Type == kPassGrab)
        return caps.hasRenderToTexture && caps.npot > 0;
    if (m_Type != kPassNormal)
        return false;
    // Without fixed-function hardware nothing can stand in for a missing program, so slots 1 and 2
    // must both be filled.
    if (!caps.hasFixedFunction && (!m_State.GetProgram(1) || !m_State.GetProgram(2)))
        return false;
    if (!m_State.CanRun())
        return false;
    if (m_Combiners)
        return true;
    if (!IsGfxDevice())
        return false;
    // Creating the combiners is itself the test: a null result means the device can't express
    // these texture stages.
    m_Combiners = GetGfxDevice().CreateTextureCombiners(int(m_Stages.size()), m_Stages.data(), sheet,
                                                        m_State.separateSpecular);
    return m_Combiners != nullptr;
}

// Derives the channels from the pass state, for a pass that declares no bindings of its own.
// AddChannels calls it only when the target map is empty.
void Pass::CalculateChannels(const PropertySheet* sheet)
{
    m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    if (m_State.lighting)
        m_Channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    if (m_State.colorMaterial != 0)
        m_Channels.Bind(kShaderChannelColor, kVertexCompColor);
    for (size_t i = 0; i < m_Stages.size(); ++i)
        BindForTexGen(m_Channels, TexGenOf(sheet, m_Stages[i].textureProperty), int(i));
    Program* fragment = m_State.GetProgram(2);
    // A fragment program without a program in slot 1 still relies on bound texture coordinates, so
    // the textures of all its variants are taken into account, not just those of the pass's
    // stages.
    if (fragment && !m_State.GetProgram(1))
    {
        for (int v = 0; v < fragment->GetVariantCount(); ++v)
        {
            const GpuProgramParameters::TextureParameterList& textures =
                fragment->GetVariant(v)->GetParams().GetTextureParams();
            for (size_t i = 0; i < textures.size(); ++i)
                BindForTexGen(m_Channels, TexGenOf(sheet, textures[i].m_Name), int(i));
        }
    }
}

// Settles this pass's own channels, then merges them into the subShader's set. Explicit bindings
// are completed here; a pass without them goes through CalculateChannels.
void Pass::AddChannels(ChannelAssigns& subShaderChannels, const PropertySheet* sheet)
{
    if (m_Channels.GetTargetMap() != 0)
    {
        // A binding to the generic texture coordinate target is spread over the stages that don't
        // generate their coordinates. With three stages of which the second uses a sphere map,
        // units 0 and 2 get the source and unit 1 is left alone.
        if (!m_State.GetProgram(1))
        {
            const int source = m_Channels.GetSourceForTarget(kVertexCompTexCoord);
            if (source != -1)
                for (size_t i = 0; i < m_Stages.size(); ++i)
                    if (TexGenOf(sheet, m_Stages[i].textureProperty) == kTexGenDisabled)
                        m_Channels.Bind(source, kVertexCompTexCoord0 + int(i));
        }
        // The generic target is only a placeholder for the per-unit bindings and is dropped once
        // they are made. The position is bound even if the shader didn't list it.
        m_Channels.Unbind(kVertexCompTexCoord);
        m_Channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    }
    else
        CalculateChannels(sheet);
    subShaderChannels.MergeFrom(m_Channels);
}

// Returns the channels to draw with, or null for a grab pass, which draws no geometry. The pointer
// refers to a member, so it is valid only while the pass lives.
const ChannelAssigns* Pass::ApplyPass(const PropertySheet* sheet)
{
    if (m_Type == kPassGrab)
        return ApplyGrabPass();
    GfxDevice& device = GetGfxDevice();
    m_State.Apply(sheet);
    // The state must be applied first, because it decides whether a fragment shader is active.
    // Combiners are set only when none is, and are created here if IsSupported hasn't already done
    // so.
    if (!device.IsShaderActive(kShaderFragment))
    {
        if (!m_Combiners)
            m_Combiners = device.CreateTextureCombiners(int(m_Stages.size()), m_Stages.data(), sheet,
                                                        m_State.separateSpecular);
        device.SetTextureCombiners(m_Combiners, sheet);
    }
    return &m_Channels;
}

// Copies the screen into a texture and publishes it as a global shader property. An unnamed grab
// takes a fresh copy on each call; a named one is taken once and reused until the grab textures
// are released or forgotten. Every path returns null.
const ChannelAssigns* Pass::ApplyGrabPass()
{
    GrabPassServices* services = s_GrabServices;
    if (!services || !services->HasCurrentCamera())
        return nullptr;

    int width = 0, height = 0;
    // The active render texture sets the size when there is one; otherwise the camera's pixel
    // rectangle is rounded to the nearest whole pixel, so 639.6 becomes 640.
    if (!services->GetActiveRenderTextureSize(width, height))
    {
        const Rectf pixels = services->GetCameraPixelRect();
        width = int(unsigned(pixels.width + 0.5f));
        height = int(unsigned(pixels.height + 0.5f));
    }
    const int colorFormat = services->IsCameraHDR() ? kRTFormatDefaultHDR : kRTFormatDefault;
    const int depthFormat = 2;

    RenderTexture* texture = nullptr;
    bool grab = true;
    if (m_GrabTextureName == -1)
    {
        // The previous unnamed buffer goes back before a new one is requested, so at most one is
        // held at a time.
        if (s_UnnamedGrab)
            services->ReleaseTempBuffer(s_UnnamedGrab);
        s_UnnamedGrab = services->GetTempBuffer(width, height, depthFormat, colorFormat);
        texture = s_UnnamedGrab;
    }
    else
    {
        std::pair<int, RenderTexture*>* entry = nullptr;
        for (std::pair<int, RenderTexture*>& named : s_NamedGrabs)
            if (named.first == m_GrabTextureName)
                entry = &named;
        // The name has already been grabbed, so its earlier picture is published again without
        // copying the screen.
        if (entry && entry->second)
        {
            texture = entry->second;
            grab = false;
        }
        else
        {
            texture = services->GetTempBuffer(width, height, depthFormat, colorFormat);
            // An entry left without a texture by a failed allocation takes the new one.
            if (entry)
                entry->second = texture;
            else
                s_NamedGrabs.emplace_back(m_GrabTextureName, texture);
        }
    }

    if (grab && texture)
    {
        const Rectf r = services->GetCameraRenderRect();
        // The origin can be negative, so it is rounded with floor: -1.3 gives floor(-0.8) = -1,
        // where plain truncation would give 0.
        const int x = int(std::floor(r.x + 0.5f));
        const int y = int(std::floor(r.y + 0.5f));
        services->GrabPixels(texture, x, y, int(unsigned(r.width + 0.5f)), int(unsigned(r.height + 0.5f)));
        services->CorrectVerticalTexelSize(texture, false);
    }
    if (!texture)
        return nullptr;

    services->SetBilinearFilter(texture);
    static const int s_GrabTextureID = GetShaderPropertyID("_GrabTexture");
    const int property = m_GrabTextureName == -1 ? s_GrabTextureID : m_GrabTextureName;
    TexEnv* env = services->SetGlobalShaderProperty(texture, property);
    if (env)
    {
        const bool flipped =
            (IsGfxDevice() && GetGfxDevice().IsRenderTargetFlipped()) || services->IsFlipForced();
        // Maps projected coordinates from -1..1 to texture coordinates in 0..1: x = -1 gives -0.5
        // + 0.5 = 0 and x = 1 gives 1. For an unflipped target the y scale is negative, so y = 1
        // lands on 0.
        Matrix4x4f toTexture;
        toTexture.SetIdentity();
        toTexture.Get(0, 0) = 0.5f;
        toTexture.Get(1, 1) = flipped ? 0.5f : -0.5f;
        toTexture.Get(2, 2) = 0.5f;
        toTexture.Get(0, 3) = 0.5f;
        toTexture.Get(1, 3) = 0.5f;
        toTexture.Get(2, 3) = 0.5f;
        const Matrix4x4f matrix = toTexture * services->GetCameraProjectionMatrix();
        env->SetMatrix(matrix.GetPtr());
        // With eye-linear generation the matrix takes eye-space positions through the camera
        // projection to the matching spot in the grabbed picture.
        env->SetTexGen(kTexGenEyeLinear);
    }
    return nullptr;
}

// SubShader ----------------------------------------------------------------------------------------------

SubShader::SubShader(const SubShader& other)
    : m_Passes(other.m_Passes), m_PassCount(other.m_PassCount), m_Tags(other.m_Tags),
      m_Channels(other.m_Channels), m_LOD(other.m_LOD)
{
    // The copy shares the passes rather than cloning them, so each needs a reference of its own to
    // balance the Release in the destructor. The class mask isn't copied; PostLoad computes it.
    for (Pass* pass : m_Passes)
        pass->AddRef();
}

SubShader::~SubShader()
{
    for (Pass* pass : m_Passes)
        pass->Release();
}

// Inserts at the front, so passes added in the order C, B, A end up as A, B, C. The list takes its
// own reference and the caller keeps its own.
void SubShader::AddPass(Pass* pass)
{
    pass->AddRef();
    m_Passes.insert(m_Passes.begin(), pass);
    ++m_PassCount;
}

// Takes no reference, although the destructor releases one, so the caller hands its reference
// over. The pass count is left unchanged.
void SubShader::AppendPass(Pass* pass)
{
    m_Passes.push_back(pass);
}

// Shares every pass with exactly this name with the target, keeping their order, and returns how
// many matched. The target must be a different subshader, because appending to the list being
// walked would invalidate the loop.
int SubShader::AddPassesNamed(const std::string& name, SubShader& target) const
{
    int added = 0;
    for (Pass* pass : m_Passes)
    {
        if (pass->GetName() != name)
            continue;
        pass->AddRef();
        target.m_Passes.push_back(pass);
        ++added;
    }
    return added;
}

int SubShader::GetTag(int name) const
{
    return FindTag(m_Tags, name);
}

// Drops or tolerates unsupported passes and decides whether the subshader as a whole is usable. It
// changes the pass list and the pass count; on false the caller deletes the subshader.
bool SubShader::IsSupported(const PropertySheet* sheet)
{
    const bool fixedFunction = GetGraphicsCaps().hasFixedFunction;
    bool removed = false;
    for (size_t i = 0; i < m_Passes.size();)
    {
        Pass* pass = m_Passes[i];
        if (pass->IsSupported(sheet))
        {
            ++i;
            continue;
        }
        // An unsupported shadow pass stays in the list but no longer counts.
        if (IsShadowPass(*pass))
        {
            --m_PassCount;
            ++i;
        }
        else if (!fixedFunction)
        {
            // The index stays put after an erase, since the next pass has moved into this
            // position.
            pass->Release();
            m_Passes.erase(m_Passes.begin() + long(i));
            --m_PassCount;
            removed = true;
        }
        else if (LightModeIs(*pass, "VertexLMRGBM"))
        {
            // With fixed-function hardware only a VertexLMRGBM pass may be dropped without
            // consequence. Any other unsupported pass that isn't a shadow pass rejects the whole
            // subshader.
            pass->Release();
            m_Passes.erase(m_Passes.begin() + long(i));
            --m_PassCount;
        }
        else
            return false;
    }
    if (!removed)
        return true;
    if (m_Passes.empty())
        return false;
    // Once a pass has been removed for lack of fixed-function support, the subshader survives only
    // if everything left is a shadow pass.
    for (Pass* pass : m_Passes)
        if (!IsShadowPass(*pass))
            return false;
    m_OnlyShadowPasses = true;
    return true;
}

void SubShader::CalculateChannels(const PropertySheet* sheet, ChannelAssigns& accumulator)
{
    m_Channels = ChannelAssigns();
    for (Pass* pass : m_Passes)
        pass->AddChannels(m_Channels, sheet);
    accumulator.MergeFrom(m_Channels);
}

// Builds a bit mask in which bit c means the subshader can serve render class c; PostLoad tests it
// with 1u << c. Calling ComputeLightMode also refreshes the stored mode of each pass.
void SubShader::ComputeClassMask()
{
    m_ClassMask = 0;
    m_ForwardAddShadows = false;
    bool always = false;
    for (Pass* pass : m_Passes)
    {
        switch (pass->ComputeLightMode())
        {
        case kLightModeVertex:
            m_ClassMask |= 1;
            break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM:
            m_ClassMask |= 2;
            break;
        case kLightModeForwardBase:
            m_ClassMask |= 4;
            break;
        case kLightModePrepassBase:
        case kLightModePrepassFinal:
            m_ClassMask |= 8;
            break;
        case kLightModeForwardAdd:
            m_HasForwardAdd = true;
            for (int slot = 0; slot < ShaderState::kProgramSlotCount; ++slot)
                if (Program* program = pass->GetState().GetProgram(slot))
                    if (program->UsesShadowKeywords())
                        m_ForwardAddShadows = true;
            break;
        case kLightModeAlways:
            always = true;
            break;
        default:
            break;
        }
    }
    // Passes that always draw count only when no pass set a class bit. The value 5 is 1 | 4, the
    // bits of the vertex and forward base cases above.
    if (m_ClassMask == 0 && always)
        m_ClassMask = 5;
}

// IntShader ----------------------------------------------------------------------------------------------

IntShader::IntShader()
{
    for (int& c : m_Chosen)
        c = -1;
}

IntShader::~IntShader()
{
    if (m_DefaultProperties)
        m_DefaultProperties->Release();
    for (SubShader* s : m_SubShaders)
        delete s;
}

// Takes over the caller's reference without adding one, and releases the sheet held before. Null
// is accepted and leaves the shader without default properties.
void IntShader::SetDefaultProperties(PropertySheet* sheet)
{
    if (m_DefaultProperties)
        m_DefaultProperties->Release();
    m_DefaultProperties = sheet;
}

// Fallback subshaders go after the shader's own, and PostLoad takes the first match, so they are
// used only where no earlier one fits. A missing fallback is reported and the shader carries on
// without it.
void IntShader::AppendFallback()
{
    if (m_FallbackName.empty())
        return;
    int instanceID = 0;
    IntShader* fallback = FindShaderCompiled(m_FallbackName, &instanceID);
    if (!fallback)
    {
        PrintConsole("Shader '%s': fallback shader '%s' not found\n", LastParsedShaderName().c_str(),
                     m_FallbackName.c_str());
        return;
    }
    for (SubShader* sub : fallback->m_SubShaders)
        m_SubShaders.push_back(new SubShader(*sub));
    m_UsedShaders.push_back(instanceID);
}

// A missing dependency is only reported, whereas an unsupported subshader is deleted. Channels are
// computed last, so that only surviving subshaders take part.
void IntShader::ResolveDependenciesAndPrune(ShaderErrors&)
{
    for (const std::pair<std::string, std::string>& dependency : m_Dependencies)
    {
        int instanceID = 0;
        if (FindShaderCompiled(dependency.second, &instanceID))
            m_UsedShaders.push_back(instanceID);
        else
            PrintConsole("Shader '%s': dependency '%s' shader '%s' not found\n",
                         LastParsedShaderName().c_str(), dependency.first.c_str(), dependency.second.c_str());
    }
    // Walks backwards so that an erase doesn't shift the entries still to be visited.
    for (size_t i = m_SubShaders.size(); i-- > 0;)
    {
        if (!m_SubShaders[i]->IsSupported(m_DefaultProperties))
        {
            delete m_SubShaders[i];
            m_SubShaders.erase(m_SubShaders.begin() + long(i));
        }
    }
    ChannelAssigns accumulator;
    for (SubShader* sub : m_SubShaders)
        sub->CalculateChannels(m_DefaultProperties, accumulator);
}

// Recomputes everything that depends on the subshader list and the LOD limit, so it can be run
// again, as SetLOD does. An m_LOD of -1 means the global maximum applies.
void IntShader::PostLoad()
{
    for (SubShader* sub : m_SubShaders)
        sub->ComputeClassMask();
    const int lod = m_LOD == -1 ? GetGlobalMaximumShaderLOD() : m_LOD;
    for (int c = 0; c < kRenderClassCount; ++c)
    {
        m_Chosen[c] = -1;
        for (size_t i = 0; i < m_SubShaders.size(); ++i)
        {
            // The first subshader within the LOD limit that serves the class wins, so list order
            // is the order of preference. The class stays at -1 when none fits.
            if (m_SubShaders[i]->GetLOD() <= lod && (m_SubShaders[i]->GetClassMask() & (1u << c)))
            {
                m_Chosen[c] = int(i);
                break;
            }
        }
        // From kRenderClassForward on, a class is dropped if an earlier class chose a subshader
        // nearer the front. If class 0 chose subshader 0 and this one chose 2, then 0 < 2 and this
        // class goes back to -1.
        if (c >= kRenderClassForward)
            for (int earlier = 0; earlier < c; ++earlier)
                if (m_Chosen[earlier] != -1 && m_Chosen[earlier] < m_Chosen[c])
                    m_Chosen[c] = -1;
    }

    m_RenderQueue = kQueueGeometry;
    m_IgnoreProjector = false;
    // With no subshaders left there are no tags to read, and the defaults set just above stand.
    if (m_SubShaders.empty())
        return;
    // Only the first subshader's tags decide the queue and the projector flag. An unrecognised
    // queue name is logged and leaves the geometry queue in place.
    const SubShader& first = *m_SubShaders[0];
    const int queue = first.GetTag(TagID("QUEUE"));
    if (queue != -1)
    {
        const std::string text = GetShaderTagName(queue);
        int parsed = kQueueGeometry;
        if (ParseRenderQueue(text, parsed))
            m_RenderQueue = parsed;
        else
            LogMessage("Undefined Queue: '" + text + "'", 0, "External/hueframe/Library/intshader", 188,
                       kLogModeError);
    }
    const int projector = first.GetTag(TagID("IGNOREPROJECTOR"));
    m_IgnoreProjector = projector != -1 && StrICmp(GetShaderTagName(projector), "true") == 0;
}

// Choosing again is skipped when the value is unchanged. Setting -1 goes back to the global
// maximum, which is read at that moment.
void IntShader::SetLOD(int lod)
{
    if (lod == m_LOD)
        return;
    m_LOD = lod;
    PostLoad();
}

// Without the first-only flag, the first subshader that has the tag supplies the value; -1 means
// none has it.
int IntShader::GetTag(int name, bool firstSubShaderOnly) const
{
    if (firstSubShaderOnly)
        return m_SubShaders.empty() ? -1 : m_SubShaders[0]->GetTag(name);
    for (const SubShader* sub : m_SubShaders)
    {
        const int value = sub->GetTag(name);
        if (value != -1)
            return value;
    }
    return -1;
}

// Since a missing tag reads as -1, passing -1 as the value finds the first subshader without the
// tag.
int IntShader::FindSubShaderWithTag(int name, int value) const
{
    for (size_t i = 0; i < m_SubShaders.size(); ++i)
        if (m_SubShaders[i]->GetTag(name) == value)
            return int(i);
    return -1;
}

// Each call allocates a new sheet for the caller, so changes to it don't go through the shader's
// default sheet pointer.
PropertySheet* IntShader::MakeProperties() const
{
    return m_DefaultProperties ? new PropertySheet(*m_DefaultProperties) : new PropertySheet();
}

// A stage with a matrix property (anything but -1) has it written into the texture environment
// that was found, so the lookup can modify that object. Returns null when there is none.
TexEnv* GetStageTexEnv(const PassTextureStage& stage, const PropertySheet* sheet)
{
    TexEnv* env = LookupTexEnv(sheet, FastPropertyName(stage.textureProperty), kTexDimAny);
    if (env && stage.matrixProperty != -1)
        env->SetMatrixProperty(stage.matrixProperty);
    return env;
}

// Grab textures ------------------------------------------------------------------------------------------

void SetGrabPassServices(GrabPassServices* services)
{
    s_GrabServices = services;
}

GrabPassServices* GetGrabPassServices()
{
    return s_GrabServices;
}

// Hands the buffers back through the services if they are set, then clears the records in any
// case, so the next named grab copies the screen again.
void ReleaseGrabTextures()
{
    if (s_GrabServices)
    {
        if (s_UnnamedGrab)
            s_GrabServices->ReleaseTempBuffer(s_UnnamedGrab);
        for (const std::pair<int, RenderTexture*>& named : s_NamedGrabs)
            if (named.second)
                s_GrabServices->ReleaseTempBuffer(named.second);
    }
    s_UnnamedGrab = nullptr;
    s_NamedGrabs.clear();
}

// Unlike ReleaseGrabTextures, this gives nothing back to the services, so it fits only where the
// buffers are already gone or are reclaimed some other way.
void ForgetGrabTextures()
{
    s_UnnamedGrab = nullptr;
    s_NamedGrabs.clear();
}
