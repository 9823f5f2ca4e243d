/*
 * Turns a project's JSON sources and imported files into the player's level files, shared asset
 * files and asset bundles. BuildContent registers the engine classes and runs one Builder, which
 * parses the sources, makes engine objects, places them (an output and a local ID), fills their
 * fields and writes the outputs. Filling a field may resolve a reference, which can load another
 * file and place and queue its objects, so a queue is drained until nothing new is reached.
 * Sources are parsed once, but objects are made per unit: the player's files or one bundle.
 * Changed files wait in a temporary folder until the writing is done.
 */
#include "Tools/ContentBuilder/ContentBuilder.h"
#include "Runtime/Animation/AnimationPlayerHooks.h"
#include "Runtime/Audio/AudioPlayerHooks.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Camera/Scene.h"
#include "Runtime/Camera/CameraPlayerHooks.h"
#include "Runtime/Dynamics/DynamicsPlayerHooks.h"
#include "Runtime/Filters/Deformation/SkinnedMeshRenderer.h"
#include "Runtime/Filters/Mesh/MeshPlayerHooks.h"
#include "Runtime/Filters/Misc/FontPlayerHooks.h"
#include "Runtime/Filters/Particles/LegacyParticlePlayerHooks.h"
#include "Runtime/Filters/RendererPlayerHooks.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemPlayerHooks.h"
#include "Runtime/Graphics/TexturePlayerHooks.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/AssetBundle.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/Misc/GameObjectUtility.h"
#include "Runtime/Misc/LevelManager.h"
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Mono/MonoAnimationHost.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/NavMesh/NavMeshPlayerHooks.h"
#include "Runtime/Network/NetworkPlayerHooks.h"
#include "Runtime/Serialize/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/ResourceImage.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Shaders/ShaderPlayerHooks.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/Common/SerializedFileWriter.h"
#include "Tools/ContentBuilder/ContentAssetDatabase.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentBuiltinResources.h"
#include "Tools/ContentBuilder/ContentError.h"
#include "Tools/ContentBuilder/ContentOcclusionStep.h"
#include "Tools/ContentBuilder/ContentScripts.h"
#include "Tools/ContentBuilder/ContentState.h"
#include "Tools/ContentBuilder/JsonObjectFiller.h"
#include "Tools/WebStreamTool/WebStreamWriter.h"
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mono/metadata/class.h>
#include <set>
#include <unordered_map>

namespace fs = std::filesystem;

namespace
{
const char* const kProjectFile = "project.json";
// Scene objects are numbered from here, which leaves the numbers below to the managers in the same
// file: BuildManagers gives those their slot number plus one.
const SInt32 kFirstSceneLocalID = 1000;
// A folder inside each output's folder. New files wait here so that a build failing halfway has
// not yet replaced an existing file.
const char* const kTemporaryFolder = ".content-new";

// One element of a source's "objects" list, as ParseEntries has checked it. It describes the
// source only; the engine objects made from it are in EntryInstance, at the same index.
struct SourceEntry
{
    // Points into the root of the file that holds the entry, so the JSON must not be changed once
    // the entries are parsed.
    const ContentJson* json = nullptr;
    std::string localName;   // what "#name" finds; empty: not referable
    std::string displayName; // for messages
    bool isGameObject = false;
    // An index into the same file's entries, as are the children; -1 marks an entry without a
    // parent.
    int parent = -1;
    std::vector<int> children;
};

// A parsed source file. It is kept for the whole build and shared by the units, which make their
// own objects from it.
struct SourceFile
{
    std::string path; // relative to the content folder
    bool isScene = false;
    // For an imported file this is made up as an object with "objects", so the later steps read
    // both kinds in the same way.
    ContentJson root;
    const ContentJson* entriesJson = nullptr;
    std::vector<SourceEntry> entries;
    // From local name to index in entries. A name occurs once in a file, and an entry with neither
    // name nor id is not in here.
    std::unordered_map<std::string, int> names;
};

// What one unit has made from a SourceEntry. The objects are not owned here: the builder's lists
// of created objects destroy them.
struct EntryInstance
{
    Object* object = nullptr;
    std::vector<Object*> components; // in the order of the source's "components"
    // Set before the entry is queued. It keeps an entry from being placed and filled twice in a
    // unit, and it ends reference cycles between entries.
    bool placed = false;
};

// The objects of one source file within one unit. Two bundles using the same file each have their
// own FileInstance, and so their own copies of its objects.
struct FileInstance
{
    SourceFile* source = nullptr;
    std::vector<EntryInstance> entries;
};

// One file to be written, with the counter that numbers the objects placed in it. Objects name it
// by its index in m_Outputs.
struct Output
{
    Output(const std::string& name_, const std::string& folder_, const std::string& description_)
        : name(name_), folder(folder_), description(description_)
    {
    }
    std::string name;
    std::string folder; // absolute
    std::string description;
    bool inlineArrays = false; // read from memory (a bundle): no resource images beside the file
    // The next free local ID. PlaceObject also moves it past IDs that a caller chose itself, so
    // that the two kinds cannot meet.
    SInt32 nextLocalID = 1;
    int objectCount = 0;
    std::vector<std::string> files; // absolute paths of what was made: the file and its resource images
};

// Where an object ends up: the index of its output in m_Outputs and its local ID within that file.
// Other files refer to the object by these two.
struct Placement
{
    int output;
    SInt32 localID;
};

// The objects of one set of output files: the player's files, or one asset bundle.
struct Unit
{
    // Keyed by normalized path, so "a/../b.json" and "b.json" lead to the same objects.
    std::map<std::string, std::unique_ptr<FileInstance>> files;
    int sharedOutput = -1; // where assets reached from the current level go
    int scope = 0;         // the unit's own script assets: 0 the player's, then one per bundle
};

std::string Quote(const std::string& text)
{
    return "'" + text + "'";
}

// Only A to Z count. Other letters, whose UTF-8 bytes lie outside that range, pass as lower case.
bool HasCapital(const std::string& path)
{
    return std::any_of(path.begin(), path.end(), [](unsigned char c) { return c >= 'A' && c <= 'Z'; });
}

std::string CapitalMessage(const std::string& path)
{
    return "the resource path " + Quote(path) + " has capitals; resources are looked up in lower case";
}

// Gives a path the form used as key for sources and instances: "a/./b.json" becomes "a/b.json". It
// works on the text alone and does not look at the disk. A path that leaves its folder ends up
// with the dots in front, "a/../../b" as "../b", which LoadSource relies on.
std::string NormalizePath(const std::string& path)
{
    return fs::path(path).lexically_normal().generic_string();
}

// Collects every object reachable through references that lies in one output.
class OutputCollector : public GenerateIDFunctor
{
public:
    OutputCollector(const std::unordered_map<SInt32, Placement>& placement, int output)
        : m_Placement(placement), m_Output(output)
    {
    }
    // The transfer calls back with the references it meets, and the walk goes on from there, depth
    // first. The ID is returned unchanged, so the objects are read and not altered. Marking an ID
    // as seen before descending ends cycles: with A -> B -> A the order is A, B. Objects in other
    // outputs are neither listed nor entered.
    SInt32 RemapID(SInt32 instanceID, TransferMetaFlags) override
    {
        auto found = m_Placement.find(instanceID);
        if (found == m_Placement.end() || found->second.output != m_Output ||
            !m_Seen.insert(instanceID).second)
            return instanceID;
        // Listed before its own references are followed, so the object the walk starts from comes
        // first.
        m_Order.push_back(instanceID);
        if (Object* object = FindLoadedObjectByInstanceID(instanceID))
        {
            ReferenceRemapTransfer transfer(this, false, 0);
            object->VirtualTransfer(transfer);
        }
        return instanceID;
    }
    std::vector<SInt32> m_Order;

private:
    // Held by reference, so the table must outlive the collector; placements made before the walk
    // are the ones it sees.
    const std::unordered_map<SInt32, Placement>& m_Placement;
    int m_Output;
    std::set<SInt32> m_Seen;
};

// References the builder makes itself: "\x01" followed by an instance ID.
class InstanceIDResolver : public ContentReferenceResolver
{
public:
    // Reads the number after the marker byte: the marker followed by "42" gives 42, and a minus
    // sign is read as well. Text without the marker is refused, so an ordinary source reference
    // cannot slip through.
    bool Resolve(const std::string& text, const std::string&, SInt32& instanceID, std::string& error) override
    {
        if (text.size() < 2 || text[0] != '\x01')
        {
            error = "not a reference";
            return false;
        }
        instanceID = SInt32(std::stol(text.substr(1)));
        return true;
    }
    static std::string Make(SInt32 instanceID) { return std::string("\x01") + std::to_string(instanceID); }
};

// Runs one build and owns what it makes. It is also the resolver handed to the JSON filler, so a
// reference found in a field comes back into Resolve, which may make and place more objects. One
// instance serves one Run: the members gather state and are not reset in between.
class Builder : public ContentReferenceResolver
{
public:
    explicit Builder(const ContentBuildOptions& options) : m_Options(options)
    {
        // The folders are made absolute here, so paths noted later for the build state do not
        // depend on how the options spell them.
        m_Content = fs::absolute(options.contentFolder).lexically_normal().string();
        m_Data = fs::absolute(options.dataFolder).lexically_normal().string();
        m_ProjectFile = NormalizePath(options.projectFile.empty() ? kProjectFile : options.projectFile);
        m_Bundles = options.bundleFolder.empty()
                        ? (fs::path(m_Data) / "AssetBundles").string()
                        : fs::absolute(options.bundleFolder).lexically_normal().string();
        // Script data normally comes from the data folder; a separate folder lets scripts be taken
        // from somewhere other than where the content is written.
        const std::string scriptData =
            options.scriptDataFolder.empty() ? m_Data : fs::absolute(options.scriptDataFolder).string();
        m_Scripts = std::make_unique<ContentScripts>(scriptData);
        if (!options.probeAssembly.empty())
            m_Scripts->SetProbeAssembly(fs::absolute(options.probeAssembly).lexically_normal().string());
    }
    ~Builder() { DestroyObjects(); }

    bool Run(ContentBuildResult& result);
    const std::string& GetError() const { return m_Error; }
    // Usable until the builder is destroyed. BuildContent hands it to the built-in resources after
    // the run.
    ContentScripts& GetScripts() { return *m_Scripts; }

    bool Resolve(const std::string& text, const std::string& wantedClass, SInt32& instanceID,
                 std::string& error) override;

private:
    // Records the first error and drops later ones: the innermost call knows best what went wrong,
    // and its callers fail in turn on the way out. The result is always false, so a caller can
    // return it directly.
    bool Fail(const std::string& file, const std::string& object, const std::string& component,
              const std::string& field, const std::string& message)
    {
        if (m_Failed)
            return false;
        m_Failed = true;
        ContentError error{file, object, component, field, message};
        m_Error = error.Format();
        return false;
    }

    // Content that builds but misbehaves in the game: logged and kept for the result, never refused.
    void Warn(const std::string& file, const std::string& object, const std::string& component,
              const std::string& field, const std::string& message)
    {
        ContentError warning{file, object, component, field, message};
        m_Warnings.push_back(warning.Format());
        WarningString(m_Warnings.back());
    }
    void CheckScriptFields(const std::string& script, const ContentJson& fields, const std::string& file,
                           const std::string& object);

    // Sources.
    bool ReadFile(const std::string& relative, std::string& bytes);
    SourceFile* LoadSource(const std::string& path, bool isScene);
    bool ParseEntries(SourceFile& file);
    bool ApplySceneSteps(SourceFile& file);
    bool LoadProject();
    bool CheckResourcePaths();
    bool AddDevelopmentResources();

    // Objects.
    FileInstance* Instantiate(Unit& unit, const std::string& path, const std::string& from);
    bool CreateEntry(FileInstance& file, int index);
    bool CreateGameObject(FileInstance& file, int index);
    bool CreateScriptObject(FileInstance& file, int index);
    bool Place(FileInstance& file, int index, int output);
    SInt32 PlaceObject(Object* object, int output, SInt32 localID = 0);
    bool DrainQueue();
    bool FillEntry(FileInstance& file, int index);
    bool FillObject(Object& object, const ContentJson& fields, const std::string& file,
                    const std::string& name, const std::string& component,
                    const std::map<std::string, SInt32>* presets);
    bool ApplyStep(Object& object, const ContentJson& entry, ContentJson& fields, const std::string& file,
                   const std::string& name, const std::string& component);

