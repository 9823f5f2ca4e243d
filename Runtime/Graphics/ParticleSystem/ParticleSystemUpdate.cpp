/*
 * Advances particle systems in time. A pass over a list reserves a window of sub-emission records
 * for each system, simulates the systems as jobs or inline, then replays the records on the
 * calling thread and publishes the bounds. Inside a system the time is cut into steps, and a step
 * first moves and kills the living particles, then emits new ones. A kill puts the last particle
 * into the freed slot, so loops look at an index again and counts shrink on the way. Which motion
 * path runs depends on the enabled modules and on death records.
 */
#include "Runtime/Graphics/ParticleSystem/ParticleSystem.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Threads/JobScheduler.h"
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <vector>
#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
// While set it takes the place of the global scheduler.
JobScheduler* gParticleScheduler = nullptr;

// Bounds the record window of one system, so ten systems reserve 10240 records at the most.
constexpr int kMaxSubEmissionsPerSystem = 1024;
// Jobs handed to the scheduler at once by the pass.
constexpr int kSubmitBatch = 8;

// A system of one update pass and the capacity of its sub-emission window.
struct PassEntry
{
    ParticleSystem* system;
    // 0 when the system has no sub-emitter to feed.
    int capacity;
};

// Without a time manager a fixed step is 0.02 seconds.
float FixedDeltaTime()
{
    const TimeManager* time = GetTimeManagerPtr();
    return time ? time->GetFixedDeltaTime() : 0.02f;
}

// Visits every system of the list; the visited system may leave the list, others may join its end.
template <class Function> void ForEachInList(ParticleSystemList& list, Function function)
{
    // The nodes wait in a local list, so a system that joins the real one during a visit is not
    // visited in this round.
    ParticleSystemList pending;
    pending.Swap(list);
    while (!pending.IsEmpty())
    {
        ListNode<ParticleSystem>& node = pending.Front();
        // Goes back before the call, because the visited system may take itself off the list and
        // must then stay off.
        list.PushBack(node);
        function(*node.GetData());
    }
}

// Steps of length step taken from a time t while t ≥ step. A float subtraction that no longer changes t
// (t far above step) ends after the counted number of steps, t then keeps only what is left of a step.
// function(another) learns whether a step follows the one it takes.
template <class Function> void ConsumeSteps(float& t, float step, Function function)
{
    // With t = 0.1 and step = 0.03 this counts 3. The calls get true, true and false, and t ends
    // near 0.01. The two extra steps allowed below leave room for rounding in the float
    // subtraction.
    const double counted = std::floor(double(t) / double(step));
    const double limit = counted + 2.0;
    double taken = 0.0;
    while (t >= step && taken < limit)
    {
        const float next = t - step;
        function(next >= step && taken + 1.0 < limit);
        t = next;
        taken += 1.0;
    }
    // Reached when subtracting stalls: just above 1048576 floats lie 0.125 apart, so taking 0.02
    // away changes nothing.
    if (t >= step)
        t = float(std::fmod(double(t), double(step)));
}
} // namespace

void SetParticleJobScheduler(JobScheduler* scheduler)
{
    gParticleScheduler = scheduler;
}

// Null means there is no scheduler at all, and UpdateAll then simulates each system inline.
JobScheduler* GetParticleJobScheduler()
{
    if (gParticleScheduler)
        return gParticleScheduler;
    return HasJobScheduler() ? &GetJobScheduler() : nullptr;
}

// A tiny dt leaves the playing list untouched here, while UpdateAll called directly still
// refreshes transforms and bounds for it.
void ParticleSystem::BeginUpdateAll(float dt)
{
    if (dt < 0.0001f)
        return;
    UpdateAll(GetPlayingList(), dt, false);
}

// Works in phases that must not overlap: estimates for all systems, simulation in jobs, replay of
// sub-emissions, then bounds. Estimates and replay write to other systems than the one they are
// called on, so they stay on the calling thread while no job runs.
void ParticleSystem::UpdateAll(ParticleSystemList& list, float dt, bool fixedStep)
{
    if (dt < 0.0001f)
    {
        // No time passes, yet matrices, render modes and bounds still follow the scene. Nothing is
        // emitted or moved.
        ForEachInList(list,
                      [dt](ParticleSystem& system)
                      {
                          if (system.PrepareUpdate(dt))
                              system.UpdateRendererBounds();
                      });
        return;
    }

    // The pass's system list keeps its storage from pass to pass (a nested pass, such as a prewarm, uses
    // its own).
    static std::vector<PassEntry> reused;
    static bool reusedInUse = false;
    std::vector<PassEntry> nested;
    // Only the outermost pass may use the static vector; a nested one would clear the entries its
    // caller is still walking.
    const bool ownsReused = !reusedInUse;
    std::vector<PassEntry>& systems = ownsReused ? reused : nested;
    reusedInUse = true;
    systems.clear();
    size_t total = 0;
    for (ListNode<ParticleSystem>& node : list)
    {
        ParticleSystem* system = node.GetData();
        // The estimate also sets the sub-emitter flags and emission data in the states, so it has
        // to finish for the whole list before the first job starts.
        const int c = std::min(system->EstimateSubEmissions(dt, fixedStep), kMaxSubEmissionsPerSystem);
        systems.push_back({system, c});
        total += size_t(c);
    }

    // One block is cut into consecutive windows: capacities 12, 0 and 30 start at 0, 12 and 12 and
    // need 42 records. It gets its full size up front, since growing it would move records under
    // running jobs.
    dynamic_array<SubEmissionRecord> block(total, kMemGeometryTemp);
    JobScheduler* scheduler = GetParticleJobScheduler();
    // A group of -1 stands for inline updates in the loop below.
    const int group = scheduler ? scheduler->BeginGroup(0) : -1;
    size_t offset = 0;
    // Jobs are handed over a few at a time: one lock and one wake-up decision for each few.
    JobDesc batch[kSubmitBatch];
    int batched = 0;
    // SubmitJobs returns how many jobs it took. With 8 batched and 5 taken, jobs 5 to 7 run on
    // this thread, so no system loses its update.
    const auto submitBatch = [&]
    {
        // What could not be queued runs here.
        for (int i = scheduler->SubmitJobs(group, batch, batched); i < batched; ++i)
            UpdateJob(batch[i].userData);
        batched = 0;
    };
    for (const PassEntry& entry : systems)
    {
        ParticleSystem& system = *entry.system;
        // An inactive system takes no window, so offset never passes total.
        if (!system.PrepareUpdate(dt))
            continue;
        ParticlePlaybackState& state = *system.m_State;
        state.subEmissions.records = block.data() + offset;
        state.subEmissions.count = 0;
        state.subEmissions.capacity = entry.capacity;
        offset += size_t(entry.capacity);
        // A job receives a single pointer, so the step length and mode travel inside the system.
        system.m_JobDeltaTime = dt;
        system.m_JobFixedStep = fixedStep;
        if (group < 0)
        {
            UpdateJob(&system);
            continue;
        }
        // The last value is the thread index noted by the system's previous UpdateJob.
        batch[batched++] = {&ParticleSystem::UpdateJob, &system, nullptr, 1, system.m_JobThread};
        if (batched == kSubmitBatch)
            submitBatch();
    }
    // Hands over the last, partly filled batch. Without a scheduler batched is still 0, so the
    // null pointer is not used.
    if (batched > 0)
        submitBatch();
    // The replay adds particles to sub-emitters, which may be simulated by jobs of this same pass,
    // so every job has to be done first.
    if (group >= 0)
        scheduler->WaitForGroup(group);

    // Replaying in list order keeps the result independent of which job finished first.
    for (const PassEntry& entry : systems)
    {
        ParticleSystem* system = entry.system;
        if (system->m_State->subEmissions.count > 0)
            system->ProcessSubEmissions(fixedStep);
        // The block is released when this function returns, so no state may go on pointing into
        // it.
        system->m_State->ClearSubEmission();
    }
    if (ownsReused)
        reusedInUse = false;
    // Finished systems leave the list during this visit, which a plain loop over the nodes would
    // not survive.
    ForEachInList(list, [](ParticleSystem& system) { system.UpdateRendererBounds(); });
}

