/*
 * Holds two clocks, game time and fixed time, plus an active copy that the plain time getters
 * read. Update and StepFixedCycle decide which clock that copy reflects, so the same getter
 * answers differently inside a fixed step and outside it. Only the three timing settings are
 * saved; all counters and timestamps start anew.
 */
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions.h"

// The engine's clocks: scaled game time advanced once per frame, the fixed-step clock, frame counters,
// unscaled real time and frame pacing. Seconds throughout. Main thread only.
class TimeManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TimeManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(TimeManager)

    struct TimeHolder
    {
        // Absolute times are doubles because float resolution gets coarser as a session grows; the
        // short deltas below fit in floats.
        double curFrameTime = 0.0;
        double lastFrameTime = 0.0;
        float deltaTime = 0.0f;
        float smoothDeltaTime = 0.0f;
        float invDeltaTime = 0.0f;
    };

    TimeManager(MemLabelId label, ObjectCreationMode mode);

    virtual void Update();
    bool StepFixedCycle();
    void SyncFrameRate(int targetFrameRate);
    void ResetTime();
    void SetTime(double time);
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float step);
    // Makes a following Update take one nominal step in place of the real time spent paused.
    void MarkPauseResumed() { m_FirstStep = true; }

    // During a fixed step this is the fixed clock, which can lag behind game time.
    double GetCurTime() const { return m_ActiveTime.curFrameTime; }
    // Game time since the last replacing level load (or the last reset).
    double GetTimeSinceLevelLoad() const { return m_ActiveTime.curFrameTime - m_LevelLoadTime; }
    // A replacing level load finished: the level clock starts at the current game time.
    void DidLoadLevel() { m_LevelLoadTime = m_DynamicTime.curFrameTime; }
    float GetDeltaTime() const { return m_ActiveTime.deltaTime; }
    float GetSmoothDeltaTime() const { return m_ActiveTime.smoothDeltaTime; }
    float GetInvDeltaTime() const { return m_ActiveTime.invDeltaTime; }
    int GetFrameCount() const { return m_FrameCount; }
    int GetRenderFrameCount() const { return m_RenderFrameCount; }
    // Reads the fixed clock directly, so unlike GetDeltaTime it gives the same answer in either
    // phase.
    float GetFixedDeltaTime() const { return m_FixedTime.deltaTime; }
    float GetMaximumDeltaTime() const { return m_MaximumTimestep; }
    float GetTimeScale() const { return m_TimeScale; }
    bool IsUsingFixedTimeStep() const { return m_ActiveFixedTimeStep; }
    // Unaffected by time scale, the maximum step and SetTime; only ResetTime restarts it.
    double GetRealtime() const;
    const TimeHolder& GetDynamicTime() const { return m_DynamicTime; }
    const TimeHolder& GetFixedTime() const { return m_FixedTime; }

    void FinishLoading(int mode) override;
    void CheckConsistency() override;

protected:
    ~TimeManager() override {}

private:
    static double Now();
    void UpdateDeltas(TimeHolder& time, float delta);

    TimeHolder m_FixedTime;
    TimeHolder m_DynamicTime;
    // A copy, not a reference: code that changes one of the clocks above has to assign it again
    // for readers to notice.
    TimeHolder m_ActiveTime;
    bool m_FirstFrameAfterReset = true;
    bool m_FirstStep = true;
    bool m_FirstFixedFrameAfterReset = true;
    int m_FrameCount = 0;
    int m_RenderFrameCount = 0;
    // The startup-clock reading that corresponds to game time 0. It shifts whenever SetTime runs,
    // while m_RealZeroTime stays fixed between resets.
    double m_ZeroTime = 0.0;
    double m_LevelLoadTime = 0.0;
    double m_RealZeroTime = 0.0;
    bool m_ActiveFixedTimeStep = false;
    float m_TimeScale = 1.0f;
    float m_MaximumTimestep = 1.0f / 3.0f;
    // The point from which SyncFrameRate measures the current frame's wait.
    double m_LastSyncEnd = 0.0;
};

template <class TransferFunction> void TimeManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_FixedTime.deltaTime, "Fixed Timestep", 2048);
    transfer.Transfer(m_MaximumTimestep, "Maximum Allowed Timestep", 2048);
    transfer.Transfer(m_TimeScale, "m_TimeScale", 2048);
}

TimeManager& GetTimeManager();
TimeManager* GetTimeManagerPtr();
void RegisterClass_TimeManager();