    Unit* AddUnit();
    void UseUnit(Unit* unit);
    bool BuildLevels();
    bool BuildBundle(const std::string& name);
    bool BuildManagers(const ContentJson& managers, int output, bool global, const std::string& file);
    bool BakeOcclusion(FileInstance& scene, const ContentJson& entry, int output);
    void PlaceScripts();
    bool WriteOutputs(ContentBuildResult& result);
    bool MakeAssetDatabaseFile(std::string& document);
    void DestroyObjects();

    // Held by reference, so the options must outlive the builder.
    const ContentBuildOptions& m_Options;
    std::string m_Content, m_Data, m_Bundles;
    std::string m_ProjectFile; // relative to the content folder
    bool m_Failed = false;
    std::string m_Error;
    std::vector<std::string> m_Warnings;

    std::map<std::string, std::unique_ptr<SourceFile>> m_Sources;
    // These become the inputs of the saved state, by which the next run decides whether anything
    // has to be built.
    std::set<std::string> m_Read;                     // absolute paths of every file read
    std::map<std::string, std::string> m_BundleBytes; // bundle name -> its file
    // The asset server's copies of the bundles the database lists: (bundle name, container).
    std::vector<std::pair<std::string, std::string>> m_BundleDownloads;
    // The listed bundles' files in the local asset folder (path in the data folder, bytes of m_BundleBytes).
    std::vector<std::pair<std::string, const std::string*>> m_LocalBundles;
    // Owned by m_Sources, like the level files in the list below.
    SourceFile* m_Project = nullptr;
    std::vector<SourceFile*> m_Levels;

    std::vector<Output> m_Outputs;
    // Indexes into m_Outputs by level number. Level i has its scene file at position i of the
    // first list and its shared assets file at position i of the second.
    std::vector<int> m_LevelOutputs, m_SharedOutputs;
    // By instance ID, across the outputs of the build. Writing one file also needs the placements
    // in the other files, to name objects that lie there.
    std::unordered_map<SInt32, Placement> m_Placement;
    // The hash map has no dependable order; this list keeps the order of placing, in which the
    // objects are handed to the writer.
    std::vector<SInt32> m_PlacementOrder;
    // Held by pointer, so that m_Unit and m_PlayerUnit stay valid when bundles add more units.
    std::vector<std::unique_ptr<Unit>> m_Units;
    Unit* m_Unit = nullptr;
    Unit* m_PlayerUnit = nullptr;
    // The file in which "#Name" is looked up. Null while references of the project or of managers
    // are resolved; those must name a file.
    FileInstance* m_CurrentFile = nullptr;
    // Placed entries waiting to be filled, as a file instance and an index into its entries.
    // Entries stay in the list after they are handled; m_QueueHead is the first one not yet taken.
    std::vector<std::pair<FileInstance*, int>> m_Queue;
    size_t m_QueueHead = 0;

