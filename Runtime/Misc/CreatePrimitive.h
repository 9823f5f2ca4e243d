#pragma once

class GameObject;

enum PrimitiveType
{
    kPrimitiveSphere = 0,
    kPrimitiveCapsule = 1,
    kPrimitiveCylinder = 2,
    kPrimitiveCube = 3,
    kPrimitivePlane = 4,
};

// A game object with a mesh filter holding the built-in mesh, a collider and a mesh renderer with the
// built-in diffuse material; null for a type outside 0 to 4. Main thread only.
GameObject* CreatePrimitive(int type);
