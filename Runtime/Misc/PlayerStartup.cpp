/*
 * Brings the engine up from a data folder to the first level and takes it down again. The shell
 * calls PlayerInitEngineNoGraphics, PlayerInitEngineGraphics and LoadFirstLevel in that order, and
 * PlayerCleanup at the end. Rendering, GUI, screen, loading and scripting are reached through the
 * hook table. Shutdown asks for consent first, then stops loading, destroys the objects and
 * finally deletes the persistent manager that start-up created. Two flags keep class registration
 * and graphics start-up from running twice.
 */
#include "Runtime/Misc/PlayerStartup.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/Tags.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/EngineVersion.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Threads/JobScheduler.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include <vector>

namespace
{
const char* const kMainData = "mainData";
// Set only when InitializeEngineGraphics has run to its end and cleared by EngineCleanup, so
// graphics can be started again after a cleanup.
bool gEngineGraphicsInitialized = false;
// Never cleared here: classes are registered once per process, even if the engine is started
// again.
bool gClassesRegistered = false;

// Returns instance IDs rather than pointers. Callers destroy objects while they walk the list, and
// an ID whose object has gone can be looked up again where a pointer would dangle.
std::vector<int> LiveObjectIDs(int classID)
{
    std::vector<int> ids;
    Object::FindObjectsOfClass(classID, &ids, false);
    return ids;
}

bool IsMarked(const Object& object)
{
    return object.TestHideFlag(kDontSave);
}

bool IsGameManager(const Object& object)
{
    return object.IsDerivedFrom(ClassID(GameManager));
}

// Deletes the live objects for which remove answers true.
template <class Predicate> void DeleteObjects(Predicate remove)
{
    for (int id : LiveObjectIDs(ClassID(Object)))
    {
        Object* object = FindLoadedObjectByInstanceID(id);
        // The lookup gives null for an object that went away with an earlier one in the same pass.
        if (object != nullptr && remove(*object))
            DeleteObjectWithLabel(object);
    }
}
} // namespace

bool PlayerInitEngineNoGraphics(const std::string& dataFolder, const std::string& applicationFolder)
{
    // Tested before anything is created, so a missing file ends start-up with no engine state to
    // undo. The full path is needed because the relative root is not set yet.
    if (!IsFileCreated(dataFolder + "/" + kMainData))
    {
        PrintConsole("No mainData file was found, quitting player!\n");
        return false;
    }
    // The pointer is not kept: the manager is reached through GetPersistentManager from here on,
    // and PlayerCleanup deletes it.
    VANTLE_NEW(PathNamePersistentManager, kMemDefault)(0, 2);
    SetRelativePathRoot(dataFolder);
    // With an application folder of "/opt/game", the library name maps to "/opt/game/Data/vantle
    // default resources".
    GetPersistentManager().AddPathRemap("library/vantle default resources",
                                        applicationFolder + "/" + "Data/vantle default resources");
    // Must come before the managers are read, because it registers the classes of the objects in
    // the file.
    if (!InitializeEngine())
    {
        PrintConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    // An empty string means success; any other text is the reason for the failure.
    const std::string error = PreloadGlobalManagers(kMainData);
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    return true;
}

// Must be called on the thread that is to be the main thread, since that thread's ID and temporary
// allocator are set up here.
bool InitializeEngine()
{
    GetMemoryManager().CreateThreadTempAllocator(262144);
    SetMainThread(Thread::CurrentThreadID());
    // Within this block the order matters: the class ID limit and the registrations come first,
    // and only then are all classes initialised.
    if (!gClassesRegistered)
    {
        RegisterMaximumClassID(CLASS_MaximumClassID);
        RegisterPlayerRuntimeClasses();
        CallClassRegistrations();
        Object::InitializeAllClasses();
        RegisterPlayerSettingsRenamings();
        gClassesRegistered = true;
    }
    GetMessageHandler().InitializeMessageIdentifiers();
    GetManagerContext().InitializeClassIDs();
    TagManager::RegisterDefaultTagsAndLayers();

    PlayerHooks& h = GetPlayerHooks();
    // EngineCleanup deletes what these three hooks create, the screen manager last.
    CallHook(h.renderers.createRenderBufferManager);
    CallHook(h.screen.createScreenManager);
    CallHook(h.gui.createGUISingletons);
    return true;
}

// A repeated call returns true without doing anything until EngineCleanup has run.
bool InitializeEngineGraphics()
{
    if (gEngineGraphicsInitialized)
        return true;
    PrintConsole("Initialize engine version: %s\n", GetVantleVersion());
    CreateJobScheduler();
    PlayerHooks& h = GetPlayerHooks();
    CallHook(h.graphics.initializeShaderLibrary);
    Object::CallInitializeClassCallbacks();
    GetMessageHandler().Initialize();
    CallHook(h.loading.initializeBuiltinResources);
    CallHook(h.graphics.createDefaultShader);
    gEngineGraphicsInitialized = true;
    return true;
}

// Needs the path root and persistent manager from PlayerInitEngineNoGraphics, as it reads the same
// main data file again, this time for the full set of managers.
bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        PrintConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    const std::string error = PlayerLoadGlobalManagers(kMainData);
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    CallHook(GetPlayerHooks().renderers.createSharedRendererRoot);
    return true;
}

