/*
 * Steers one crowd agent toward a destination and copies the resulting position and heading into
 * the game object's transform. An index links the component to the crowd, and the agent is looked
 * up through the navigation manager on each use instead of being kept as a pointer. SetDestination
 * and ResetPath change the agent's target and keep m_RequestedTargetPoly in step with it.
 * UpdateState expects the crowd to have been stepped already: it settles repathing and stopping
 * first, then writes the transform.
 */
#include "Runtime/NavMesh/NavMeshAgent.h"
#include "External/Waymesh/WaypathCrowd/Include/WaypathCrowd.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/NavMesh/NavMeshManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cmath>
#include <limits>

IMPLEMENT_CLASS(NavMeshAgent)

namespace
{
const char* const kNavMeshAgentSource = "Runtime/NavMesh/NavMeshAgent";
const float kNavMeshTwoPi = 6.28318530718f;
const float kNavMeshPi = 3.14159265359f;
const float kNavMeshInfinity = std::numeric_limits<float>::infinity();

float NavMeshRepeat(float t, float length)
{
    // Floor rounds toward minus infinity, so a negative t also lands in [0, length): -6 with
    // length 6.283 gives 0.283.
    return t - std::floor(t / length) * length;
}

// Switches the agent class's reception of transform changes, around its own transform writes.
void SetAgentTransformMessages(bool on)
{
    // The switch acts on the whole class, not on one agent, so a call with false needs a matching
    // call with true.
    GetMessageHandler().SetMessageSupported(ClassID(NavMeshAgent), kOnTransformChanged.messageID, on);
}
} // namespace

float NavMeshDeltaAngle(float current, float target)
{
    float d = NavMeshRepeat(target - current, kNavMeshTwoPi);
    // Moving the upper half down makes the turn take the shorter way round. From 3 to -3 the
    // wrapped difference is 0.283 and stays; from 0 to 4 it is 4 and becomes -2.283.
    if (d > kNavMeshPi)
        d -= kNavMeshTwoPi;
    return d;
}

