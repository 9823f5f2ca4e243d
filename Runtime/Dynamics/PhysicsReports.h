#pragma once

#include "Runtime/Dynamics/CollisionRecords.h"

#include <vector>

class KitTriggerReport;
class KitContactReport;
class KitUserNotify;
class PhysicsScene;
class Object;

// The kit's report callbacks, each appending to its queue of the physics manager.
KitTriggerReport* CreateTriggerMessage(std::vector<TriggerRecord>& queue);
KitContactReport* CreateContactMessage(std::vector<CollisionRecord>& queue);
KitUserNotify* CreateBrokenJointMessage(std::vector<BrokenJointRecord>& queue);

// Sends the queued records as script messages in their fixed order, then empties the queues.
void DeliverPhysicsMessages(std::vector<TriggerRecord>& triggers, std::vector<CollisionRecord>& collisions,
                            std::vector<BrokenJointRecord>& brokenJoints);
// Clears every queued reference to a collider or body that goes away before delivery.
void ForgetQueuedPhysicsRecords(const Object& object);

// The joint component behind a kit joint's user data: what a break does to it. Installed by the joints.
typedef int JointBrokenFunction(void* jointComponent); // clears its kit joint, answers its instance ID
void SetJointBrokenFunction(JointBrokenFunction* function);

// The frame's cloth pass over the cloth scenes (none is ever filled).
void RunClothPass(std::vector<PhysicsScene*>& clothScenes, float smoothedTime);