void LoadFirstLevel()
{
    CheckLevelManagers(std::vector<int>());
    CallHook(GetPlayerHooks().loading.loadFirstLevel);
    // The reset comes after the loading hook, so time spent inside that hook does not count as
    // game time.
    if (TimeManager* time = GetTimeManagerPtr())
        time->ResetTime();
}

// True means that the quit goes ahead. False is possible only for a non-forced quit with an input
// manager whose ShouldQuit answers false after the scripts have had the message. A forced quit
// still sends the message but ignores the answer.
bool NotifyPlayerQuit(bool forceQuit)
{
    // Without player settings the managers were not loaded, so there is nobody to ask.
    if (GetPlayerSettingsPtr() == nullptr)
        return true;
    InputManager* input = GetInputManagerPtr();
    if (input)
        input->QuitApplication();
    SendMessageToAllActiveGameObjects(kOnApplicationQuit);
    // Fetched again because the handlers that just ran may have changed which managers exist.
    input = GetInputManagerPtr();
    if (!forceQuit && input && !input->ShouldQuit())
        return false;

    // From here on the quit can no longer be cancelled, so services may be shut down.
    PlayerHooks& h = GetPlayerHooks();
    CallHook(h.renderers.stopVideoTextures);
    const int networkSlots[] = {ManagerContext::kNetworkManager, ManagerContext::kMasterServerInterface};
    for (int slot : networkSlots)
        if (GameManager* manager = static_cast<GameManager*>(GetGameManagerIfExists(slot)))
            manager->ApplicationQuit();
    CallHook(h.screen.setCursorInsideWindow, false);
    CallHook(h.screen.releaseCursor);
    // Only stops the loading thread; PlayerCleanup deletes the manager itself.
    CallHook(h.loading.stopPreloadManager);
    return true;
}

bool PlayerCleanup(bool cleanupEverything, bool forceQuit)
{
    SetPlayerPause(2);
    if (!NotifyPlayerQuit(forceQuit))
    {
        // Undoes the pause set above, so the player runs on after a cancelled quit.
        SetPlayerPause(0);
        return false;
    }
    PlayerHooks& h = GetPlayerHooks();
    CallHook(h.loading.deletePreloadManager);
    // Comes before the wait for durable writes so that the saved preferences are covered by it.
    UserDefaultsSynchronize();
    // Everything written before the quit is on the disk.
    FinishDurableWrites();
    // Without cleanupEverything, the world and the scripting runtime are left alone; only platform
    // input and the persistent manager are still removed.
    if (cleanupEverything)
    {
        EngineCleanup();
        CallHook(h.scripting.cleanupScriptingRuntime);
    }
    CallHook(h.shell.cleanupPlatformInput);
    // Goes last because DestroyWorld still uses it to detach the managers from their files.
    if (PersistentManager* pm = GetPersistentManagerPtr())
        VANTLE_DELETE(pm, kMemDefault);
    return true;
}

