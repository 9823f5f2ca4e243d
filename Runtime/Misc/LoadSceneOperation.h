#pragma once

#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Misc/PreloadManager.h"
#include <string>
#include <vector>

// The per-level list of assets read before the level's own objects: local ID 1 of the level's
// shared-assets file.
class PreloadData : public NamedObject
{
    REGISTER_DERIVED_CLASS(PreloadData, NamedObject)
    DECLARE_OBJECT_SERIALIZE(PreloadData)

    PreloadData(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    std::vector<PPtr<Object>> m_Assets;

protected:
    ~PreloadData() override {}
};

template <class TransferFunction> void PreloadData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Assets);
}

void RegisterClass_PreloadData();

enum LevelLoadMode
{
    kLoadLevelReplacing = 0,
    kLoadLevelAdditive = 1,
    kLoadFirstLevel = 2,
};

// Reads a level on the loading thread and switches to it in its main-thread part.
class PreloadLevelOperation : public PreloadManagerOperation
{
public:
    PreloadLevelOperation(const std::string& levelPath, const std::string& sharedAssetsPath, int levelIndex,
                          int loadMode, bool completesSynchronously);

    void Perform() override;
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return !m_LevelPath.empty(); }
    bool CompletesSynchronously() override { return m_CompletesSynchronously; }

    const std::vector<int>& GetPreloadAssets() const { return m_PreloadAssets; }
    const std::vector<int>& GetLevelManagers() const { return m_LevelManagers; }
    const std::vector<int>& GetLevelObjects() const { return m_LevelObjects; }
    int GetLevelIndex() const { return m_LevelIndex; }
    int GetLoadMode() const { return m_LoadMode; }

protected:
    ~PreloadLevelOperation() override {}

private:
    std::vector<int> m_PreloadAssets;
    int m_LevelIndex;
    std::string m_LevelPath;
    std::string m_SharedAssetsPath;
    int m_LoadMode;
    bool m_CompletesSynchronously;
    std::vector<int> m_LevelManagers;
    std::vector<int> m_LevelObjects;
};

// The queued form of the unused-asset collection: runs on the main thread while the loading thread
// waits, so never at the same time as a read.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    void Perform() override {}
    void IntegrateMainThread() override;
    bool HasIntegrateMainThread() override { return true; }

protected:
    ~UnloadUnusedAssetsOperation() override {}
};

// The caller owns the returned reference.
UnloadUnusedAssetsOperation* QueueUnloadUnusedAssets();

// Live game objects that are not file-backed and not kept (hide flag 4).
void CollectSceneGameObjects(std::vector<int>& out);
// Manager-context objects derived from LevelGameManager, in slot order.
void CollectLevelManagers(std::vector<int>& out);
