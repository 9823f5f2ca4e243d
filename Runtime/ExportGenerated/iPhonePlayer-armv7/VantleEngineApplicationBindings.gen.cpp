// Internal calls of VantleEngine.Application: levels, quitting, paths, platform facts, frame rate,
// background behaviour, screenshots, URLs, the script log callback, user authorization and versions.
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlatformInputServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/CaptureScreenshot.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/PreloadManager.h"
#include "Runtime/Misc/UserAuthorizationManager.h"
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptInvocation.h"
#include "Runtime/Serialize/EngineVersion.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Runtime/Utilities/Word.h"
#include <cstdlib>
#include <deque>

namespace
{
const char* const kSource =
    "Runtime/ExportGenerated/iPhonePlayer-armv7/VantleEngineApplicationBindings.gen.cpp";

const PlatformInputServices& Services()
{
    return GetPlatformInputServices();
}

// A managed AsyncOperation made without a constructor, owning the operation's reference.
MonoObject* WrapOperation(AsyncOperation* operation)
{
    MonoManager* manager = GetMonoManagerPtr();
    if (operation == nullptr || manager == nullptr)
    {
        if (operation != nullptr)
            operation->Release();
        return nullptr;
    }
    MonoObject* managed = mono_object_new(mono_domain_get(), manager->GetCommonClasses().asyncOperation);
    if (managed == nullptr)
    {
        operation->Release();
        return nullptr;
    }
    reinterpret_cast<PointerHoldingManagedObject*>(managed)->nativeRecord = operation;
    return managed;
}

std::string FolderCreated(const std::string& folder)
{
    return !folder.empty() && CreateDirectoryRecursive(folder) ? folder : std::string();
}

// Log messages of other threads wait here for the main thread, in the order they were logged.
struct QueuedLogMessage
{
    std::string message;
    std::string stackTrace;
    int type;
};
Mutex gQueuedLogMutex;
std::deque<QueuedLogMessage> gQueuedLogMessages;

void CallLogCallback(const std::string& message, const std::string& stackTrace, int type)
{
    MonoManager* manager = GetMonoManagerPtr();
    MonoMethod* method = manager ? manager->GetCommonClasses().callLogCallback : nullptr;
    if (method == nullptr)
        return;
    void* arguments[] = {StringToManagedString(message), StringToManagedString(stackTrace), &type};
    InvokeStaticScriptMethod(method, arguments);
}

void DeliverQueuedLogMessages()
{
    for (;;)
    {
        QueuedLogMessage next;
        {
            Mutex::AutoLock lock(gQueuedLogMutex);
            if (gQueuedLogMessages.empty())
                return;
            next = std::move(gQueuedLogMessages.front());
            gQueuedLogMessages.pop_front();
        }
        CallLogCallback(next.message, next.stackTrace, next.type);
    }
}

void ForwardLogMessageToScripts(const std::string& message, const std::string& stackTrace, LogType type)
{
    if (GetMonoManagerPtr() == nullptr)
        return;
    if (!CurrentThreadIsMainThread())
    {
        Mutex::AutoLock lock(gQueuedLogMutex);
        gQueuedLogMessages.push_back(QueuedLogMessage{message, stackTrace, int(type)});
        return;
    }
    DeliverQueuedLogMessages();
    CallLogCallback(message, stackTrace, int(type));
}
} // namespace

// Levels and loading

static MonoObject* Application_LoadLevelAsync(MonoString* name, int index, MonoBoolean additive,
                                              MonoBoolean synchronous)
{
    std::string levelPath, sharedAssetsPath;
    int resolved = -1;
    if (!GetLevelPathName(ManagedStringToString(name), index, levelPath, sharedAssetsPath, resolved))
        return nullptr;
    AsyncOperation* operation =
        GetPreloadManager().LoadLevel(levelPath, sharedAssetsPath, resolved,
                                      additive ? kLoadLevelAdditive : kLoadLevelReplacing, synchronous != 0);
    return WrapOperation(operation);
}

