#pragma once

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemModules.h"
#include "Runtime/Utilities/LinkedList.h"
#include <memory>

class JobScheduler;
class ParticleSystem;

typedef List<ListNode<ParticleSystem>> ParticleSystemList;

// The module-based particle system: playback settings and state, the particle buffer and fifteen modules.
class ParticleSystem : public Component
{
    REGISTER_DERIVED_CLASS(ParticleSystem, Component)
    DECLARE_OBJECT_SERIALIZE(ParticleSystem)

public:
    ParticleSystem(MemLabelId label, ObjectCreationMode mode);
    static void InitializeClass();

    void FinishLoading(int mode) override;
    // A newly created component gets a renderer with the default particle material.
    void ResetFromContext() override;
    void Deactivate(int mode) override;

    void Play(bool allowPrewarm = true);
    void Stop();
    void Simulate(float t);
    bool IsPlaying() const { return m_State->playing; }
    bool IsStopped() const { return m_State->stopped; }
    bool IsStoppedAndIdle() const { return !m_State->playing && m_State->stopped; }

    // Once per frame with the time manager's delta.
    static void BeginUpdateAll(float dt);
    static void UpdateAll(ParticleSystemList& list, float dt, bool fixedStep);
    static ParticleSystemList& GetPlayingList();
    bool IsInPlayingList() const { return m_PlayingNode.IsInList(); }

    ParticleSystemParticles& GetParticles() { return m_Particles; }
    const ParticleSystemParticles& GetParticles() const { return m_Particles; }
    size_t GetParticleCount() const { return m_Particles.GetCount(); }
    const Matrix4x4f& GetLocalToWorld() const { return m_State->localToWorld; }
    bool IsWorldSpace() const { return !m_Settings->moveWithTransform; }
    int GetTilesX() const { return m_State->tilesX; }
    int GetTilesY() const { return m_State->tilesY; }
    void GetSubEmitters(ParticleSystem* out[kSubEmitterCount]) const;
    void EnsureAxisOfRotation() { m_Particles.AddAxisOfRotation(); }
    void EnsureEmitAccumulator() { m_Particles.AddEmitAccumulator(); }

    ParticleSystemSettings& GetSettings() { return *m_Settings; }
    const ParticleSystemSettings& GetSettings() const { return *m_Settings; }
    ParticlePlaybackState& GetState() { return *m_State; }
    const ParticlePlaybackState& GetState() const { return *m_State; }
    InitialModule& GetInitialModule() { return m_InitialModule; }
    ShapeModule& GetShapeModule() { return m_ShapeModule; }
    EmissionModule& GetEmissionModule() { return m_EmissionModule; }
    SizeModule& GetSizeModule() { return *m_SizeModule; }
    RotationModule& GetRotationModule() { return *m_RotationModule; }
    ColorModule& GetColorModule() { return *m_ColorModule; }
    UVModule& GetUVModule() { return *m_UVModule; }
    VelocityModule& GetVelocityModule() { return *m_VelocityModule; }
    ForceModule& GetForceModule() { return *m_ForceModule; }
    ClampVelocityModule& GetClampVelocityModule() { return *m_ClampVelocityModule; }
    SizeBySpeedModule& GetSizeBySpeedModule() { return *m_SizeBySpeedModule; }
    RotationBySpeedModule& GetRotationBySpeedModule() { return *m_RotationBySpeedModule; }
    ColorBySpeedModule& GetColorBySpeedModule() { return *m_ColorBySpeedModule; }
    CollisionModule& GetCollisionModule() { return *m_CollisionModule; }
    SubModule& GetSubModule() { return *m_SubModule; }
    const SizeModule& GetSizeModule() const { return *m_SizeModule; }
    const ColorModule& GetColorModule() const { return *m_ColorModule; }
    const UVModule& GetUVModule() const { return *m_UVModule; }
    const SizeBySpeedModule& GetSizeBySpeedModule() const { return *m_SizeBySpeedModule; }
    const ColorBySpeedModule& GetColorBySpeedModule() const { return *m_ColorBySpeedModule; }

    // The steps of one update (main thread unless noted).
    bool PrepareUpdate(float dt);
    static void* UpdateJob(void* system); // any thread
    void Update(ParticleSystemParticles& ps, float dt, bool fixedStep);
    static float GetStepSize(float dt, bool fixedStep);
    void SimulateSteps(float step);
    void UpdateParticles(size_t first, float dt);
    void Emit(ParticleSystemParticles& ps, float t0, float t1, float dt, bool countEmission);
    int EmitCount(EmissionState& e, int& rateCount, const Vector3f& v, float t0, float t1, float dt) const;
    size_t AddParticles(ParticleSystemParticles& ps, int n) const;
    void StartParticles(const EmissionState& e, const Vector3f& v, const Matrix4x4f& emitter,
                        ParticleSystemParticles& ps, size_t first, float dt, float t1, int rateCount);
    int EstimateSubEmissions(float dt, bool fixedStep);
    void ProcessSubEmissions(bool fixedStep);
    void UpdateMaxSizeAndTiles();
    static void ComputeBounds(ParticlePlaybackState& state, const ParticleSystemParticles& ps);
    void UpdateRendererBounds();
    void WakeSubEmitter();
    float GetMaxSubEmitterLifetime(float a, int depth = 0) const;
    bool PrepareSimulate(float t, float& span);

    // Ensures the axis channel on this system and on the sub-emitters it draws.
    void EnsureAxisOfRotationTree(bool force, int depth = 0);

