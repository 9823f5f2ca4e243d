// Moves a transform for the device tests, apart from the device headers.
#include "Runtime/Graphics/Transform/Transform.h"

void MoveTransformTo(Component& transform, float x, float y, float z)
{
    static_cast<Transform&>(transform).SetPosition(Vector3f(x, y, z));
}