static int Application_get_levelCount()
{
    return GetLevelCount();
}

static int Application_get_loadedLevel()
{
    return GetLoadedLevelIndex();
}

static MonoString* Application_get_loadedLevelName()
{
    return StringToManagedString(GetLoadedLevelName());
}

static MonoBoolean Application_get_isLoadingLevel()
{
    return IsAsyncLoadingInProgress() ? 1 : 0;
}

static MonoBoolean Application_CanStreamedLevelBeLoaded(int index)
{
    return index >= 0 && index < GetLevelCount() ? 1 : 0;
}

static MonoBoolean Application_CanStreamedLevelBeLoadedByName(MonoString* name)
{
    const std::string text = ManagedStringToString(name);
    BuildSettings* settings = GetBuildSettingsPtr();
    if (settings != nullptr && settings->GetLevelIndex(text) >= 0)
        return 1;
    return BuildPlayerLevelExists(text) ? 1 : 0;
}

static float Application_GetStreamProgressForLevel(int index)
{
    return Application_CanStreamedLevelBeLoaded(index) ? 1.0f : 0.0f;
}

static float Application_GetStreamProgressForLevelByName(MonoString*)
{
    return 1.0f;
}

static int Application_get_streamedBytes()
{
    return 0;
}

static void Application_DontDestroyOnLoad(MonoObject* target)
{
    if (Object* object = ManagedWrapperToEngineObject(target))
        DontDestroyOnLoad(object);
}

// Quitting, frame rate, background

static void Application_Quit()
{
    GetInputManager().QuitApplication();
}

static void Application_CancelQuit()
{
    GetInputManager().CancelQuitApplication();
}

static void Application_set_targetFrameRate(int rate)
{
    SetApplicationTargetFrameRate(rate);
}

static int Application_get_targetFrameRate()
{
    return GetApplicationTargetFrameRate();
}

static void Application_set_runInBackground(MonoBoolean value)
{
    SetRunInBackground(value != 0);
}

static MonoBoolean Application_get_runInBackground()
{
    return GetRunInBackground() ? 1 : 0;
}

static void Application_set_backgroundLoadingPriority(int priority)
{
    GetPreloadManager().SetBackgroundLoadingPriority(priority);
}

static int Application_get_backgroundLoadingPriority()
{
    return GetPreloadManager().GetBackgroundLoadingPriority();
}

static MonoBoolean Application_get_isPlaying()
{
    return IsGameRunning() ? 1 : 0;
}

static void Application_CommitSuicide(int mode)
{
    if (mode == 0)
    {
        PrintConsole("Committing suicide -- Intentionally Dereferencing NULL pointer\n");
        // Ends the process abnormally without clean-up, without relying on undefined behaviour.
        abort();
    }
    else if (mode == 1)
        LogMessage("Intentionally caused fatal error", 0, kSource, 397, kLogModeSerious);
    else if (mode == 2)
        abort();
}

// Paths and platform facts

static MonoString* Application_get_dataPath()
{
    return StringToManagedString(DataFolderPath());
}

static MonoString* Application_get_streamingAssetsPath()
{
    return StringToManagedString(StreamingAssetsFolderPath());
}

static MonoString* Application_get_persistentDataPath()
{
    return StringToManagedString(FolderCreated(GetDocumentsDirectory()));
}

static MonoString* Application_get_temporaryCachePath()
{
    return StringToManagedString(FolderCreated(GetCachesDirectory()));
}

static int Application_get_platform()
{
    return 8;
}

static MonoBoolean Application_get_false()
{
    return 0;
}

static MonoString* Application_get_webSecurityHostUrl()
{
    return CreateManagedString("");
}

static MonoString* Application_get_absoluteURL()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return StringToManagedString(settings ? settings->absoluteURL : std::string());
}

static MonoString* Application_get_srcValue()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return StringToManagedString(settings ? settings->srcValue : std::string());
}

