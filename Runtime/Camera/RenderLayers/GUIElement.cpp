/*
 * Queues the element's instance ID for joining or leaving the GUI manager; without a manager both
 * calls do nothing.
 */
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Camera/RenderLayers/GUIManager.h"

IMPLEMENT_ABSTRACT_CLASS(GUIElement)

void GUIElement::AddToManager()
{
    if (GUIManager* manager = GUIManager::Get())
        manager->QueueAdd(GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    if (GUIManager* manager = GUIManager::Get())
        manager->QueueRemove(GetInstanceID());
}
