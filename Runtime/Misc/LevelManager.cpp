/*
 * Switches levels on the main thread and holds the open level's index and the IDs of the kept
 * objects. A replacing load protects the kept objects, destroys the old scene, integrates what the
 * loading thread has read, and then reactivates the kept objects and announces the new level. An
 * additive load only integrates, then merges the new level's lightmaps into the open level's. The
 * first level takes a shorter path, in which the default level managers give way to the loaded
 * ones. The order within each path matters, because later steps rely on what earlier ones
 * destroyed, flagged or loaded.
 */
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/BaseClasses/MessageIdentifiers.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GUI/TextMeshGenerator2.h"
#include "Runtime/GameCode/CallDelayed.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Misc/PlayerSettings.h"
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/ResourceManager.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Serialize/LoadedObjectQueue.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// The deactivation of a kept object while a level replaces the open one: its behaviours keep their
// coroutines, its animations and sounds go on.
constexpr int kKeptAcrossLoadDeactivate = 1;

// Stays -1 until a level load or ResetPlayerLevelState sets it.
int gLoadedLevelIndex = -1;
// Holds instance IDs, not pointers, so an entry may outlive its object. Adding an object twice
// leaves one entry, and entries go away only in ResetPlayerLevelState.
std::set<int> gKeptObjects;

void FinishPhysicsLoading()
{
    if (Object* physics = GetGameManagerIfExists(ManagerContext::kPhysicsManager))
        physics->FinishLoading(0);
}

// Shared by the replacing and the first-level path; both call it last in their integration, after
// physics has finished loading.
void RunAfterLevelLoadCalls()
{
    if (DelayedCallManager* calls = GetDelayedCallManagerPtr())
        calls->Update(kDelayedCallAfterLevelLoad);
    if (QualitySettings* quality = GetQualitySettingsIfExists())
        quality->ApplySettings(-1, false);
}
} // namespace

int GetLoadedLevelIndex()
{
    return gLoadedLevelIndex;
}

std::string GetLoadedLevelName()
{
    // Without build settings the name is empty, just as GetLevelCount answers 0.
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings ? settings->GetLevelName(gLoadedLevelIndex) : std::string();
}

int GetLevelCount()
{
    BuildSettings* settings = GetBuildSettingsPtr();
    return settings ? settings->GetLevelCount() : 0;
}

void DontDestroyOnLoad(Object* object)
{
    gKeptObjects.insert(object ? object->GetInstanceID() : 0);
}

void DontDestroyOnLoadIfRunning(Object* object)
{
    if (object != nullptr)
        DontDestroyOnLoad(object);
}

const std::set<int>& GetKeptObjects()
{
    return gKeptObjects;
}

void ResetPlayerLevelState(int levelIndex)
{
    gKeptObjects.clear();
    gLoadedLevelIndex = levelIndex;
}

bool GetRunInBackground()
{
    PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings && settings->runInBackground;
}

void SetRunInBackground(bool value)
{
    // Setting the value it already has does nothing. Switching it on also ends a pause at once,
    // while switching it off leaves the pause state as it is.
    PlayerSettings* settings = GetPlayerSettingsPtr();
    if (settings == nullptr || settings->runInBackground == value)
        return;
    settings->runInBackground = value;
    if (value)
        SetPlayerPause(0);
}

bool BuildPlayerLevelExists(const std::string& name)
{
    PersistentManager* pm = GetPersistentManagerPtr();
    return pm && pm->IsMemoryOrCachedFile(FormatString("BuildPlayer-%s", name.c_str()));
}

