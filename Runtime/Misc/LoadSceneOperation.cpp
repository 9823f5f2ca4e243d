/*
 * Splits a level load into a reading half and a main-thread half. Perform picks the objects to
 * load, reads assets before level objects, and records the level's object and manager IDs;
 * IntegrateMainThread then hands these to the level manager functions according to the load mode.
 * An operation without a level path only preloads assets and is done at the end of Perform. The
 * collectors at the end tell the level switch which game objects and managers belong to the scene.
 */
#include "Runtime/Misc/LoadSceneOperation.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Misc/GarbageCollectSharedAssets.h"
#include "Runtime/Misc/LevelLoadingHooks.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include <atomic>

IMPLEMENT_CLASS(PreloadData)
IMPLEMENT_OBJECT_SERIALIZE(PreloadData)

PreloadLevelOperation::PreloadLevelOperation(const std::string& levelPath,
                                             const std::string& sharedAssetsPath, int levelIndex,
                                             int loadMode, bool completesSynchronously)
    : m_LevelIndex(levelIndex), m_LevelPath(levelPath), m_SharedAssetsPath(sharedAssetsPath),
      m_LoadMode(loadMode), m_CompletesSynchronously(completesSynchronously)
{
}

void PreloadLevelOperation::Perform()
{
    PersistentManager& pm = GetPersistentManager();

    if (!m_SharedAssetsPath.empty())
    {
        // The preload list is looked for under local ID 1 of the shared assets file. It may be
        // loaded already, so it is read only if the lookup finds nothing, and an object of another
        // class is ignored.
        const SInt32 preloadID = pm.PathLocalIDToInstanceID(m_SharedAssetsPath, 1);
        Object* object = Object::IDToPointerThreadSafe(preloadID);
        if (object == nullptr)
            object = pm.ReadObjectThreaded(preloadID);
        if (object != nullptr && object->IsDerivedFrom(ClassID(PreloadData)))
        {
            const PreloadData& data = *static_cast<PreloadData*>(object);
            m_PreloadAssets.reserve(data.m_Assets.size());
            for (const PPtr<Object>& asset : data.m_Assets)
                m_PreloadAssets.push_back(asset.GetInstanceID());
        }
    }

    std::vector<SInt32> chosenLocalIDs;
    std::vector<size_t> managerPositions;
    if (!m_LevelPath.empty())
    {
        // The lock covers the whole time the file pointer is in use. Only IDs and positions are
        // carried out of it.
        pm.Lock();
        if (SerializedFile* file = pm.GetSerializedFileForPath(m_LevelPath))
        {
            std::vector<SInt32> localIDs;
            file->GetAllObjectIDsOfLoadableClasses(localIDs);
            for (SInt32 localID : localIDs)
            {
                const int classID = file->GetClassIDForObject(localID);
                // Global managers are not taken from a level file, so loading a level leaves them
                // alone.
                if (Object::IsDerivedFromClassID(classID, ClassID(GlobalGameManager)))
                    continue;
                if (Object::IsDerivedFromClassID(classID, ClassID(LevelGameManager)))
                {
                    // An added level must not bring its own level managers; only its lightmap
                    // settings pass, for IntegrateLevelAdditive to merge and destroy.
                    if (m_LoadMode == kLoadLevelAdditive && classID != ClassID(LightmapSettings))
                        continue;
                    // Instance IDs are not known yet, so the position in the chosen list is noted.
                    // If the chosen local IDs are 4, 7 and 9 and 7 is a manager, position 1 is
                    // stored and later picks the second loaded object.
                    managerPositions.push_back(chosenLocalIDs.size());
                }
                chosenLocalIDs.push_back(localID);
            }
        }
        pm.Unlock();
    }

    ProgressCounter progress;
    progress.value = &m_Progress;
    // Reading fills the progress up to 0.9; the rest is added when the main-thread half has
    // finished.
    progress.scale = 0.9f;
    progress.processed = 0;
    progress.total = int(chosenLocalIDs.size() + m_PreloadAssets.size());

    if (!m_PreloadAssets.empty())
        pm.LoadObjectsByInstanceID(m_PreloadAssets.data(), int(m_PreloadAssets.size()), &progress);

    if (!m_LevelPath.empty())
    {
        if (!m_SharedAssetsPath.empty())
        {
            std::vector<SInt32> sharedLocalIDs, sharedInstanceIDs;
            pm.LoadObjectsThreaded(m_SharedAssetsPath, sharedLocalIDs, sharedInstanceIDs, -1, false,
                                   &progress);
        }
        // Assets must be integrated before the level's objects are read, as those refer to them.
        pm.WaitForThreadedIntegration();

        std::vector<SInt32> levelInstanceIDs;
        if (!chosenLocalIDs.empty())
            pm.LoadObjectsThreaded(m_LevelPath, chosenLocalIDs, levelInstanceIDs, int(chosenLocalIDs.size()),
                                   true, &progress);
        m_LevelObjects.assign(levelInstanceIDs.begin(), levelInstanceIDs.end());
        for (size_t position : managerPositions)
            if (position < m_LevelObjects.size())
                m_LevelManagers.push_back(m_LevelObjects[position]);
        m_Progress = 0.9f;
    }
    else
    {
        // With no level there is nothing left for the main thread to switch, so the operation
        // finishes here. Done is set after the progress, so that a finished operation shows 1.0.
        pm.WaitForThreadedIntegration();
        m_Progress = 1.0f;
        m_Done = true;
        std::atomic_thread_fence(std::memory_order_seq_cst);
    }
}