// Infinity marks the yaw as not read yet; UpdateState takes it from the transform before the first
// turn.
NavMeshAgent::NavMeshAgent(MemLabelId label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_CurrentYaw(kNavMeshInfinity)
{
}

void NavMeshAgent::AddToManager() {}

void NavMeshAgent::RemoveFromManager()
{
    // The lookup needs m_AgentIndex, so it comes before the index is cleared. Clearing userData
    // removes the crowd's pointer back to this component, which NavMeshManager's loops would
    // otherwise follow.
    if (dtCrowdAgent* ag = GetCrowdAgent())
    {
        ag->active = 0;
        ag->params.userData = nullptr;
    }
    m_AgentIndex = -1;
}

dtCrowd* NavMeshAgent::GetCrowd() const
{
    NavMeshManager* manager = GetNavMeshManager();
    return manager ? manager->GetCrowd() : nullptr;
}

// Null for an unplaced component, a missing manager or a missing crowd. A non-null result
// therefore also proves that GetCrowd() is not null, which the callers rely on.
dtCrowdAgent* NavMeshAgent::GetCrowdAgent() const
{
    if (m_AgentIndex == -1)
        return nullptr;
    dtCrowd* crowd = GetCrowd();
    return crowd ? crowd->GetAgent(m_AgentIndex) : nullptr;
}

void NavMeshAgent::ResetPath()
{
    if (!GetCrowdAgent())
    {
        LogMessage("\"ResetPath\" can only be called on an active agent that has been placed on a NavMesh.",
                   0, kNavMeshAgentSource, 666, kLogModeError, GetInstanceID());
        return;
    }
    GetCrowd()->ResetMoveTarget(m_AgentIndex);
    // With no polygon remembered, the next SetDestination makes a full move request instead of
    // adjusting a target that was just reset.
    m_RequestedTargetPoly = 0xffffffffu;
}

bool NavMeshAgent::SetDestination(const Vector3f& position)
{
    dtCrowdAgent* ag = GetCrowdAgent();
    if (!ag)
    {
        LogMessage(
            "\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.", 0,
            kNavMeshAgentSource, 184, kLogModeError, GetInstanceID());
        return false;
    }
    dtCrowd* crowd = GetCrowd();
    const dtQueryFilter* filter = crowd->GetAgentFilter(ag);
    const float pos[3] = {position.x, position.y, position.z};
    dtPolyRef ref = 0;
    float nearest[3] = {position.x, position.y, position.z};
    if (dtStatusFailed(crowd->GetNavMeshQuery()->FindNearestPolyWithClearance(pos, crowd->GetQueryExtents(),
                                                                              filter, &ref, nearest)))
        return false;
    // A different polygon needs a new move request, while another point on the polygon already
    // requested only adjusts the target. All ones means that nothing is requested.
    if (m_RequestedTargetPoly == 0xffffffffu || m_RequestedTargetPoly != ref)
    {
        if (!crowd->RequestMoveTarget(m_AgentIndex, ref, nearest))
            return false;
        m_RequestedTargetPoly = ref;
    }
    else if (!crowd->AdjustMoveTarget(m_AgentIndex, m_RequestedTargetPoly, nearest))
        return false;
    // Keeps the snapped point rather than the one passed in, and UpdateState repaths to it. The
    // failing branches return earlier, so they leave the previous destination in place.
    m_Destination = Vector3f(nearest);
    crowd->ClearStopped(m_AgentIndex);
    return true;
}

float NavMeshAgent::GetRemainingDistance()
{
    const dtCrowdAgent* ag = GetCrowdAgent();
    if (!ag)
    {
        LogMessage("\"GetRemainingDistance\" can only be called on an active agent that has been placed on a "
                   "NavMesh.",
                   0, kNavMeshAgentSource, 589, kLogModeError, GetInstanceID());
        return kNavMeshInfinity;
    }
    if (ag->ncorners > 0)
    {
        const int last = ag->ncorners - 1;
        // Without the end flag the last known corner is not the target, so the distance is unknown
        // and reported as infinity.
        if (!(ag->cornerFlags[last] & DT_STRAIGHTPATH_END))
            return kNavMeshInfinity;
        return dtVdist(ag->npos, &ag->cornerVerts[last * 3]);
    }
    // With no corners, a distance is given only when the corridor is a single polygon, where a
    // straight line to the target will do.
    if (ag->corridor.npath != 1)
        return kNavMeshInfinity;
    return dtVdist(ag->npos, ag->corridor.target);
}

void NavMeshAgent::UpdateState(float deltaTime)
{
    const dtCrowdAgent* ag = GetCrowdAgent();
    if (!ag)
        return;
    const float remaining = GetRemainingDistance();
    // An invalid corridor is replaced at once. A partial one is retried only when it is stale, the
    // agent is within its own radius of the end and it is not on an off-mesh link.
    if (m_AutoRepath && (!IsPathValid() || (!IsOnOffMeshLink() && IsPathPartial() && IsPathStale() &&
                                            remaining <= ag->params.radius)))
    {
        ResetPath();
        SetDestination(m_Destination);
    }
    // An unknown, infinite distance never passes the second test, and neither does any distance
    // while m_StoppingDistance is 0. The value was measured before the repath above.
    if (remaining > 0 && remaining < m_StoppingDistance && !IsPathPending())
        ResetPath();

    Transform* transform =
        GetGameObjectPtr()
            ? static_cast<Transform*>(GetGameObject().QueryComponentExactClass(ClassID(Transform)))
            : nullptr;
    if (!transform)
        return;
    // The early returns all lie above this point; leaving between the two calls would keep the
    // message off for every agent.
    SetAgentTransformMessages(false);
    if (m_UpdatePosition)
    {
        const Vector3f position(ag->npos);
        if (m_BaseOffset != 0)
            transform->SetPositionWithLocalOffset(position, Vector3f(0, m_BaseOffset, 0));
        else
            transform->SetPosition(position);
    }
    if (m_UpdateRotation)
    {
        if (m_CurrentYaw == kNavMeshInfinity)
            m_CurrentYaw = QuaternionToEulerAngles(transform->GetRotation()).y;
        const float vx = ag->vel[0], vz = ag->vel[2];
        const float speedSqr = vx * vx + vz * vz;
        // Below a speed of about 0.03 the yaw is held, since a velocity near zero gives no steady
        // direction.
        if (speedSqr > 0.001f)
        {
            // With x passed first, yaw 0 faces +z and a velocity along +x gives pi / 2.
            const float target = std::atan2(vx, vz);
            const float delta = NavMeshDeltaAngle(m_CurrentYaw, target);
            const float maxRate = m_AngularSpeed * (kNavMeshPi / 180.0f);
            // The turn slows as the heading closes in, up to the m_AngularSpeed limit. At speed 3
            // with 0.1 rad left the rate is 0.4 rad/s, under the 2.09 that 120 degrees allow; the
            // step is then capped at the angle left, so a long frame cannot overshoot.
            const float turn = std::fabs(delta) * (std::sqrt(speedSqr) + 1);
            const float rate = turn < maxRate ? turn : maxRate;
            const float step = std::fabs(delta) < rate * deltaTime ? std::fabs(delta) : rate * deltaTime;
            m_CurrentYaw += delta < 0 ? -step : step;
        }
        transform->SetRotation(AxisAngleToQuaternion(Vector3f(0, 1, 0), m_CurrentYaw));
    }
    SetAgentTransformMessages(true);
}

bool NavMeshAgent::IsPathValid() const
{
    const dtCrowdAgent* ag = GetCrowdAgent();
    return ag && ag->corridor.IsValid();
}

bool NavMeshAgent::IsPathPartial() const
{
    const dtCrowdAgent* ag = GetCrowdAgent();
    return ag && ag->corridor.IsPartial();
}

bool NavMeshAgent::IsPathStale() const
{
    const dtCrowdAgent* ag = GetCrowdAgent();
    return ag && ag->corridor.IsStale();
}

bool NavMeshAgent::IsPathPending() const
{
    const dtCrowdAgent* ag = GetCrowdAgent();
    return ag && ag->pathPending;
}

bool NavMeshAgent::IsOnOffMeshLink() const
{
    const dtCrowdAgent* ag = GetCrowdAgent();
    return ag && ag->state == DT_CROWDAGENT_STATE_OFFMESH;
}

const dtQueryFilter* NavMeshAgent::GetFilter() const
{
    const dtCrowdAgent* ag = GetCrowdAgent();
    return ag ? GetCrowd()->GetAgentFilter(ag) : nullptr;
}
