#include "Runtime/Misc/Player.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageData.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/GameCode/BehaviourManager.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cmath>

namespace
{
const char* const kPlayerSource = "Runtime/Misc/Player";

bool gInsidePlayerLoop = false;
bool gFirstFrame = true;
int gApplicationTargetFrameRate = -1;
int gPlayerPause = 0;
int gFontCacheFrameCounter = 0;

GameManager* OptionalManager(int slot)
{
    return static_cast<GameManager*>(GetGameManagerIfExists(slot));
}

bool IsDeviceValid()
{
    const GraphicsHooks& gfx = GetPlayerHooks().graphics;
    return gfx.isValidState == nullptr || gfx.isValidState();
}

void UpdateCursorInsideWindow()
{
    const ScreenHooks& screen = GetPlayerHooks().screen;
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr || screen.setCursorInsideWindow == nullptr)
        return;
    const float x = input->GetMousePosition()[0];
    const float y = input->GetMousePosition()[1];
    const float width = static_cast<float>(screen.getWidth ? screen.getWidth() : 0);
    const float height = static_cast<float>(screen.getHeight ? screen.getHeight() : 0);
    screen.setCursorInsideWindow(x >= 0.0f && x <= width && y >= 0.0f && y <= height);
}

void PresentPreviousFrame(bool headless)
{
    const GraphicsHooks& gfx = GetPlayerHooks().graphics;
    if (!headless)
        CallHook(gfx.presentFrame);
    CallHook(gfx.resetFrameStats);
}

void RunDelayedCalls(int mask)
{
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->Update(mask);
}
} // namespace

int GetPlayerLoopTargetFrameRate()
{
    int target = gApplicationTargetFrameRate;
    const int cap = 1000;
    if (QualitySettings* quality = GetQualitySettingsIfExists())
    {
        const int vSyncCount = quality->GetCurrent().vSyncCount;
        if (vSyncCount > 0)
        {
            const ScreenHooks& screen = GetPlayerHooks().screen;
            int refresh = screen.getRefreshRate ? screen.getRefreshRate() : 60;
            if (refresh <= 0)
                refresh = 60;
            target = refresh / vSyncCount;
        }
    }
    if (target <= 0 || target > cap)
        target = cap;
    return target;
}

void RenderFrameAndPresent(bool present)
{
    PlayerHooks& h = GetPlayerHooks();
    CallHook(h.graphics.beginFrame);
    if (IsDeviceValid())
    {
        CallHook(h.render.renderOffscreenCameras);
        CallHook(h.render.renderCameras);
        CallHook(h.gui.repaint);
    }
    CallHook(h.graphics.endFrame);
    if (present)
        CallHook(h.graphics.presentFrame);
    gFirstFrame = true;
}