void PreloadLevelOperation::IntegrateMainThread()
{
    // Runs ahead of every load mode, so textures read by the loading thread are uploaded before
    // the new level's objects are put to use.
    if (GetLevelLoadingHooks().uploadThreadedTextures)
        GetLevelLoadingHooks().uploadThreadedTextures();
    switch (m_LoadMode)
    {
    case kLoadLevelReplacing:
        LoadLevelReplacing(m_LevelIndex, m_LevelPath, m_LevelManagers);
        break;
    case kLoadLevelAdditive:
        IntegrateLevelAdditive(m_LevelPath, m_LevelObjects);
        break;
    case kLoadFirstLevel:
        IntegrateFirstLevel(m_LevelManagers);
        break;
    default:
        break;
    }
    m_Progress = 1.0f;
    m_Done = true;
}

PreloadLevelOperation* PreloadManager::LoadLevel(const std::string& levelPath,
                                                 const std::string& sharedAssetsPath, int levelIndex,
                                                 int loadMode, bool completesSynchronously)
{
    // The operation goes into the queue and is also returned; LoadFirstLevelThroughPreloadManager,
    // for one, calls Release on it when finished.
    PreloadLevelOperation* operation =
        new PreloadLevelOperation(levelPath, sharedAssetsPath, levelIndex, loadMode, completesSynchronously);
    AddToQueue(operation);
    return operation;
}

void UnloadUnusedAssetsOperation::IntegrateMainThread()
{
    // Objects that scripts still refer to are kept, as in a replacing level load.
    GarbageCollectSharedAssets(true);
    m_Progress = 1.0f;
    m_Done = true;
}

UnloadUnusedAssetsOperation* QueueUnloadUnusedAssets()
{
    UnloadUnusedAssetsOperation* operation = new UnloadUnusedAssetsOperation();
    GetPreloadManager().AddToQueue(operation);
    return operation;
}

// Skips persistent game objects, which are assets and not part of the scene, and those with the
// keep flag. LoadLevelKeepingPersistentObjects relies on the second test to bring its objects
// through the destruction.
void CollectSceneGameObjects(std::vector<int>& out)
{
    std::vector<Object*> gameObjects;
    Object::FindObjectsOfClassSorted(ClassID(GameObject), &gameObjects, false);
    for (Object* go : gameObjects)
        if (!go->IsPersistent() && !go->TestHideFlag(kDontSave))
            out.push_back(go->GetInstanceID());
}

void CollectLevelManagers(std::vector<int>& out)
{
    for (int slot = 0; slot < ManagerContext::kManagerCount; ++slot)
    {
        Object* manager = GetManagerFromContext(slot);
        if (manager != nullptr && manager->IsDerivedFrom(ClassID(LevelGameManager)))
            out.push_back(manager->GetInstanceID());
    }
}
