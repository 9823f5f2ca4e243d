#pragma once

#include "Runtime/Camera/Culler.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/ShadowCulling.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Utilities/dynamic_array.h"
#include <cstdint>
#include <string>

class Camera;
class ForwardRenderLoop;
class ImageFilters;
class VertexLitRenderLoop;
class GfxDevice;
class Material;
class Shader;

// One visible renderer's material slot, ready to be expanded into passes.
struct RenderQueueEntry
{
    Material* material = nullptr;
    // The material's queue in 32 bits (a script may choose queues above 32767).
    int queue = 0;
    UInt16 subsetIndex = 0;
    int materialSlot = 0;
    int staticBatchIndex = 0;
    float sortDistance = 0.0f;
    const VisibleNode* node = nullptr;
    Shader* shader = nullptr;
};
typedef dynamic_array<RenderQueueEntry> RenderQueueEntries;

// One pass of one entry: bits 0-7 the pass index; the paths put their flags above. The sort key, when
// set, orders passes as their order's rules would; equal keys leave the decision to the rules.
struct QueuedPass
{
    int entryIndex = 0;
    UInt32 passWord = 0;
    uint64_t sortKey = 0;
};
constexpr UInt32 kForwardPassFirst = 1u << 24;
constexpr UInt32 kForwardPassMulti = 1u << 25;
constexpr UInt32 kVertexLitPassFirst = 1u << 16;
constexpr UInt32 kVertexLitPassMulti = 1u << 17;

// Strict draws-before orders over queued passes of one entry list.
struct ForwardOpaqueOrder
{
    const RenderQueueEntry* entries;
    bool operator()(const QueuedPass& a, const QueuedPass& b) const
    {
        if (a.sortKey != b.sortKey)
            return a.sortKey < b.sortKey;
        return ByRules(a, b);
    }
    bool ByRules(const QueuedPass& a, const QueuedPass& b) const;
    // Sets each pass's key from the leading rules of the order. True when the keys hold every rule, so
    // that the keys alone give the order (`ByKey`).
    static bool SetSortKeys(QueuedPass* passes, size_t count, const RenderQueueEntry* entries);
    static bool ByKey(const QueuedPass& a, const QueuedPass& b) { return a.sortKey < b.sortKey; }
};
struct ForwardTransparentOrder
{
    const RenderQueueEntry* entries;
    bool operator()(const QueuedPass& a, const QueuedPass& b) const;
};
struct VertexLitOpaqueOrder
{
    const RenderQueueEntry* entries;
    bool operator()(const QueuedPass& a, const QueuedPass& b) const;
};
struct VertexLitTransparentOrder
{
    const RenderQueueEntry* entries;
    bool operator()(const QueuedPass& a, const QueuedPass& b) const;
};

// Draws the render manager's camera renderables between the queues of one list.
class CameraRenderableDrawer
{
public:
    CameraRenderableDrawer(Camera& camera, int rangeStart, int rangeEnd);
    // Every renderable not yet drawn whose queue is at most this one.
    void DrawUpTo(int queue);
    // The rest of the list's range.
    void DrawRest();

private:
    void DrawWhile(int lastQueueInclusive);
    Camera& m_Camera;
    RenderManager::Renderables::const_iterator m_Next;
    RenderManager::Renderables::const_iterator m_End;
    int m_RangeEnd;
};

// A camera's render loop: turns the visible list into queue entries and draws them through the
// active rendering path.
class RenderLoop
{
public:
    explicit RenderLoop(Camera& camera);
    ~RenderLoop();
    RenderLoop(const RenderLoop&) = delete;
    RenderLoop& operator=(const RenderLoop&) = delete;

    void Run(int renderPath, const VisibleNodes& nodes);
    void RenderImageFilters(int targetTexture, bool afterOpaque);
    void ReleaseTemporaryTextures();

    Camera& GetCamera() const { return m_Camera; }
    const Matrix4x4f& GetWorldToCamera() const { return m_WorldToCamera; }
    const Vector3f& GetCameraPosition() const { return m_CameraPosition; }
    int GetQueueStart() const { return m_QueueStart; }
    int GetQueueEnd() const { return m_QueueEnd; }
    const ShadowCullData& GetShadowCullData() const { return m_ShadowCullData; }
    const RenderQueueEntries& GetOpaqueEntries() const { return m_Opaque; }
    const RenderQueueEntries& GetTransparentEntries() const { return m_Transparent; }
    ForwardRenderLoop& GetForwardLoop() { return *m_Forward; }
    ImageFilters& GetImageFilters() { return *m_ImageFilters; }

    // Builds the entries of both lists (exposed for the path tests).
    void PrepareEntries(const VisibleNodes& nodes);

private:
    Camera& m_Camera;
    Matrix4x4f m_WorldToCamera;
    Vector3f m_CameraPosition;
    bool m_Orthographic = false;
    int m_QueueStart = 0;
    int m_QueueEnd = 2501;
    ShadowCullData m_ShadowCullData;
    RenderQueueEntries m_Opaque;
    RenderQueueEntries m_Transparent;
    ForwardRenderLoop* m_Forward;
    VertexLitRenderLoop* m_VertexLit;
    ImageFilters* m_ImageFilters;
};

RenderLoop* CreateRenderLoop(Camera& camera);
void DeleteRenderLoop(RenderLoop* loop);

// Whether a path writes sRGB: in linear colour space, to the back buffer or an sRGB render texture.
bool WantsSRGBWrite(bool linear);

// The built-in vector vantle_Scale and the LOD cross-fade keyword of one object.
void SetObjectScaleAndLODFade(GfxDevice& device, float lodFade, float inverseScale);
int GetLODFadeKeyword();

// Draws the visible list with the replacement shader: every object whose shader carries the tag (all of
// them for an empty tag), with the replacement subshader of the same tag value.
void RenderSceneWithReplacementShader(const VisibleNodes& nodes, Shader& replacementShader,
                                      const std::string& replacementTag);