    std::vector<Object*> m_CreatedObjects; // assets, managers and bundles
    std::vector<GameObject*> m_CreatedGameObjects;
    std::unique_ptr<ContentScripts> m_Scripts;
    // By class ID. Only engine classes are kept here, as the fields of a script object depend on
    // its script.
    std::unordered_map<int, TypeTree> m_TypeTrees;
    std::vector<std::string> m_HostAssemblyNames;
    // Set when the running host's own MonoManager was filled with the project's fields, so that
    // DestroyObjects puts the saved assembly names back.
    bool m_RestoreHost = false;
};

// Reads a file of the content folder and notes it as an input of the build. A file that could not
// be read is not noted.
bool Builder::ReadFile(const std::string& relative, std::string& bytes)
{
    const std::string full = (fs::path(m_Content) / relative).string();
    if (!ReadContentFile(full, bytes))
        return false;
    m_Read.insert(full);
    return true;
}

// Returns the parsed file, from the cache if the path was loaded before, in which case isScene has
// no effect. Null means that the reason has already gone to Fail. For a new file the order is
// read, import or parse, keep, scene steps, entries.
SourceFile* Builder::LoadSource(const std::string& rawPath, bool isScene)
{
    const std::string path = NormalizePath(rawPath);
    auto known = m_Sources.find(path);
    if (known != m_Sources.end())
        return known->second.get();
    std::unique_ptr<SourceFile> file = std::make_unique<SourceFile>();
    file->path = path;
    file->isScene = isScene;
    std::string bytes;
    // Tested on the normalized path, where a way out hidden in the middle, as in "a/../../b", has
    // moved to the front as "../b".
    if (path.empty() || path.compare(0, 3, "../") == 0 || fs::path(path).is_absolute())
    {
        Fail(path, "", "", "", "sources must lie inside the content folder");
        return nullptr;
    }
    if (!ReadFile(path, bytes))
    {
        Fail(path, "", "", "", "the file does not exist or cannot be read");
        return nullptr;
    }
    // The path decides: a file that has an importer goes through it, and any other file must be
    // JSON.
    if (const ContentFileImporter* importer = FindContentFileImporter(path))
    {
        std::string error;
        if (!importer->import(path, bytes, file->root, error))
        {
            Fail(path, "", "", "", error);
            return nullptr;
        }
        // The importer yields a list of entries. Wrapped like this it has the shape of an asset
        // file, so the scene steps and ParseEntries need no special case.
        file->root = ContentJson{{"objects", file->root}};
    }
    else
    {
        // The library describes where the text goes wrong; nothing leaves this function by exception.
        try
        {
            file->root = ContentJson::parse(bytes);
        }
        catch (const ContentJson::exception& e)
        {
            Fail(path, "", "", "", std::string("not valid JSON (") + e.what() + ")");
            return nullptr;
        }
    }
    SourceFile* raw = file.get();
    // Stored before the steps below fill it in. The entries will point into its JSON, and as the
    // map holds a pointer, the file stays where it is when more sources are added.
    m_Sources[path] = std::move(file);
    // The project file and the development resources are no lists of objects. LoadProject and
    // AddDevelopmentResources check their keys instead.
    if (path != m_ProjectFile && path != NormalizePath(m_Options.developmentResources) &&
        (!ApplySceneSteps(*raw) || !ParseEntries(*raw)))
        return nullptr;
    return raw;
}

// Lets each registered scene step change the file's object list in place, for asset files as well
// as scenes. It has to run before ParseEntries, because steps may add objects and the entries
// point into the finished list. The first step that fails ends the build.
bool Builder::ApplySceneSteps(SourceFile& file)
{
    auto objects = file.root.is_object() ? file.root.find("objects") : file.root.end();
    if (objects == file.root.end() || !objects->is_array())
        return true; // ParseEntries reports what is wrong with the file
    // There is no resolver here: no object of this file exists yet, and the steps work on JSON
    // alone.
    ContentStepContext context{m_Content, file.path, nullptr};
    context.checkGameData = m_Options.checkGameData;
    // Without an option the configuration is looked for beside the data folder: for data in
    // "out/Data" it is "out/BuildConfiguration.txt".
    context.buildConfiguration = m_Options.buildConfiguration.empty()
                                     ? (fs::path(m_Data).parent_path() / "BuildConfiguration.txt").string()
                                     : m_Options.buildConfiguration;
    if (m_Project != nullptr && m_Project->root.is_object())
    {
        // value() throws when called on something other than an object, so each level is tested
        // before the next is read. A project of another shape simply yields no tags here.
        const ContentJson managers = m_Project->root.value("managers", ContentJson::object());
        const ContentJson tagManager = managers.is_object()
                                           ? managers.value("TagManager", ContentJson::object())
                                           : ContentJson::object();
        const ContentJson tags =
            tagManager.is_object() ? tagManager.value("tags", ContentJson::array()) : ContentJson::array();
        // A tag that is not text still takes its place as an empty string. Tags are numbered by
        // position, so leaving it out would shift the ones after it.
        if (tags.is_array())
            for (const ContentJson& tag : tags)
                context.tags.push_back(tag.is_string() ? tag.get<std::string>() : std::string());
        // The context keeps a pointer to the container, so it is looked up in the project itself
        // and not in the copies made above, which end with this block.
        auto resourceManager = m_Project->root.find("managers");
        if (resourceManager != m_Project->root.end() && resourceManager->is_object())
        {
            auto manager = resourceManager->find("ResourceManager");
            if (manager != resourceManager->end() && manager->is_object())
            {
                auto container = manager->find("m_Container");
                if (container != manager->end() && (container->is_object() || container->is_array()))
                    context.resources = &*container;
            }
        }
    }
    for (const ContentSceneStep& step : GetContentSceneSteps())
    {
        std::vector<std::string> read;
        ContentError error;
        const bool applied = step.apply(*objects, context, read, error);
        // Steps name their files relative to the content folder, while the build state holds
        // absolute paths.
        for (const std::string& path : read)
            m_Read.insert((fs::path(m_Content) / path).string());
        // A step may blame a file other than the one it ran on, such as one it read; if it names
        // none, this file is reported.
        if (!applied)
            return Fail(error.file.empty() ? file.path : error.file, error.object, error.component,
                        error.field, error.message);
    }
    return true;
}

// Checks the shape of a file and fills its entries, names and parent links in three passes: the
// entries, then the parents, which may name an entry further down, then cycles and children.
// Whether the classes exist is not looked at here; CreateEntry and CreateGameObject do that when
// objects are made.
bool Builder::ParseEntries(SourceFile& file)
{
    if (!file.root.is_object())
        return Fail(file.path, "", "", "", "a source file holds a JSON object");
    // Keys outside the known set stop the build, so a misspelt "object" is reported and does not
    // pass for an empty file. Only a scene may hold "managers" and "occlusion".
    for (auto it = file.root.begin(); it != file.root.end(); ++it)
        if (it.key() != "objects" && !(file.isScene && (it.key() == "managers" || it.key() == "occlusion")))
            return Fail(file.path, "", "", "",
                        "unknown key " + Quote(it.key()) +
                            (file.isScene ? " (a scene has \"objects\", \"managers\" and \"occlusion\")"
                                          : " (an asset file has \"objects\")"));
    auto objects = file.root.find("objects");
    // A file without "objects" is accepted and has no entries; a scene may consist of managers
    // alone.
    if (objects == file.root.end())
        return true;
    if (!objects->is_array())
        return Fail(file.path, "", "", "", "\"objects\" must be a list");
    file.entriesJson = &*objects;
    for (size_t i = 0; i < objects->size(); ++i)
    {
        const ContentJson& json = (*objects)[i];
        SourceEntry entry;
        entry.json = &json;
        // The position stands in for a name in messages until one is known: the third object of
        // the list is "#2".
        entry.displayName = "#" + std::to_string(i);
        if (!json.is_object())
            return Fail(file.path, entry.displayName, "", "", "an object is a JSON object");
        auto name = json.find("name");
        auto id = json.find("id");
        if (name != json.end() && !name->is_string())
            return Fail(file.path, entry.displayName, "", "name",
                        std::string("expected text, got ") + name->type_name());
        if (id != json.end() && !id->is_string())
            return Fail(file.path, entry.displayName, "", "id",
                        std::string("expected text, got ") + id->type_name());
        if (name != json.end())
            entry.displayName = name->get<std::string>();
        // An id takes precedence over the name in references and messages: {"name": "Lamp", "id":
        // "lamp2"} is found as "#lamp2", while the object made from it is still called Lamp. With
        // a name alone, the name is used. With neither, the local name is cleared below and
        // nothing can refer to the entry.
        entry.localName = id != json.end() ? id->get<std::string>() : entry.displayName;
        if (name == json.end() && id == json.end())
            entry.localName.clear();
        else if (id != json.end())
            entry.displayName = entry.localName;
        // Anything that names no class (and no script) is a game object.
        entry.isGameObject = json.contains("components") ||
                             (json.contains("class") && json["class"] == "GameObject") ||
                             (!json.contains("class") && !json.contains("script"));
        if (!entry.localName.empty())
        {
            // Both characters divide the parts of a reference, as in "file.json#Name/Class", so a
            // name holding one could not be looked up.
            if (entry.localName.find_first_of("#/") != std::string::npos)
                return Fail(file.path, entry.displayName, "", "", "a local name cannot hold '#' or '/'");
            // emplace leaves an existing name alone and says so. Two objects may still share a
            // name if one of them has an "id", since that becomes its local name.
            if (!file.names.emplace(entry.localName, int(i)).second)
                return Fail(file.path, entry.displayName, "", "",
                            "duplicate local name " + Quote(entry.localName));
        }
        file.entries.push_back(entry);
    }
    // Parents: local game objects, without cycles.
    for (size_t i = 0; i < file.entries.size(); ++i)
    {
        SourceEntry& entry = file.entries[i];
        auto parent = entry.json->find("parent");
        if (parent == entry.json->end() || parent->is_null())
            continue;
        if (!entry.isGameObject)
            return Fail(file.path, entry.displayName, "", "parent", "only game objects have parents");
        // Two characters are the least a reference can have: '#' and a name. The size is tested
        // before the first character is read.
        if (!parent->is_string() || parent->get<std::string>().size() < 2 ||
            (*parent).get<std::string>()[0] != '#')
            return Fail(file.path, entry.displayName, "", "parent",
                        "a parent is a game object of the same file (\"#Name\")");
        // The text after '#' must match a local name as a whole, so a parent cannot be given by
        // file or by component.
        auto found = file.names.find(parent->get<std::string>().substr(1));
        if (found == file.names.end())
            return Fail(file.path, entry.displayName, "", "parent",
                        "reference " + Quote(parent->get<std::string>()) + " names no object of this file");
        if (!file.entries[size_t(found->second)].isGameObject)
            return Fail(file.path, entry.displayName, "", "parent",
                        Quote(parent->get<std::string>()) + " is not a game object");
        entry.parent = found->second;
    }
    // Walks up from each entry. Coming back to the start is a cycle. An entry that only leads into
    // a cycle never meets itself again: with A -> B -> C -> B the walk from A is ended by the step
    // limit, and the cycle is reported once the loop reaches B.
    for (size_t i = 0; i < file.entries.size(); ++i)
    {
        std::string chain = file.entries[i].displayName;
        int current = file.entries[i].parent;
        for (size_t steps = 0; current >= 0; ++steps)
        {
            chain += " -> " + file.entries[size_t(current)].displayName;
            if (current == int(i))
                return Fail(file.path, file.entries[i].displayName, "", "parent",
                            "the parents form a cycle (" + chain + ")");
            if (steps > file.entries.size())
                break;
            current = file.entries[size_t(current)].parent;
        }
        // As i rises, each list of children keeps the order in which the source gives them.
        if (file.entries[i].parent >= 0)
            file.entries[size_t(file.entries[i].parent)].children.push_back(int(i));
    }
    return true;
}

// A development build's resources join the project's ResourceManager container; a name the project already
// has stops the build.
bool Builder::AddDevelopmentResources()
{
    const std::string& path = m_Options.developmentResources;
    SourceFile* extra = LoadSource(path, false);
    if (extra == nullptr)
        return false;
    auto resources = extra->root.is_object() ? extra->root.find("resources") : extra->root.end();
    // With "resources" found, a size of 1 means that the file has no other key.
    if (!extra->root.is_object() || resources == extra->root.end() || !resources->is_object() ||
        extra->root.size() != 1)
        return Fail(path, "", "", "resources", "expected an object {\"resources\": {name: source}}");
    // The loaded project is changed in place. Missing parts of the path managers, ResourceManager,
    // m_Container are made as empty objects on the way, so a project without resources can receive
    // them too.
    ContentJson& root = m_Project->root;
    if (!root.contains("managers"))
        root["managers"] = ContentJson::object();
    ContentJson& managers = root["managers"];
    if (!managers.is_object())
        return Fail(m_ProjectFile, "", "", "managers", "expected an object of managers by class name");
    if (!managers.contains("ResourceManager"))
        managers["ResourceManager"] = ContentJson::object();
    ContentJson& manager = managers["ResourceManager"];
    if (!manager.is_object())
        return Fail(m_ProjectFile, "ResourceManager", "", "", "expected an object of fields");
    if (!manager.contains("m_Container"))
        manager["m_Container"] = ContentJson::object();
    ContentJson& container = manager["m_Container"];
    // The merge looks resources up by name to find clashes, so only the object form of the
    // container is accepted here, not a list of pairs.
    if (!container.is_object())
        return Fail(m_ProjectFile, "ResourceManager", "", "m_Container",
                    "expected an object of resources by name");
    for (auto it = resources->begin(); it != resources->end(); ++it)
    {
        if (!it.value().is_string())
            return Fail(path, "", "", "resources." + it.key(), "expected the source of the resource as text");
        // The same rule CheckResourcePaths applies to the project's own resources, tested here so
        // that the message names the file that holds the path.
        if (HasCapital(it.key()))
            return Fail(path, "", "", "resources." + it.key(), CapitalMessage(it.key()));
        if (container.contains(it.key()))
            return Fail(path, "", "", "resources." + it.key(),
                        "the resource " + Quote(it.key()) + " is already in the project");
        container[it.key()] = it.value();
    }
    return true;
}

// The player looks a resource up by its path in lower case, so a path with a capital is never found.
bool Builder::CheckResourcePaths()
{
    const ContentJson& root = m_Project->root;
    auto managers = root.find("managers");
    // This looks at the object form of the container only. Parts that are absent or have another
    // shape pass on to the steps that read them.
    if (managers == root.end() || !managers->is_object())
        return true;
    auto manager = managers->find("ResourceManager");
    if (manager == managers->end() || !manager->is_object())
        return true;
    auto container = manager->find("m_Container");
    if (container == manager->end() || !container->is_object())
        return true;
    for (auto it = container->begin(); it != container->end(); ++it)
        if (HasCapital(it.key()))
            return Fail(m_ProjectFile, "ResourceManager", "", "m_Container." + it.key(), CapitalMessage(it.key()));
    return true;
}

// Reads the project file and loads the scenes it lists. The order matters: development resources
// join the container before a scene is loaded, because scene steps are given that container, and
// the assembly names are set before scripts are looked up. Bundles are only checked for being an
// object; BuildBundle reads them.
bool Builder::LoadProject()
{
    m_Project = LoadSource(m_ProjectFile, false);
    if (m_Project == nullptr)
        return false;
    const ContentJson& root = m_Project->root;
    if (!root.is_object())
        return Fail(m_ProjectFile, "", "", "", "the project file holds a JSON object");
    for (auto it = root.begin(); it != root.end(); ++it)
        if (it.key() != "levels" && it.key() != "managers" && it.key() != "bundles" &&
            it.key() != "assetDatabase")
            return Fail(m_ProjectFile, "", "", "",
                        "unknown key " + Quote(it.key()) +
                            " (the project has \"levels\", \"managers\", \"bundles\", \"assetDatabase\")");
    // Runs before the development resources are merged in. Those are checked as they are added, so
    // a bad path is reported against the file it comes from.
    if (!CheckResourcePaths())
        return false;
    if (!m_Options.developmentResources.empty() && !AddDevelopmentResources())
        return false;
    // Looked up after the merge, which may have added "managers" to a project that had none.
    auto managers = root.find("managers");
    // The script host runs on the assemblies the player will load.
    if (managers != root.end() && managers->is_object() && managers->contains("MonoManager"))
    {
        const ContentJson& mono = (*managers)["MonoManager"];
        auto names = mono.is_object() ? mono.find("m_AssemblyNames") : mono.end();
        if (mono.is_object() && names != mono.end())
        {
            if (!names->is_array())
                return Fail(m_ProjectFile, "MonoManager", "", "m_AssemblyNames",
                            "expected a list of assembly file names");
            std::vector<std::string> assemblies;
            for (const ContentJson& name : *names)
            {
                const std::string text = name.is_string() ? name.get<std::string>() : std::string();
                // A name that is not text has become an empty string above and is refused by the
                // same test. A bare file name keeps the entry inside the Managed folder.
                if (text.empty() || text.find_first_of("/\\") != std::string::npos || text == "." ||
                    text == "..")
                    return Fail(m_ProjectFile, "MonoManager", "", "m_AssemblyNames",
                                "expected file names of assemblies in the Managed folder");
                assemblies.push_back(text);
            }
            m_Scripts->SetAssemblyNames(assemblies);
        }
    }
    auto levels = root.find("levels");
    // At least one level is required, because Run puts the global managers and the assets they
    // reach into the first level's files.
    if (levels == root.end() || !levels->is_array() || levels->empty())
        return Fail(m_ProjectFile, "", "", "levels", "the project names its scenes in a list \"levels\"");
    for (size_t i = 0; i < levels->size(); ++i)
    {
        const ContentJson& level = (*levels)[i];
        const std::string field = "levels[" + std::to_string(i) + "]";
        if (!level.is_string())
            return Fail(m_ProjectFile, "", "", field, "expected text, got " + std::string(level.type_name()));
        const std::string path = NormalizePath(level.get<std::string>());
        // Tested before loading, so that the message points at the entry of "levels" and not just
        // at a missing scene.
        if (!fs::is_regular_file(fs::path(m_Content) / path))
            return Fail(m_ProjectFile, "", "", field,
                        "level " + std::to_string(i) + " names the scene " + Quote(path) +
                            ", which does not exist");
        // Compared after normalizing, so "a.json" and "./a.json" are the same scene. Listed twice,
        // the second level would be handed the objects already placed in the first, and its own
        // file would stay without them.
        for (SourceFile* earlier : m_Levels)
            if (earlier->path == path)
                return Fail(m_ProjectFile, "", "", field, "the scene " + Quote(path) + " is listed twice");
        SourceFile* scene = LoadSource(path, true);
        if (scene == nullptr)
            return false;
        m_Levels.push_back(scene);
    }
    if (managers != root.end() && !managers->is_object())
        return Fail(m_ProjectFile, "", "", "managers", "expected an object of managers by class name");
    auto bundles = root.find("bundles");
    if (bundles != root.end() && !bundles->is_object())
        return Fail(m_ProjectFile, "", "", "bundles", "expected an object of bundles by name");
    return true;
}

// Makes the objects of a source file for one unit, or returns the ones already made. Only the
// structure comes into being here: objects, components and parent links. The fields are filled
// later, from the queue, once an entry has been placed. "from" is the file to blame when the path
// does not exist. Null means that Fail was called.
FileInstance* Builder::Instantiate(Unit& unit, const std::string& rawPath, const std::string& from)
{
    const std::string path = NormalizePath(rawPath);
    auto known = unit.files.find(path);
    if (known != unit.files.end())
        return known->second.get();
    SourceFile* source = nullptr;
    // A source loaded for another unit or as a level is used again; only the objects are made
    // anew.
    auto loaded = m_Sources.find(path);
    if (loaded != m_Sources.end())
        source = loaded->second.get();
    else
    {
        if (!fs::is_regular_file(fs::path(m_Content) / path))
        {
            Fail(from, "", "", "", "the file " + Quote(path) + " does not exist");
            return nullptr;
        }
        source = LoadSource(path, false);
    }
    if (source == nullptr)
        return nullptr;
    std::unique_ptr<FileInstance> file = std::make_unique<FileInstance>();
    file->source = source;
    // One slot per source entry, so an index found through the source's names also finds the
    // instance.
    file->entries.resize(source->entries.size());
    FileInstance* raw = file.get();
    unit.files[path] = std::move(file);
    for (size_t i = 0; i < source->entries.size(); ++i)
        if (!CreateEntry(*raw, int(i)))
            return nullptr;
    // Every game object has its transform: the engine would add one at load and complain.
    for (size_t i = 0; i < source->entries.size(); ++i)
        if (source->entries[i].isGameObject &&
            static_cast<GameObject*>(raw->entries[i].object)->QueryComponent<Transform>() == nullptr)
        {
            Fail(source->path, source->entries[i].displayName, "", "components",
                 "a game object needs a Transform component");
            return nullptr;
        }
    // Parents once every game object of the file exists; local values stay as the source gives them.
    for (size_t i = 0; i < source->entries.size(); ++i)
    {
        const SourceEntry& entry = source->entries[i];
        if (entry.parent < 0)
            continue;
        // The casts hold because ParseEntries accepts a parent only between two game objects, and
        // the loop above has made sure that both have a Transform.
        GameObject* child = static_cast<GameObject*>(raw->entries[i].object);
        GameObject* parent = static_cast<GameObject*>(raw->entries[size_t(entry.parent)].object);
        child->QueryComponent<Transform>()->SetParent(parent->QueryComponent<Transform>(), kKeepLocalValues);
    }
    return raw;
}

// Makes the empty object for one entry. Game objects and script objects have makers of their own.
// What is left is an asset named by its engine class, which must be registered, not abstract, and
// neither a component nor a manager, as those two are given elsewhere in the sources.
bool Builder::CreateEntry(FileInstance& file, int index)
{
    const SourceEntry& entry = file.source->entries[size_t(index)];
    if (entry.isGameObject)
        return CreateGameObject(file, index);
    const ContentJson& json = *entry.json;
    const std::string& path = file.source->path;
    auto cls = json.find("class");
    if (json.contains("script"))
        return CreateScriptObject(file, index);
    if (cls == json.end() || !cls->is_string())
        return Fail(path, entry.displayName, "", "class",
                    "an asset names its class (\"class\"); a game object has \"components\"");
    const std::string className = cls->get<std::string>();
    const int classID = Object::StringToClassIDFromString(className);
    if (classID < 0 || !Object::IsClassRegistered(classID))
        return Fail(path, entry.displayName, className, "", "unknown class " + Quote(className));
    if (Object::IsDerivedFromClassID(classID, ClassID(Component)))
        return Fail(path, entry.displayName, className, "",
                    "class " + Quote(className) +
                        " is a component: it goes in a game object's \"components\"");
    if (Object::IsDerivedFromClassID(classID, ClassID(GameManager)))
        return Fail(path, entry.displayName, className, "",
                    "class " + Quote(className) + " is a manager: managers are given under \"managers\"");
    // Tested before Produce, so that an abstract class gets a message of its own.
    const ClassInfo* info = Object::GetClassInfo(classID);
    if (info == nullptr || info->isAbstract || info->factory == nullptr)
        return Fail(path, entry.displayName, className, "", "class " + Quote(className) + " is abstract");
    Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
    if (object == nullptr)
        return Fail(path, entry.displayName, className, "", "class " + Quote(className) + " cannot be made");
    object->Reset();
    // Listed as soon as it exists, so that DestroyObjects frees it even if the build fails later
    // on.
    m_CreatedObjects.push_back(object);
    file.entries[size_t(index)].object = object;
    return true;
}

// A script object without a game object: a MonoBehaviour whose script derives from ScriptableObject.
bool Builder::CreateScriptObject(FileInstance& file, int index)
{
    const SourceEntry& entry = file.source->entries[size_t(index)];
    const ContentJson& json = *entry.json;
    const std::string& path = file.source->path;
    // CreateEntry has seen that the key exists, which operator[] on a constant JSON object
    // requires.
    const ContentJson& script = json["script"];
    if (!script.is_string())
        return Fail(path, entry.displayName, "MonoBehaviour", "script", "expected the script's class name");
    const std::string label = script.get<std::string>();
    // A script object is a MonoBehaviour by definition, so a "class" beside "script" could only
    // repeat or contradict that.
    if (json.contains("class"))
        return Fail(path, entry.displayName, label, "class",
                    "a script object names its script (\"script\") and no class");
    if (!Object::IsClassRegistered(ClassID(MonoBehaviour)))
        return Fail(path, entry.displayName, label, "",
                    "script objects need class 'MonoBehaviour', which this engine does not have yet");
    std::string error;
    MonoScript* scriptAsset = m_Scripts->FindScriptableObjectScript(label, error);
    if (scriptAsset == nullptr)
        return Fail(path, entry.displayName, label, "script", error);
    MonoBehaviour* object = Object::Produce<MonoBehaviour>();
    if (object == nullptr)
        return Fail(path, entry.displayName, label, "", "class 'MonoBehaviour' cannot be made");
    object->Reset();
    m_CreatedObjects.push_back(object);
    // Bound at once, so that references can tell its class before it is filled.
    object->SetScript(PPtr<MonoScript>(scriptAsset));
    file.entries[size_t(index)].object = object;
    return true;
}

// Makes a game object and its components. The instance's component list runs parallel to the
// source's "components": element i of one belongs to element i of the other, and FillEntry depends
// on it. A source without "components" gives a bare object, which Instantiate then refuses for
// lack of a Transform.
bool Builder::CreateGameObject(FileInstance& file, int index)
{
    const SourceEntry& entry = file.source->entries[size_t(index)];
    const ContentJson& json = *entry.json;
    const std::string& path = file.source->path;
    auto name = json.find("name");
    // Never activated: the builder runs no component (script components would start); the active flag
    // the level gets is the filled field.
    GameObject* go = Object::Produce<GameObject>();
    go->Reset();
    // ParseEntries has already made sure that a name, where given, is text.
    go->SetName(name != json.end() ? name->get<std::string>().c_str() : "GameObject");
    go->FinishLoading(kInstantiateOrCreateFromCode);
    // Listed before the components are read, so that an object left half made by an error is still
    // destroyed.
    m_CreatedGameObjects.push_back(go);
    EntryInstance& instance = file.entries[size_t(index)];
    instance.object = go;
    auto components = json.find("components");
    if (components == json.end())
        return true;
    if (!components->is_array())
        return Fail(path, entry.displayName, "", "components", "expected a list of components");
    // The components already matched to an element of the list. If class X brings a required Y
    // along, the list X, Y, Y makes X with its Y, gives that Y to the second element, and makes a
    // new Y for the third.
    std::set<Object*> claimed;
    for (const ContentJson& component : *components)
    {
        if (!component.is_object())
            return Fail(path, entry.displayName, "", "components", "a component is a JSON object");
        auto cls = component.find("class");
        auto script = component.find("script");
        Object* scriptAsset = nullptr;
        int classID;
        std::string label;
        if (script != component.end())
        {
            if (!script->is_string())
                return Fail(path, entry.displayName, "MonoBehaviour", "script",
                            "expected the script's class name");
            label = script->get<std::string>();
            std::string error;
            scriptAsset = m_Scripts->FindBehaviourScript(label, error);
            if (scriptAsset == nullptr)
                return Fail(path, entry.displayName, label, "script", error);
            classID = ClassID(MonoBehaviour);
            if (!Object::IsClassRegistered(classID))
                return Fail(
                    path, entry.displayName, label, "",
                    "script components need class 'MonoBehaviour', which this engine does not have yet");
        }
        else
        {
            if (cls == component.end() || !cls->is_string())
                return Fail(path, entry.displayName, "", "class",
                            "a component names its class (\"class\") or its script (\"script\")");
            label = cls->get<std::string>();
            classID = Object::StringToClassIDFromString(label);
            if (classID < 0 || !Object::IsClassRegistered(classID))
                return Fail(path, entry.displayName, label, "", "unknown class " + Quote(label));
            if (!Object::IsDerivedFromClassID(classID, ClassID(Component)))
                return Fail(path, entry.displayName, label, "",
                            "class " + Quote(label) + " is not a component");
        }
        // A component added already because another one requires it is this entry's.
        Component* made = nullptr;
        // Script components are not searched for. They share the class ID of MonoBehaviour, so a
        // match by class ID could hand one script's component to another script.
        if (scriptAsset == nullptr)
            for (int i = 0; i < go->GetComponentCount(); ++i)
            {
                Component* existing = go->GetComponentPtrAtIndex(i);
                // insert is reached only for a component of the right class, and succeeds only if
                // no earlier element has claimed it.
                if (existing && existing->GetClassID() == classID && claimed.insert(existing).second)
                {
                    made = existing;
                    break;
                }
            }
        if (made == nullptr)
        {
            std::string error;
            made = AddComponent(*go, classID, scriptAsset, &error);
            if (made == nullptr)
                return Fail(path, entry.displayName, label, "", error);
            claimed.insert(made);
        }
        instance.components.push_back(made);
    }
    return true;
}

// Gives an object its output and local ID. With 0 it takes the output's next free number; a number
// chosen by the caller moves the counter past it if need be. In a level file counting from 1000, a
// manager with ID 5 leaves the counter at 1000. In a file counting from 1, it would move to 6.
SInt32 Builder::PlaceObject(Object* object, int output, SInt32 localID)
{
    Output& out = m_Outputs[size_t(output)];
    if (localID == 0)
        localID = out.nextLocalID++;
    else
        out.nextLocalID = std::max(out.nextLocalID, localID + 1);
    // Placing an object a second time would replace this record but list the object twice for the
    // writer, so callers place an object only once.
    m_Placement[object->GetInstanceID()] = Placement{output, localID};
    m_PlacementOrder.push_back(object->GetInstanceID());
    ++out.objectCount;
    return localID;
}

// Puts an entry into an output and queues it for filling. For a game object this takes in the
// whole tree, even if only a child deep inside was asked for, so a hierarchy is not split between
// files.
bool Builder::Place(FileInstance& file, int index, int output)
{
    const SourceFile& source = *file.source;
    // A game object goes with its whole hierarchy, each game object followed by its components.
    std::vector<int> order;
    int root = index;
    // Climbs from the entry to the root of its tree. ParseEntries has ruled out cycles, so the
    // climb ends.
    if (source.entries[size_t(index)].isGameObject)
        while (source.entries[size_t(root)].parent >= 0)
            root = source.entries[size_t(root)].parent;
    order.push_back(root);
    // The list grows while it is walked, which visits the tree level by level: if A has the
    // children B and C, and B has the child D, the order is A, B, C, D.
    for (size_t i = 0; i < order.size(); ++i)
        for (int child : source.entries[size_t(order[i])].children)
            order.push_back(child);
    // Sorting by index gives the objects of a scene's tree local IDs in the order of the source,
    // whatever their nesting.
    if (file.source->isScene)
        std::sort(order.begin(), order.end());
    for (int entry : order)
    {
        EntryInstance& instance = file.entries[size_t(entry)];
        if (instance.placed)
            continue;
        instance.placed = true;
        PlaceObject(instance.object, output);
        for (Object* component : instance.components)
            PlaceObject(component, output);
        m_Queue.emplace_back(&file, entry);
    }
    return true;
}

namespace
{
// Accepts the short or the full class name of the script. Only the component's own class counts,
// not its base classes, unlike in ScriptDerivesFrom.
bool IsScriptOfClass(Object& component, const std::string& name)
{
    if (!component.IsScriptBehaviour())
        return false;
    const MonoBehaviour& behaviour = static_cast<MonoBehaviour&>(component);
    return behaviour.GetScriptClassName() == name || behaviour.GetScriptFullClassName() == name;
}

// Walks from the script's class up through its base classes. mono gives the name without its
// namespace, so className must be the short one. A script without a class matches nothing.
bool ScriptDerivesFrom(Object& target, const std::string& className)
{
    if (!target.IsScriptBehaviour())
        return false;
    for (MonoClass* klass = static_cast<MonoBehaviour&>(target).GetClass(); klass != nullptr;
         klass = mono_class_get_parent(klass))
        if (className == mono_class_get_name(klass))
            return true;
    return false;
}
} // namespace

// Turns a reference into the instance ID of an object of the current unit. The forms are "#Name"
// in the current file, "file.json#Name", either of them with "/Class" or "/Class[n]" for a
// component, and the bare name of an imported file for its first entry. The file's objects are
// made if need be, and a target not yet placed is placed and queued. On failure the reason goes
// into error, and the caller reports it with the field.
bool Builder::Resolve(const std::string& text, const std::string& wantedClass, SInt32& instanceID,
                      std::string& error)
{
    // A behaviour class's script by name ("script:LevelUpPanel"), as a clip's curve on a script field names
    // it.
    static const std::string kScriptPrefix = "script:";
    // Script assets are not placed here. PlaceScripts and BuildBundle place those of a unit later,
    // from the list ContentScripts keeps for its scope.
    if (wantedClass == "MonoScript" && text.compare(0, kScriptPrefix.size(), kScriptPrefix) == 0)
    {
        MonoScript* script = m_Scripts->FindBehaviourScript(text.substr(kScriptPrefix.size()), error);
        if (script == nullptr)
            return false;
        instanceID = script->GetInstanceID();
        return true;
    }
    const size_t hash = text.find('#');
    // "file.json#Lamp/Light[1]" splits into the file "file.json" and the object "Lamp/Light[1]",
    // which is taken apart further down. With "#Lamp" the file part is empty and the current file
    // is meant.
    std::string filePart = hash == std::string::npos ? text : text.substr(0, hash);
    std::string objectPart = hash == std::string::npos ? std::string() : text.substr(hash + 1);
    FileInstance* file = nullptr;
    if (filePart.empty())
    {
        if (m_CurrentFile == nullptr)
        {
            error = "reference " + Quote(text) + " names no file";
            return false;
        }
        file = m_CurrentFile;
    }
    else
    {
        const std::string path = NormalizePath(filePart);
        // Without a '#' only an imported file will do, since its first entry stands for the whole
        // file. A JSON file has to say which of its objects is meant.
        if (hash == std::string::npos && FindContentFileImporter(path) == nullptr)
        {
            error = "reference " + Quote(text) +
                    " names no object (\"#Name\" in this file, \"file.json#Name\" in another)";
            return false;
        }
        const std::string from = m_CurrentFile ? m_CurrentFile->source->path : m_ProjectFile;
        auto source = m_Sources.find(path);
        // A scene's objects belong to its own level, so no other file may name them. A scene may
        // still name itself in full.
        if (source != m_Sources.end() && source->second->isScene &&
            (m_CurrentFile == nullptr || m_CurrentFile->source != source->second.get()))
        {
            error = "reference " + Quote(text) + " names an object of another scene";
            return false;
        }
        if (source == m_Sources.end() && !fs::is_regular_file(fs::path(m_Content) / path))
        {
            error = "reference " + Quote(text) + " names the file " + Quote(path) + ", which does not exist";
            return false;
        }
        FileInstance* saved = m_CurrentFile;
        file = Instantiate(*m_Unit, path, from);
        m_CurrentFile = saved;
        if (file == nullptr)
        {
            // Fail has stored the complete message, which becomes the text of this reference's
            // error. The flag has to be cleared as well, because Fail keeps only the first error
            // and would drop the caller's.
            error = m_Error;
            m_Failed = false; // the caller reports it with the field
            return false;
        }
    }
    const SourceFile& source = *file->source;
    int index = -1;
    std::string componentClass;
    // An import may have given no entries; the reference then names no object.
    if (hash == std::string::npos)
        index = source.entries.empty() ? -1 : 0;
    else
    {
        // Local names cannot hold a '/', so the first one ends the name and begins the component's
        // class.
        const size_t slash = objectPart.find('/');
        const std::string name = slash == std::string::npos ? objectPart : objectPart.substr(0, slash);
        if (slash != std::string::npos)
            componentClass = objectPart.substr(slash + 1);
        auto found = source.names.find(name);
        if (found != source.names.end())
            index = found->second;
    }
    if (index < 0)
    {
        error = "reference " + Quote(text) + " names no object";
        return false;
    }
    const EntryInstance& entry = file->entries[size_t(index)];
    Object* target = entry.object;
    if (!componentClass.empty())
    {
        // An engine class, or the class of a script component; "Class[n]" is the game object's n-th one
        // (from 0).
        int ordinal = 0;
        const size_t bracket = componentClass.find('[');
        if (bracket != std::string::npos)
        {
            const std::string digits = componentClass.substr(bracket + 1);
            // Two to four characters including the bracket leave one to three digits, so stoi
            // reads at most 999. For "12]" the first character that is no digit is the last one,
            // as required; "1x]" fails there.
            if (digits.size() < 2 || digits.size() > 4 || digits.back() != ']' ||
                digits.find_first_not_of("0123456789") != digits.size() - 1)
            {
                error = "reference " + Quote(text) + " names no object: expected Class[n]";
                return false;
            }
            ordinal = std::stoi(digits.substr(0, digits.size() - 1));
            componentClass = componentClass.substr(0, bracket);
        }
        // Negative for a name that is no engine class; the search below then takes it for the
        // class of a script.
        const int classID = Object::StringToClassIDFromString(componentClass);
        if (!source.entries[size_t(index)].isGameObject)
        {
            error = "reference " + Quote(text) + " names no object";
            return false;
        }
        target = nullptr;
        int skip = ordinal;
        // skip-- is reached only by components that match. For n = 1 the first match brings skip
        // from 1 to 0 and is passed over, and the second is taken. An engine class also accepts
        // classes derived from it, while a script class must match by name.
        for (Object* component : entry.components)
            if ((classID >= 0 ? component->IsDerivedFrom(classID)
                              : IsScriptOfClass(*component, componentClass)) &&
                skip-- == 0)
            {
                target = component;
                break;
            }
        if (target == nullptr)
        {
            error = "reference " + Quote(text) + " names no object: the game object has no " + componentClass;
            return false;
        }
    }
    // Script fields name their class with a '$': an engine class, or a script class the target's script
    // must be or derive from.
    const bool scriptField = !wantedClass.empty() && wantedClass[0] == '$';
    const std::string wantedName = scriptField ? wantedClass.substr(1) : wantedClass;
    const int wanted = Object::StringToClassIDFromString(wantedName);
    // A wanted name that is no engine class limits the target only in a script field, where it is
    // taken for a script class. For other fields such a name sets no limit.
    if ((wanted >= 0 && !target->IsDerivedFrom(wanted)) ||
        (wanted < 0 && scriptField && !ScriptDerivesFrom(*target, wantedName)))
    {
        const std::string found = target->IsScriptBehaviour()
                                      ? static_cast<MonoBehaviour*>(target)->GetScriptClassName()
                                      : std::string(target->GetClassName());
        error = "reference " + Quote(text) + " names a " + found + ", the field wants a " + wantedName;
        return false;
    }
    // The first reference to an asset is what brings it into the build. In the player's unit it
    // goes into the shared file of the level being built, and later levels refer to it there. It
    // is only queued, not filled, so objects that refer to each other do not recurse.
    if (!entry.placed && !Place(*file, index, m_Unit->sharedOutput))
        return false;
    instanceID = target->GetInstanceID();
    return true;
}

// Runs the class step for an object, where its class has one, before the fields are filled. The
// step gets the entry as the source has it, while the keys it handles are taken out of the copy in
// fields, so that the filler does not take them for engine fields.
bool Builder::ApplyStep(Object& object, const ContentJson& entry, ContentJson& fields,
                        const std::string& file, const std::string& name, const std::string& component)
{
    const ContentClassStep* step = FindContentClassStep(object.GetClassID());
    if (step == nullptr)
        return true;
    for (const std::string& key : step->keys)
        fields.erase(key);
    // The builder passes itself as the resolver, so a step can refer to objects of other files and
    // bring them into the build.
    ContentStepContext context{m_Content, file, this};
    // Files the step reads through the context are noted as inputs of the build.
    context.reads = &m_Read;
    std::string error;
    if (!step->apply(object, entry, context, error))
        return Fail(file, name, component, "", error);
    // A "file" may be read by a library (the mesh importer) rather than through the context.
    if (entry.contains("file") && entry["file"].is_string())
        m_Read.insert((fs::path(m_Content) / entry["file"].get<std::string>()).string());
    return true;
}

// Judges the values as the source gives them and by the script name written there, so only the
// name tested below is looked at. A Duration that is absent, not a number, 0 or negative gives a
// warning, and the build goes on.
void Builder::CheckScriptFields(const std::string& script, const ContentJson& fields, const std::string& file,
                                const std::string& object)
{
    if (script == "OrbitCameraShot")
    {
        auto duration = fields.find("Duration");
        if (duration == fields.end() || !duration->is_number() || duration->get<double>() <= 0)
            Warn(file, object, script, "Duration",
                 "a duration of 0 or less holds the shot at the end of its blend curve");
    }
}

// Fills an object's fields from JSON and then runs the class step's finish hook. References among
// the fields go through Resolve and may queue more entries. presets holds instance IDs for fields
// the builder has looked up itself, such as a script; it is null when there are none.
bool Builder::FillObject(Object& object, const ContentJson& fields, const std::string& file,
                         const std::string& name, const std::string& component,
                         const std::map<std::string, SInt32>* presets)
{
    FillSettings settings;
    settings.presetReferences = presets;
    std::string field, message;
    if (object.IsScriptBehaviour())
    {
        // The script's own fields appear once the script is set.
        settings.ignoreUnknownFields = true;
        // The first pass sets the script and lets names pass that are not known yet. The second
        // pass fills the same fields again with the script's own fields present, and no longer
        // ignores unknown names, so a misspelt field is caught there.
        if (!FillObjectFromJson(object, fields, *this, settings, field, message))
            return Fail(file, name, component, field, message);
        settings.ignoreUnknownFields = false;
    }
    else
    {
        // Objects of one engine class share a tree, built from the first one filled. Script
        // objects leave settings.typeTree unset, because their fields vary from script to script.
        auto cached = m_TypeTrees.find(object.GetClassID());
        if (cached == m_TypeTrees.end())
        {
            cached = m_TypeTrees.emplace(object.GetClassID(), TypeTree()).first;
            BuildTypeTree(object, cached->second, settings.flags);
        }
        settings.typeTree = &cached->second;
    }
    if (!FillObjectFromJson(object, fields, *this, settings, field, message))
        return Fail(file, name, component, field, message);
    if (const ContentClassStep* step = FindContentClassStep(object.GetClassID()))
        if (step->finish)
            step->finish(object);
    return true;
}

// Copies a JSON object without the keys the builder reads itself. {"class": "X", "m_Size": 2}
// without "class" leaves {"m_Size": 2}, so that only field names reach the filler.
ContentJson WithoutKeys(const ContentJson& json, std::initializer_list<const char*> keys)
{
    ContentJson fields = ContentJson::object();
    for (auto it = json.begin(); it != json.end(); ++it)
    {
        bool reserved = false;
        for (const char* key : keys)
            reserved = reserved || it.key() == key;
        if (!reserved)
            fields[it.key()] = it.value();
    }
    return fields;
}

// Fills the objects of one placed entry: an asset, or a game object's components in turn and then
// the game object itself. By now Instantiate has made the whole file, so a reference to any entry
// in it finds an object, filled or not.
bool Builder::FillEntry(FileInstance& file, int index)
{
    const SourceEntry& entry = file.source->entries[size_t(index)];
    EntryInstance& instance = file.entries[size_t(index)];
    const std::string& path = file.source->path;
    // From here on, "#Name" in the fields of this entry is looked up in its own file.
    m_CurrentFile = &file;
    const ContentJson& json = *entry.json;
    if (!entry.isGameObject)
    {
        ContentJson fields = WithoutKeys(json, {"class", "id", "name", "script"});
        // The source's "name" becomes the engine field m_Name; it was left out of the copy above
        // and comes back under the name the filler knows.
        if (json.contains("name"))
            fields["m_Name"] = json["name"];
        std::string label = instance.object->GetClassName();
        std::map<std::string, SInt32> presets;
        if (json.contains("script"))
        {
            // Its script, then the script's own fields, as for a script component.
            label = json["script"].get<std::string>();
            std::string error;
            // CreateScriptObject made the same lookup with success, so the result is used without
            // a test.
            presets["m_Script"] = m_Scripts->FindScriptableObjectScript(label, error)->GetInstanceID();
        }
        // The step gets the full source, including the keys left out of fields, and may take
        // further keys out of fields.
        if (!ApplyStep(*instance.object, json, fields, path, entry.displayName, label))
            return false;
        return FillObject(*instance.object, fields, path, entry.displayName, label,
                          presets.empty() ? nullptr : &presets);
    }
    auto components = json.find("components");
    for (size_t i = 0; i < instance.components.size(); ++i)
    {
        Object& component = *instance.components[i];
        // The lists run parallel: CreateGameObject added one component to the instance for each
        // element of the source.
        const ContentJson& source = (*components)[i];
        ContentJson componentFields = WithoutKeys(source, {"class", "script"});
        std::map<std::string, SInt32> presets;
        std::string label = component.GetClassName();
        if (source.contains("script"))
        {
            label = source["script"].get<std::string>();
            std::string error;
            // The same lookup succeeded in CreateGameObject. Preset references carry an instance
            // ID, so no reference text has to be parsed for the script.
            presets["m_Script"] = m_Scripts->FindBehaviourScript(label, error)->GetInstanceID();
        }
        if (!ApplyStep(component, source, componentFields, path, entry.displayName, label))
            return false;
        if (!FillObject(component, componentFields, path, entry.displayName, label,
                        presets.empty() ? nullptr : &presets))
            return false;
        if (source.contains("script"))
            CheckScriptFields(label, componentFields, path, entry.displayName);
    }
    // The game object's own fields last: it becomes active only as a field, its components filled.
    ContentJson fields = WithoutKeys(json, {"class", "id", "name", "parent", "components"});
    if (json.contains("name"))
        fields["m_Name"] = json["name"];
    // A source that says nothing about it gets an active game object. Only the stored field is
    // set; the object itself is not activated in the builder.
    if (!fields.contains("m_IsActive"))
        fields["m_IsActive"] = true;
    return FillObject(*instance.object, fields, path, entry.displayName, "", nullptr);
}

// Fills queued entries until none is left. Filling may place and queue more, so the size is read
// again on each round, and the loop ends once no new entry is reached.
bool Builder::DrainQueue()
{
    while (m_QueueHead < m_Queue.size())
    {
        // Copied, not referenced: filling may add to m_Queue, and a growing vector moves its
        // elements.
        const std::pair<FileInstance*, int> next = m_Queue[m_QueueHead++];
        if (!FillEntry(*next.first, next.second))
            return false;
    }
    return true;
}

// Makes, fills and places the managers of a level, or those of the project when global is set. A
// class must derive from the matching base and have a slot in the manager context. Assets that the
// managers refer to are only queued; the caller drains the queue.
bool Builder::BuildManagers(const ContentJson& managers, int output, bool global, const std::string& file)
{
    for (auto it = managers.begin(); it != managers.end(); ++it)
    {
        const std::string& className = it.key();
        const int classID = Object::StringToClassIDFromString(className);
        if (classID < 0 || !Object::IsClassRegistered(classID))
            return Fail(file, className, "", "", "unknown class " + Quote(className));
        const int base = global ? ClassID(GlobalGameManager) : ClassID(LevelGameManager);
        int slot = -1;
        // Finds the class's position in the context's table. A class without one is refused below,
        // as its local ID comes from that position.
        for (int i = 0; i < ManagerContext::kManagerCount; ++i)
            if (GetManagerContext().m_ManagerClassIDs[i] == classID)
                slot = i;
        if (!Object::IsDerivedFromClassID(classID, base) || slot < 0)
            return Fail(file, className, "", "",
                        Quote(className) + (global ? " is not a global manager" : " is not a level manager"));
        if (!it->is_object())
            return Fail(file, className, "", "", "expected an object of fields");
        ContentJson fields = *it;
        if (classID == ClassID(BuildSettings))
        {
            if (fields.contains("levels"))
                return Fail(file, className, "", "levels", "the level list is the project's \"levels\"");
            // Taken from the loaded scenes in the order in which BuildLevels numbers the files, so
            // the list and the level files agree.
            ContentJson levels = ContentJson::array();
            for (SourceFile* level : m_Levels)
                levels.push_back(level->path);
            fields["levels"] = levels;
        }
        Object* manager = nullptr;
        if (classID == ClassID(MonoManager) && m_Scripts->IsHostRunning())
        {
            // The running host's, which holds the build's scripts; its own settings come back afterwards.
            manager = GetMonoManagerPtr();
            // Saved before the fill replaces them with the project's. This manager belongs to the
            // running host, so unlike the ones made below it is not listed for destruction.
            m_HostAssemblyNames = GetMonoManager().GetAssemblyNames();
            m_RestoreHost = true;
        }
        else
        {
            manager = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
            if (manager == nullptr)
                return Fail(file, className, "", "", "class " + Quote(className) + " cannot be made");
            manager->Reset();
            m_CreatedObjects.push_back(manager);
        }
        // With no current file, "#Name" means nothing in a manager's fields; references there must
        // name their file.
        m_CurrentFile = nullptr;
        if (!FillObject(*manager, fields, file, className, "", nullptr))
            return false;
        manager->CheckConsistency();
        // The slot fixes the ID, slot 0 giving 1. The + 1 is needed because 0 would ask
        // PlaceObject for the next free number.
        PlaceObject(manager, output, slot + 1);
    }
    return true;
}

// The scope is the unit's position in the list. BuildLevels adds the first unit, so the player has
// scope 0 and the bundles follow with 1, 2 and so on.
Unit* Builder::AddUnit()
{
    Unit* unit = m_Units.emplace_back(std::make_unique<Unit>()).get();
    unit->scope = int(m_Units.size()) - 1;
    return unit;
}

// Switches reference resolving and script lookup together. If the scope stayed behind, objects of
// this unit would be bound to another unit's script assets.
void Builder::UseUnit(Unit* unit)
{
    m_Unit = unit;
    m_Scripts->SetScope(unit->scope);
}

// Builds the player's levels. The outputs are declared first; then each level in turn is
// instantiated, given its managers, placed, filled and, where asked, baked. An asset used by
// several levels therefore lies in the shared file of the first level that reaches it, and the
// later ones refer to it there.
bool Builder::BuildLevels()
{
    Unit* unit = AddUnit();
    UseUnit(unit);
    m_PlayerUnit = unit;
    for (size_t i = 0; i < m_Levels.size(); ++i)
    {
        // The first scene goes into mainData, which also holds the global managers, so the others
        // are numbered one lower: the scene at index 1 is level0, the one at index 2 is level1.
        const std::string levelName = i == 0 ? "mainData" : "level" + std::to_string(i - 1);
        m_LevelOutputs.push_back(int(m_Outputs.size()));
        m_Outputs.push_back(
            Output(levelName, m_Data, i == 0 ? m_ProjectFile + ", " + m_Levels[i]->path : m_Levels[i]->path));
        m_Outputs.back().nextLocalID = kFirstSceneLocalID;
    }
    for (size_t i = 0; i < m_Levels.size(); ++i)
    {
        m_SharedOutputs.push_back(int(m_Outputs.size()));
        m_Outputs.push_back(
            Output("sharedassets" + std::to_string(i) + ".assets", m_Data, m_Levels[i]->path + " assets"));
    }
    for (size_t i = 0; i < m_Levels.size(); ++i)
    {
        // Assets first reached from now on are placed in this level's shared file.
        unit->sharedOutput = m_SharedOutputs[i];
        FileInstance* scene = Instantiate(*unit, m_Levels[i]->path, m_ProjectFile);
        if (scene == nullptr)
            return false;
        const ContentJson& root = m_Levels[i]->root;
        auto managers = root.find("managers");
        auto occlusion = root.find("occlusion");
        // A copy, because the occlusion branch below may add a Scene to it; the loaded source
        // stays as it was read.
        ContentJson levelManagers = managers != root.end() ? *managers : ContentJson::object();
        if (!levelManagers.is_object())
            return Fail(m_Levels[i]->path, "", "", "managers", "expected an object of managers by class name");
        if (occlusion != root.end())
        {
            // The bake fills the level's Scene.
            ContentJson& sceneFields = levelManagers["Scene"];
            // The lookup above has added a null "Scene" if the source has none. As an empty object
            // it makes BuildManagers create the Scene that BakeOcclusion looks for.
            if (sceneFields.is_null())
                sceneFields = ContentJson::object();
            for (const char* key : {"m_PVSData", "m_PVSObjectsArray"})
                if (sceneFields.is_object() && sceneFields.contains(key))
                    return Fail(m_Levels[i]->path, "Scene", "", key,
                                "the level's \"occlusion\" bake writes this field");
        }
        if (!levelManagers.empty() && !BuildManagers(levelManagers, m_LevelOutputs[i], false, m_Levels[i]->path))
            return false;
        // The entries of a scene are placed whether or not something refers to them, while those
        // of an asset file are placed only when reached.
        for (size_t e = 0; e < scene->entries.size(); ++e)
        {
            const bool gameObject = scene->source->entries[e].isGameObject;
            // Assets described inside the scene file go to the shared file, game objects to the
            // level's own. An asset may have been placed already through a reference, and a child
            // through its root.
            if (!scene->entries[e].placed &&
                !Place(*scene, int(e), gameObject ? m_LevelOutputs[i] : m_SharedOutputs[i]))
                return false;
        }
        if (!DrainQueue())
            return false;
        // Comes after the queue is empty, so that the bake works on filled objects.
        if (occlusion != root.end() && !BakeOcclusion(*scene, *occlusion, m_LevelOutputs[i]))
            return false;
    }
    return true;
}

// Finds the Scene made for this level, resolves the game objects under "static", and hands both to
// the bake, which writes its result into the Scene. The level's managers and objects must be
// placed beforehand.
bool Builder::BakeOcclusion(FileInstance& scene, const ContentJson& entry, int output)
{
    const std::string& path = scene.source->path;
    if (!entry.is_object())
        return Fail(path, "", "", "occlusion", "expected the bake {\"cells\", \"static\", \"occluders\"}");
    Scene* target = nullptr;
    // Several levels may have made a Scene by now. The placement tells which one lies in this
    // level's file; created objects that were never placed are passed over.
    for (Object* object : m_CreatedObjects)
    {
        auto placed = m_Placement.find(object->GetInstanceID());
        if (object->GetClassID() == ClassID(Scene) && placed != m_Placement.end() && placed->second.output == output)
            target = static_cast<Scene*>(object);
    }
    if (target == nullptr)
        return Fail(path, "Scene", "", "", "the level has no Scene to bake into");
    std::vector<GameObject*> roots;
    auto statics = entry.find("static");
    // "static" may be left out; the bake then gets an empty list of roots.
    if (statics != entry.end())
    {
        if (!statics->is_array())
            return Fail(path, "", "", "occlusion.static", "expected a list of game objects (\"#Scenery\")");
        // Lets a reference such as "#Scenery" find the objects of this scene, as the queue has
        // left another file or none as the current one.
        m_CurrentFile = &scene;
        for (size_t k = 0; k < statics->size(); ++k)
        {
            const std::string field = "occlusion.static[" + std::to_string(k) + "]";
            const ContentJson& reference = (*statics)[k];
            SInt32 id = 0;
            std::string error;
            if (!reference.is_string())
                return Fail(path, "", "", field, "expected a reference to a game object");
            if (!Resolve(reference.get<std::string>(), "GameObject", id, error))
                return Fail(path, "", "", field, error);
            // Resolve has checked that the target is a GameObject, so the cast holds.
            roots.push_back(static_cast<GameObject*>(Object::IDToPointerNoLock(id)));
        }
        m_CurrentFile = nullptr;
    }
    ContentOcclusionError error;
    if (!BakeContentOcclusion(entry, roots, *target, error))
        return Fail(path, "", "", error.field, error.message);
    return true;
}

// Builds one asset bundle as a unit of its own, with its own copies of the objects it uses and a
// single output. The listed assets are resolved and filled, then the script assets are placed,
// then the preload ranges are worked out from the finished placement, and last the AssetBundle
// object that holds them is made.
bool Builder::BuildBundle(const std::string& name)
{
    const ContentJson& root = m_Project->root;
    auto bundles = root.find("bundles");
    if (bundles == root.end() || !bundles->contains(name))
        return Fail(m_ProjectFile, name, "", "bundles", "the project has no asset bundle " + Quote(name));
    const ContentJson& definition = (*bundles)[name];
    const std::string where = "bundles." + name;
    // The name is part of the bundle's file name.
    if (!IsPlainPathName(name) || name.find_first_of(" \t") != std::string::npos)
        return Fail(m_ProjectFile, name, "", where,
                    "a bundle's name is a plain file name (no spaces, '/', '\\' or \"..\")");
    if (!definition.is_object() || !definition.contains("assets") || !definition["assets"].is_object())
        return Fail(m_ProjectFile, name, "", where + ".assets",
                    "a bundle lists its assets by path in \"assets\"");
    for (auto it = definition.begin(); it != definition.end(); ++it)
        if (it.key() != "assets" && it.key() != "main")
            return Fail(m_ProjectFile, name, "", where, "unknown key " + Quote(it.key()));

    Unit* unit = AddUnit();
    UseUnit(unit);
    const int output = int(m_Outputs.size());
    m_Outputs.push_back(Output("CustomAssetBundle-" + name, m_Bundles, "bundle " + name));
    m_Outputs.back().inlineArrays = true;
    // Whatever a reference reaches from here on goes into the bundle's file, so the bundle needs
    // no shared file beside it.
    unit->sharedOutput = output;
    m_Outputs.back().nextLocalID = 2; // 1 is the bundle's own object

    struct Entry
    {
        std::string path;
        SInt32 asset;
    };
    std::vector<Entry> assets;
    m_CurrentFile = nullptr;
    for (auto it = definition["assets"].begin(); it != definition["assets"].end(); ++it)
    {
        if (!it->is_string())
            return Fail(m_ProjectFile, name, "", where + ".assets." + it.key(), "expected a reference");
        SInt32 id = 0;
        std::string error;
        if (!Resolve(it->get<std::string>(), "Object", id, error))
            return Fail(m_ProjectFile, name, "", where + ".assets." + it.key(), error);
        // Asset paths are stored in lower case however the project spells them, whereas resource
        // paths with capitals are refused.
        std::string path = it.key();
        std::transform(path.begin(), path.end(), path.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        assets.push_back(Entry{path, id});
        // Drained after each asset, so the objects one asset reaches are numbered before those
        // first reached by the next.
        if (!DrainQueue())
            return false;
    }
    SInt32 mainAsset = 0;
    if (definition.contains("main"))
    {
        std::string error;
        // Resolve gives a reason when it fails, so an empty error below means that "main" was not
        // text.
        if (!definition["main"].is_string() ||
            !Resolve(definition["main"].get<std::string>(), "Object", mainAsset, error))
            return Fail(m_ProjectFile, name, "", where + ".main",
                        error.empty() ? "expected a reference" : error);
        if (!DrainQueue())
            return false;
    }
    // The bundle holds the script assets of its own objects, so that it loads on its own.
    for (MonoScript* script : m_Scripts->GetScripts(unit->scope))
        PlaceObject(script, output);

    // Each asset's preload range: the asset and everything of the bundle it reaches.
    ContentJson preload = ContentJson::array();
    ContentJson container = ContentJson::array();
    // Appends what an asset reaches to the preload table and returns its range there. Ranges may
    // repeat objects: if A and B both reach T, the table is A, T, B, T, with start 0 and size 2
    // for A, and start 2 and size 2 for B. The collector follows placed objects only, so
    // everything in the bundle has to be placed before this is called.
    auto rangeOf = [&](SInt32 asset)
    {
        OutputCollector collector(m_Placement, output);
        collector.RemapID(asset, 0);
        const int start = int(preload.size());
        for (SInt32 id : collector.m_Order)
            preload.push_back(InstanceIDResolver::Make(id));
        return ContentJson{{"preloadIndex", start},
                           {"preloadSize", int(preload.size()) - start},
                           {"asset", InstanceIDResolver::Make(asset)}};
    };
    // Lowering the case can upset the order of the project's keys, so the paths are sorted
    // afterwards. Paths that have become equal keep their order.
    std::stable_sort(assets.begin(), assets.end(),
                     [](const Entry& a, const Entry& b) { return a.path < b.path; });
    for (const Entry& asset : assets)
        container.push_back(ContentJson::array({asset.path, rangeOf(asset.asset)}));
    // Without a "main" the record is still written, with an empty range and a null asset.
    ContentJson main = mainAsset != 0
                           ? rangeOf(mainAsset)
                           : ContentJson{{"preloadIndex", 0}, {"preloadSize", 0}, {"asset", nullptr}};

    AssetBundle* bundle = Object::Produce<AssetBundle>();
    bundle->Reset();
    m_CreatedObjects.push_back(bundle);
    // These fields refer to objects by instance ID, not by source name, so they need this resolver
    // in place of the builder's own.
    InstanceIDResolver ids;
    FillSettings settings;
    std::string field, message;
    const ContentJson fields = {
        {"m_Name", name}, {"m_PreloadTable", preload}, {"m_Container", container}, {"m_MainAsset", main}};
    if (!FillObjectFromJson(*bundle, fields, ids, settings, field, message))
        return Fail(m_ProjectFile, name, "AssetBundle", field, message);
    PlaceObject(bundle, output, 1);
    return true;
}

// Puts the player's script assets into the first level's file, where the other player files refer
// to them. It runs after the levels and the global managers have been filled, since either may
// still bring scripts in. The bundles' scripts have other scopes and are not touched.
void Builder::PlaceScripts()
{
    if (m_LevelOutputs.empty())
        return;
    for (MonoScript* script : m_Scripts->GetScripts(m_PlayerUnit->scope))
        PlaceObject(script, m_LevelOutputs[0]);
}

// Makes the text of the shipped asset database from the source the project names, and prepares
// what goes with it: the download containers in m_BundleDownloads and the local copies in
// m_LocalBundles. It reads m_BundleBytes, so the bundles must have been serialized. True with an
// empty document means that the project has no database.
bool Builder::MakeAssetDatabaseFile(std::string& document)
{
    document.clear();
    auto named = m_Project->root.find("assetDatabase");
    if (named == m_Project->root.end())
        return true;
    if (!named->is_string())
        return Fail(m_ProjectFile, "", "", "assetDatabase",
                    "expected the path of the asset database's source");
    const std::string path = NormalizePath(named->get<std::string>());
    std::string bytes;
    // The same bounds as in LoadSource: the source must lie inside the content folder. It is read
    // here directly, because it is no list of objects.
    if (path.empty() || path.compare(0, 3, "../") == 0 || fs::path(path).is_absolute() ||
        !ReadFile(path, bytes))
        return Fail(m_ProjectFile, "", "", "assetDatabase", "the source " + Quote(path) + " cannot be read");
    // The last argument turns exceptions off; text that cannot be parsed gives a discarded value
    // instead.
    const ContentJson source = ContentJson::parse(bytes, nullptr, false);
    if (source.is_discarded())
        return Fail(path, "", "", "", "the asset database's source is not JSON");
    // The key of the build's account signatures; a build without one signs with the empty key.
    const std::string configuration =
        m_Options.buildConfiguration.empty()
            ? (fs::path(m_Data).parent_path() / "BuildConfiguration.txt").string()
            : m_Options.buildConfiguration;
    std::string key;
    std::error_code code;
    // The key goes into the signatures, so the configuration counts as an input and a change to it
    // builds again.
    if (fs::is_regular_file(configuration, code))
        m_Read.insert(fs::absolute(configuration).string());
    if (!ReadBuildConfigurationSetting(configuration, kAssetDatabaseSigningKeySetting, key))
        key.clear();
    // A listed bundle is downloaded as a web-stream container: the database lists that container's SHA-1.
    std::map<std::string, std::string> digests;
    m_BundleDownloads.clear();
    auto listed = source.find("entries");
    if (source.is_object() && listed != source.end() && listed->is_array())
        for (const ContentJson& entry : *listed)
        {
            auto name = entry.is_object() ? entry.find("name") : entry.end();
            // Passes over entries without a usable name and bundles already done, so a container
            // is packed once even if its bundle is listed twice. A name that no bundle has is
            // passed over as well and is refused further down.
            if (name == entry.end() || !name->is_string() || digests.count(name->get<std::string>()))
                continue;
            auto bytes = m_BundleBytes.find(name->get<std::string>());
            if (bytes == m_BundleBytes.end())
                continue;
            // Inside the container the bundle has the same file name as its output, prefix
            // included.
            std::string container = WriteWebStream({{"CustomAssetBundle-" + bytes->first, bytes->second}},
                                                   WebStreamWriteOptions());
            digests[bytes->first] = Sha1Hex(container);
            // Moved away only after the digest was taken from it.
            m_BundleDownloads.emplace_back(bytes->first, std::move(container));
        }
    std::string error;
    if (!MakeAssetDatabase(source, digests, key, document, error))
        return Fail(path, "", "", "", error);
    // Every listed asset is a bundle of this build, shipped in the local asset folder the game scans.
    m_LocalBundles.clear();
    for (size_t i = 0; i < listed->size(); ++i)
    {
        const ContentJson& entry = (*listed)[i];
        const std::string name = entry["name"].get<std::string>();
        auto bytes = m_BundleBytes.find(name);
        if (bytes == m_BundleBytes.end())
            return Fail(path, name, "", "entries[" + std::to_string(i) + "].name",
                        "the asset database lists " + Quote(name) + ", but no bundle of " + m_ProjectFile +
                            " makes it (\"bundles\")");
        int version = 0;
        ReadAssetDatabaseVersion(entry, version);
        // The pointer stays valid because the elements of a std::map do not move, and
        // m_BundleBytes is not changed after this point.
        m_LocalBundles.emplace_back(std::string(kShippedFilesFolder) + "/" +
                                        LocalAssetFolderName(kLowestAssetQuality) +
                                        LocalAssetFileName(name, kLowestAssetQuality, version),
                                    &bytes->second);
    }
    return true;
}

// Serializes each output, compares it with the file on disk, and writes only what differs, to the
// temporary folder at first. The asset database and the files that go with it follow, as they are
// made from the bundles' bytes. The moves into place come last, so an error before them leaves the
// existing files as they were.
bool Builder::WriteOutputs(ContentBuildResult& result)
{
    struct Pending
    {
        std::string temporary, final;
    };
    std::vector<Pending> pending;
    // The objects grouped by output, in the order in which they were placed.
    std::vector<std::vector<std::pair<SInt32, Object*>>> perOutput(m_Outputs.size());
    for (SInt32 id : m_PlacementOrder)
    {
        const Placement& place = m_Placement[id];
        perOutput[size_t(place.output)].emplace_back(place.localID, FindLoadedObjectByInstanceID(id));
    }
    for (size_t o = 0; o < m_Outputs.size(); ++o)
    {
        const Output& output = m_Outputs[o];
        SerializedFileWriteSettings settings;
        settings.resourceImages = !output.inlineArrays;
        SerializedFileWriter writer(output.name, settings);
        for (const auto& object : perOutput[o])
            writer.AddObject(object.first, *object.second);
        // The writer is told the file and local ID of objects in other outputs, because a
        // reference to one of them is stored by those two and not by its instance ID.
        for (const auto& place : m_Placement)
            if (place.second.output != int(o))
                writer.MapObject(place.first, m_Outputs[size_t(place.second.output)].name,
                                 place.second.localID);
        dynamic_array<UInt8> bytes;
        if (!writer.WriteToBuffer(bytes))
            return Fail(output.description, "", "", "", "could not write " + output.name);
        // The file, and beside it the resource images its objects put their bulk arrays in.
        std::vector<std::pair<std::string, const dynamic_array<UInt8>*>> files{{output.name, &bytes}};
        for (int kind = 0; kind < kResourceImageKindCount; ++kind)
            if (writer.IsResourceImageUsed(ResourceImageKind(kind)))
                files.emplace_back(output.name + "." + GetResourceImageSuffix(kind),
                                   &writer.GetResourceImage(ResourceImageKind(kind)));
        bool allSame = true;
        for (const auto& file : files)
        {
            const std::string final = (fs::path(output.folder) / file.first).string();
            // Listed even when the file turns out unchanged. The saved state is made from these
            // lists, and a file missing from them would be removed as no longer made.
            m_Outputs[o].files.push_back(final);
            const dynamic_array<UInt8>& data = *file.second;
            std::string existing;
            // The sizes are compared first: std::equal reads as many bytes from the existing file
            // as the new data has.
            const bool same = ReadContentFile(final, existing) && existing.size() == data.size() &&
                              std::equal(data.begin(), data.end(), existing.begin(),
                                         [](UInt8 a, char b) { return a == UInt8(b); });
            if (same)
                continue;
            allSame = false;
            const fs::path temporary = fs::path(output.folder) / kTemporaryFolder / file.first;
            std::error_code code;
            fs::create_directories(temporary.parent_path(), code);
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data.data()), std::streamsize(data.size()));
            // Closed before the test, so that an error in writing out the last buffered bytes is
            // noticed as well.
            out.close();
            if (!out)
                return Fail(output.description, "", "", "", "could not write " + temporary.string());
            pending.push_back(Pending{temporary.string(), final});
        }
        // A bundle is told by the name BuildBundle gives its output. Its bytes are kept whether or
        // not the file has changed, since the asset database needs them either way.
        const std::string bundlePrefix = "CustomAssetBundle-";
        if (output.name.compare(0, bundlePrefix.size(), bundlePrefix) == 0)
            m_BundleBytes[output.name.substr(bundlePrefix.size())] =
                std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (m_Options.printProgress)
            PrintConsole("[%d/%d] %s -> %s (%d objects%s)\n", int(o + 1), int(m_Outputs.size()),
                         output.description.c_str(), output.name.c_str(), output.objectCount,
                         allSame ? ", unchanged" : "");
        (allSame ? result.unchangedFiles : result.writtenFiles).push_back(output.name);
    }
    // The shipped asset database, signed, with the digests of the bundles just made.
    std::string database;
    if (!MakeAssetDatabaseFile(database))
        return false;
    if (!database.empty())
    {
        const fs::path final = fs::path(m_Data) / kShippedFilesFolder / kAssetDatabaseFileName;
        std::string existing;
        const bool same = ReadContentFile(final.string(), existing) && existing == database;
        if (!same)
        {
            const fs::path temporary = fs::path(m_Data) / kTemporaryFolder / kAssetDatabaseFileName;
            std::error_code code;
            fs::create_directories(temporary.parent_path(), code);
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(database.data(), std::streamsize(database.size()));
            out.close();
            if (!out)
                return Fail(m_ProjectFile, "", "", "assetDatabase", "could not write " + temporary.string());
            pending.push_back(Pending{temporary.string(), final.string()});
        }
        // Added only now that the loop over the serialized outputs is done, as it holds no
        // objects. Being in m_Outputs, it takes part in the saved state like the other files.
        Output made(std::string(kShippedFilesFolder) + "/" + kAssetDatabaseFileName, m_Data,
                    "asset database");
        made.files.push_back(final.string());
        m_Outputs.push_back(made);
        (same ? result.unchangedFiles : result.writtenFiles).push_back(made.name);
        if (m_Options.printProgress)
            PrintConsole("-> asset database -> %s%s\n", made.name.c_str(), same ? " (unchanged)" : "");
    }
    // A made file of the data folder, written when its bytes changed.
    auto writeMade = [&](const std::string& name, const std::string& bytes, const std::string& description)
    {
        Output made(name, m_Data, description);
        const fs::path final = fs::path(m_Data) / made.name;
        std::string existing;
        const bool same = ReadContentFile(final.string(), existing) && existing == bytes;
        if (!same)
        {
            // The folders in the name are repeated below the temporary folder, so files with the
            // same base name in different folders do not collide there.
            const fs::path temporary = fs::path(m_Data) / kTemporaryFolder / made.name;
            std::error_code code;
            fs::create_directories(temporary.parent_path(), code);
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), std::streamsize(bytes.size()));
            out.close();
            if (!out)
                return Fail(m_ProjectFile, "", "", "assetDatabase", "could not write " + temporary.string());
            pending.push_back(Pending{temporary.string(), final.string()});
        }
        made.files.push_back(final.string());
        m_Outputs.push_back(made);
        (same ? result.unchangedFiles : result.writtenFiles).push_back(made.name);
        return true;
    };
    // The asset server's containers, in AssetServer/ beside the shipped files.
    for (const auto& download : m_BundleDownloads)
        if (!writeMade("AssetServer/CustomAssetBundle-" + download.first, download.second,
                       "download of bundle " + download.first))
            return false;
    // The listed bundles in the local asset folder, where the game finds them on a fresh device.
    for (const auto& local : m_LocalBundles)
        if (!writeMade(local.first, *local.second, "local copy of a listed bundle"))
            return false;
    // Everything is written: the new files take the places of the old ones.
    for (const Pending& file : pending)
    {
        std::error_code code;
        fs::create_directories(fs::path(file.final).parent_path(), code);
        // Replaces an existing file of that name. Both paths lie below the same output folder, so
        // the file is moved and need not be written a second time.
        fs::rename(file.temporary, file.final, code);
        if (code)
            return Fail(file.final, "", "", "", "could not move the new file into place: " + code.message());
    }
    // fs::remove takes away a folder only when it is empty. Its errors land in code and are not
    // looked at, so a folder left behind does not fail the build.
    std::error_code code;
    for (const Output& output : m_Outputs)
        fs::remove(fs::path(output.folder) / kTemporaryFolder, code);
    return true;
}

