/*
 * Turns a camera's visible objects into draw lists and fixes the order of a frame. Run splits the
 * material slots into an opaque and a transparent list, finds the lights, then draws the opaque
 * list, the skybox, the image filters and the transparent list. The lists point into the caller's
 * visible nodes, so those must stay alive and in place until drawing ends. CameraRenderableDrawer
 * fits the render manager's own renderables between the queues, within the range that Run sets
 * before each list. Replacement-shader rendering stands apart: it builds, sorts and draws a local
 * list.
 */
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/ShaderTags.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/ForwardRenderLoop.h"
#include "Runtime/Camera/RenderLoops/RenderLoop.h"
#include "Runtime/Camera/RenderLoops/VertexLitRenderLoop.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cmath>

namespace
{
const char* const kRenderLoopSource = "Runtime/Camera/RenderLoops/RenderLoopPrivate";

// An empty slot yields the default material, so the slot still gets an entry.
Material* ResolveMaterial(const BaseRenderer& renderer, int slot)
{
    Material* material = renderer.GetMaterial(slot).Get();
    return material ? material : Material::GetDefault();
}

// Falls back to the default shader both for a null material and for a material without a shader.
Shader* ShaderOf(Material* material)
{
    Shader* shader = material ? material->GetShader() : nullptr;
    return shader ? shader : Shader::GetDefault();
}

// The third row of a column-major matrix times the point. The sorts treat larger values as nearer:
// a point at -3 is in front of one at -8.
float ViewZ(const Matrix4x4f& m, const Vector3f& p)
{
    return m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14];
}
} // namespace

bool WantsSRGBWrite(bool linear)
{
    if (!linear)
        return false;
    const RenderTexture* active = RenderTexture::GetActive();
    return !active || active->GetSRGB();
}

int GetLODFadeKeyword()
{
    // Looked up on the first call and reused afterwards, since this runs for every drawn object.
    static const int index = GetShaderKeywordIndex("ENABLE_LOD_FADE");
    return index;
}

void SetObjectScaleAndLODFade(GfxDevice& device, float lodFade, float inverseScale)
{
    device.SetInverseScale(inverseScale);
    device.GetBuiltinParamValues().SetVectorParam(kShaderVecScale,
                                                  Vector4f(0.0f, 0.0f, lodFade, inverseScale));
    // The comparison is exact: a caller must pass this same literal to turn the cross-fade off,
    // and even 1.0 turns it on.
    if (lodFade == 0.999f)
        DisableShaderKeyword(GetLODFadeKeyword());
    else
        EnableShaderKeyword(GetLODFadeKeyword());
}

CameraRenderableDrawer::CameraRenderableDrawer(Camera& camera, int rangeStart, int rangeEnd)
    : m_Camera(camera), m_RangeEnd(rangeEnd)
{
    if (RenderManager* manager = GetRenderManagerPtr())
    {
        // The cursor starts at the first renderable whose queue is rangeStart or higher. m_End is
        // the end of the whole container, not of the range; the upper limit comes from the queue
        // given to DrawWhile.
        m_Next = manager->GetRenderables().lower_bound(rangeStart);
        m_End = manager->GetRenderables().end();
    }
    else
    {
        // Static because the iterators outlive the constructor. With both at the end, every later
        // draw call does nothing.
        static const RenderManager::Renderables kNone;
        m_Next = m_End = kNone.end();
    }
}

// The cursor only moves forward, so one drawer draws a renderable at most once, and a queue lower
// than an earlier one draws nothing.
void CameraRenderableDrawer::DrawWhile(int lastQueueInclusive)
{
    while (m_Next != m_End && m_Next->first <= lastQueueInclusive)
    {
        CameraRenderable* renderable = m_Next->second;
        // Stepped before the call, so the cursor no longer refers to the entry whose callback is
        // running.
        ++m_Next;
        renderable->RenderRenderable(m_Camera);
    }
}

void CameraRenderableDrawer::DrawUpTo(int queue)
{
    DrawWhile(queue);
}

void CameraRenderableDrawer::DrawRest()
{
    // The range end is exclusive: an end of 2501 draws queues up to 2500 and leaves 2501 to the
    // transparent list's drawer.
    DrawWhile(m_RangeEnd - 1);
}

RenderLoop::RenderLoop(Camera& camera) : m_Camera(camera), m_Forward(new ForwardRenderLoop())
{
    m_VertexLit = new VertexLitRenderLoop();
    m_ImageFilters = new ImageFilters();
}

