/*
 * Places a test object through its Transform, which the object must already have.
 */
#include "Runtime/Camera/RenderLayers/Tests/GUITestTransforms.h"
#include "Runtime/Graphics/Transform/Transform.h"

void PlaceGUIObject(GameObject& go, const Vector3f& position, const Vector3f& scale)
{
    Transform* transform = go.QueryComponent<Transform>();
    transform->SetPosition(position);
    transform->SetLocalScale(scale);
}