void EngineCleanup()
{
    PlayerHooks& h = GetPlayerHooks();
    // Rendering is finished first, so that no outstanding work refers to objects about to be
    // destroyed.
    CallHook(h.graphics.finishRendering);
    // DestroyWorld calls the same hook again, so it has to cope with having nothing left to
    // delete.
    CallHook(h.gui.deleteTextLayouts);
    DestroyWorld(false);
    Object::CleanupAllClasses();
    CallHook(h.graphics.cleanupShaders);
    CallHook(h.renderers.deleteRenderBufferManager);
    CallHook(h.gui.deleteGUISingletons);
    DestroyJobScheduler();
    CallHook(h.screen.deleteScreenManager);
    CleanupLogListeners();
    gEngineGraphicsInitialized = false;
}

void DestroyWorld(bool keepMarked)
{
    // Scene game objects: the unmarked ones first, then all of them.
    for (int id : LiveObjectIDs(ClassID(GameObject)))
    {
        Object* go = FindLoadedObjectByInstanceID(id);
        // Persistent objects are passed over here and left to the DeleteObjects sweeps below.
        if (go && !go->IsPersistent() && !IsMarked(*go))
            DestroyObjectHighLevel(go);
    }
    for (int id : LiveObjectIDs(ClassID(GameObject)))
    {
        Object* go = FindLoadedObjectByInstanceID(id);
        if (go && !go->IsPersistent())
            DestroyObjectHighLevel(go);
    }

    PlayerHooks& h = GetPlayerHooks();
    CallHook(h.renderers.releaseSharedRendererRoot);

    // Held until the end of the function. Each sweep works from a list taken at its start, so an
    // object created meanwhile would be missed.
    LockObjectCreation();
    CallHook(h.gui.deleteTextLayouts);
    CallHook(h.renderers.releaseTemporaryRenderTextures);
    CallHook(h.graphics.clearShaderGlobalState);

    // Ordinary objects go before marked ones, and managers are spared until both sweeps are over.
    DeleteObjects([](Object& o) { return !IsGameManager(o) && !IsMarked(o); });
    DeleteObjects(
        [keepMarked](Object& o)
        {
            if (IsGameManager(o))
                return false;
            // Without keepMarked every remaining object except managers goes. With it, a marked
            // texture stays, but a marked MonoBehaviour, MonoScript or AssetBundle is still
            // deleted by the class test below.
            if (!keepMarked || !IsMarked(o))
                return true;
            const int classID = o.GetClassID();
            return classID == ClassID(MonoBehaviour) || classID == ClassID(MonoScript) ||
                   classID == ClassID(AssetBundle);
        });

    // Managers go in reverse slot order whatever keepMarked says. Slot 0 is outside the loop.
    for (int slot = ManagerContext::kManagerCount - 1; slot >= 1; --slot)
    {
        Object* manager = GetManagerPtrFromContext(slot);
        if (manager == nullptr)
            continue;
        // The link to the file is cut while the object still exists, and the slot is emptied after
        // the deletion so that later lookups find null.
        if (PersistentManager* pm = GetPersistentManagerPtr())
            pm->MakeObjectUnpersistent(manager->GetInstanceID(), 0);
        DeleteObjectWithLabel(manager);
        SetManagerInContext(slot, nullptr);
    }
    DeleteObjects([keepMarked](Object& o) { return !keepMarked || !IsMarked(o); });

    CallHook(h.graphics.releaseMaterialSharedData);
    CallHook(h.loading.waitForCachingManager);
    UnlockObjectCreation();
    // The main thread's temporary allocator lives until the process ends: the scripting runtime's
    // cleanup, which runs after this, may still use it.
}
