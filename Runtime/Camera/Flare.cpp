/*
 * Fades and draws lens flares for the camera being rendered. FlareManager keeps one slot per
 * light, and for each camera an array of brightness values indexed by the same slot number.
 * RenderFlares drops arrays of vanished cameras, sizes the current one, moves each value towards
 * visible or hidden, and then draws the slots above zero as quads in camera space. The Flare asset
 * supplies the elements, the texture and the image rectangles within it.
 */
#include "Runtime/Camera/Flare.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/FlareHaloVertex.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Ray.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/VBO.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_CLASS(Flare)
IMPLEMENT_OBJECT_SERIALIZE(Flare)
IMPLEMENT_CLASS(FlareLayer)
IMPLEMENT_OBJECT_SERIALIZE(FlareLayer)

namespace
{
int FlareTextureID()
{
    static const int id = GetShaderPropertyID("_FlareTexture");
    return id;
}

// The line of sight asks the physics manager whether anything is hit at all; without one nothing is.
bool RayHits(const Vector3f& origin, const Vector3f& direction, float length, UInt32 layerMask)
{
    GameManager* physics =
        dynamic_cast<GameManager*>(GetManagerPtrFromContext(ManagerContext::kPhysicsManager));
    return physics && physics->RaycastQuery(Ray(origin, direction), length, int(layerMask));
}
} // namespace

// ---------------------------------------------------------------------------------------------------
// The asset