// Collects on the calling thread what the simulation needs from other objects: the transform,
// collision planes and the renderer's modes. False means the system is inactive and must not be
// simulated.
bool ParticleSystem::PrepareUpdate(float dt)
{
    if (!IsActive())
        return false;
    ParticlePlaybackState& state = *m_State;
    state.emitOverDistance = m_EmissionModule.GetData().type == EmissionData::kEmissionTypeDistance;
    Transform* transform = GetTransformPtr();
    state.localToWorld = transform ? transform->GetLocalToWorldMatrixNoScale() : Matrix4x4f::identity;
    if (state.playing && dt > 0.0001f && transform)
    {
        const Vector3f p = transform->GetPosition();
        // Moving 0.5 units in 0.02 seconds gives a speed of 25. Particles that move with the
        // transform already follow it, so their emitter counts as resting. The previous position
        // is renewed in both cases, so the next difference spans one update only.
        state.emitterVelocity =
            m_Settings->moveWithTransform ? Vector3f::zero : (p - state.previousPosition) / dt;
        state.previousPosition = p;
    }
    if (m_CollisionModule->GetEnabled())
        m_CollisionModule->UpdatePlanes(*m_Settings, state);
    if (Component* renderer = GetRenderer())
    {
        const ParticleSystemRendererServices& services = GetParticleSystemRendererServices();
        if (services.getSortMode)
            state.sortMode = services.getSortMode(*renderer);
        // 4 is kMeshMode of the renderer. The walk is forced because this system has a renderer
        // itself, which would otherwise end it at once.
        if (services.getRenderMode && services.getRenderMode(*renderer) == 4)
            EnsureAxisOfRotationTree(true);
    }
    // The channel is created here, before the job that fills it starts.
    if (m_SubModule->GetEnabled() && m_SubModule->HasSubEmitter(kSubEmitterBirth))
        EnsureEmitAccumulator();
    return true;
}

// Gives the rotation axis channel to this system and to the sub-emitters below it without a
// renderer of their own, as those are drawn along with it. A sub-emitter that has a renderer ends
// its branch.
void ParticleSystem::EnsureAxisOfRotationTree(bool force, int depth)
{
    // Sub-emitters naming each other in a ring would be walked forever.
    if (depth > 8 || (!force && GetRenderer()))
        return;
    EnsureAxisOfRotation();
    ParticleSystem* subs[kSubEmitterCount];
    GetSubEmitters(subs);
    // A system named for several events is walked once.
    SubModule::RemoveDuplicates(subs);
    for (ParticleSystem* sub : subs)
        if (sub)
            sub->EnsureAxisOfRotationTree(false, depth + 1);
}

// Job entry point that is also called directly. The thread index it notes goes back to the
// scheduler with the system's next job.
void* ParticleSystem::UpdateJob(void* data)
{
    ParticleSystem& system = *static_cast<ParticleSystem*>(data);
    if (const JobScheduler* scheduler = GetParticleJobScheduler())
        system.m_JobThread = scheduler->GetCurrentThreadIndex();
    system.Update(system.m_Particles, system.m_JobDeltaTime, system.m_JobFixedStep);
    return nullptr;
}

// A fixed step ignores dt. Otherwise dt is cut into equal parts of at most 0.03: 0.1 needs 4 parts
// and gives 0.025, while 0.02 stays whole.
float ParticleSystem::GetStepSize(float dt, bool fixedStep)
{
    if (fixedStep)
        return FixedDeltaTime();
    if (dt <= 0.03f)
        return dt;
    return dt / std::ceil(dt / 0.03f);
}

// Simulates one system for dt, scaled by its speed. Bounds come after the motion, and also for a
// paused system.
void ParticleSystem::Update(ParticleSystemParticles& ps, float dt, bool fixedStep)
{
    ParticlePlaybackState& state = *m_State;
    const ParticleSystemSettings& settings = *m_Settings;
    const float d = dt * std::max(settings.speed, 0.0f);
    const float step = GetStepSize(d, fixedStep);
    // The negated test also turns away NaN. A step of 0, as from a speed of 0, could never use up
    // the accumulated time.
    if (!(step >= 0.00001f))
        return;
    if (state.playing)
    {
        state.accumulatedTime += d;
        if (state.emitOverDistance)
        {
            float t1 = state.time + state.accumulatedTime;
            // At time 4.9 with 0.3 to go and a length of 5, a looping system reaches 0.2, any
            // other stops at 5.
            t1 = settings.looping ? std::fmod(t1, settings.lengthInSec) : std::min(t1, settings.lengthInSec);
            // Distance emission is counted once for the whole update; the steps below pass false
            // for it so it is not counted again.
            Emit(ps, state.time, t1, d, true);
        }
        SimulateSteps(step);
        // Has to come before ComputeBounds, which widens the box by the size found here.
        UpdateMaxSizeAndTiles();
    }
    ComputeBounds(state, ps);
    // Mode 1 sorts by depth and needs a real view matrix, so it is left out here. The other modes
    // sort by lifetime and do not read the matrix.
    if (state.sortMode > 1)
        SortParticles(Matrix4x4f::identity, ps, state.sortMode);
}