static int Application_get_internetReachability()
{
    return Services().getInternetReachability ? Services().getInternetReachability() : 0;
}

static int Application_get_systemLanguage()
{
    return Services().getSystemLanguage ? Services().getSystemLanguage() : 0;
}

static void Application_OpenURL(MonoString* url)
{
    if (Services().openURL)
        Services().openURL(ManagedStringToString(url));
}

static void Application_CaptureScreenshot(MonoString* fileName, int superSize)
{
    QueueScreenshot(ManagedStringToString(fileName), superSize);
}

static void Application_Internal_ExternalCall(MonoString* script)
{
    LogMessage("External Call: " + ManagedStringToString(script), 0, kSource, __LINE__, kLogModeLog);
}

// Versions

static MonoString* Application_get_vantleVersion()
{
    return CreateManagedString(GetVantleVersion());
}

static int Application_GetBuildVantleVersion()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return VersionStringToNumber(settings ? settings->version : std::string(GetVantleVersion()));
}

static int Application_GetNumericVantleVersion(MonoString* version)
{
    return VersionStringToNumber(ManagedStringToString(version));
}

// Log callback and user authorization

static void Application_SetLogCallbackDefined(MonoBoolean defined, MonoBoolean threaded)
{
    SetLogCallback(defined ? &ForwardLogMessageToScripts : nullptr, threaded != 0);
    GetPlayerHooks().scripting.deliverThreadedLogMessages = defined ? &DeliverQueuedLogMessages : nullptr;
    if (!defined)
    {
        Mutex::AutoLock lock(gQueuedLogMutex);
        gQueuedLogMessages.clear();
    }
}

static MonoObject* Application_RequestUserAuthorization(int mode)
{
    return WrapOperation(GetUserAuthorizationManager().RequestUserAuthorization(mode));
}

static MonoBoolean Application_HasUserAuthorization(int mode)
{
    return GetUserAuthorizationManager().HasUserAuthorization(mode) ? 1 : 0;
}

static int Application_GetUserAuthorizationRequestMode_Internal()
{
    return GetUserAuthorizationManager().GetRequestedMode();
}

static void Application_ReplyToUserAuthorizationRequest(MonoBoolean reply, MonoBoolean remember)
{
    GetUserAuthorizationManager().ReplyToUserAuthorizationRequest(reply != 0, remember != 0);
}