// The loop owns these three objects, which is why the class cannot be copied.
RenderLoop::~RenderLoop()
{
    delete m_Forward;
    delete m_VertexLit;
    delete m_ImageFilters;
}

RenderLoop* CreateRenderLoop(Camera& camera)
{
    return new RenderLoop(camera);
}

void DeleteRenderLoop(RenderLoop* loop)
{
    delete loop;
}

void RenderLoop::PrepareEntries(const VisibleNodes& nodes)
{
    m_WorldToCamera = m_Camera.GetWorldToCameraMatrix();
    m_CameraPosition = m_Camera.GetPosition();
    m_Orthographic = m_Camera.GetOrthographic();
    m_Opaque.clear();
    m_Transparent.clear();
    for (const VisibleNode& node : nodes)
    {
        BaseRenderer* renderer = node.renderer;
        if (!renderer)
            continue;
        const Vector3f p = node.transformInfo.worldAABB.GetCenter();
        // Larger keys are nearer in both projections. In perspective, objects 3 and 5 units away
        // get -9 and -25, so opaque passes take -9 first and transparent ones -25. The fudge is
        // subtracted: a fudge of 20 moves the nearer object to -29, behind the other.
        const float key = m_Orthographic ? ViewZ(m_WorldToCamera, p) : -SqrMagnitude(p - m_CameraPosition);
        const float distance = key - renderer->GetSortingFudge();
        const int slots = renderer->GetMaterialCount();
        const int staticBatch = renderer->GetStaticBatchIndex();
        for (int i = 0; i < slots; ++i)
        {
            RenderQueueEntry entry;
            entry.material = ResolveMaterial(*renderer, i);
            entry.shader = ShaderOf(entry.material);
            entry.queue = entry.material ? entry.material->GetRenderQueue() : 2000;
            entry.subsetIndex = UInt16(renderer->GetSubsetIndex(i));
            entry.materialSlot = i;
            entry.staticBatchIndex = staticBatch;
            entry.sortDistance = distance;
            // Keeps the address of the caller's element, so the loop must iterate by reference; a
            // copy would leave this pointer dangling.
            entry.node = &node;
            (entry.queue <= 2500 ? m_Opaque : m_Transparent).push_back(entry);
        }
    }
}

void RenderLoop::Run(int renderPath, const VisibleNodes& nodes)
{
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    PrepareEntries(nodes);
    // Reads the camera position that PrepareEntries has just stored, so it has to come after that
    // call.
    CalculateShadowCullData(m_Camera, m_CameraPosition, m_ShadowCullData);
    LightRegistry* registry = GetLightRegistryPtr();
    // Without a light registry an empty one is used, so the draw loops get a valid reference
    // either way.
    static LightRegistry s_EmptyRegistry;
    LightRegistry& lights = registry ? *registry : s_EmptyRegistry;
    lights.FindActiveLights(m_ShadowCullData, false);

    // The paths read this range to pick the camera renderables they draw, so it must be set before
    // each Draw. The end is one past the last opaque queue, matching the 2500 limit in
    // PrepareEntries.
    m_QueueStart = 0;
    m_QueueEnd = 2501;
    if (renderPath == 1)
        m_Forward->Draw(*this, lights, m_Opaque, true, linear);
    else if (renderPath == 2)
        LogMessage("Pre-pass rendering loop should never happen on this platform!", 0, kRenderLoopSource, 377,
                   kLogModeError, 0);
    else
        m_VertexLit->Draw(*this, lights, m_Opaque, true, linear);

    GfxDevice& device = GetGfxDevice();
    device.SetSRGBWrite(linear);
    m_Camera.RenderSkybox();
    device.SetSRGBWrite(false);

    RenderImageFilters(m_Camera.GetTargetTexture(), true);

    // Starts where the opaque range ended, so no renderable is drawn with both lists.
    m_QueueStart = 2501;
    m_QueueEnd = 5000;
    if (renderPath == 0)
        m_VertexLit->Draw(*this, lights, m_Transparent, false, linear);
    else
        m_Forward->Draw(*this, lights, m_Transparent, false, linear);

    // Pairs with FindActiveLights above; both lists use the active lights, so the release waits
    // until the transparent one is drawn.
    lights.ReleaseActiveLights();
}