// Uses up the accumulated time in whole steps and keeps the rest for the next update.
void ParticleSystem::SimulateSteps(float step)
{
    ParticlePlaybackState& state = *m_State;
    const ParticleSystemSettings& settings = *m_Settings;
    ConsumeStartDelay(state.delayRemaining, state.accumulatedTime);
    // Each sub-step knows how many follow it in this update, so particles born early are put back along
    // the emitter's path by the steps still to come.
    const double n = std::floor(double(state.accumulatedTime) / double(step));
    // With 0.07 accumulated and a step of 0.02, n is 3 and the steps see 2, 1 and 0 still to come.
    // For n = 0 it starts at -1, but then no step runs.
    int stepsRemaining = n < double(INT_MAX) ? int(n) - 1 : INT_MAX - 1;
    // Steps in pairs where nothing between two steps reads the particles that were there before: those
    // take both steps in one pass, the particles the first step emitted take the second on their own.
    ParticleMotionPlan plan;
    // One plan serves all steps of this update, since they share the step length and the gravity
    // taken here.
    const bool pairs =
        CanMoveStepsInPairs() && MakeMotionPlan(step, m_InitialModule.GetGravity(settings, state), plan);
    size_t movedTwice = 0; // particles [0, movedTwice) took the step being simulated already
    bool secondOfPair = false;
    // With three steps and living particles, the first moves them by two steps, the second
    // finishes that pair and the third, having no follower, moves them by one.
    ConsumeSteps(state.accumulatedTime, step,
                 [&](bool another)
                 {
                     const float t0 = state.time;
                     state.AdvanceTime(step, settings);
                     state.stepsRemaining = stepsRemaining > 0 ? stepsRemaining : 0;
                     --stepsRemaining;
                     // A system that does not loop stops in the very step that reaches its end.
                     // This stands before Emit, so that step counts no new emission.
                     if (!settings.looping && state.time >= settings.lengthInSec)
                     {
                         state.stopped = true;
                         state.stopEmitting = true;
                     }
                     if (secondOfPair)
                     {
                         FinishSecondStep(plan, movedTwice);
                         secondOfPair = false;
                     }
                     else if (pairs && another && m_Particles.GetCount() > 0)
                     {
                         // Allowed only when another step follows, because the particles are now
                         // one step ahead of the clock.
                         movedTwice = MoveTwoSteps(plan);
                         secondOfPair = true;
                     }
                     else
                         UpdateParticles(0, step);
                     // Emitting after the motion keeps newborn particles from taking the whole
                     // step; StartParticles gives them just their part of it. A pending count is
                     // still emitted when counting is off.
                     Emit(m_Particles, t0, state.time, step, !state.emitOverDistance && !state.stopEmitting);
                 });
    // Particles started outside these steps, by distance or by a replayed sub-emission, must not
    // be put back for steps that do not follow.
    state.stepsRemaining = 0;
}

// The order matters. The initial module comes first, since it clears the animated and angular
// velocities and adds gravity; the others build on that. The clamp follows the force, and rotation
// by speed follows the clamp.
void ParticleSystem::UpdateModulesPreIntegrate(ParticleSystemParticles& ps, size_t first, size_t count,
                                               float dt, const Vector3f& gravity)
{
    m_InitialModule.Update(gravity, ps, first, count, dt);
    if (m_RotationModule->GetEnabled())
        m_RotationModule->Update(ps, first, count);
    if (m_VelocityModule->GetEnabled())
        m_VelocityModule->Update(*m_Settings, *m_State, ps, first, count);
    if (m_ForceModule->GetEnabled())
        m_ForceModule->Update(*m_Settings, *m_State, ps, first, count, dt);
    if (m_ClampVelocityModule->GetEnabled())
        m_ClampVelocityModule->Update(ps, first, count);
    if (m_RotationBySpeedModule->GetEnabled())
        m_RotationBySpeedModule->Update(ps, first, count);
}

// Collision can take particles out, so last and count are references that may come back smaller.
// The sub-emitter module runs before it and still sees those particles.
void ParticleSystem::UpdateModulesPostIntegrate(ParticleSystemParticles& ps, size_t first, size_t& last,
                                                size_t& count, float dt)
{
    if (m_SubModule->GetEnabled())
        m_SubModule->Update(*m_Settings, *m_State, ps, first, last, dt);
    if (m_CollisionModule->GetEnabled())
        m_CollisionModule->Update(*m_Settings, *m_State, ps, first, last, count, dt);
}

namespace
{
// Ages, kills and moves [first, count). WithGravity also does the initial module's part for each particle
// just before (when no other module runs between them): the same values in the same order.
template <bool WithGravity>
void IntegrateParticles(ParticlePlaybackState& state, const ParticleSystemSettings& settings,
                        ParticleSystemParticles& ps, size_t first, size_t& count, float dt, const Vector3f& g)
{
    Vector3f* position = ps.position.data();
    Vector3f* velocity = ps.velocity.data();
    Vector3f* animatedVelocity = ps.animatedVelocity.data();
    float* rotation = ps.rotation.data();
    float* angularVelocity = ps.angularVelocity.data();
    float* lifetime = ps.lifetime.data();
    size_t i = first;
    // The index stands still after a kill. With 5 particles and a death at 1, particle 4 moves
    // into slot 1 and is handled next, with count at 4.
    while (i < count)
    {
        if constexpr (WithGravity)
        {
            animatedVelocity[i] = Vector3f::zero;
            // Here g is already the velocity change of the whole step; callers pass gravity times
            // dt for this variant.
            velocity[i] = velocity[i] + g;
            angularVelocity[i] = 0.0f;
        }
        lifetime[i] -= dt;
        // A lifetime of exactly 0 survives this step.
        if (lifetime[i] < 0.0f)
            ParticleKill(state, settings, ps, i, count);
        else
        {
            // Uses the velocity after gravity and the modules, so their effect shows in the same
            // step.
            position[i] = position[i] + (velocity[i] + animatedVelocity[i]) * dt;
            rotation[i] += angularVelocity[i] * dt;
            ++i;
        }
    }
}

// Kills as ParticleKill makes them, the last particle into the slot, with the lifetimes moved at once (the
// caller looks at the slot again) and the other channels a batch of kills at a time, one channel after the
// other. With death records each kill is made at once, as they read the dying particle.
class ParticleKills
{
public:
    ParticleKills(ParticlePlaybackState& state, const ParticleSystemSettings& settings,
                  ParticleSystemParticles& ps)
        : m_State(state), m_Settings(settings), m_Particles(ps),
          m_AtOnce(state.subEmitterUsed[kSubEmitterDeath])
    {
    }
    // Until the last flush the queued channels hold stale values, so the object must be gone
    // before anyone reads or resizes them.
    ~ParticleKills() { Flush(); }
    ParticleKills(const ParticleKills&) = delete;
    ParticleKills& operator=(const ParticleKills&) = delete;

    void Kill(size_t i, size_t& count)
    {
        if (m_AtOnce)
        {
            ParticleKill(m_State, m_Settings, m_Particles, i, count);
            return;
        }
        --count;
        // The caller tests this slot next, so the lifetime cannot wait for the flush.
        m_Particles.lifetime[i] = m_Particles.lifetime[count];
        // The same slot may be queued repeatedly: from 10 particles, killing slot 2 twice queues 9
        // to 2 and then 8 to 2, and particle 8 remains there.
        m_Moves[m_Count++] = {UInt32(i), UInt32(count)};
        if (m_Count == kCapacity)
            Flush();
    }

