#pragma once

#include <set>
#include <string>
#include <vector>

class Object;

// The open level and the objects kept across level loads. Main thread only.

int GetLoadedLevelIndex();
std::string GetLoadedLevelName();
int GetLevelCount();

// Keeps the object (0 for null) across replacing level loads.
void DontDestroyOnLoad(Object* object);
// The same for a non-null object made at run time.
void DontDestroyOnLoadIfRunning(Object* object);
const std::set<int>& GetKeptObjects();
// Empties the kept set and sets the loaded level index.
void ResetPlayerLevelState(int levelIndex);

bool GetRunInBackground();
void SetRunInBackground(bool value);

// Whether "BuildPlayer-<name>" is a level that arrived in a downloaded bundle.
bool BuildPlayerLevelExists(const std::string& name);
// Resolves a level by name (index -1) or by index; false (logged) when there is no such level.
bool GetLevelPathName(const std::string& name, int index, std::string& levelPath,
                      std::string& sharedAssetsPath, int& resolvedIndex);

// The main-thread parts of level loading, run while the loading thread waits.
void LoadLevelReplacing(int levelIndex, const std::string& levelPath, const std::vector<int>& levelManagers);
void LoadLevelKeepingPersistentObjects(const std::set<int>& keptObjects, int levelIndex,
                                       const std::string& levelPath, const std::vector<int>& levelManagers);
void IntegrateLevelAdditive(const std::string& levelPath, const std::vector<int>& levelObjects);
void IntegrateFirstLevel(const std::vector<int>& levelManagers);
void DestroySceneObjects();
void IntegrateReplacingLevel(const std::string& levelPath, const std::vector<int>& levelManagers);
void IntegrateLoadedObjects(const std::string& levelPath);

// Loads "mainData" with "sharedassets0.assets" through the preload manager and waits until it is in.
void LoadFirstLevelThroughPreloadManager();
// Registers the loading classes and fills in the player's loading hooks.
void RegisterLevelLoading();
