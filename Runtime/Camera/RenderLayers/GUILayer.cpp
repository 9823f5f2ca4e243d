#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Camera/RenderLayers/GUIManager.h"
#include "Runtime/Graphics/Transform/Transform.h"

#include <algorithm>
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
    for (const auto& entry : elements)
    {
        GameObject* go = entry.second->GetGameObjectPtr();
        if (go && (mask & (1u << (go->GetLayer() & 31))))
            entry.second->RenderGUIElement(rect);
    }
}