// The outputs are cleared first, so after a failure both paths are empty and resolvedIndex is -1.
// The name is used for the lookup only when index is -1; otherwise it serves only the error
// message.
bool GetLevelPathName(const std::string& name, int index, std::string& levelPath,
                      std::string& sharedAssetsPath, int& resolvedIndex)
{
    levelPath.clear();
    sharedAssetsPath.clear();
    resolvedIndex = -1;
    BuildSettings* settings = GetBuildSettingsPtr();
    if (index == -1)
    {
        // A level from a bundle wins over a build-settings level of the same name. It has no place
        // in the build settings, so resolvedIndex stays -1 although the call succeeds.
        if (BuildPlayerLevelExists(name))
        {
            levelPath = FormatString("BuildPlayer-%s", name.c_str());
            sharedAssetsPath = FormatString("BuildPlayer-%s.sharedAssets", name.c_str());
            return true;
        }
        index = settings ? settings->GetLevelIndex(name) : -1;
    }
    const std::string file = settings ? settings->GetLevelFileName(index) : std::string();
    // The file must exist as well as be listed. Index 3, for example, yields the level's own file
    // name together with "sharedassets3.assets".
    if (!file.empty() && IsFileCreated(file))
    {
        levelPath = file;
        resolvedIndex = index;
        sharedAssetsPath = FormatString("sharedassets%d.assets", index);
        return true;
    }
    LogMessage(
        FormatString("Level '%s' (%d) couldn't be loaded because it has not been added to the build "
                     "settings.\nTo add a level to the build settings use the menu File->Build Settings...",
                     name.c_str(), index),
        0, "Runtime/Misc/Player", 0, kLogModeError);
    return false;
}

void LoadLevelReplacing(int levelIndex, const std::string& levelPath, const std::vector<int>& levelManagers)
{
    // Passes the kept set by reference, so the load works on the live set and not on a copy.
    LoadLevelKeepingPersistentObjects(gKeptObjects, levelIndex, levelPath, levelManagers);
}

void LoadLevelKeepingPersistentObjects(const std::set<int>& keptObjects, int levelIndex,
                                       const std::string& levelPath, const std::vector<int>& levelManagers)
{
    LevelLoadingHooks& hooks = GetLevelLoadingHooks();
    if (hooks.dismissKeyboard)
        hooks.dismissKeyboard();

    // Gathers the kept objects together with what the collector reaches from them, so that
    // protecting an object also protects what it depends on. IDs that no longer resolve are
    // skipped.
    IDCollectorFunctor reached;
    for (int id : keptObjects)
        if (Object* object = PPtrBase::Dereference(id))
            reached.Add(*object);
    const std::vector<SInt32> closure = reached.SortedIDs();

    std::vector<int> marked, reactivate;
    for (SInt32 id : closure)
    {
        Object* object = PPtrBase::Dereference(id);
        if (object == nullptr)
            continue;
        // The hide flag shields an object from DestroySceneObjects, because
        // CollectSceneGameObjects passes over flagged ones. Only objects that did not have the
        // flag are noted, so removing it later does not strip it from an object that had it
        // before.
        if (!object->TestHideFlag(kDontSave))
        {
            marked.push_back(id);
            object->SetHideFlags(object->GetHideFlags() | kDontSave);
        }
        if (object->GetClassID() == ClassID(GameObject))
        {
            GameObject& go = static_cast<GameObject&>(*object);
            // Only active game objects are switched off and noted; one that was already inactive
            // must not come back active after the load.
            if (go.IsActive())
            {
                reactivate.push_back(id);
                go.Deactivate(kKeptAcrossLoadDeactivate);
            }
        }
    }

    if (hooks.pauseVideoTextures)
        hooks.pauseVideoTextures();
    DestroySceneObjects();

    // The flag comes off after the destruction and before the integration. Left on, it would make
    // every object in the closure a root of the unused-asset collection that runs there.
    for (int id : marked)
        if (Object* object = FindLoadedObjectByInstanceID(id))
            object->SetHideFlags(object->GetHideFlags() & ~kDontSave);

    // Set before the integration, so code running during it that asks for the loaded level already
    // gets the new one.
    gLoadedLevelIndex = levelIndex;
    IntegrateReplacingLevel(levelPath, levelManagers);
    if (TimeManager* time = GetTimeManagerPtr())
        time->DidLoadLevel();

    // The integration ran in between, so each object is looked up again and activated only if it
    // is still a game object and still inactive.
    for (int id : reactivate)
    {
        Object* object = PPtrBase::Dereference(id);
        if (object != nullptr && object->GetClassID() == ClassID(GameObject) &&
            !static_cast<GameObject*>(object)->IsActive())
            static_cast<GameObject*>(object)->Activate();
    }

    // Sent after the reactivation, so that the kept objects are active again and receive it too.
    SendMessageToAllActiveGameObjects(kOnLevelWasLoaded, MessageData::Int(levelIndex));

    // The physics generator, then the legacy particles' four: each load of a level replays the same
    // sequences.
    if (hooks.setRandomSeed)
        for (int generator = 0; generator < 5; ++generator)
            hooks.setRandomSeed(generator, unsigned(generator + 1));
}