Flare::Flare(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Flare::~Flare() {}

// Null for ID 0 and also when the object found is not a Texture, so callers must check the result.
Texture* Flare::GetTexture() const
{
    return m_FlareTexture.instanceID != 0
               ? dynamic_cast<Texture*>(PPtrBase::Dereference(m_FlareTexture.instanceID))
               : nullptr;
}

void Flare::GetHalfTexel(float& hu, float& hv)
{
    // A negative value marks the pair as not computed yet; zero cannot serve for that because it
    // is the valid result without a texture.
    if (m_HalfTexelU < 0.0f || m_HalfTexelV < 0.0f)
    {
        const Texture* texture = GetTexture();
        m_HalfTexelU = texture ? texture->GetTexelSizeX() * 0.5f : 0.0f;
        m_HalfTexelV = texture ? texture->GetTexelSizeY() * 0.5f : 0.0f;
    }
    hu = m_HalfTexelU;
    hv = m_HalfTexelV;
}

// The rectangle's v runs from the top of the texture; DrawFlare flips it. The layout picks how the
// texture is divided, and image numbers count from 0 within that division.
void Flare::GetImageRect(int layout, int g, float hu, float hv, float& uA, float& uB, float& vA, float& vB)
{
    if (layout == 0)
    {
        if (g == 0)
        {
            uA = hu, uB = 1.0f - hu, vA = hv, vB = 0.5f - hv;
            return;
        }
        // Image 0 fills one half of the texture; the others share the other half in two columns
        // and two rows, odd numbers on the left. Image 3 gives r = 1 and covers u 0 to 0.5, v 0.75
        // to 1, before the inset.
        const int r = (g - 1) / 2;
        if (g % 2 != 0)
            uA = hu, uB = 0.5f - hu;
        else
            uA = 0.5f + hu, uB = 1.0f - hu;
        vA = 0.5f + 0.25f * r + hv;
        vB = 0.5f + 0.25f * (r + 1) - hv;
        return;
    }
    if (layout == 1)
    {
        if (g == 0)
            uA = 0.0f, uB = 1.0f - hu, vA = 0.0f, vB = 0.5f - hv;
        else if (g == 1)
            uA = 0.0f, uB = 0.5f - hu, vA = 0.5f, vB = 0.75f - hv;
        else if (g == 2)
            uA = 0.0f, uB = 0.5f - hu, vA = 0.75f, vB = 1.0f - hv;
        else
        {
            // Images from 3 on are small cells in the quarter where u and v both exceed 0.5, two
            // per row. Image 6 gives r = 1 and, being even, covers u 0.75 to 1 and v 0.625 to 0.75
            // before the inset.
            const int r = (g - 3) / 2;
            if (g % 2 != 0)
                uA = 0.5f + hu, uB = 0.75f - hu;
            else
                uA = 0.75f + hu, uB = 1.0f - hu;
            vA = 0.5f + 0.125f * r + hv;
            vB = 0.5f + 0.125f * (r + 1) - hv;
        }
        return;
    }
    // Higher layouts are regular n by n grids, numbered row by row. Layout 4 gives n = 3, so image
    // 5 lies in column 2, row 1. Layout 1, which would make n zero, has already returned.
    const int n = layout - 1;
    const float s = 1.0f / float(n);
    const int c = g % n;
    const int r = g / n;
    uA = s * c + hu, uB = s * (c + 1) - hu;
    vA = s * r + hv, vB = s * (r + 1) - hv;
}

// ---------------------------------------------------------------------------------------------------
// The manager

FlareManager::FlareManager()
{
    MakeMaterial();
}

// Clearing the pointer lets the next RenderFlares create the material again through MakeMaterial.
void FlareManager::ReleaseMaterial()
{
    if (m_Material)
        DestroySingleObject(m_Material);
    m_Material = nullptr;
}

// Does nothing when a material exists, so it can be called on every render. The pointer stays null
// when the shader is not found.
void FlareManager::MakeMaterial()
{
    if (!m_Material)
        if (Shader* shader = FindInternalShader("Internal-Flare.shader"))
            m_Material = Material::CreateFromShader(shader, 13);
}

FlareManager& FlareManager::Get()
{
    static FlareManager* s_Manager = new FlareManager();
    return *s_Manager;
}

// Returns the index the caller must pass to UpdateFlare and DeleteFlare. The first free slot is
// reused before the vector grows.
int FlareManager::AddFlare()
{
    for (size_t i = 0; i < m_Slots.size(); ++i)
        if (!m_Slots[i].used)
        {
            m_Slots[i].used = true;
            // A reused slot starts dark for every camera, or the new light would inherit the fade
            // of the one before it. Indexing with i relies on the arrays being as long as m_Slots;
            // the push_back below keeps that true when a slot is added.
            for (auto& entry : m_Brightness)
                entry.second[i] = 0.0f;
            return int(i);
        }
    Slot slot;
    slot.used = true;
    m_Slots.push_back(slot);
    for (auto& entry : m_Brightness)
        entry.second.push_back(0.0f);
    return int(m_Slots.size() - 1);
}

void FlareManager::UpdateFlare(int index, int flare, const Vector3f& position, bool directional,
                               float brightness, const ColorRGBAf& color, UInt32 layerBit,
                               UInt32 ignoreLayers)
{
    if (index < 0 || size_t(index) >= m_Slots.size())
        return;
    Slot& slot = m_Slots[index];
    slot.flare = flare;
    slot.position = position;
    slot.directional = directional;
    slot.brightness = brightness;
    slot.color = color;
    slot.layerBit = layerBit;
    slot.ignoreLayers = ignoreLayers;
}

// The slot is only marked free. Erasing it would shift the indices held by other lights and break
// the match with the brightness arrays.
void FlareManager::DeleteFlare(int index)
{
    if (index >= 0 && size_t(index) < m_Slots.size())
        m_Slots[index].used = false;
}

const std::vector<float>* FlareManager::GetCameraBrightness(int cameraID) const
{
    auto it = m_Brightness.find(cameraID);
    return it != m_Brightness.end() ? &it->second : nullptr;
}

void FlareManager::DropDestroyedCameras()
{
    // erase already returns the next iterator, so the loop steps forward itself only when the
    // entry is kept.
    for (auto it = m_Brightness.begin(); it != m_Brightness.end();)
        if (!dynamic_cast<Camera*>(FindLoadedObjectByInstanceID(it->first)))
            it = m_Brightness.erase(it);
        else
            ++it;
}

void FlareManager::UpdateVisibility(Camera& camera, std::vector<float>& brightness)
{
    const TimeManager* time = GetTimeManagerPtr();
    // In a running game a flare fades in over a third of a second and out over two thirds: a frame
    // of 0.02 s gives a step of 0.06, so +0.06 or -0.03. Otherwise the step of 3 is large enough,
    // even when halved, to reach 1 or 0 in one call.
    const float step = IsGameRunning() && time ? 3.0f * time->GetDeltaTime() : 3.0f;
    const Vector3f cameraPosition = camera.GetPosition();
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        const Slot& slot = m_Slots[i];
        if (!slot.used || (slot.layerBit & slot.ignoreLayers) != 0)
            continue;
        const Vector3f point = slot.directional ? cameraPosition + slot.position : slot.position;
        const Vector3f vp = camera.WorldToViewportPoint(point);
        bool visible = false;
        // A positional light at or beyond the far plane counts as hidden; a directional one has no
        // distance to compare. Rays are cast only for points strictly inside the viewport, which
        // spares the query for the rest.
        if (slot.directional || vp.z < camera.GetFar())
        {
            visible = vp.x > 0.0f && vp.x < 1.0f && vp.y > 0.0f && vp.y < 1.0f;
            if (visible)
            {
                const UInt32 mask = ~slot.ignoreLayers;
                if (slot.directional)
                    visible = !RayHits(cameraPosition, -slot.position, 10000.0f, mask);
                else
                {
                    const Vector3f delta = slot.position - cameraPosition;
                    const float length = Magnitude(delta);
                    // The ray ends at the light, so objects behind it do not hide it. A light
                    // exactly at the camera has no direction to normalize and counts as visible.
                    visible = length <= 0.0f || !RayHits(cameraPosition, delta / length, length, mask);
                }
            }
        }
        float& b = brightness[i];
        const float target = visible ? 1.0f : 0.0f;
        if (target > b)
            b = std::min(1.0f, b + step);
        else if (target < b)
            b = std::max(0.0f, b - step * 0.5f);
    }
}

