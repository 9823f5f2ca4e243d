#pragma once

#include "Runtime/GameCode/Behaviour.h"

// On a camera's game object: after the camera's scene, draws every enabled GUI element whose layer the
// camera's cull mask holds, back to front by z.
class GUILayer : public Behaviour
{
    REGISTER_DERIVED_CLASS(GUILayer, Behaviour)
    DECLARE_OBJECT_SERIALIZE(GUILayer)

    GUILayer(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    void RenderGUILayer();

    void AddToManager() override {}
    void RemoveFromManager() override {}

    static void InitializeClass();
    static void CleanupClass();

protected:
    ~GUILayer() override {}
};

void RegisterClass_GUILayer();
