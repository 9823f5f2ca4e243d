/*
 * Connects the GUI singletons to the player loop through plain function hooks. The event and
 * repaint hooks do nothing while no manager exists, so the loop may call them before creation or
 * after deletion.
 */
#include "Runtime/GUI/GUIPlayerHooks.h"
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/GUI/GUIStyle.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/Misc/PlayerHooks.h"

namespace
{
void ProcessQueuedEvents()
{
    if (GUIEventManager* manager = GetGUIEventManagerPtr())
        manager->ProcessQueuedEvents();
}

void Repaint()
{
    // Asks for the pointer because GetGUIEventManager would create a manager here.
    if (GUIEventManager* manager = GetGUIEventManagerPtr())
        manager->Repaint();
}

void CreateGUISingletons()
{
    CreateGUIEventManager();
    // The clip state outlives the manager, so it is reset at both creation and deletion.
    GetGUIClipState().EndThroughException();
}

void DeleteGUISingletons()
{
    DestroyGUIEventManager();
    GetGUIClipState().EndThroughException();
    CleanupGUIDrawingState();
}
} // namespace

void InstallGUIPlayerHooks()
{
    GUIHooks& hooks = GetPlayerHooks().gui;
    hooks.processQueuedEvents = ProcessQueuedEvents;
    hooks.repaint = Repaint;
    hooks.garbageCollectTextLayouts = TextMeshGenerator2::GarbageCollect;
    hooks.deleteTextLayouts = TextMeshGenerator2::Flush;
    hooks.createGUISingletons = CreateGUISingletons;
    hooks.deleteGUISingletons = DeleteGUISingletons;
}