// Frees what the build has made, and works after a failed build too: game objects first, then
// assets and managers, then the host's settings, and the scripts last.
void Builder::DestroyObjects()
{
    // Destroying a root destroys its children.
    std::vector<GameObject*> roots;
    // The roots are collected before anything is destroyed, while the parent links can still be
    // followed.
    for (GameObject* go : m_CreatedGameObjects)
    {
        Transform* transform = go->QueryComponent<Transform>();
        // A game object without a Transform, as a failed build can leave behind, has no parent
        // either and is destroyed by itself.
        if (transform == nullptr || transform->GetParent() == nullptr)
            roots.push_back(go);
    }
    for (GameObject* go : roots)
        DestroyObjectHighLevel(go, true);
    m_CreatedGameObjects.clear();
    for (Object* object : m_CreatedObjects)
        DestroySingleObject(object);
    m_CreatedObjects.clear();
    // The host goes on running after the build, so it gets back the assembly names it had before.
    if (m_RestoreHost && GetMonoManagerPtr())
        GetMonoManager().SetAssemblyNames(m_HostAssemblyNames);
    // Released last, because script objects destroyed above refer to its script assets.
    m_Scripts.reset();
}

// Runs the build. If the saved state is up to date, it ends at once. Otherwise it builds the
// levels, then the bundles, then the global managers, places the player's scripts and writes the
// files. The state is saved only once the files are in place, so a failed build is not taken for a
// finished one. False means that GetError has the reason.
bool Builder::Run(ContentBuildResult& result)
{
    const std::string statePath =
        m_Options.statePath.empty() ? std::string() : fs::absolute(m_Options.statePath).string();
    ContentState previous;
    // Without a state path nothing is loaded, so the run builds in full, though unchanged files
    // are still left alone when writing.
    const bool hadState = !statePath.empty() && previous.Load(statePath);
    // A state made from another project file says nothing about this one.
    const bool sameProject = previous.inputs.count((fs::path(m_Content) / m_ProjectFile).string()) != 0;
    if (hadState && sameProject && previous.IsUpToDate())
    {
        result.succeeded = true;
        result.upToDate = true;
        if (m_Options.printProgress)
            PrintConsole("-> content is up to date (%s)\n", m_Data.c_str());
        return true;
    }
    RegisterBuiltinContentKinds();
    BeginContentSceneSteps();
    if (!LoadProject() || !BuildLevels())
        return false;
    // Every bundle the project lists, on every build.
    auto bundles = m_Project->root.find("bundles");
    if (bundles != m_Project->root.end())
        for (auto it = bundles->begin(); it != bundles->end(); ++it)
            if (!BuildBundle(it.key()))
                return false;
    // Assets the global managers reach go with the first level.
    UseUnit(m_PlayerUnit);
    // BuildLevels has left this at the last level's shared file, so it is set back to the first
    // before the managers bring in assets.
    m_Unit->sharedOutput = m_SharedOutputs[0];
    auto managers = m_Project->root.find("managers");
    if (managers != m_Project->root.end() &&
        (!BuildManagers(*managers, m_LevelOutputs[0], true, m_ProjectFile) || !DrainQueue()))
        return false;
    PlaceScripts();
    for (const Output& output : m_Outputs)
        result.objectCount += output.objectCount;
    if (!WriteOutputs(result))
        return false;

    if (!statePath.empty())
    {
        ContentState state;
        state.builder = GetBuilderStamp();
        for (const std::string& path : m_Read)
            state.inputs[path] = GetFileStamp(path);
        // Assemblies count as inputs only if the build has used scripts, so changed code does not
        // rebuild content that has none.
        if (!m_Scripts->GetScripts().empty())
            for (const std::string& assembly : m_Scripts->GetAssemblyPaths())
                if (fs::exists(assembly))
                    state.inputs[assembly] = GetFileStamp(assembly);
        std::set<std::string> current;
        for (const Output& output : m_Outputs)
            for (const std::string& path : output.files)
            {
                current.insert(path);
                std::error_code code;
                // With an error code passed in, file_size returns an error value and does not
                // throw.
                state.outputs[path] = (long long)fs::file_size(path, code);
            }
        // Files of the last build that this one no longer makes.
        if (hadState)
            for (const auto& old : previous.outputs)
                if (current.count(old.first) == 0)
                {
                    std::error_code code;
                    fs::remove(old.first, code);
                }
        if (!state.Save(statePath))
            return Fail(statePath, "", "", "", "could not save the build state");
    }
    // Handed over only by a run that has built; an up-to-date result carries no warnings.
    result.warnings = m_Warnings;
    result.succeeded = true;
    return true;
}