    // Each channel other than lifetime has to be listed here; one left out would keep the dead
    // particle's value in the slot.
    void Flush()
    {
        ParticleSystemParticles& ps = m_Particles;
        Apply(ps.position.data());
        Apply(ps.velocity.data());
        Apply(ps.animatedVelocity.data());
        Apply(ps.rotation.data());
        Apply(ps.angularVelocity.data());
        Apply(ps.size.data());
        Apply(ps.color.data());
        Apply(ps.randomValue.data());
        Apply(ps.startLifetime.data());
        if (ps.hasAxisOfRotation)
            Apply(ps.axisOfRotation.data());
        if (ps.hasEmitAccumulator)
            Apply(ps.emitAccumulator.data());
        m_Count = 0;
    }

private:
    struct Move
    {
        UInt32 to, from;
    };
    // The queue lies inside the object, 256 moves of 8 bytes, so kills allocate nothing.
    static constexpr size_t kCapacity = 256;

    template <class T> void Apply(T* channel) const
    {
        // Runs in the order of the kills, so for a slot filled more than once the last move wins.
        for (size_t k = 0; k < m_Count; ++k)
            channel[m_Moves[k].to] = channel[m_Moves[k].from];
    }

    ParticlePlaybackState& m_State;
    const ParticleSystemSettings& m_Settings;
    ParticleSystemParticles& m_Particles;
    // Death records read the dying particle whole, so its channels must not be behind.
    const bool m_AtOnce;
    size_t m_Count = 0;
    Move m_Moves[kCapacity];
};

// The index of the first lifetime below 0 in [i, count), or count.
size_t NextDead(const float* life, size_t i, size_t count)
{
#if defined(__SSE__)
    // Sixteen at a time; the first dead one of a group is found from the compares' bits.
    const __m128 zero = _mm_setzero_ps();
    for (; i + 16 <= count; i += 16)
    {
        const __m128 a = _mm_cmplt_ps(_mm_loadu_ps(life + i), zero);
        const __m128 b = _mm_cmplt_ps(_mm_loadu_ps(life + i + 4), zero);
        const __m128 c = _mm_cmplt_ps(_mm_loadu_ps(life + i + 8), zero);
        const __m128 d = _mm_cmplt_ps(_mm_loadu_ps(life + i + 12), zero);
        if (_mm_movemask_ps(_mm_or_ps(_mm_or_ps(a, b), _mm_or_ps(c, d))) == 0)
            continue;
        // Each compare gives four bits, shifted into the order of the particles. If the third
        // value of b is the first dead one, bit 6 is the lowest set and i + 6 is returned. The
        // test above guarantees a set bit.
        const unsigned dead = unsigned(_mm_movemask_ps(a) | (_mm_movemask_ps(b) << 4) |
                                       (_mm_movemask_ps(c) << 8) | (_mm_movemask_ps(d) << 12));
        return i + size_t(__builtin_ctz(dead));
    }
#endif
    // Handles the last 15 or fewer, or all without SSE. NaN counts as alive here and in the
    // compares above.
    while (i < count && !(life[i] < 0.0f))
        ++i;
    return i;
}

// Takes the particles whose lifetime fell below 0 out of [first, count) in the order IntegrateParticles
// takes them: the last particle into the slot, which is looked at again.
void RemoveDeadParticles(ParticlePlaybackState& state, const ParticleSystemSettings& settings,
                         ParticleSystemParticles& ps, size_t first, size_t& count)
{
    // A kill copies within the channels, so the lifetimes stay where they are.
    const float* life = ps.lifetime.data();
    ParticleKills kills(state, settings, ps);
    // Kill lowers count, and the search resumes at i because the particle moved in may be dead
    // too. With 4 particles and 1 and 3 dead, slot 1 takes 3, then 2, and count ends at 2.
    for (size_t i = NextDead(life, first, count); i < count; i = NextDead(life, i, count))
        kills.Kill(i, count);
}

// The index of the first nonzero mark in [i, count), or count.
size_t NextMark(const UInt8* marks, size_t i, size_t count)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16)
    {
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(marks + i));
        // The compare marks the zero bytes, so flipping its 16 bits leaves those of the nonzero
        // marks.
        const unsigned set = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(m, zero))) ^ 0xFFFFu;
        if (set != 0)
            return i + size_t(__builtin_ctz(set));
    }
#endif
    while (i < count && marks[i] == 0)
        ++i;
    return i;
}

// The same as IntegrateParticles when no death record reads a dying particle: every particle is aged and
// moved in straight loops over the channels (a dying one moved too, which nothing reads), then the dead
// are taken out in the order IntegrateParticles takes them: the last particle into the slot, which is
// looked at again.
template <bool WithGravity>
void IntegrateParticlesInPasses(ParticlePlaybackState& state, const ParticleSystemSettings& settings,
                                ParticleSystemParticles& ps, size_t first, size_t& count, float dt,
                                const Vector3f& g)
{
    // Needs first < count, which callers check, since the element at first is addressed below.
    const size_t n = count - first;
    // Positions and velocities are walked as flat floats, three to a particle. The restrict
    // promise, that the channels do not overlap, lets these loops be vectorized.
    float* __restrict p = &ps.position[first].x;
    float* __restrict v = &ps.velocity[first].x;
    float* __restrict av = &ps.animatedVelocity[first].x;
    float* __restrict rotation = ps.rotation.data() + first;
    float* __restrict w = ps.angularVelocity.data() + first;
    float* __restrict lifetime = ps.lifetime.data() + first;
    // In blocks that stay in the first-level cache across the channel loops.
    constexpr size_t kBlock = 512;
    // A full block covers 24 KB: three vector channels of 6 KB and three float channels of 2 KB.
    for (size_t b = 0; b < n; b += kBlock)
    {
        const size_t e = std::min(n, b + kBlock);
        if constexpr (WithGravity)
        {
            const float gx = g.x, gy = g.y, gz = g.z;
            for (size_t k = b; k < e; ++k)
            {
                v[3 * k] = v[3 * k] + gx;
                v[3 * k + 1] = v[3 * k + 1] + gy;
                v[3 * k + 2] = v[3 * k + 2] + gz;
            }
            for (size_t k = 3 * b; k < 3 * e; ++k)
                av[k] = 0.0f;
            for (size_t k = b; k < e; ++k)
                w[k] = 0.0f;
        }
        for (size_t k = b; k < e; ++k)
            lifetime[k] -= dt;
        for (size_t k = 3 * b; k < 3 * e; ++k)
            p[k] = p[k] + (v[k] + av[k]) * dt;
        for (size_t k = b; k < e; ++k)
            rotation[k] += w[k] * dt;
    }
    // Waits until all blocks are done, because a kill pulls in the last particle, which must have
    // been moved and aged by then.
    RemoveDeadParticles(state, settings, ps, first, count);
}
} // namespace

