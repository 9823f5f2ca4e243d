#pragma once

#include "Runtime/Mono/MonoIncludes.h"

struct CollisionRecord;

// Checks the managed RaycastHit, ContactPoint and Collision against their native mirrors; false (logged)
// when one differs, and then no query fills a managed record.
bool VerifyPhysicsRecordLayouts(MonoImage* image);
// The managed collision object of a record for the side its flipped flag names; null when the layouts
// did not match.
MonoObject* ConvertCollisionToManaged(const CollisionRecord& record);
