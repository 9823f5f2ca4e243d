/*
 * Keeps a list of halo records in the manager and draws them for each camera as one triangle
 * strip. A halo behaviour owns a handle: it adds a record when it joins the manager, copies its
 * position, colour, size and layer into it, and deletes it when it leaves. The manager registers
 * itself with the render manager, which calls back per camera; the halos are then moved to view
 * space, culled, faded and written to the dynamic buffer. All of them share one material, made
 * when a manager finishes loading.
 */
#include "Runtime/Camera/Halo.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/ComponentTransform.h"
#include "Runtime/Camera/FlareHaloVertex.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/VBO.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(HaloManager)
IMPLEMENT_OBJECT_SERIALIZE(HaloManager)
IMPLEMENT_CLASS(Halo)
IMPLEMENT_OBJECT_SERIALIZE(Halo)
IMPLEMENT_CLASS(HaloLayer)
IMPLEMENT_OBJECT_SERIALIZE(HaloLayer)

namespace
{

// Ring points of one halo (offsets in halo sizes) and their texture coordinates, in strip order.
const float kRing[9][4] = {{-1, 0, 0, 0.5f}, {-1, -1, 0, 0},  {0, -1, 0.5f, 0},
                           {1, -1, 1, 0},    {1, 0, 1, 0.5f}, {1, 1, 1, 1},
                           {0, 1, 0.5f, 1},  {-1, 1, 0, 1},   {-1, 0, 0, 0.5f}};

// Made once, for the process.
Material* s_HaloMaterial = nullptr;

// Dims a halo as the camera comes near: full colour from twice its size away, falling to zero at
// one size. At 1.5 sizes k is 128, so a channel of 200 becomes 100. Callers must have culled
// anything nearer than one size, or k turns negative.
ColorRGBA32 FadedColor(const ColorRGBA32& color, float viewZ, float size)
{
    if (viewZ <= -2.0f * size)
        return color;
    const int k = int(std::floor(viewZ * -255.0f / size - 255.0f + 0.5f));
    ColorRGBA32 out;
    for (int c = 0; c < 4; ++c)
        out[c] = UInt8((int(color[c]) * k) / 256);
    return out;
}
} // namespace

HaloManager::HaloManager(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode) {}

HaloManager::~HaloManager()
{
    // The render manager may already be gone at shutdown, hence the null test.
    if (m_Registered)
        if (RenderManager* manager = GetRenderManagerPtr())
            manager->RemoveCameraRenderable(this);
}

HaloManager* GetHaloManagerPtr()
{
    return dynamic_cast<HaloManager*>(GetManagerFromContext(ManagerContext::kHaloManager));
}

void HaloManager::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // The flag prevents a second registration when loading finishes again, and a missing render
    // manager leaves it false for another attempt.
    if (!m_Registered)
        if (RenderManager* manager = GetRenderManagerPtr())
        {
            manager->AddCameraRenderable(this, 3000);
            m_Registered = true;
        }
    if (!s_HaloMaterial)
        if (Shader* shader = FindInternalShader("Internal-Halo.shader"))
            s_HaloMaterial = Material::CreateFromShader(shader, 13);
}

Material* HaloManager::GetMaterial()
{
    return s_HaloMaterial;
}

void HaloManager::ReleaseMaterial()
{
    if (s_HaloMaterial)
        DestroySingleObject(s_HaloMaterial);
    // Cleared so that the next FinishLoading makes a new material instead of using the destroyed
    // one.
    s_HaloMaterial = nullptr;
}

int HaloManager::AddHalo()
{
    Halo halo;
    // Handles start at 1 because 0 means no record. Deleting the last record frees its number:
    // after 1, 2, 3 and the removal of 3, the next halo is 3 again, so a handle mustn't be kept
    // after deletion.
    halo.handle = m_Halos.empty() ? 1 : m_Halos.back().handle + 1;
    m_Halos.push_back(halo);
    return halo.handle;
}

void HaloManager::UpdateHalo(int handle, const Vector3f& position, const ColorRGBA32& color, float size,
                             UInt32 layerBit)
{
    // An unknown handle changes nothing.
    for (Halo& halo : m_Halos)
        if (halo.handle == handle)
        {
            halo.position = position;
            halo.color = color;
            halo.size = size;
            halo.layerBit = layerBit;
            return;
        }
}

void HaloManager::DeleteHalo(int handle)
{
    // Erasing keeps the remaining records in ascending handle order, on which AddHalo relies when
    // it reads the last one.
    m_Halos.erase(
        std::remove_if(m_Halos.begin(), m_Halos.end(), [&](const Halo& h) { return h.handle == handle; }),
        m_Halos.end());
}

