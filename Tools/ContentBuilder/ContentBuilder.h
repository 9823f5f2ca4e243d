#pragma once

#include <string>
#include <vector>

// Builds the bundle's Data folder from the text sources of a content folder:
// - the project file ("project.json" unless another is given): the level list ("levels") and the global
//   managers ("managers", by class name);
// - scene files (the levels): game objects with their components, and assets of their own;
// - asset files: assets of any registered class and prefabs, written with the levels that use them.
// Output: "mainData" (global managers, script assets and the first level), "level%d" for the other levels,
// "sharedassets%d.assets" with each level's assets, and every asset bundle the project lists.
struct ContentBuildOptions
{
    std::string contentFolder;
    std::string dataFolder;
    // The project file, relative to the content folder; empty: "project.json".
    std::string projectFile;
    // Where the incremental state is kept; empty: every build starts from nothing.
    std::string statePath;
    // Where the asset bundles ("bundles" in project.json) go; empty: "AssetBundles" in the data folder.
    std::string bundleFolder;
    // The managed assemblies scripts are looked up in ("<folder>/Managed"); default: the data folder.
    std::string scriptDataFolder;
    // The test probes' assembly: a script class that only it defines, named by a project whose assemblies
    // do not include it (the shipped game), stops the build as a test probe. Empty: no such check.
    std::string probeAssembly;
    // The build configuration ("key = value" lines) whose account signing key signs the asset database;
    // empty: "BuildConfiguration.txt" beside the data folder.
    std::string buildConfiguration;
    // Resources of a development build, relative to the content folder ({"resources": {name: source}}),
    // added to the project's ResourceManager container; empty: none.
    std::string developmentResources;
    bool printProgress = true;
    // Off: game data (car definitions) is written as its sources give it, unchecked (test bundles of bad
    // data).
    bool checkGameData = true;
};

struct ContentBuildResult
{
    bool succeeded = false;
    bool upToDate = false;                 // nothing was rebuilt: no source changed
    std::vector<std::string> errors;       // each also logged
    std::vector<std::string> warnings;     // content that builds but misbehaves in the game; each logged
    std::vector<std::string> writtenFiles; // rewritten, by output name
    std::vector<std::string> unchangedFiles;
    int objectCount = 0;
};

ContentBuildResult BuildContent(const ContentBuildOptions& options);

// The engine classes the builder knows (the player's, the script host's and the loaders'); once per process.
void InitializeContentBuilderClasses();
