#pragma once

// The records the physics reports queue and the ray queries fill.

#include "Runtime/Math/Vector3.h"

#include <cstdint>
#include <vector>

class Collider;
class Rigidbody;

// One ray hit; the script-side record has the same fields, the collider being its managed object.
struct RaycastHit
{
    Vector3f point;
    Vector3f normal;
    uint32_t faceID;
    float distance;
    float uv[2];
    Collider* collider;
};

struct TriggerRecord
{
    int status;
    Collider* trigger;
    Collider* other;
};

struct ContactPointRecord
{
    Collider* colliders[2];
    Vector3f point;
    Vector3f normal;
};

// The argument of the collision messages (kind 100004).
struct CollisionRecord
{
    uint32_t events;
    bool flipped;
    Rigidbody* bodies[2];
    Collider* colliders[2];
    Vector3f normalForce;
    Vector3f frictionForce;
    Vector3f relativeVelocity;
    std::vector<ContactPointRecord> contacts;
};

struct BrokenJointRecord
{
    float breakForce;
    int joint;
};