void HaloManager::RenderHalos(Camera& camera)
{
    if (m_Halos.empty() || !IsGfxDevice())
        return;
    const int count = std::min<int>(int(m_Halos.size()), kMaxHalos);
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    void* memory = nullptr;
    // Space is asked for as if every halo were visible; the number really written is known after
    // culling and is reported by ReleaseChunk.
    if (!vbo.GetChunk(kFlareHaloChannels, UInt32(kVerticesPerHalo * count), 0, kDrawTriangleStrip, &memory,
                      nullptr))
        return;

    const Matrix4x4f& worldToCamera = camera.GetWorldToCameraMatrix();
    const UInt32 cullingMask = camera.GetCullingMask();
    FlareHaloVertex* out = static_cast<FlareHaloVertex*>(memory);
    int drawn = 0;
    for (int i = 0; i < count; ++i)
    {
        const Halo& halo = m_Halos[i];
        const Vector3f q = worldToCamera.MultiplyPoint3(halo.position);
        const float s = halo.size;
        // Skips halos behind the camera or nearer than their size, where FadedColor would go below
        // zero. The negated comparison also rejects a position that is not a number.
        if (!(q.z <= -s) || (halo.layerBit & cullingMask) == 0)
            continue;
        const ColorRGBA32 color = FadedColor(halo.color, q.z, s);
        // View space looks down negative z, so adding a third of the size lifts the centre towards
        // the camera: depth -10 and size 3 give -9.001.
        const Vector3f centre(q.x, q.y, q.z + s * 0.333f);
        const FlareHaloVertex c = {centre, color, 0.5f, 0.5f};
        *out++ = c;
        // The centre alternates with the nine ring points, the last of which repeats the first to
        // close the ring. With one centre before and two after, that makes 21 vertices, and the
        // repeated ones form empty triangles that separate this halo from the next in the strip.
        for (const float* ring : kRing)
        {
            *out++ = c;
            *out++ = {Vector3f(q.x + ring[0] * s, q.y + ring[1] * s, q.z), color, ring[2], ring[3]};
        }
        *out++ = c;
        *out++ = c;
        ++drawn;
    }
    vbo.ReleaseChunk(UInt32(kVerticesPerHalo * drawn), 0);

    DeviceMatrixState matrices(device);
    // The vertices are already in view space, so the view matrix must not be applied again.
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());
    Shader* shader = s_HaloMaterial ? s_HaloMaterial->GetShader() : nullptr;
    const ChannelAssigns* channels = shader ? s_HaloMaterial->SetPassWithShader(0, shader, 0) : nullptr;
    if (channels && drawn > 0)
        vbo.DrawChunk(*channels, 19 * drawn);
    matrices.Restore();
}

// ---------------------------------------------------------------------------------------------------

Halo::Halo(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Color(128, 128, 128, 255), m_Size(5.0f)
{
}

Halo::~Halo() {}

void Halo::Reset()
{
    Super::Reset();
    m_Color = ColorRGBA32(128, 128, 128, 255);
    m_Size = 5.0f;
}

void Halo::UpdateRecord()
{
    HaloManager* manager = GetHaloManagerPtr();
    if (!manager || m_Handle == 0)
        return;
    const GameObject* go = GetGameObjectPtr();
    const unsigned layer = go ? go->GetLayer() : 0;
    // A layer of 32 or more gets an empty mask, which no camera matches, and avoids an undefined
    // shift. Layer 5 gives 32.
    const UInt32 layerBit = layer < 32 ? 1u << layer : 0u;
    manager->UpdateHalo(m_Handle, go ? GetComponentPosition(*this) : Vector3f(0.0f, 0.0f, 0.0f), m_Color,
                        m_Size, layerBit);
}

void Halo::AddToManager()
{
    HaloManager* manager = GetHaloManagerPtr();
    if (!manager)
        return;
    // Any handle held before is overwritten, so RemoveFromManager has to come between two calls.
    m_Handle = manager->AddHalo();
    UpdateRecord();
}

void Halo::RemoveFromManager()
{
    if (m_Handle != 0)
        if (HaloManager* manager = GetHaloManagerPtr())
            manager->DeleteHalo(m_Handle);
    // Cleared even if the manager is gone, so that UpdateRecord does nothing from here on.
    m_Handle = 0;
}

void Halo::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // The manager holds a copy, so freshly loaded values have to be written to it again.
    if ((mode & 1) == 0 && m_Handle != 0)
        UpdateRecord();
}