// When none of these is enabled, gravity is folded into the integration loop and saves a pass over
// the particles.
bool ParticleSystem::HasPreIntegrateModulesAfterInitial() const
{
    return m_RotationModule->GetEnabled() || m_VelocityModule->GetEnabled() || m_ForceModule->GetEnabled() ||
           m_ClampVelocityModule->GetEnabled() || m_RotationBySpeedModule->GetEnabled();
}

// Pairing leaves no moment between two steps at which a particle can be observed, so anything that
// looks at it there rules it out. A collision module with nothing to hit does no harm.
bool ParticleSystem::CanMoveStepsInPairs() const
{
    // No death records (the dying particle is read when it dies) and no module after the motion.
    const ParticlePlaybackState& state = *m_State;
    if (state.subEmitterUsed[kSubEmitterDeath])
        return false;
    if (m_SubModule->GetEnabled() && state.subEmitterUsed[kSubEmitterBirth])
        return false;
    return !m_CollisionModule->GetEnabled() || !m_CollisionModule->CollidesAnything();
}

// Moves the living particles by two steps but removes only those that died in the first. Those
// that die in the second stay until FinishSecondStep, so the emission between the steps meets the
// same count, and the same room below the particle limit, as with single steps.
size_t ParticleSystem::MoveTwoSteps(const ParticleMotionPlan& plan)
{
    ParticleSystemParticles& ps = m_Particles;
    size_t count = ps.GetCount();
    // The force module's own Update does not run on this path. This call covers the first step
    // only; FinishSecondStep makes one for the second with the count it then finds.
    if (m_ForceModule->GetEnabled())
        m_ForceModule->SkipPerFrameDraws(count);
    m_FirstStepDeaths.resize(count);
    UInt8* deaths = m_FirstStepDeaths.data();
    MoveParticles(plan, ps, 0, count, deaths);
    // The first step's kills, in its order: the last particle (with its mark) into the slot, looked at again.
    {
        ParticleKills kills(*m_State, *m_Settings, ps);
        for (size_t i = NextMark(deaths, 0, count); i < count; i = NextMark(deaths, i, count))
        {
            kills.Kill(i, count);
            // Kill does not know the marks, so the mark follows its particle here. Count is
            // already lowered and points at the particle that was moved.
            deaths[i] = deaths[count];
        }
    }
    // Stands after the inner scope, whose end flushes the queued moves out of the slots cut off
    // here.
    ps.Resize(count);
    return count;
}

// Completes the second step of a pair. If 90 particles were moved twice and the first step then
// emitted 20, only 90 to 109 move here.
void ParticleSystem::FinishSecondStep(const ParticleMotionPlan& plan, size_t movedTwice)
{
    ParticleSystemParticles& ps = m_Particles;
    size_t count = ps.GetCount();
    if (m_ForceModule->GetEnabled())
        m_ForceModule->SkipPerFrameDraws(count);
    if (movedTwice < count)
        MoveParticles(plan, ps, movedTwice, count);
    // Covers the whole range, as particles that were moved twice may have died in the second step.
    RemoveDeadParticles(*m_State, *m_Settings, ps, 0, count);
    ps.Resize(count);
}

// Reduces the enabled modules to constant steps and curve pointers that the lane code can apply.
// On false the plan may be half filled and must not be used. The pointers lead into the modules,
// so the plan must not outlive them.
bool ParticleSystem::MakeMotionPlan(float dt, const Vector3f& gravity, ParticleMotionPlan& plan) const
{
    if (GetParticleMotionLanes() == 0)
        return false;
    plan.dt = dt;
    plan.gravityStep = gravity * dt;
    if (m_RotationModule->GetEnabled())
    {
        if (!m_RotationModule->GetCurve().isOptimized)
            return false;
        plan.rotation = &m_RotationModule->GetCurve();
    }
    if (m_VelocityModule->GetEnabled())
    {
        // A velocity that is not constant cannot be written as one vector for all particles, so
        // the plan is refused.
        if (!m_VelocityModule->GetConstantVelocity(*m_Settings, *m_State, plan.velocityAdd))
            return false;
        plan.velocity = true;
    }
    if (m_ForceModule->GetEnabled())
    {
        if (!m_ForceModule->GetConstantStep(*m_Settings, *m_State, dt, plan.forceStep))
            return false;
        plan.force = true;
    }
    if (m_ClampVelocityModule->GetEnabled())
    {
        plan.clamp = m_ClampVelocityModule->GetOptimizedMagnitude();
        // Null stands for a limit that the lanes cannot evaluate.
        if (!plan.clamp)
            return false;
        plan.clampDampen = m_ClampVelocityModule->GetDampen();
    }
    if (m_RotationBySpeedModule->GetEnabled())
    {
        if (!m_RotationBySpeedModule->GetCurve().isOptimized)
            return false;
        plan.bySpeed = &m_RotationBySpeedModule->GetCurve();
        plan.bySpeedRange = m_RotationBySpeedModule->GetRange();
    }
    return true;
}

// Takes one step for the particles from first to the end, by the first path that fits: the lane
// plan, loops over channels, or one particle at a time. Older particles before first stay
// untouched, which the sub-emission replay relies on.
void ParticleSystem::UpdateParticles(size_t first, float dt)
{
    ParticleSystemParticles& ps = m_Particles;
    size_t count = ps.GetCount();
    const Vector3f gravity = m_InitialModule.GetGravity(*m_Settings, *m_State);
    // Death records need each particle as it is when it dies, which only the one-by-one path
    // offers.
    const bool passes = !m_State->subEmitterUsed[kSubEmitterDeath] && first < count;
    ParticleMotionPlan plan;
    if (passes && MakeMotionPlan(dt, gravity, plan))
    {
        if (m_ForceModule->GetEnabled())
            m_ForceModule->SkipPerFrameDraws(count - first);
        MoveParticles(plan, ps, first, count);
        RemoveDeadParticles(*m_State, *m_Settings, ps, first, count);
    }
    else if (HasPreIntegrateModulesAfterInitial())
    {
        UpdateModulesPreIntegrate(ps, first, count, dt, gravity);
        if (passes)
            IntegrateParticlesInPasses<false>(*m_State, *m_Settings, ps, first, count, dt, gravity);
        else
            IntegrateParticles<false>(*m_State, *m_Settings, ps, first, count, dt, gravity);
    }
    else if (passes)
        IntegrateParticlesInPasses<true>(*m_State, *m_Settings, ps, first, count, dt, gravity * dt);
    else
        IntegrateParticles<true>(*m_State, *m_Settings, ps, first, count, dt, gravity * dt);
    // Drops the dead before the modules after the motion run; the second resize drops those the
    // collision took.
    ps.Resize(count);
    size_t last = count;
    UpdateModulesPostIntegrate(ps, first, last, count, dt);
    ps.Resize(count);
}

