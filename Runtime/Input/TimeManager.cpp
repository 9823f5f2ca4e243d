/*
 * Advances scaled game time once per Update and lets a fixed-step clock catch up with it through
 * repeated StepFixedCycle calls. Each path that moves a clock also copies it into m_ActiveTime, so
 * readers see the clock of the phase that is running. SetTime rebases m_ZeroTime, which makes the
 * next Update measure real time from that moment. SyncFrameRate paces frames separately, with its
 * own timestamp.
 */
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cmath>

IMPLEMENT_CLASS(TimeManager)
IMPLEMENT_OBJECT_SERIALIZE(TimeManager)

namespace
{
constexpr float kMinimumFixedStep = 1e-4f;
constexpr float kMaximumFixedStep = 10.0f;
constexpr float kDefaultStep = 0.02f;
constexpr double kMinimumFrameStep = 9.999999747378752e-6; // 1e-5 in single precision

float SafeReciprocal(float x)
{
    return x > 1e-5f ? 1.0f / x : 1.0f;
}

float ClampFixedStep(float step)
{
    // The negated test also catches NaN, which fails the comparison and so becomes the minimum
    // step.
    if (!(step >= kMinimumFixedStep))
        return kMinimumFixedStep;
    return step > kMaximumFixedStep ? kMaximumFixedStep : step;
}
} // namespace

TimeManager::TimeManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    // The fixed step has to be set before ResetTime, which divides by it.
    m_FixedTime.deltaTime = kDefaultStep;
    m_FixedTime.smoothDeltaTime = kDefaultStep;
    m_FixedTime.invDeltaTime = 1.0f / kDefaultStep;
    ResetTime();
}

double TimeManager::Now()
{
    return GetTimeSinceStartup();
}

double TimeManager::GetRealtime() const
{
    return Now() - m_RealZeroTime;
}

void TimeManager::UpdateDeltas(TimeHolder& time, float delta)
{
    time.deltaTime = delta;
    time.invDeltaTime = SafeReciprocal(delta);
    // A smoothed value of 0 means there is no history yet, so the first delta is taken whole.
    // After that a delta of 0.04 on a smoothed 0.02 gives 0.008 + 0.016 = 0.024.
    if (time.smoothDeltaTime == 0.0f)
        time.smoothDeltaTime = delta;
    else
        time.smoothDeltaTime = delta * 0.2f + time.smoothDeltaTime * 0.8f;
}

void TimeManager::SetTime(double time)
{
    m_DynamicTime.lastFrameTime = m_DynamicTime.curFrameTime;
    m_DynamicTime.curFrameTime = time;
    // Subtracts in double and narrows afterwards, so a small delta stays accurate when the game
    // time is large.
    float delta = static_cast<float>(time - m_DynamicTime.lastFrameTime);
    if (time == 0.0)
        delta = kDefaultStep;
    UpdateDeltas(m_DynamicTime, delta);
    m_ActiveTime = m_DynamicTime;
    // Rebasing makes Now() - m_ZeroTime equal the new game time, so real time that was scaled or
    // cut off is not counted again in the next frame.
    m_ZeroTime = Now() - m_DynamicTime.curFrameTime;
}

void TimeManager::Update()
{
    ++m_FrameCount;
    ++m_RenderFrameCount;
    // The first Update after a reset only counts the frame, leaving time at 0 and the delta at its
    // default. m_FirstStep stays set, so the second Update takes the branch below.
    if (m_FirstFrameAfterReset)
    {
        m_FirstFrameAfterReset = false;
        return;
    }
    // Advances by a nominal step instead of the measured time, so a long load or pause does not
    // show up as one huge delta.
    if (m_FirstStep)
    {
        m_FirstStep = false;
        SetTime(m_DynamicTime.curFrameTime + static_cast<double>(kDefaultStep * m_TimeScale));
        return;
    }

    // With game time at 5.0 and an unscaled reading of 5.016, elapsed is 0.016; at a time scale of
    // 0.5 the last branch then advances game time by 0.008.
    const double unscaled = Now() - m_ZeroTime;
    const double elapsed = unscaled - m_DynamicTime.curFrameTime;
    // A 2 second stall with a maximum of 1/3 and scale 1 advances game time by 1/3; the rest is
    // dropped by the rebase in SetTime.
    if (elapsed > m_MaximumTimestep)
        SetTime(m_DynamicTime.curFrameTime + static_cast<double>(m_MaximumTimestep * m_TimeScale));
    else if (elapsed < kMinimumFrameStep)
        SetTime(m_DynamicTime.curFrameTime + kMinimumFrameStep);
    else if (std::fabs(m_TimeScale - 1.0f) < 1e-6f)
    {
        // At normal speed the clock reading itself becomes the game time and m_ZeroTime stays put,
        // so rounding does not build up from frame to frame.
        m_DynamicTime.lastFrameTime = m_DynamicTime.curFrameTime;
        m_DynamicTime.curFrameTime = unscaled;
        UpdateDeltas(m_DynamicTime, static_cast<float>(elapsed));
        m_ActiveTime = m_DynamicTime;
    }
    else
        SetTime(m_DynamicTime.curFrameTime + static_cast<double>(static_cast<float>(elapsed) * m_TimeScale));
}