void FlareManager::RenderFlares()
{
    RenderManager* renderManager = GetRenderManagerPtr();
    Camera* camera = renderManager ? renderManager->GetCurrentCamera() : nullptr;
    // Made again when the built-in shader was not there yet at the manager's first use.
    MakeMaterial();
    Shader* shader = m_Material ? m_Material->GetShader() : nullptr;
    if (!camera || !shader || !IsGfxDevice())
        return;

    DropDestroyedCameras();
    // A camera gets its array, all zero, at its first flare render.
    std::vector<float>& brightness = m_Brightness[camera->GetInstanceID()];
    brightness.resize(m_Slots.size(), 0.0f);
    UpdateVisibility(*camera, brightness);

    GfxDevice& device = GetGfxDevice();
    const Matrix4x4f view(device.GetViewMatrix());
    const Matrix4x4f world(device.GetWorldMatrix());
    // The quads are built in camera space, so the device's view matrix must be identity or they
    // would be transformed twice. The saved matrices are put back after the loop.
    device.SetViewMatrix(Matrix4x4f::identity.GetPtr());

    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    const Texture* previous = nullptr;
    const ChannelAssigns* channels = nullptr;
    for (size_t i = 0; i < m_Slots.size(); ++i)
    {
        const Slot& slot = m_Slots[i];
        if (!slot.used || !(brightness[i] > 0.0f))
            continue;
        Flare* flare = dynamic_cast<Flare*>(PPtrBase::Dereference(slot.flare));
        if (!flare)
            continue;
        // A directional slot stores a direction in position, and its flare is placed against that
        // direction, scaled by twice the near distance: a near plane of 0.3 gives a factor of
        // -0.6. MultiplyVector3 leaves out the camera's translation, which must not affect a
        // direction.
        const Vector3f p = slot.directional
                               ? worldToCamera.MultiplyVector3(slot.position * (-2.0f * camera->GetNear()))
                               : worldToCamera.MultiplyPoint3(slot.position);
        Texture* texture = flare->GetTexture();
        if (!texture)
            continue;
        // The pass is set again only when the texture changes, so neighbouring slots with the same
        // texture share it. The global texture is assigned before SetPassWithShader so that the
        // pass picks it up.
        if (texture != previous)
        {
            if (PropertySheet* global = GetGlobalProperties())
                global->SetTexture(FastPropertyName(FlareTextureID()), texture);
            channels = m_Material->SetPassWithShader(0, shader, 0);
            previous = texture;
        }
        if (channels)
            DrawFlare(*flare, p, brightness[i] * slot.brightness, slot.color, *channels);
    }
    device.SetViewMatrix(view.GetPtr());
    device.SetWorldMatrix(world.GetPtr());
}