void DestroySceneObjects()
{
    LevelLoadingHooks& hooks = GetLevelLoadingHooks();
    if (hooks.flushCuller)
        hooks.flushCuller();

    // IDs are collected up front because destroying one game object can take others with it; those
    // are simply not found when their turn comes.
    std::vector<int> sceneObjects;
    CollectSceneGameObjects(sceneObjects);
    for (int id : sceneObjects)
    {
        Object* object = FindLoadedObjectByInstanceID(id);
        if (object != nullptr && object->GetClassID() == ClassID(GameObject))
            DestroyObjectHighLevel(object);
    }
    // The second pass destroys whatever from the same list is still loaded, this time without
    // asking for its class. The list is not collected anew, so objects created during the first
    // pass are not in it.
    for (int id : sceneObjects)
        if (Object* object = FindLoadedObjectByInstanceID(id))
            DestroyObjectHighLevel(object);

    // Level managers go after the game objects, so they are still there while the scene is being
    // torn down. Managers of other kinds are not collected and stay.
    std::vector<int> managers;
    CollectLevelManagers(managers);
    for (int id : managers)
        if (Object* manager = FindLoadedObjectByInstanceID(id))
            DestroyObjectHighLevel(manager);

    if (GameManager* physics =
            static_cast<GameManager*>(GetGameManagerIfExists(ManagerContext::kPhysicsManager)))
        physics->AfterLevelObjectsDestroyed();
}

// Takes over what the loading thread has read, then finishes it here. The level's stream is closed
// in between, once the objects are out of it, unless the level is a memory or cached file.
void IntegrateLoadedObjects(const std::string& levelPath)
{
    PersistentManager& pm = GetPersistentManager();
    LoadedObjectQueue queue;
    pm.ExtractThreadedObjects(queue);
    if (!pm.IsMemoryOrCachedFile(levelPath))
        pm.UnloadStream(levelPath);
    pm.FinishThreadedObjects(queue);
}

void IntegrateReplacingLevel(const std::string& levelPath, const std::vector<int>& levelManagers)
{
    CheckLevelManagers(levelManagers);
    IntegrateLoadedObjects(levelPath);
    // Must follow the integration: the new level's objects are in by now, so the assets they refer
    // to can be reached and stay loaded. Run earlier, it could delete assets the new level shares
    // with the old one.
    GarbageCollectSharedAssets(true);

    LevelLoadingHooks& hooks = GetLevelLoadingHooks();
    TextMeshGenerator2::Flush();
    if (hooks.releaseRenderTextureContents)
        hooks.releaseRenderTextureContents();
    if (hooks.invalidateDeviceState)
        hooks.invalidateDeviceState();
    if (hooks.collectGarbage)
        hooks.collectGarbage();

    PlayerHooks& player = GetPlayerHooks();
    // Without a time manager the particle updates run with a step of 0.
    const float deltaTime = GetTimeManagerPtr() ? GetTimeManagerPtr()->GetDeltaTime() : 0.0f;
    CallHook(player.renderers.updateParticleSystems, deltaTime);
    CallHook(player.renderers.updateParticleEmitters, deltaTime);
    CallHook(player.renderers.updateAllRenderers);

    FinishPhysicsLoading();
    RunAfterLevelLoadCalls();
}