void RenderLoop::RenderImageFilters(int targetTexture, bool afterOpaque)
{
    const bool usesEffects = m_Camera.UsesImageEffects();
    if (!m_ImageFilters->HasImageFilters() && !usesEffects)
        return;
    // When the camera draws straight to the back buffer there is no texture for the filters to
    // read, so the camera's pixel rectangle is copied into one first.
    const bool grabbed =
        m_ImageFilters->HasImageFilters() && m_Camera.RendersDirectlyToBackBuffer(usesEffects);
    if (grabbed)
    {
        RenderTexture* into = afterOpaque ? m_ImageFilters->GetSceneTarget()
                                          : m_ImageFilters->GetTargetAfterOpaque(usesEffects, grabbed);
        if (into)
        {
            const RectInt rect = RectfToRectInt(m_Camera.GetPixelRect());
            into->GrabPixels(rect.x, rect.y, rect.width, rect.height);
        }
    }
    // Null when the ID does not resolve to a render texture.
    RenderTexture* target = dynamic_cast<RenderTexture*>(PPtrBase::Dereference(targetTexture));
    m_ImageFilters->DoRender(target, usesEffects, afterOpaque, grabbed,
                             m_Camera.GetHDR() && m_Camera.IsHDRActive());
}

void RenderLoop::ReleaseTemporaryTextures()
{
    ReleaseGrabTextures();
}

namespace
{
// One material slot to draw. The node pointer refers to the caller's list, and order is the
// position at insertion, used as the last sort rule because std::sort is not stable.
struct ReplacementEntry
{
    float depth;
    int subShader;
    Material* material;
    const VisibleNode* node;
    int materialSlot;
    int order;
};
} // namespace

void RenderSceneWithReplacementShader(const VisibleNodes& nodes, Shader& replacementShader,
                                      const std::string& replacementTag)
{
    const bool tagEmpty = replacementTag.empty();
    const int tagKey = GetShaderTagID(replacementTag.c_str());
    RenderManager* manager = GetRenderManagerPtr();
    Camera* camera = manager ? manager->GetCurrentCamera() : nullptr;
    if (!camera)
        return;
    IntShader* replacement = replacementShader.GetCompiledShader();
    if (!replacement)
        return;
    const Matrix4x4f worldToCamera = camera->GetWorldToCameraMatrix();
    std::vector<ReplacementEntry> entries;
    entries.reserve(nodes.size());
    for (const VisibleNode& node : nodes)
    {
        if (!node.renderer)
            continue;
        const float depth = ViewZ(worldToCamera, node.transformInfo.worldAABB.GetCenter());
        for (int i = 0; i < node.renderer->GetMaterialCount(); ++i)
        {
            Material* material = ResolveMaterial(*node.renderer, i);
            // With an empty tag this stays 0, so every object is drawn with the first replacement
            // subshader.
            int subShader = 0;
            if (!tagEmpty)
            {
                Shader* own = ShaderOf(material);
                IntShader* compiled = own ? own->GetCompiledShader() : nullptr;
                // The value comes from the object's own shader; the replacement must then have a
                // subshader with the same value. If either lookup gives -1, the slot is left out.
                const int value = compiled ? compiled->GetTag(tagKey, true) : -1;
                if (value == -1)
                    continue;
                subShader = replacement->FindSubShaderWithTag(tagKey, value);
                if (subShader == -1)
                    continue;
            }
            entries.push_back({depth, subShader, material, &node, i, int(entries.size())});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const ReplacementEntry& a, const ReplacementEntry& b)
              {
                  if (a.subShader != b.subShader)
                      return a.subShader < b.subShader;
                  // Nearest first; a NaN depth sorts as the farthest, so the order stays transitive.
                  const bool nanA = std::isnan(a.depth), nanB = std::isnan(b.depth);
                  if (nanA != nanB)
                      return nanB;
                  if (!nanA && a.depth != b.depth)
                      return a.depth > b.depth;
                  return a.order < b.order;
              });
    GfxDevice& device = GetGfxDevice();
    device.SetViewMatrix(worldToCamera.GetPtr());
    for (const ReplacementEntry& e : entries)
    {
        device.SetInverseScale(1.0f);
        const SubShader& sub = replacement->GetSubShader(e.subShader);
        for (int j = 0; j < sub.GetPassCount(); ++j)
        {
            const ChannelAssigns* channels =
                e.material->SetPassWithShader(j, &replacementShader, e.subShader);
            // A pass that yields no channels is skipped; the object's remaining passes are still
            // tried.
            if (!channels)
                continue;
            device.SetWorldMatrixAndType(e.node->transformInfo.worldMatrix.GetPtr(),
                                         e.node->transformInfo.transformType);
            e.node->renderer->Render(e.node->renderer->GetSubsetIndex(e.materialSlot), *channels);
        }
    }
}