// Returns the number of particles due between t0 and t1. The first rateCount of them get births
// spread over the step, the others start at its end.
int ParticleSystem::EmitCount(EmissionState& e, int& rateCount, const Vector3f& v, float t0, float t1,
                              float dt) const
{
    rateCount = 0;
    if (!m_EmissionModule.GetEnabled())
        return 0;
    int count = 0;
    EmissionModule::Emit(e, count, rateCount, m_EmissionModule.GetData(), v, t0, t1, dt,
                         m_Settings->lengthInSec);
    return count;
}

void ParticleSystem::Emit(ParticleSystemParticles& ps, float t0, float t1, float dt, bool countEmission)
{
    ParticlePlaybackState& state = *m_State;
    int rateCount = 0;
    if (countEmission)
    {
        const long total = long(state.pendingEmitCount) +
                           EmitCount(state.emissionState, rateCount, state.emitterVelocity, t0, t1, dt);
        // Held at 1073741823, half the int range; AddParticles cuts it down to the particle limit
        // afterwards.
        state.pendingEmitCount = total < INT_MAX / 2 ? int(total) : INT_MAX / 2;
    }
    if (state.pendingEmitCount > 0)
    {
        const size_t first = AddParticles(ps, state.pendingEmitCount);
        // Particles that move with the transform are stored in its space, so their emitter matrix
        // is the identity.
        const Matrix4x4f emitter = m_Settings->moveWithTransform ? Matrix4x4f::identity : state.localToWorld;
        StartParticles(state.emissionState, state.emitterVelocity, emitter, ps, first, dt, t1, rateCount);
    }
    // Particles that found no room below the limit are dropped, not carried over to a later step.
    state.pendingEmitCount = 0;
}

// With 990 particles, a limit of 1000 and n = 20, ten are added and 990 is returned. The range
// from the returned index to the new count can be empty.
size_t ParticleSystem::AddParticles(ParticleSystemParticles& ps, int n) const
{
    const size_t old = ps.GetCount();
    const size_t limit = size_t(std::max(m_InitialModule.GetMaxNumParticles(), 0));
    ps.Resize(std::min(old + size_t(std::max(n, 0)), limit));
    return old;
}

// Fills in the particles from first on and lets each live the part of the step that lies after its
// birth. What StartInLanes cannot take is started by the loop, one particle at a time.
void ParticleSystem::StartParticles(const EmissionState& e, const Vector3f& v, const Matrix4x4f& emitter,
                                    ParticleSystemParticles& ps, size_t first, float dt, float t1,
                                    int rateCount)
{
    const ParticleSystemSettings& settings = *m_Settings;
    ParticlePlaybackState& state = *m_State;
    m_InitialModule.Start(settings, state, ps, emitter, first, t1);
    if (m_ShapeModule.GetEnabled())
        m_ShapeModule.Start(settings, state, ps, emitter, first);
    size_t count = ps.GetCount();
    const Vector3f inherited = v * m_InitialModule.GetInheritVelocity();
    const float normalizedTime = t1 / settings.lengthInSec;
    const MinMaxCurve& startSpeed = m_InitialModule.GetSpeedCurve();
    const Vector3f gravity = m_InitialModule.GetGravity(settings, state);
    // The modules after the motion, where they do something.
    const bool postIntegrate = (m_SubModule->GetEnabled() && state.subEmitterUsed[kSubEmitterBirth]) ||
                               (m_CollisionModule->GetEnabled() && m_CollisionModule->CollidesAnything());
    size_t i = first;
    if (!postIntegrate)
        i = StartInLanes(e, v, ps, first, dt, normalizedTime, rateCount, gravity, inherited);
    while (i < count)
    {
        const size_t k = i - first;
        // The share of the step already lived: with an interval of 0.25 and an accumulator of 0.5
        // the first two get 0.125 and 0.375, or 0.0025 and 0.0075 seconds of a 0.02 step.
        const float f = long(k) < long(rateCount) ? (float(k) + e.accumulator) * e.interval : 0.0f;
        const float a = f * dt;
        ps.velocity[i] = ps.velocity[i] * startSpeed.Evaluate(normalizedTime, ps.randomValue[i]);
        UpdateModulesPreIntegrate(ps, i, i + 1, a, gravity);
        // Added after the modules, so the clamp does not cut the inherited part here.
        ps.velocity[i] = ps.velocity[i] + inherited;
        // Puts the particle where the emitter was at its birth. At a speed of 10, dt = 0.02, f =
        // 0.5 and two steps to come, it goes back by 0.5.
        ps.position[i] = ps.position[i] - v * (dt * (f + float(state.stepsRemaining)));
        ps.lifetime[i] -= a;
        if (ps.lifetime[i] < 0.0f)
        {
            // The slot now holds a particle not started yet, so i stays. Its share of the step is
            // taken from the slot, not from where it stood before.
            ParticleKill(state, settings, ps, i, count);
            continue;
        }
        ps.position[i] = ps.position[i] + (ps.velocity[i] + ps.animatedVelocity[i]) * a;
        ps.rotation[i] += ps.angularVelocity[i] * a;
        if (!postIntegrate)
        {
            ++i;
            continue;
        }
        size_t last = i + 1;
        UpdateModulesPostIntegrate(ps, i, last, count, a);
        // A particle killed there left its slot to an unstarted one: visit the slot again.
        if (last > i)
            ++i;
    }
    ps.Resize(count);
}

// Starts whole groups of lanes and returns the index of the first particle left over. Every
// refusal returns first with the particles unchanged, so the caller's loop can start them all.
size_t ParticleSystem::StartInLanes(const EmissionState& e, const Vector3f& v, ParticleSystemParticles& ps,
                                    size_t first, float dt, float normalizedTime, int rateCount,
                                    const Vector3f& gravity, const Vector3f& inherited)
{
    const int lanes = GetParticleMotionLanes();
    const MinMaxCurve& startSpeed = m_InitialModule.GetSpeedCurve();
    const size_t count = ps.GetCount();
    if (lanes == 0 || count < first + size_t(lanes) || startSpeed.minMaxState != kMMCScalar)
        return first;
    ParticleStartPlan plan;
    // Gravity and force for a step of 1: each particle scales them by its own part of the step.
    if (!MakeMotionPlan(1.0f, gravity, plan.motion))
        return first;
    // With 8 lanes and 21 new particles, 16 are started here and 5 are left to the loop.
    const size_t n = (count - first) / size_t(lanes) * size_t(lanes);
    // Particles that die within their part of the step leave their slot to another: one by one.
    for (size_t k = 0; k < n; ++k)
    {
        const float f = long(k) < long(rateCount) ? (float(k) + e.accumulator) * e.interval : 0.0f;
        if (ps.lifetime[first + k] - f * dt < 0.0f)
            return first;
    }
    // One speed for all, which is why a curve that is not a plain scalar was refused above.
    plan.startSpeed = startSpeed.Evaluate(normalizedTime, 0.0f);
    plan.accumulator = e.accumulator;
    plan.interval = e.interval;
    plan.rateCount = rateCount;
    plan.dt = dt;
    plan.stepsRemaining = float(m_State->stepsRemaining);
    plan.emitterVelocity = v;
    plan.inherited = inherited;
    // Comes after the last refusal, since the one-by-one loop runs the force module itself for
    // what it starts.
    if (m_ForceModule->GetEnabled())
        m_ForceModule->SkipPerFrameDraws(n);
    StartParticlesInLanes(plan, ps, first, n, 0);
    return first + n;
}