void IntegrateLevelAdditive(const std::string& levelPath, const std::vector<int>& levelObjects)
{
    IntegrateLoadedObjects(levelPath);
    if (levelObjects.empty())
        return;

    // Only the first LightmapSettings counts. PreloadLevelOperation::Perform lets no other level
    // manager through in additive mode.
    Object* lightmaps = nullptr;
    for (int id : levelObjects)
    {
        Object* object = FindLoadedObjectByInstanceID(id);
        if (object != nullptr && object->GetClassID() == ClassID(LightmapSettings))
        {
            lightmaps = object;
            break;
        }
    }
    if (lightmaps == nullptr)
        return;

    LevelLoadingHooks& hooks = GetLevelLoadingHooks();
    if (hooks.getLightmapCount && hooks.getLightmapCount(*lightmaps) > 0)
    {
        // Lightmap indices in the added level count from 0, so they move up by the number of
        // lightmaps already open. With 3 open, index 1 becomes 4.
        const int offset = hooks.getOpenLevelLightmapCount ? hooks.getOpenLevelLightmapCount() : 0;
        if (offset > 0)
        {
            Object* terrain = GetResourceManager().GetResource(ClassID(MonoScript), "Terrain");
            GameObjectUtilityScripting* scripting = GetGameObjectUtilityScripting();
            // Renderers get their index rewritten directly, while behaviours running the Terrain
            // script are sent the offset and shift their own. Indices 254 and 255 are left alone,
            // and 255 is also what a missing getLightmapIndex hook yields.
            for (int id : levelObjects)
            {
                Object* object = FindLoadedObjectByInstanceID(id);
                if (object == nullptr || !object->IsDerivedFrom(ClassID(Component)))
                    continue;
                Component& component = static_cast<Component&>(*object);
                if (component.IsDerivedFrom(ClassID(Renderer)))
                {
                    const int index = hooks.getLightmapIndex ? hooks.getLightmapIndex(component) : 255;
                    if (index < 254 && hooks.setLightmapIndex)
                        hooks.setLightmapIndex(component, index + offset);
                }
                else if (terrain != nullptr && component.IsScriptBehaviour() && scripting != nullptr &&
                         scripting->GetBehaviourScript(component) == terrain && component.GetGameObjectPtr())
                    component.GetGameObjectPtr()->SendMessageToComponent(component, kShiftLightmapIndex,
                                                                         MessageData::Int(offset));
            }
        }
        // Has to follow the reading of the offset above; appending first would count the new
        // lightmaps as already open. With an offset of 0 the indices already fit and only this
        // step runs.
        if (hooks.appendLightmaps)
            hooks.appendLightmaps(*lightmaps);
    }
    // The object is no longer needed once its lightmaps are appended, and it goes even if it had
    // none, so the open level's own settings stay in place.
    DestroyObjectHighLevel(lightmaps);
}

// The level managers present before the load are destroyed first, making room for those from
// "mainData". No scene is torn down and no unused assets are collected on this path.
void IntegrateFirstLevel(const std::vector<int>& levelManagers)
{
    std::vector<int> defaults;
    CollectLevelManagers(defaults);
    for (int id : defaults)
        if (Object* manager = FindLoadedObjectByInstanceID(id))
            DestroyObjectHighLevel(manager);
    CheckLevelManagers(levelManagers);

    PersistentManager& pm = GetPersistentManager();
    pm.IntegrateAllThreadedObjects();
    if (!pm.IsMemoryOrCachedFile("mainData"))
        pm.UnloadStream("mainData");

    FinishPhysicsLoading();
    RunAfterLevelLoadCalls();
}

void LoadFirstLevelThroughPreloadManager()
{
    // Empties the kept set and makes 0 the loaded level before the load is queued, since
    // IntegrateFirstLevel does not set the index.
    ResetPlayerLevelState(0);
    PreloadManager& preload = GetPreloadManager();
    PreloadLevelOperation* operation =
        preload.LoadLevel("mainData", "sharedassets0.assets", 0, kLoadFirstLevel, true);
    // The operation is released only after the wait, when it can no longer be pending in the
    // queue.
    preload.WaitForAllAsyncOperationsToComplete();
    operation->Release();
}

namespace
{
void RegisterLoadingClasses()
{
    RegisterClass_PreloadData();
    RegisterClass_ResourceManager();
}

// Like the one below, a plain function wrapping a member call, because the hooks hold function
// pointers. The manager is fetched at each call, not at registration.
void UpdatePreloadingHook()
{
    GetPreloadManager().UpdatePreloading();
}

void InitializeBuiltinResourcesHook()
{
    GetResourceManager().InitializeBuiltinResources();
}
} // namespace

// Loads nothing itself: it hands over the class registration and sets the hooks, so it has to run
// before the player uses them.
void RegisterLevelLoading()
{
    AddClassRegistration(&RegisterLoadingClasses);
    LoadingHooks& loading = GetPlayerHooks().loading;
    loading.updatePreloading = &UpdatePreloadingHook;
    loading.loadFirstLevel = &LoadFirstLevelThroughPreloadManager;
    loading.stopPreloadManager = &StopPreloadManager;
    loading.deletePreloadManager = &DeletePreloadManager;
    loading.initializeBuiltinResources = &InitializeBuiltinResourcesHook;
}