// Registers the engine classes that content may name. A class not registered is refused as unknown
// by CreateEntry, CreateGameObject and BuildManagers, so a new kind of object needs its
// registration here.
void RegisterBuilderClasses()
{
    RegisterScriptHostClasses();
    RegisterAnimationClasses();
    RegisterDynamicsClasses();
    RegisterNavMeshClasses();
    RegisterNetworkClasses();
    RegisterAudioClasses();
    RegisterShaderClasses();
    RegisterCameraClasses();
    RegisterMeshClasses();
    RegisterRendererClasses();
    RegisterClass_SkinnedMeshRenderer();
    RegisterParticleSystemClasses();
    RegisterLegacyParticleClasses();
    RegisterTextureClasses();
    RegisterFontClasses();
    RegisterLevelLoading();
    CallClassRegistrations();
}
} // namespace

// Does its work once per process; later calls return at once. The flag is set before the work
// starts, so a call made from within it returns as well.
void InitializeContentBuilderClasses()
{
    static bool initialized = false;
    if (initialized)
        return;
    initialized = true;
    InitializeClassesWithoutEngine(&RegisterBuilderClasses);
    InstallMonoAnimationHost();
}

// The entry point of a build. It registers the classes, runs a Builder and then makes the built-in
// resource file, even when the content itself was up to date. If the content fails, its first
// error is reported and the built-in resources are not made.
ContentBuildResult BuildContent(const ContentBuildOptions& options)
{
    InitializeContentBuilderClasses();
    ContentBuildResult result;
    // Has to live until the built-in resources are made, since they use its scripts; its
    // destructor then frees the build's objects.
    Builder builder(options);
    if (!builder.Run(result))
    {
        result.succeeded = false;
        result.errors.push_back(builder.GetError());
        ErrorString(builder.GetError());
        return result;
    }
    bool written = false;
    std::string error;
    if (!BuildBuiltinResources(options.contentFolder, options.dataFolder, builder.GetScripts(), written,
                               error))
    {
        result.succeeded = false;
        result.errors.push_back(error);
        ErrorString(error);
    }
    else if (written)
    {
        // Run answers for the content alone. A newly written built-in file means that the result
        // as a whole was not up to date.
        result.upToDate = false;
        result.writtenFiles.push_back("vantle default resources");
        if (options.printProgress)
            PrintConsole("-> %s -> vantle default resources\n", "builtin.json");
    }
    return result;
}