// Sizes the record window and also prepares this state and its sub-emitters for the pass, so it is
// needed even where the number is not.
int ParticleSystem::EstimateSubEmissions(float dt, bool fixedStep)
{
    if (!m_SubModule->GetEnabled())
        return 0;
    ParticlePlaybackState& state = *m_State;
    const ParticleSystemSettings& settings = *m_Settings;
    ParticleSystem* subs[kSubEmitterCount];
    GetSubEmitters(subs);
    long long m = 0;
    for (int j = 0; j < kSubEmitterCount; ++j)
    {
        ParticleSystem* x = subs[j];
        if (!x)
            continue;
        state.subEmitterUsed[j] = true;
        // The emission data is copied, so the job can work from its own state.
        state.subEmitterEmission[j] = x->m_EmissionModule.GetData();
        // A sub-emitter counts no emission of its own from now on; its particles come from
        // ProcessSubEmissions.
        x->m_State->stopEmitting = true;
        x->m_State->isSubEmitter = true;
        ++m;
    }
    if (ParticleSystem* birth = subs[kSubEmitterBirth])
    {
        state.birthDelay = birth->m_Settings->startDelay;
        // A looping sub-emitter gets a cycle that does not end in practice.
        state.birthCycleLength = birth->m_Settings->looping ? FLT_MAX : birth->m_Settings->lengthInSec;
        state.birthStartLifetime = birth->m_InitialModule.GetLifeTimeCurve().scalar;
    }
    if (m == 0)
        return 0;

    // The estimate m·(s + c + 5) in 64 bits, saturated at the cap: once it is reached nothing more counts.
    const float step = GetStepSize(dt, fixedStep);
    // With m = 2, 10 living particles and one step that emits 3, c and s both become 13 and the
    // estimate is 2 * (13 + 13 + 5) = 62.
    long long c = (long long)m_Particles.GetCount();
    long long s = 0;
    auto estimate = [&] { return m * (s + c + 5); };
    if (step > 0.0f)
    {
        const double steps = std::floor(double(dt) / double(step));
        // A scratch state, so the trial does not advance the real emission.
        EmissionState local;
        float t = state.time;
        for (double k = 1.0; k <= steps && estimate() < kMaxSubEmissionsPerSystem; k += 1.0)
        {
            const float r = float(double(dt) - k * double(step));
            float next = t + (dt - r);
            next = settings.looping ? std::fmod(next, settings.lengthInSec)
                                    : std::min(next, settings.lengthInSec);
            int rateCount = 0;
            c += EmitCount(local, rateCount, state.emitterVelocity, t, next,
                           settings.looping ? step : next - t);
            s += c;
            t = next;
        }
    }
    const long long result = estimate();
    return int(std::clamp<long long>(result, 0, kMaxSubEmissionsPerSystem));
}

// Replays the records that the job left: each adds particles to a sub-emitter, starts them at the
// recorded place and time, then simulates the time remaining since.
void ParticleSystem::ProcessSubEmissions(bool fixedStep)
{
    ParticleSystem* subs[kSubEmitterCount];
    GetSubEmitters(subs);
    SubEmissionBuffer& buffer = m_State->subEmissions;
    for (int n = 0; n < buffer.count; ++n)
    {
        SubEmissionRecord& record = buffer.records[n];
        ParticleSystem* x = record.subEmitter >= 0 && record.subEmitter < kSubEmitterCount
                                ? subs[record.subEmitter]
                                : nullptr;
        if (!x || record.count <= 0)
            continue;
        const Vector3f d = NormalizeSafe(record.velocity);
        const float u = std::fabs(Dot(d, Vector3f::zAxis));
        // Keeps up from lining up with d: a direction along z gives the y axis, one along y gives
        // the z axis.
        const Vector3f up = Vector3f::yAxis * u + Vector3f::zAxis * (1.0f - u);
        Matrix3x3f look;
        Matrix4x4f emitter;
        if (LookRotationMatrix(d, up, look))
            emitter = look;
        else
            emitter.SetIdentity();
        emitter[12] = record.position.x;
        emitter[13] = record.position.y;
        emitter[14] = record.position.z;
        Vector3f velocity = record.velocity;
        // Particles of such a system live in its own space, so the emitter matrix and the velocity
        // are carried there.
        if (x->m_Settings->moveWithTransform)
        {
            Matrix4x4f inverse;
            Matrix4x4f::InvertGeneral3D(x->m_State->localToWorld, inverse);
            Matrix4x4f::MultiplyAffine(inverse, emitter, emitter);
            velocity = inverse.MultiplyVector3(velocity);
        }
        const float step = GetStepSize(record.remaining, fixedStep);
        float t = record.time;
        if (x->m_Settings->looping)
            t = std::fmod(t, x->m_Settings->lengthInSec);
        const size_t first = x->AddParticles(x->m_Particles, record.count);
        x->StartParticles(record.emissionState, velocity, emitter, x->m_Particles, first, record.deltaTime, t,
                          record.rateCount);
        // An empty system may have been taken off the playing list by UpdateRendererBounds, so it
        // has to be woken.
        if (first == 0)
            x->WakeSubEmitter();
        // Only the new particles catch up. A remaining time of 0.05 without fixed steps gives two
        // steps of 0.025.
        if (step > 0.0001f)
            ConsumeSteps(record.remaining, step, [&](bool) { x->UpdateParticles(first, step); });
    }
    buffer.count = 0;
}

// Multiplies the scalars of the enabled size curves: 2 and 1.5 give a maxSize of 3.
void ParticleSystem::UpdateMaxSizeAndTiles()
{
    ParticlePlaybackState& state = *m_State;
    state.maxSize = 1.0f;
    state.tilesX = 1;
    state.tilesY = 1;
    state.maxSize *= m_InitialModule.GetSizeCurve().scalar;
    if (m_SizeModule->GetEnabled())
        state.maxSize *= m_SizeModule->GetCurve().scalar;
    if (m_SizeBySpeedModule->GetEnabled())
        state.maxSize *= m_SizeBySpeedModule->GetCurve().scalar;
    if (m_UVModule->GetEnabled())
        m_UVModule->UpdateTiles(state);
}

