/*
 * Draws the registered GUI elements of a camera in order of z. A render call applies the queued
 * joins and leaves, resolves the instance IDs to elements, sorts them and filters them by layer.
 * Plain GUI textures share one loaded pixel matrix, while other elements go through their virtual
 * draw. Class initialisation and cleanup create and destroy the GUI manager that the layers share.
 */
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Camera/RenderLayers/GUIManager.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Transform/Transform.h"

#include <algorithm>
#include <optional>
#include <vector>

IMPLEMENT_CLASS_FULL(GUILayer, &GUILayer::InitializeClass, &GUILayer::CleanupClass)
IMPLEMENT_OBJECT_SERIALIZE(GUILayer)

template <class TransferFunction> void GUILayer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
}

void GUILayer::InitializeClass()
{
    GUIManager::Create();
}

void GUILayer::CleanupClass()
{
    GUIManager::Destroy();
}

namespace
{
// Uses the local z, although placement on screen uses the world position, so a parent's z does not
// change the order.
float ElementZ(GUIElement& element)
{
    Transform* transform = element.QueryComponent<Transform>();
    return transform ? transform->GetLocalPosition().z : 0.0f;
}
} // namespace

void GUILayer::RenderGUILayer()
{
    GUIManager* manager = GUIManager::Get();
    if (!manager)
        return;
    manager->ApplyPending();
    if (manager->GetElements().empty())
        return;
    std::vector<std::pair<float, GUIElement*>> elements;
    elements.reserve(manager->GetElements().size());
    // The manager holds IDs, not pointers, so an ID that does not resolve to a GUI element is
    // passed over.
    for (int id : manager->GetElements())
        if (GUIElement* element = dynamic_cast<GUIElement*>(PPtrBase::Dereference(id)))
            elements.emplace_back(ElementZ(*element), element);
    // Higher z later, on top; equal z in no defined order.
    std::sort(elements.begin(), elements.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    Camera* camera = QueryComponent<Camera>();
    if (!camera)
        return;
    const UInt32 mask = camera->GetCullingMask();
    const Rectf rect = camera->GetPixelRect();
    // Every GUI texture draws in the same pixel matrix: it is loaded once, and the device's matrices are
    // restored once at the end. Other elements keep and restore whatever they find.
    std::optional<DeviceMatrixState> saved;
    for (const auto& entry : elements)
    {
        GameObject* go = entry.second->GetGameObjectPtr();
        // The & 31 keeps the shift within 32 bits; layer 5 tests mask bit 32.
        if (!go || !(mask & (1u << (go->GetLayer() & 31))))
            continue;
        // An exact class match: a class derived from GUITexture takes the virtual call, so its own
        // drawing is kept.
        if (entry.second->GetClassID() != ClassID(GUITexture) || !IsGfxDevice())
        {
            entry.second->RenderGUIElement(rect);
            continue;
        }
        // Loaded at the first visible texture, so a layer without one leaves the matrices alone.
        if (!saved)
        {
            saved.emplace(GetGfxDevice());
            LoadPixelMatrix(Rectf(0, 0, rect.width, rect.height), GetGfxDevice(), true, false);
        }
        static_cast<GUITexture*>(entry.second)->DrawInPixelMatrix(rect);
    }
    if (saved)
        saved->Restore();
}