// Meant to be called until it returns false. After a reset, with game time 0.05 and a step of
// 0.02, it returns true at fixed times 0, 0.02 and 0.04, then false because 0.06 lies ahead of
// game time.
bool TimeManager::StepFixedCycle()
{
    const double next = m_FixedTime.curFrameTime + static_cast<double>(m_FixedTime.deltaTime);
    if (next > m_DynamicTime.curFrameTime && !m_FirstFixedFrameAfterReset)
    {
        m_ActiveFixedTimeStep = false;
        m_ActiveTime = m_DynamicTime;
        return false;
    }
    m_FixedTime.lastFrameTime = m_FixedTime.curFrameTime;
    // The first step after a reset runs at time 0, so the clock is not advanced for it.
    if (!m_FirstFixedFrameAfterReset)
        m_FixedTime.curFrameTime = next;
    m_ActiveTime = m_FixedTime;
    m_FirstFixedFrameAfterReset = false;
    m_ActiveFixedTimeStep = true;
    return true;
}

void TimeManager::SyncFrameRate(int targetFrameRate)
{
    double now = Now();
    if (targetFrameRate <= 0 ||
        std::fabs(static_cast<float>(now) - static_cast<float>(m_LastSyncEnd)) < 1e-6f)
    {
        m_LastSyncEnd = now;
        return;
    }
    // Aims slightly short of the full frame: a target of 50 gives 0.0199 seconds instead of 0.02.
    const double frameTime = 1.0 / targetFrameRate - 0.0001;
    const double elapsed = now - m_LastSyncEnd;
    if (elapsed >= frameTime)
    {
        m_LastSyncEnd = now;
        return;
    }
    Thread::Sleep(frameTime - elapsed);
    double lastCheck = Now();
    // Spins through whatever the sleep left over. Every 1000 polls it checks that the clock has
    // moved, since a stopped clock would keep the loop from ending.
    for (int polls = 0; Now() - m_LastSyncEnd < frameTime;)
    {
        if (++polls < 1000)
            continue;
        polls = 0;
        const double clock = Now();
        if (clock == lastCheck)
            break;
        lastCheck = clock;
    }
    // Moves on by the planned frame length and not to the current time, so an overshoot in this
    // wait shortens the next one.
    m_LastSyncEnd += frameTime;
}

// Time scale, fixed step and maximum step are settings and survive the reset.
void TimeManager::ResetTime()
{
    m_DynamicTime.curFrameTime = m_DynamicTime.lastFrameTime = 0.0;
    m_FixedTime.curFrameTime = m_FixedTime.lastFrameTime = 0.0;
    m_FrameCount = m_RenderFrameCount = 0;
    m_DynamicTime.deltaTime = kDefaultStep;
    m_DynamicTime.invDeltaTime = 1.0f / kDefaultStep;
    m_DynamicTime.smoothDeltaTime = 0.0f;
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;
    m_ActiveTime = m_DynamicTime;
    m_FirstFrameAfterReset = m_FirstStep = m_FirstFixedFrameAfterReset = true;
    m_ZeroTime = m_RealZeroTime = Now();
    m_LevelLoadTime = 0.0;
}

// A refused scale, NaN included, is logged and leaves the previous one in force.
void TimeManager::SetTimeScale(float scale)
{
    // Zero and negative scales are stored: a scale of 0 freezes game time.
    if (scale < 100.0f)
    {
        m_TimeScale = scale;
        return;
    }
    LogMessage("Time.timeScale is out of range. Needs to be between 0.01 and 100.", 0,
               "Runtime/Input/TimeManager", __LINE__, kLogModeError);
}

// Raises the maximum step when needed so that a capped frame at normal speed can still cover one
// fixed step: a step of 0.5 lifts a maximum of 1/3 to 0.5.
void TimeManager::SetFixedDeltaTime(float step)
{
    step = ClampFixedStep(step);
    m_FixedTime.deltaTime = step;
    m_FixedTime.smoothDeltaTime = step;
    m_FixedTime.invDeltaTime = 1.0f / step;
    if (m_MaximumTimestep < step)
        m_MaximumTimestep = step;
}

void TimeManager::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Transfer loads only the fixed step itself, so the two values derived from it are rebuilt
    // here.
    m_FixedTime.smoothDeltaTime = m_FixedTime.deltaTime;
    m_FixedTime.invDeltaTime = 1.0f / m_FixedTime.deltaTime;
}

void TimeManager::CheckConsistency()
{
    Super::CheckConsistency();
    m_FixedTime.deltaTime = ClampFixedStep(m_FixedTime.deltaTime);
    if (m_MaximumTimestep < m_FixedTime.deltaTime)
        m_MaximumTimestep = m_FixedTime.deltaTime;
}

TimeManager& GetTimeManager()
{
    return *static_cast<TimeManager*>(GetManagerFromContext(ManagerContext::kTimeManager));
}

TimeManager* GetTimeManagerPtr()
{
    return static_cast<TimeManager*>(GetManagerPtrFromContext(ManagerContext::kTimeManager));
}