void RegisterEngineApplicationInternalCalls()
{
    RegisterInternalCall("VantleEngine.Application::LoadLevelAsync", &Application_LoadLevelAsync);
    RegisterInternalCall("VantleEngine.Application::get_levelCount", &Application_get_levelCount);
    RegisterInternalCall("VantleEngine.Application::get_loadedLevel", &Application_get_loadedLevel);
    RegisterInternalCall("VantleEngine.Application::get_loadedLevelName", &Application_get_loadedLevelName);
    RegisterInternalCall("VantleEngine.Application::get_isLoadingLevel", &Application_get_isLoadingLevel);
    RegisterInternalCall("VantleEngine.Application::CanStreamedLevelBeLoaded",
                         &Application_CanStreamedLevelBeLoaded);
    RegisterInternalCall("VantleEngine.Application::CanStreamedLevelBeLoadedByName",
                         &Application_CanStreamedLevelBeLoadedByName);
    RegisterInternalCall("VantleEngine.Application::GetStreamProgressForLevel",
                         &Application_GetStreamProgressForLevel);
    RegisterInternalCall("VantleEngine.Application::GetStreamProgressForLevelByName",
                         &Application_GetStreamProgressForLevelByName);
    RegisterInternalCall("VantleEngine.Application::get_streamedBytes", &Application_get_streamedBytes);
    RegisterInternalCall("VantleEngine.Application::DontDestroyOnLoad", &Application_DontDestroyOnLoad);
    RegisterInternalCall("VantleEngine.Application::Quit", &Application_Quit);
    RegisterInternalCall("VantleEngine.Application::CancelQuit", &Application_CancelQuit);
    RegisterInternalCall("VantleEngine.Application::set_targetFrameRate", &Application_set_targetFrameRate);
    RegisterInternalCall("VantleEngine.Application::get_targetFrameRate", &Application_get_targetFrameRate);
    RegisterInternalCall("VantleEngine.Application::set_runInBackground", &Application_set_runInBackground);
    RegisterInternalCall("VantleEngine.Application::get_runInBackground", &Application_get_runInBackground);
    RegisterInternalCall("VantleEngine.Application::set_backgroundLoadingPriority",
                         &Application_set_backgroundLoadingPriority);
    RegisterInternalCall("VantleEngine.Application::get_backgroundLoadingPriority",
                         &Application_get_backgroundLoadingPriority);
    RegisterInternalCall("VantleEngine.Application::get_isPlaying", &Application_get_isPlaying);
    RegisterInternalCall("VantleEngine.Application::CommitSuicide", &Application_CommitSuicide);
    RegisterInternalCall("VantleEngine.Application::get_dataPath", &Application_get_dataPath);
    RegisterInternalCall("VantleEngine.Application::get_streamingAssetsPath",
                         &Application_get_streamingAssetsPath);
    RegisterInternalCall("VantleEngine.Application::get_persistentDataPath",
                         &Application_get_persistentDataPath);
    RegisterInternalCall("VantleEngine.Application::get_temporaryCachePath",
                         &Application_get_temporaryCachePath);
    RegisterInternalCall("VantleEngine.Application::get_platform", &Application_get_platform);
    RegisterInternalCall("VantleEngine.Application::get_isEditor", &Application_get_false);
    RegisterInternalCall("VantleEngine.Application::get_isWebPlayer", &Application_get_false);
    RegisterInternalCall("VantleEngine.Application::get_webSecurityEnabled", &Application_get_false);
    RegisterInternalCall("VantleEngine.Application::get_webSecurityHostUrl",
                         &Application_get_webSecurityHostUrl);
    RegisterInternalCall("VantleEngine.Application::get_absoluteURL", &Application_get_absoluteURL);
    RegisterInternalCall("VantleEngine.Application::get_srcValue", &Application_get_srcValue);
    RegisterInternalCall("VantleEngine.Application::get_internetReachability",
                         &Application_get_internetReachability);
    RegisterInternalCall("VantleEngine.Application::get_systemLanguage", &Application_get_systemLanguage);
    RegisterInternalCall("VantleEngine.Application::OpenURL", &Application_OpenURL);
    RegisterInternalCall("VantleEngine.Application::CaptureScreenshot", &Application_CaptureScreenshot);
    RegisterInternalCall("VantleEngine.Application::Internal_ExternalCall",
                         &Application_Internal_ExternalCall);
    RegisterInternalCall("VantleEngine.Application::get_vantleVersion", &Application_get_vantleVersion);
    RegisterInternalCall("VantleEngine.Application::GetBuildVantleVersion",
                         &Application_GetBuildVantleVersion);
    RegisterInternalCall("VantleEngine.Application::GetNumericVantleVersion",
                         &Application_GetNumericVantleVersion);
    RegisterInternalCall("VantleEngine.Application::SetLogCallbackDefined",
                         &Application_SetLogCallbackDefined);
    RegisterInternalCall("VantleEngine.Application::RequestUserAuthorization",
                         &Application_RequestUserAuthorization);
    RegisterInternalCall("VantleEngine.Application::HasUserAuthorization", &Application_HasUserAuthorization);
    RegisterInternalCall("VantleEngine.Application::GetUserAuthorizationRequestMode_Internal",
                         &Application_GetUserAuthorizationRequestMode_Internal);
    RegisterInternalCall("VantleEngine.Application::ReplyToUserAuthorizationRequest",
                         &Application_ReplyToUserAuthorizationRequest);
}