void ParticleSystem::ComputeBounds(ParticlePlaybackState& state, const ParticleSystemParticles& ps)
{
    const size_t count = ps.GetCount();
    if (count == 0)
    {
        // An empty system gets a box of no extent at the origin, not an inverted one.
        state.bounds = MinMaxAABB(Vector3f::zero, Vector3f::zero);
        return;
    }
    // MinMaxAABB::Encapsulate's comparisons (p < lo ? p : lo, hi < p ? p : hi), in registers.
    const Vector3f* position = ps.position.data();
    MinMaxAABB box;
    // Returns how many positions it has covered; at 0 the code below does the work.
    size_t i = EncapsulateInLanes(position, count, box.min, box.max);
#if defined(__SSE__)
    if (i == 0)
    {
        // minps and maxps answer their second operand unless the first compares below (above) it, as those
        // do. Sixteen-byte loads end inside the next particle, so the last one is read by the loop below.
        // Four runs of consecutive particles side by side, so the comparisons do not wait on each other; the
        // runs are merged in order (a later run's value replaces only when it compares below or above), which
        // keeps the one-by-one result, the sign of equal zeros too.
        __m128 lo = _mm_setr_ps(box.min.x, box.min.y, box.min.z, 0.0f);
        __m128 hi = _mm_setr_ps(box.max.x, box.max.y, box.max.z, 0.0f);
        // Taking one off keeps the last particle out of the wide loads. With 10 particles the runs
        // hold 2 each and cover 0 to 7, the next loop takes 8 and the scalar loop 9.
        const size_t run = (count - 1) / 4;
        if (run > 0)
        {
            __m128 lo1 = lo, lo2 = lo, lo3 = lo, hi1 = hi, hi2 = hi, hi3 = hi;
            const Vector3f* p1 = position + run;
            const Vector3f* p2 = position + 2 * run;
            const Vector3f* p3 = position + 3 * run;
            for (size_t k = 0; k < run; ++k)
            {
                const __m128 a = _mm_loadu_ps(&position[k].x), b = _mm_loadu_ps(&p1[k].x);
                const __m128 c = _mm_loadu_ps(&p2[k].x), d = _mm_loadu_ps(&p3[k].x);
                lo = _mm_min_ps(a, lo);
                hi = _mm_max_ps(a, hi);
                lo1 = _mm_min_ps(b, lo1);
                hi1 = _mm_max_ps(b, hi1);
                lo2 = _mm_min_ps(c, lo2);
                hi2 = _mm_max_ps(c, hi2);
                lo3 = _mm_min_ps(d, lo3);
                hi3 = _mm_max_ps(d, hi3);
            }
            lo = _mm_min_ps(lo3, _mm_min_ps(lo2, _mm_min_ps(lo1, lo)));
            hi = _mm_max_ps(hi3, _mm_max_ps(hi2, _mm_max_ps(hi1, hi)));
            i = 4 * run;
        }
        for (; i + 1 < count; ++i)
        {
            const __m128 p = _mm_loadu_ps(&position[i].x);
            lo = _mm_min_ps(p, lo);
            hi = _mm_max_ps(p, hi);
        }
        // The fourth lane holds the x of a following particle and is thrown away.
        float l[4], h[4];
        _mm_storeu_ps(l, lo);
        _mm_storeu_ps(h, hi);
        box.min = Vector3f(l[0], l[1], l[2]);
        box.max = Vector3f(h[0], h[1], h[2]);
    }
#endif
    for (; i < count; ++i)
        box.Encapsulate(position[i]);
    // Positions are particle centres, so the box is widened for their extent: a maxSize of 2 adds
    // 1.42 on each side.
    const float grow = state.maxSize * 1.42f * 0.5f;
    const Vector3f g(grow, grow, grow);
    box.min = box.min - g;
    box.max = box.max + g;
    state.bounds = box;
}

// Also ends playback: an empty system that no longer emits leaves the playing list here, so
// callers must walk the list with ForEachInList.
void ParticleSystem::UpdateRendererBounds()
{
    ParticlePlaybackState& state = *m_State;
    if (m_Particles.GetCount() == 0 && state.playing && state.stopEmitting)
    {
        state.playing = false;
        m_PlayingNode.RemoveFromList();
    }
    Component* renderer = GetRenderer();
    const ParticleSystemRendererServices& services = GetParticleSystemRendererServices();
    if (!renderer || !services.setBounds)
        return;
    AABB box = AABBFromMinMaxAABB(state.bounds);
    // The renderer takes world bounds, so the box of a system that moves with its transform is
    // carried there first.
    if (m_Settings->moveWithTransform)
        if (Transform* transform = GetTransformPtr())
            RotateTranslateAABB(box, transform->GetPosition(), transform->GetRotation(), box);
    services.setBounds(*renderer, box);
}

namespace
{
// Small records are sorted in place of whole particles, whose channels then move once the order is
// known.
struct ParticleSortRecord
{
    int index;
    int key;
};

int ClampedKey(double v)
{
    // The negated test also catches NaN, whose conversion to int would be undefined. Larger values
    // saturate: 5000000000 becomes INT_MAX.
    if (!(v >= double(INT_MIN)))
        return INT_MIN;
    if (v > double(INT_MAX))
        return INT_MAX;
    return int(v);
}
} // namespace

void ParticleSystem::SortParticles(const Matrix4x4f& m, ParticleSystemParticles& ps, int mode)
{
    const size_t count = ps.GetCount();
    if (count < 2)
        return;
    dynamic_array<ParticleSortRecord> records(count, kMemGeometryTemp);
    for (size_t i = 0; i < count; ++i)
    {
        double key;
        if (mode == 1)
        {
            const Vector3f& p = ps.position[i];
            // Depth along the third row of m, in units of 1/40000. Beyond about 53687 the keys
            // saturate and such particles compare equal.
            key = double((m[2] * p.x + m[6] * p.y + m[10] * p.z) * 40000.0f);
        }
        else
            key = double(ps.lifetime[i] * (mode == 2 ? -40000.0f : 40000.0f));
        records[i].index = int(i);
        records[i].key = ClampedKey(key);
    }
    // The sort is not stable, so particles with equal keys may change places.
    std::sort(records.begin(), records.end(),
              [](const ParticleSortRecord& a, const ParticleSortRecord& b) { return a.key < b.key; });
    // dest[j]: where the particle now at j goes.
    dynamic_array<int> dest(count, kMemGeometryTemp);
    for (size_t i = 0; i < count; ++i)
        dest[size_t(records[i].index)] = int(i);
    for (size_t j = 0; j < count; ++j)
        while (dest[j] != int(j))
        {
            // Each swap brings one particle to its final slot, so there are fewer swaps than
            // particles. For the sorted order 2, 0, 1 dest is 1, 2, 0; swapping slots 0 and 1,
            // then 0 and 2, settles all three.
            const size_t target = size_t(dest[j]);
            std::swap(dest[j], dest[target]);
            ps.Swap(j, target);
        }
}