void FlareManager::DrawFlare(Flare& flare, const Vector3f& p, float b, const ColorRGBAf& light,
                             const ChannelAssigns& channels)
{
    float hu, hv;
    flare.GetHalfTexel(hu, hv);
    // Unit direction from the view axis to the light, used to turn rotating elements: p.x = 3, p.y
    // = 4 gives (0.6, 0.8). Very near the axis the fallback (1, 0) avoids a division by zero.
    Vector2f d(1.0f, 0.0f);
    const float lengthSq = p.x * p.x + p.y * p.y;
    if (lengthSq > 0.00001f)
    {
        const float length = std::sqrt(lengthSq);
        d = Vector2f(p.x / length, p.y / length);
    }
    // Fog lowers b before the loop, so it dims the colours and also shrinks the elements with
    // m_Zoom. A fog factor of 0.25 leaves 75 percent of b.
    if (flare.GetUseFog())
        if (const RenderSettings* settings = GetRenderSettingsPtr())
            b *= 1.0f - settings->CalcFogFactor(p.z);

    const std::vector<FlareElement>& elements = flare.GetElements();
    if (elements.empty())
        return;
    DynamicVBO& vbo = GetGfxDevice().GetDynamicVBO();
    void* memory = nullptr;
    const UInt32 vertexCount = UInt32(4 * elements.size());
    if (!vbo.GetChunk(kFlareHaloChannels, vertexCount, 0, kDrawQuads, &memory, nullptr))
        return;
    FlareHaloVertex* out = static_cast<FlareHaloVertex*>(memory);
    for (const FlareElement& e : elements)
    {
        float uA, uB, vA, vB;
        Flare::GetImageRect(flare.GetTextureLayout(), e.m_ImageIndex, hu, hv, uA, uB, vA, vB);
        // Growing with p.z keeps the apparent size constant under a perspective projection.
        // Without m_Zoom, a size of 10 at p.z = 5 gives h = 0.5.
        float h = (e.m_Zoom ? b * 0.01f : 0.01f) * p.z * e.m_Size;
        float a;
        if (e.m_Rotate)
        {
            // Turns the square so that one corner points along d. The corners lie 1.4 h from the
            // centre, close to the square root of 2 times h of the unrotated case, so the size
            // barely changes. a must be computed before h is overwritten.
            a = h * 1.4f * d.y;
            h = h * 1.4f * d.x;
        }
        else
            a = h;
        // Positions above 1 pass the screen centre: 1.5 gives a factor of -0.5, on the side
        // opposite the light.
        const float cx = (1.0f - e.m_Position) * p.x;
        const float cy = (1.0f - e.m_Position) * p.y;
        ColorRGBAf color = e.m_Color;
        // m_Fade matters only together with m_UseLightColor; an element with its own colour is
        // always scaled by b.
        if (e.m_UseLightColor)
        {
            color = ColorRGBAf(color.r * light.r, color.g * light.g, color.b * light.b, color.a * light.a);
            if (e.m_Fade)
                color = color * b;
        }
        else
            color = color * b;
        // The corners are written in order around the quad; with a equal to h they form an
        // axis-aligned square. Using 1 - v flips the rectangle, so a v range of 0 to 0.5 is read
        // from 0.5 to 1.
        const ColorRGBA32 c32(color);
        *out++ = {Vector3f(cx - h, cy - a, p.z), c32, uB, 1.0f - vA};
        *out++ = {Vector3f(cx + a, cy - h, p.z), c32, uA, 1.0f - vA};
        *out++ = {Vector3f(cx + h, cy + a, p.z), c32, uA, 1.0f - vB};
        *out++ = {Vector3f(cx - a, cy + h, p.z), c32, uB, 1.0f - vB};
    }
    // The chunk is released before it is drawn, with the vertex count that was requested. Each
    // quad counts as two triangles: 3 elements give 12 vertices and 6 triangles.
    vbo.ReleaseChunk(vertexCount, 0);
    vbo.DrawChunk(channels, int(2 * elements.size()));
}
