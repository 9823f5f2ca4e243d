#pragma once

#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Math/Vector3.h"
#include <cstdint>

class dtCrowd;
class dtQueryFilter;
struct dtCrowdAgent;

// A component that drives one crowd agent: it asks for destinations and copies the crowd's position and
// heading into its transform. The class is not registered in this program, and nothing places an agent
// on a mesh here (SetCrowdAgentIndex is the seam for whatever does).
class NavMeshAgent : public Behaviour
{
    REGISTER_DERIVED_CLASS(NavMeshAgent, Behaviour)

    NavMeshAgent(MemLabelId label, ObjectCreationMode mode);

    void AddToManager() override;
    // Leaves the crowd: its agent is switched off and this component is no longer placed on a mesh.
    void RemoveFromManager() override;

    void ResetPath();
    bool SetDestination(const Vector3f& position);
    float GetRemainingDistance();
    void UpdateState(float deltaTime);

    bool IsPathValid() const;
    bool IsPathPartial() const;
    bool IsPathStale() const;
    bool IsPathPending() const;
    bool IsOnOffMeshLink() const;
    // Null without a crowd agent.
    const dtQueryFilter* GetFilter() const;

    void SetCrowdAgentIndex(int index) { m_AgentIndex = index; }
    int GetCrowdAgentIndex() const { return m_AgentIndex; }
    void SetBaseOffset(float offset) { m_BaseOffset = offset; }
    void SetAngularSpeed(float degreesPerSecond) { m_AngularSpeed = degreesPerSecond; }
    void SetStoppingDistance(float distance) { m_StoppingDistance = distance; }
    void SetUpdatePosition(bool update) { m_UpdatePosition = update; }
    void SetUpdateRotation(bool update) { m_UpdateRotation = update; }
    void SetAutoRepath(bool repath) { m_AutoRepath = repath; }
    const Vector3f& GetDestination() const { return m_Destination; }
    uint32_t GetRequestedTargetPolygon() const { return m_RequestedTargetPoly; }
    float GetCurrentYaw() const { return m_CurrentYaw; }

protected:
    ~NavMeshAgent() override {}

private:
    dtCrowd* GetCrowd() const;
    dtCrowdAgent* GetCrowdAgent() const;

    float m_BaseOffset = 0;
    float m_AngularSpeed = 120;
    float m_CurrentYaw;
    int m_AgentIndex = -1;
    uint32_t m_RequestedTargetPoly = 0xffffffffu;
    bool m_UpdatePosition = true;
    bool m_UpdateRotation = true;
    bool m_AutoRepath = true;
    Vector3f m_Destination;
    float m_StoppingDistance = 0;
};

// The yaw difference to target wrapped into (-pi, pi].
float NavMeshDeltaAngle(float current, float target);

// Defined with the class; nothing in the player calls it.
void RegisterClass_NavMeshAgent();
