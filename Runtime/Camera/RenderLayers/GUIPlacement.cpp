/*
 * Reads the transform afresh on each call, so callers see a moved element without being told of
 * the move.
 */
#include "Runtime/Camera/RenderLayers/GUIPlacement.h"
#include "Runtime/Graphics/Transform/Transform.h"

void GetGUIPlacement(const Component& component, Vector3f& position, Vector3f& scale)
{
    Transform* transform = component.QueryComponent<Transform>();
    position = transform ? transform->GetPosition() : Vector3f(0, 0, 0);
    scale = transform ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
}
