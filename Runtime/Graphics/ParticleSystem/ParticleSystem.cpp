/*
 * Creates a particle system component and drives its playback: starting, stopping, jumping to a
 * time and waking as a sub-emitter. The object owns its settings, state and modules, and enters
 * the shared playing list through its own node, m_PlayingNode. Play can prewarm through Simulate,
 * which lets PrepareSimulate pick a start position and a span, then hands this system alone to
 * UpdateAll. Simulate ends with playing cleared and the node unlinked, so Play has to restore both
 * afterwards.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cmath>

IMPLEMENT_CLASS_FULL(ParticleSystem, &ParticleSystem::InitializeClass, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(ParticleSystem)

namespace
{
const char* const kParticleSystemSource = "Runtime/Graphics/ParticleSystem/ParticleSystem";
}

ParticleSystemRendererServices& GetParticleSystemRendererServices()
{
    static ParticleSystemRendererServices services;
    return services;
}

ParticleSystemList& ParticleSystem::GetPlayingList()
{
    static ParticleSystemList list;
    return list;
}

void ParticleSystem::InitializeClass()
{
    // Shape data derived from a mesh must follow that mesh: deletion drops it, modification
    // rebuilds the triangle table. The casts hold because both callbacks are registered for this
    // class.
    GetMessageHandler().RegisterMessageCallback(
        ClassID(ParticleSystem), kOnDidModifyMeshDelete,
        [](Component* receiver, int, MessageData&)
        { static_cast<ParticleSystem*>(receiver)->m_ShapeModule.ClearMesh(); },
        0);
    GetMessageHandler().RegisterMessageCallback(
        ClassID(ParticleSystem), kOnDidModifyMesh,
        [](Component* receiver, int, MessageData&)
        { static_cast<ParticleSystem*>(receiver)->m_ShapeModule.BuildTriangleTable(); },
        0);
}

ParticleSystem::ParticleSystem(MemLabelId label, ObjectCreationMode mode)
    : Component(label, mode), m_FirstStepDeaths(kMemParticles), m_JobDeltaTime(1.0f), m_JobFixedStep(false),
      m_PlayingNode(this)
{
    // The accessors and Transfer dereference these pointers without a null check, so they must
    // exist from construction on.
    m_State.reset(new ParticlePlaybackState());
    m_Settings.reset(new ParticleSystemSettings());
    m_SizeModule.reset(new SizeModule());
    m_RotationModule.reset(new RotationModule());
    m_ColorModule.reset(new ColorModule());
    m_UVModule.reset(new UVModule());
    m_VelocityModule.reset(new VelocityModule());
    m_ForceModule.reset(new ForceModule());
    m_ClampVelocityModule.reset(new ClampVelocityModule());
    m_SizeBySpeedModule.reset(new SizeBySpeedModule());
    m_RotationBySpeedModule.reset(new RotationBySpeedModule());
    m_ColorBySpeedModule.reset(new ColorBySpeedModule());
    m_CollisionModule.reset(new CollisionModule());
    m_SubModule.reset(new SubModule());
}

ParticleSystem::~ParticleSystem()
{
    m_State.reset();
    m_Settings.reset();
    m_SizeModule.reset();
    m_RotationModule.reset();
    m_ColorModule.reset();
    m_UVModule.reset();
    m_VelocityModule.reset();
    m_ForceModule.reset();
    m_ClampVelocityModule.reset();
    m_SizeBySpeedModule.reset();
    m_RotationBySpeedModule.reset();
    m_ColorBySpeedModule.reset();
    m_CollisionModule.reset();
    m_SubModule.reset();
    // The list links to a node inside this object, so the node has to leave before the memory
    // goes.
    m_PlayingNode.RemoveFromList();
}

Transform* ParticleSystem::GetTransformPtr() const
{
    GameObject* go = GetGameObjectPtr();
    return go ? go->QueryComponent<Transform>() : nullptr;
}

Component* ParticleSystem::GetRenderer() const
{
    GameObject* go = GetGameObjectPtr();
    return go ? go->QueryComponentDerivedFrom(ClassID(ParticleSystemRenderer)) : nullptr;
}

void ParticleSystem::GetSubEmitters(ParticleSystem* out[kSubEmitterCount]) const
{
    m_SubModule->GetSubEmitters(out);
}

void ParticleSystem::JoinPlayingList()
{
    GetPlayingList().PushBack(m_PlayingNode);
}

void ParticleSystem::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // The seed and shape set-up read the settings, so they come after the base class has finished
    // loading.
    m_InitialModule.ResetSeed(*m_Settings);
    m_ShapeModule.AwakeFromLoad(this, *m_Settings);
    if (!IsActive())
        return;
    // The last position is set before Play, because a prewarm already simulates inside that call.
    if (Transform* transform = GetTransformPtr())
        m_State->previousPosition = transform->GetPosition();
    if (IsGameRunning() && m_Settings->playOnAwake)
        Play(true);
    // Joining does not depend on playOnAwake: an active system is listed even when Play was not
    // called.
    JoinPlayingList();
}

void ParticleSystem::ResetFromContext()
{
    Super::ResetFromContext();
    GameObject* go = GetGameObjectPtr();
    // A renderer that is already present is kept, so a reset does not add a second one.
    if (!go || go->QueryComponentDerivedFrom(ClassID(ParticleSystemRenderer)))
        return;
    std::string error;
    Component* renderer = AddComponent(*go, ClassID(ParticleSystemRenderer), nullptr, &error);
    if (!renderer)
    {
        if (!error.empty())
            LogMessage(error.c_str(), 0, kParticleSystemSource, 1523, kLogModeLog, GetInstanceID());
        return;
    }
    if (GetParticleSystemRendererServices().setDefaultMaterial)
        GetParticleSystemRendererServices().setDefaultMaterial(*renderer);
}

void ParticleSystem::Deactivate(int mode)
{
    Super::Deactivate(mode);
    m_PlayingNode.RemoveFromList();
}

void ParticleSystem::Play(bool allowPrewarm)
{
    ParticlePlaybackState& state = *m_State;
    if (state.isSubEmitter)
        return;
    // Set ahead of the early return, so a system that was not stopped just resumes, keeping its
    // time and emission state.
    state.stopEmitting = false;
    state.playing = true;
    if (!state.stopped)
        return;
    if (!m_Settings->prewarm)
        state.delayRemaining = m_Settings->startDelay;
    else if (allowPrewarm)
    {
        // A prewarming non-looping system starts without prewarm and without start delay.
        if (m_Settings->looping)
            Simulate(0.0f);
    }
    // A prewarm's Simulate has cleared playing and unlinked the node. Its run started one maximum
    // lifetime before 0 and lasted that long, so the cycle restarts at 0 here.
    state.playing = true;
    state.time = 0.0f;
    state.accumulatedTime = 0.0f;
    state.emissionState.Clear();
    JoinPlayingList();
}

void ParticleSystem::Stop()
{
    // Only flags change: particles and list membership stay, and the next Play restarts from time
    // 0.
    m_State->stopped = true;
    m_State->stopEmitting = true;
}

void ParticleSystem::Simulate(float t)
{
    ParticlePlaybackState& state = *m_State;
    // Play(false) cannot prewarm, which keeps Simulate and Play from calling each other endlessly.
    if (!state.playing)
        Play(false);
    ConsumeStartDelay(state.delayRemaining, t);
    float span = 0.0f;
    if (!PrepareSimulate(t, span))
        return;
    // A temporary list with this system as its sole entry lets UpdateAll advance it without the
    // other playing systems.
    ParticleSystemList list;
    list.PushBack(m_PlayingNode);
    UpdateAll(list, span, true);
    // Neither playing nor stopped amounts to paused: a later Play takes its early return and does
    // not reset the time.
    state.playing = false;
    state.stopped = false;
    m_PlayingNode.RemoveFromList();
}

float ParticleSystem::GetMaxSubEmitterLifetime(float a, int depth) const
{
    // A system naming itself (directly or through others) would recurse forever.
    if (depth > 8 || !m_SubModule->GetEnabled())
        return 0.0f;
    ParticleSystem* subs[kSubEmitterCount];
    GetSubEmitters(subs);
    float result = 0.0f;
    for (ParticleSystem* sub : subs)
    {
        if (!sub)
            continue;
        // Lifetimes add up along a chain, as a child may be born when its parent dies. With a = 2,
        // a sub-emitter of lifetime 3 gives 5, and one of lifetime 1 below it gives 6.
        const float own = a + sub->m_InitialModule.GetLifeTimeCurve().scalar;
        result = std::max(result, std::max(own, sub->GetMaxSubEmitterLifetime(own, depth + 1)));
    }
    return result;
}

bool ParticleSystem::PrepareSimulate(float t, float& span)
{
    const ParticleSystemSettings& settings = *m_Settings;
    const float L = settings.lengthInSec;
    const float F = GetTimeManagerPtr() ? GetTimeManagerPtr()->GetFixedDeltaTime() : 0.02f;
    const float S = m_InitialModule.GetLifeTimeCurve().scalar;
    // A one-shot system emits its last particle by L, and that is gone by L + S. With L = 5 and S
    // = 2, t = 8 leaves nothing to simulate.
    if (!settings.looping && S + L < t)
        return false;
    float M = S;
    if (m_SubModule->GetEnabled())
        M = std::max(S, GetMaxSubEmitterLifetime(S));
    // Only particles born within the last M seconds can still be alive at t, so the run covers M
    // plus the remainder r, which puts the start on a multiple of F before t - M. A zero step
    // gives r = 0.
    const float r = F > 0.0f ? std::fmod(t, F) : 0.0f;
    float start = t - M - r;
    span = M + r;
    if (!settings.prewarm)
    {
        // Without prewarm there is no time before 0: t = 1 with M = 2 gives start -1 and span 2,
        // cut to 0 and 1.
        start = std::max(start, 0.0f);
        span = std::min(span, t);
    }
    const float sign = start >= 0.0f ? 1.0f : -1.0f;
    // The cycle position by fmod and the priming by a counted loop in double: float steps of w += L or
    // s += F stop advancing for long lifetimes.
    double w = start;
    // Whole cycles lift a negative start into the loop: start = -2 with L = 5 gives w = 3, two
    // seconds before the cycle ends.
    if (w < 0.0)
        w += double(L) * std::ceil(-w / double(L));
    m_State->time = float(std::fmod(w, double(L)));

    EmissionState local;
    // The priming covers |start| seconds from w. The small deduction keeps rounding from adding a
    // step at the end.
    const double end = std::fabs(double(start)) + w - 0.0001;
    if (F > 0.0f && end > w)
    {
        const double steps = std::ceil((end - w) / double(F));
        // The cap bounds the work for a huge start or a tiny step.
        const long n = steps < 1e6 ? long(steps) : 1000000;
        for (long k = 0; k < n; ++k)
        {
            const double s = w + double(k) * double(F);
            int rateCount = 0;
            // Only the accumulator of this dry run is used; no particles are created and the
            // counts are dropped.
            EmitCount(local, rateCount, Vector3f::zero, float(std::fmod(s, double(L))),
                      float(std::fmod(s + F, double(L))), F);
        }
    }
    // A start before 0 takes the complement of the fraction: 0.3 becomes 0.7001, while a start at
    // or after 0 gives 0.3001.
    m_State->emissionState.accumulator =
        sign > 0.0f ? local.accumulator + 0.0001f : 1.0f - local.accumulator + 0.0001f;
    return true;
}

void ParticleSystem::WakeSubEmitter()
{
    // A system that is already playing, or is not stopped, keeps its state.
    if (!IsStoppedAndIdle())
        return;
    m_State->playing = true;
    // Play ignores sub-emitters, so this is their way into the list; stopEmitting stays set while
    // they play.
    m_State->stopEmitting = true;
    JoinPlayingList();
}