bool PlayerLoop(bool headless, bool renderFrame)
{
    if (gInsidePlayerLoop)
    {
        LogMessage("PlayerLoop called recursively!", 0, kPlayerSource, __LINE__, kLogModeError);
        return true;
    }
    gInsidePlayerLoop = true;
    PlayerHooks& h = GetPlayerHooks();

    if (!headless)
        UpdateCursorInsideWindow();
    if (!gFirstFrame)
        PresentPreviousFrame(headless);
    CallHook(h.graphics.beginFrame);

    TimeManager* time = GetTimeManagerPtr();
    if (time)
    {
        time->SyncFrameRate(GetPlayerLoopTargetFrameRate());
        time->Update();
    }

    CallHook(h.shell.updateWebStreams);
    CallHook(h.loading.updatePreloading);
    CallHook(h.render.updateVisibilityChanges);
    CallHook(h.renderers.garbageCollectRenderBuffers);
    CallHook(h.gui.garbageCollectTextLayouts);
    if (InputManager* input = GetInputManagerPtr())
        input->ProcessInput();
    RunDelayedCalls(kDelayedCallFrameStart);

    if (time && std::fabs(time->GetTimeScale()) < 1e-6f)
        if (GameManager* physics = OptionalManager(ManagerContext::kPhysicsManager))
            physics->FrozenTimeStep();

    for (int steps = 0; time && time->StepFixedCycle(); ++steps)
    {
        if (steps == 0)
            if (GameManager* physics = OptionalManager(ManagerContext::kPhysicsManager))
                physics->BeforeFixedSteps();
        CallHook(h.audio.fixedUpdate);
        GetFixedBehaviourManager().Update();
        CallHook(h.animation.update);
        if (GameManager* physics = OptionalManager(ManagerContext::kPhysicsManager))
            physics->FixedStep();
        RunDelayedCalls(kDelayedCallFixedStep);
    }
    if (GameManager* physics = OptionalManager(ManagerContext::kPhysicsManager))
        physics->AfterFixedSteps();

    const bool textFieldInputBefore = GetInputManagerPtr() && GetInputManagerPtr()->GetTextFieldInput();
    CallHook(h.gui.processQueuedEvents);
    CallHook(h.navigation.update);

    GetBehaviourManager().Update();
    RunDelayedCalls(kDelayedCallFramePhase);

    CallHook(h.animation.update);
    if (GameManager* physics = OptionalManager(ManagerContext::kPhysicsManager))
        physics->FrameUpdate();
    if (GameManager* network = OptionalManager(ManagerContext::kNetworkManager))
        network->NetworkUpdate();
    if (GameManager* masterServer = OptionalManager(ManagerContext::kMasterServerInterface))
        masterServer->NetworkUpdate();

    const float deltaTime = GetTimeManagerPtr() ? GetTimeManagerPtr()->GetDeltaTime() : 0.0f;
    if (deltaTime >= 1e-4f)
        CallHook(h.renderers.updateParticleSystems, deltaTime);
    GetLateBehaviourManager().Update();
    RunDelayedCalls(kDelayedCallFramePhase);
    CallHook(h.audio.update);
    CallHook(h.renderers.updateParticleEmitters, deltaTime);

    if (renderFrame && IsDeviceValid())
        if (GameManager* physics = OptionalManager(ManagerContext::kPhysicsManager))
            physics->BeforeRender();
    CallHook(h.renderers.updateAllRenderers);
    if (renderFrame && IsDeviceValid())
        CallHook(h.meshes.updateAllSkinnedMeshes, true);
    if (IsDeviceValid())
        CallHook(h.shell.deliverScriptMessages);
    GetUpdateManager().Update();
    if (renderFrame && IsDeviceValid())
        CallHook(h.renderers.updateVideoTextures);

    if (!headless && renderFrame && IsDeviceValid())
    {
        CallHook(h.render.renderOffscreenCameras);
        CallHook(h.render.renderCameras);
        CallHook(h.gui.repaint);
        RunDelayedCalls(kDelayedCallEndOfFrame);
        CallHook(h.render.clearIntermediateRenderers);
    }
    else if (!IsDeviceValid())
    {
        LogMessage("Skipped rendering frame because GfxDevice is in invalid state (device lost)", 0,
                   kPlayerSource, __LINE__, kLogModeLog);
        CallHook(h.graphics.handleInvalidState);
    }
    else if (headless && renderFrame)
        RunDelayedCalls(kDelayedCallEndOfFrame);

    CallHook(h.graphics.endFrame);
    if (gFirstFrame)
    {
        CallHook(h.graphics.presentFrame);
        RenderFrameAndPresent(false);
        gFirstFrame = false;
    }
    CallHook(h.screen.applyPendingChanges);

    if (InputManager* input = GetInputManagerPtr())
        input->ResetInputAtFrameEnd();
    ++gFontCacheFrameCounter;
    if (InputManager* input = GetInputManagerPtr())
        if (input->GetTextFieldInput() && !textFieldInputBefore)
            input->ResetAllInput();
    CallHook(h.shell.processGameServicesCallbacks);
    CallHook(h.scripting.releaseFinalizedRecords);
    CallHook(h.scripting.deliverThreadedLogMessages);

    gInsidePlayerLoop = false;
    return true;
}

int GetApplicationTargetFrameRate()
{
    return gApplicationTargetFrameRate;
}

void SetApplicationTargetFrameRate(int rate)
{
    gApplicationTargetFrameRate = rate;
    CallHook(GetPlayerHooks().shell.setDisplayLinkFrameRate, rate);
}

int GetPlayerPause()
{
    return gPlayerPause;
}

void SetPlayerPause(int pause)
{
    // A background pause is not weakened to a plain one.
    if (pause == gPlayerPause || (gPlayerPause == 2 && pause == 1) || GetBuildSettingsPtr() == nullptr)
        return;
    PlayerHooks& h = GetPlayerHooks();
    CallHook(h.audio.setPause, pause != 0);
    if (TimeManager* time = GetTimeManagerPtr())
        time->MarkPauseResumed();
    if (pause == 2)
    {
        CallHook(h.screen.setCursorInsideWindow, false);
        CallHook(h.screen.releaseCursor);
        gPlayerPause = 2;
        SendMessageToAllActiveGameObjects(kOnApplicationPause, MessageData::Bool(true));
        // Everything written before the app is suspended is on the disk.
        FinishDurableWrites();
    }
    else if (pause == 1)
        gPlayerPause = 1;
    else
    {
        gPlayerPause = 0;
        SendMessageToAllActiveGameObjects(kOnApplicationPause, MessageData::Bool(false));
    }
}

int GetFontCacheFrameCounter()
{
    return gFontCacheFrameCounter;
}

void ResetPlayerLoopState()
{
    gInsidePlayerLoop = false;
    gFirstFrame = true;
}