    // Orders the particles: 1 by view depth (farthest first), 2 and 3 by remaining lifetime.
    static void SortParticles(const Matrix4x4f& m, ParticleSystemParticles& ps, int mode);

protected:
    ~ParticleSystem() override;

private:
    bool HasPreIntegrateModulesAfterInitial() const;
    // The plan of MoveParticles for one step, when the lane passes cover every enabled motion module.
    bool MakeMotionPlan(float dt, const Vector3f& gravity, ParticleMotionPlan& plan) const;
    // Two steps of the live particles in one pass need the modules after the motion to do nothing.
    bool CanMoveStepsInPairs() const;
    // StartParticles' per-particle part for whole groups of lanes from first, when no particle of them
    // dies in its part of the step; the index where the one-by-one loop goes on.
    size_t StartInLanes(const EmissionState& e, const Vector3f& v, ParticleSystemParticles& ps, size_t first,
                        float dt, float normalizedTime, int rateCount, const Vector3f& gravity,
                        const Vector3f& inherited);
    // The first step of a pair for the live particles, and the second; the count after the first's kills.
    size_t MoveTwoSteps(const ParticleMotionPlan& plan);
    // The second step of a pair: for the particles the first emitted, then the kills of all.
    void FinishSecondStep(const ParticleMotionPlan& plan, size_t movedTwice);
    // gravity: the initial module's gravity, taken once for a run of calls.
    void UpdateModulesPreIntegrate(ParticleSystemParticles& ps, size_t first, size_t count, float dt,
                                   const Vector3f& gravity);
    // [first, last) of count particles; a kill takes the last particle into the slot and shortens both.
    void UpdateModulesPostIntegrate(ParticleSystemParticles& ps, size_t first, size_t& last, size_t& count,
                                    float dt);
    void JoinPlayingList();
    Transform* GetTransformPtr() const;
    Component* GetRenderer() const;

    ParticleSystemParticles m_Particles;
    // Which particles died in the first of two steps taken in one pass.
    dynamic_array<UInt8> m_FirstStepDeaths;
    std::unique_ptr<ParticleSystemSettings> m_Settings;
    std::unique_ptr<ParticlePlaybackState> m_State;
    InitialModule m_InitialModule;
    ShapeModule m_ShapeModule;
    EmissionModule m_EmissionModule;
    std::unique_ptr<SizeModule> m_SizeModule;
    std::unique_ptr<RotationModule> m_RotationModule;
    std::unique_ptr<ColorModule> m_ColorModule;
    std::unique_ptr<UVModule> m_UVModule;
    std::unique_ptr<VelocityModule> m_VelocityModule;
    std::unique_ptr<ForceModule> m_ForceModule;
    std::unique_ptr<ClampVelocityModule> m_ClampVelocityModule;
    std::unique_ptr<SizeBySpeedModule> m_SizeBySpeedModule;
    std::unique_ptr<RotationBySpeedModule> m_RotationBySpeedModule;
    std::unique_ptr<ColorBySpeedModule> m_ColorBySpeedModule;
    std::unique_ptr<CollisionModule> m_CollisionModule;
    std::unique_ptr<SubModule> m_SubModule;
    float m_JobDeltaTime;
    bool m_JobFixedStep;
    // The scheduler thread that ran the last job (-1: none yet): the next job prefers it, whose cache
    // still holds the particles.
    int m_JobThread = -1;
    ListNode<ParticleSystem> m_PlayingNode;
};

// The renderer's side, filled by the particle system renderer (null members do nothing / answer 0).
struct ParticleSystemRendererServices
{
    int (*getSortMode)(Component& renderer) = nullptr;
    int (*getRenderMode)(Component& renderer) = nullptr;
    void (*setBounds)(Component& renderer, const AABB& worldBounds) = nullptr;
    void (*setDefaultMaterial)(Component& renderer) = nullptr;
};
ParticleSystemRendererServices& GetParticleSystemRendererServices();

// Null: the engine's job scheduler when there is one, else jobs run inline.
void SetParticleJobScheduler(JobScheduler* scheduler);
JobScheduler* GetParticleJobScheduler();

template <class TransferFunction> void ParticleSystem::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    ParticleSystemSettings& s = *m_Settings;
    transfer.Transfer(s.lengthInSec, "lengthInSec");
    transfer.Transfer(s.startDelay, "startDelay");
    transfer.Transfer(s.speed, "speed");
    transfer.TransferWithTypeString(s.randomSeed, "randomSeed", "UInt32");
    transfer.Transfer(s.looping, "looping");
    transfer.Transfer(s.prewarm, "prewarm");
    transfer.Transfer(s.playOnAwake, "playOnAwake");
    transfer.Transfer(s.moveWithTransform, "moveWithTransform");
    s.CheckConsistency();

    auto module = [&transfer](auto& m)
    {
        transfer.Transfer(m, m.GetName());
        m.CheckConsistency();
    };
    module(m_InitialModule);
    module(m_ShapeModule);
    module(m_EmissionModule);
    module(*m_SizeModule);
    module(*m_RotationModule);
    module(*m_ColorModule);
    module(*m_UVModule);
    module(*m_VelocityModule);
    module(*m_ForceModule);
    module(*m_ClampVelocityModule);
    module(*m_SizeBySpeedModule);
    module(*m_RotationBySpeedModule);
    module(*m_ColorBySpeedModule);
    module(*m_CollisionModule);
    module(*m_SubModule);
}

void RegisterClass_ParticleSystem();
