#pragma once

#include "External/hueframe/Library/ChannelAssigns.h"
#include "External/hueframe/Library/ShaderState.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class PropertySheet;
class RenderTexture;
class ShaderErrors;
class TexEnv;

typedef std::map<int, int> ShaderTagMap; // tag name ID -> tag value ID

// Named render queues.
enum
{
    kQueueBackground = 1000,
    kQueueGeometry = 2000,
    kQueueAlphaTest = 2450,
    kQueueTransparent = 3000,
    kQueueOverlay = 4000,
};

// Light modes of a pass.
enum ShaderLightMode
{
    kLightModeAlways = 0,
    kLightModeVertex,
    kLightModeVertexLM,
    kLightModeVertexLMRGBM,
    kLightModeForwardBase,
    kLightModeForwardAdd,
    kLightModePrepassBase,
    kLightModePrepassFinal,
    kLightModeShadowCaster,
    kLightModeShadowCollector,
    kLightModeCount
};

// Rendering classes a subshader can be chosen for.
enum
{
    kRenderClassVertexLit = 0,
    kRenderClassVertexLitLightmapped,
    kRenderClassForward,
    kRenderClassDeferred,
    kRenderClassCount
};

enum PassType
{
    kPassNormal = 0,
    kPassGrab = 2,
};

// The render queue a Queue tag text names ("Geometry+1" is 2001); false when it names none.
bool ParseRenderQueue(const std::string& text, int& outQueue);
// The light-mode name of an index ("ALWAYS" ... "SHADOWCOLLECTOR").
const char* GetLightModeName(int mode);

// One pass of a subshader: an ordinary pass with its state and texture stages, or a grab pass.
class Pass
{
public:
    explicit Pass(int type);
    Pass(const Pass&) = delete;
    Pass& operator=(const Pass&) = delete;

    void AddRef() { ++m_RefCount; }
    void Release();
    int GetRefCount() const { return m_RefCount; }

    int ComputeLightMode();
    bool IsSupported(const PropertySheet* sheet);
    // Puts the pass on the device; the channels of an ordinary pass, null for a grab pass.
    const ChannelAssigns* ApplyPass(const PropertySheet* sheet);
    bool HasLightModeTag(int value1, int value2) const;
    void AddChannels(ChannelAssigns& subShaderChannels, const PropertySheet* sheet);
    void CalculateChannels(const PropertySheet* sheet);

    ShaderState& GetState() { return m_State; }
    const ShaderState& GetState() const { return m_State; }
    ChannelAssigns& GetChannels() { return m_Channels; }
    const ChannelAssigns& GetChannels() const { return m_Channels; }
    const std::string& GetName() const { return m_Name; }
    void SetName(const std::string& name) { m_Name = name; }
    int GetType() const { return m_Type; }
    ShaderTagMap& GetTags() { return m_Tags; }
    const ShaderTagMap& GetTags() const { return m_Tags; }
    // Tag value ID for a tag name ID, or -1.
    int GetTag(int name) const;
    void SetTextureStages(std::vector<PassTextureStage> stages) { m_Stages = std::move(stages); }
    const std::vector<PassTextureStage>& GetTextureStages() const { return m_Stages; }
    uint32_t GetLightModeAndOptions() const { return m_LightModeAndOptions; }
    int GetGrabTextureName() const { return m_GrabTextureName; }
    void SetGrabTextureName(int name) { m_GrabTextureName = name; }
    TextureCombinersHandle GetTextureCombiners() const { return m_Combiners; }

private:
    ~Pass();
    const ChannelAssigns* ApplyGrabPass();

    ShaderState m_State;
    ChannelAssigns m_Channels;
    std::string m_Name;
    int m_Type;
    std::vector<PassTextureStage> m_Stages;
    TextureCombinersHandle m_Combiners = nullptr;
    int m_RefCount = 1;
    uint32_t m_LightModeAndOptions = 0;
    ShaderTagMap m_Tags;
    int m_GrabTextureName = -1;
};

class SubShader
{
public:
    SubShader() = default;
    SubShader(const SubShader& other);
    SubShader& operator=(const SubShader&) = delete;
    ~SubShader();

    // Puts the pass at the front (the list takes a reference).
    void AddPass(Pass* pass);
    // Appends a pass at the end, taking over the caller's reference.
    void AppendPass(Pass* pass);
    // Appends to target every pass named exactly name; the number added.
    int AddPassesNamed(const std::string& name, SubShader& target) const;
    bool IsSupported(const PropertySheet* sheet);
    void CalculateChannels(const PropertySheet* sheet, ChannelAssigns& accumulator);
    void ComputeClassMask();

