#pragma once

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Rect.h"

// A screen-space GUI element: placed by its transform in normalised screen space, drawn by the camera's
// GUI layer. Joining and leaving is queued in the GUI manager instead of the behaviour manager.
class GUIElement : public Behaviour
{
    REGISTER_DERIVED_CLASS(GUIElement, Behaviour)

    GUIElement(MemLabelId label, ObjectCreationMode mode) : Behaviour(label, mode) {}

    // rect: the camera's pixel rectangle.
    virtual void RenderGUIElement(const Rectf& cameraPixelRect) = 0;
    virtual Rectf GetScreenRect(const Rectf& cameraPixelRect) = 0;

    void AddToManager() override;
    void RemoveFromManager() override;

protected:
    ~GUIElement() override {}
};

void RegisterClass_GUIElement();
