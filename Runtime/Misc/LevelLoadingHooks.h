#pragma once

class Object;
class Component;

// The static generators reseeded at every level load, 0 to 4 with seeds 1 to 5 (0 physics; 1, 2 and 4
// the legacy particles). Each owner registers the seeder of its generators; the default hook calls them.
typedef void LevelRandomSeeder(unsigned seed);
void SetLevelRandomSeeder(int generator, LevelRandomSeeder* seeder);
void SeedLevelRandomGenerator(int generator, unsigned seed);

// What loading, level switching and unused-asset collection need of the script host, the graphics
// side and the shell. The subsystems fill in their members at start-up; a member left null does
// nothing (queries answer the defaults noted). Main thread only, except the thread attach calls.
struct LevelLoadingHooks
{
    // Script host.
    void* (*getCurrentDomain)() = nullptr; // the calling thread's managed domain; null: none
    void (*attachThread)(void* domain) = nullptr;
    void (*detachThread)() = nullptr;
    void (*collectGarbage)() = nullptr; // a full collection of the managed heap
    // Lets a script behaviour run its teardown; true when it may be deleted. Null: true.
    bool (*releaseBehaviour)(Object& behaviour) = nullptr;
    // Gives a script behaviour whose wrapper was collected a new managed instance of its class.
    void (*createBehaviourInstance)(Object& behaviour) = nullptr;
    // Around the collection's deletion of unreached assets (object creation locked meanwhile).
    void (*beginAssetDeletion)() = nullptr;
    void (*endAssetDeletion)() = nullptr;
    // Generator 0: physics; 1 to 4: legacy particles.
    void (*setRandomSeed)(int generator, unsigned seed) = &SeedLevelRandomGenerator;

    // Graphics.
    void (*uploadThreadedTextures)() = nullptr;
    void (*releaseRenderTextureContents)() = nullptr;
    void (*invalidateDeviceState)() = nullptr;
    void (*pauseVideoTextures)() = nullptr;
    void (*flushCuller)() = nullptr;
    // Lightmaps: the open level's count (null: 0), a LightmapSettings object's count (null: 0), and
    // appending that object's lightmaps to the open level's.
    int (*getOpenLevelLightmapCount)() = nullptr;
    int (*getLightmapCount)(Object& lightmapSettings) = nullptr;
    void (*appendLightmaps)(Object& lightmapSettings) = nullptr;
    // A renderer's lightmap index (null: 255) and setting it.
    int (*getLightmapIndex)(Component& renderer) = nullptr;
    void (*setLightmapIndex)(Component& renderer, int index) = nullptr;
    // Primitive creation.
    void (*setSharedMesh)(Component& meshFilter, Object* mesh) = nullptr;
    void (*setMaterial)(Component& renderer, int index, Object* material) = nullptr;

    // Shell.
    void (*dismissKeyboard)() = nullptr;
};

LevelLoadingHooks& GetLevelLoadingHooks();
// Back to all do-nothing members.
void ResetLevelLoadingHooks();