    int GetPassCount() const { return m_PassCount; }
    void SetPassCount(int count) { m_PassCount = count; }
    int GetTotalPassCount() const { return int(m_Passes.size()); }
    Pass* GetPass(int i) const { return m_Passes[i]; }
    ShaderTagMap& GetTags() { return m_Tags; }
    const ShaderTagMap& GetTags() const { return m_Tags; }
    int GetTag(int name) const;
    const ChannelAssigns& GetChannels() const { return m_Channels; }
    int GetLOD() const { return m_LOD; }
    void SetLOD(int lod) { m_LOD = lod; }
    uint32_t GetClassMask() const { return m_ClassMask; }
    bool HasForwardAddPass() const { return m_HasForwardAdd; }
    bool ForwardAddUsesShadows() const { return m_ForwardAddShadows; }
    bool HasOnlyShadowPassesSupported() const { return m_OnlyShadowPasses; }

private:
    std::vector<Pass*> m_Passes;
    int m_PassCount = 0;
    ShaderTagMap m_Tags;
    ChannelAssigns m_Channels;
    int m_LOD = 0;
    uint32_t m_ClassMask = 0;
    bool m_HasForwardAdd = false;
    bool m_ForwardAddShadows = false;
    bool m_OnlyShadowPasses = false;
};

// A compiled shader: default properties, subshaders, queue and level-of-detail choices.
class IntShader
{
public:
    IntShader();
    IntShader(const IntShader&) = delete;
    IntShader& operator=(const IntShader&) = delete;
    ~IntShader();

    void AppendFallback();
    void ResolveDependenciesAndPrune(ShaderErrors& errors);
    void PostLoad();
    void SetLOD(int lod);
    int GetLOD() const { return m_LOD; }

    int GetTag(int name, bool firstSubShaderOnly) const;
    int FindSubShaderWithTag(int name, int value) const;
    // A new sheet copied from the default properties (the caller holds its reference).
    PropertySheet* MakeProperties() const;

    std::vector<SubShader*>& GetSubShaders() { return m_SubShaders; }
    const std::vector<SubShader*>& GetSubShaders() const { return m_SubShaders; }
    SubShader& GetSubShader(int i) const { return *m_SubShaders[i]; }
    int GetSubShaderCount() const { return int(m_SubShaders.size()); }
    int GetChosenSubShader(int renderClass) const { return m_Chosen[renderClass]; }
    int GetRenderQueue() const { return m_RenderQueue; }
    bool GetIgnoreProjector() const { return m_IgnoreProjector; }
    const PropertySheet* GetDefaultProperties() const { return m_DefaultProperties; }
    // Takes over the caller's reference.
    void SetDefaultProperties(PropertySheet* sheet);
    const std::string& GetFallbackName() const { return m_FallbackName; }
    void SetFallbackName(const std::string& name) { m_FallbackName = name; }
    std::vector<std::pair<std::string, std::string>>& GetDependencies() { return m_Dependencies; }
    std::vector<int>& GetUsedShaders() { return m_UsedShaders; }
    const std::vector<int>& GetUsedShaders() const { return m_UsedShaders; }

private:
    std::vector<SubShader*> m_SubShaders;
    int m_Chosen[kRenderClassCount];
    int m_RenderQueue = kQueueGeometry;
    int m_LOD = -1;
    bool m_IgnoreProjector = false;
    PropertySheet* m_DefaultProperties = nullptr;
    std::string m_FallbackName;
    std::vector<std::pair<std::string, std::string>> m_Dependencies;
    std::vector<int> m_UsedShaders;
};

// The compiled shader of a shader asset found by name (parsed on demand), with its instance ID; null and 0
// when there is none. Served by the shader name map.
IntShader* FindShaderCompiled(const std::string& name, int* outInstanceID);

// The texture environment of a pass's texture stage in a sheet, with the stage's matrix property.
TexEnv* GetStageTexEnv(const PassTextureStage& stage, const PropertySheet* sheet);

// What a grab pass needs of the current camera and the temporary render textures. Without services
// (or without a camera) a grab pass draws nothing.
class GrabPassServices
{
public:
    virtual ~GrabPassServices() = default;

    virtual bool HasCurrentCamera() = 0;
    // The size of the bound render texture; false when drawing to the screen.
    virtual bool GetActiveRenderTextureSize(int& outWidth, int& outHeight) = 0;
    virtual Rectf GetCameraPixelRect() = 0;
    virtual Rectf GetCameraRenderRect() = 0;
    // The camera's high-dynamic-range setting, and high dynamic range active this frame.
    virtual bool IsCameraHDR() = 0;
    virtual Matrix4x4f GetCameraProjectionMatrix() = 0;
    virtual RenderTexture* GetTempBuffer(int width, int height, int depthFormat, int colorFormat) = 0;
    virtual void ReleaseTempBuffer(RenderTexture* texture) = 0;
    virtual void GrabPixels(RenderTexture* texture, int x, int y, int width, int height) = 0;
    virtual void CorrectVerticalTexelSize(RenderTexture* texture, bool flipped) = 0;
    virtual void SetBilinearFilter(RenderTexture* texture) = 0;
    // Sets the texture in the global sheet under the ID; its environment (matrix reset), or null.
    virtual TexEnv* SetGlobalShaderProperty(RenderTexture* texture, int propertyID) = 0;
    // The device flag that makes render textures count as flipped.
    virtual bool IsFlipForced() { return false; }
};

void SetGrabPassServices(GrabPassServices* services);
GrabPassServices* GetGrabPassServices();
// Returns the grab textures to the temporary pool and empties the named list.
void ReleaseGrabTextures();
// Drops the grab textures without returning them (the pool has released them already).
void ForgetGrabTextures();
