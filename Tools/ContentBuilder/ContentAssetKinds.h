#pragma once

#include "Tools/ContentBuilder/ContentJson.h"
#include "Tools/ContentBuilder/JsonObjectFiller.h"
#include <set>
#include <string>
#include <vector>

class Object;

// What a step may use of the build.
struct ContentStepContext
{
    std::string contentFolder;
    std::string sourceFile; // relative to the content folder
    // Turns reference texts of the source into objects of the build; null where there is no build to
    // reference (the built-in resource file).
    ContentReferenceResolver* resolver = nullptr;
    // Whether game data is checked (off: written as its sources give it, for test bundles of bad data).
    bool checkGameData = true;
    // The build configuration ("key = value" lines) beside the bundle's data; empty where there is none.
    std::string buildConfiguration = std::string();
    // Where the files read are noted (absolute paths), so a change to any of them builds again; none when
    // null.
    std::set<std::string>* reads = nullptr;
    // The project's tags (its TagManager's "tags"), numbered from 20000 in this order; empty where unknown.
    std::vector<std::string> tags = std::vector<std::string>();
    // The project's resources ("ResourceManager"'s "m_Container": an object of source references by path, or
    // a list of [path, source] pairs); null where unknown.
    const ContentJson* resources = nullptr;
    // Reads a file named relative to the content folder (or by an absolute path); false when it cannot be
    // read. The file is noted as read either way.
    bool ReadSourceFile(const std::string& path, std::string& bytes) const;
    // The path of a font file: a bare file name is a face the build provides (its fonts folder); any other
    // name is relative to the content folder or absolute.
    std::string FontPath(const std::string& file) const;
};

// One registration per asset kind; the builder looks both tables up by name.
//
// A class step runs for every source entry of its class (or a class derived from it) before the fields
// are filled from the entry: it takes the keys it names out of the entry and sets the object up from
// them through the class's own interface (a text asset's "file", a texture's image).
struct ContentClassStep
{
    const char* className;
    std::vector<std::string> keys;
    bool (*apply)(Object& object, const ContentJson& entry, const ContentStepContext& context,
                  std::string& error);
    // Runs after the fields were filled, when set.
    void (*finish)(Object& object) = nullptr;
};

// A file importer turns a source file that is not JSON into the entries of an asset file; the first entry
// is the one a reference to the bare file name ("text/credits.txt") names.
struct ContentFileImporter
{
    const char* extension; // with its dot, lower case: ".txt"
    bool (*import)(const std::string& path, const std::string& bytes, ContentJson& entries,
                   std::string& error);
};

struct ContentError;

// A scene step runs on a source file's list of objects before any of them is made: it sees the whole file
// and may add objects and set fields across it (a skinned renderer's bones made from its mesh file).
// Files it reads (relative to the content folder) go into filesRead, so that changing them rebuilds.
struct ContentSceneStep
{
    bool (*apply)(ContentJson& objects, const ContentStepContext& context,
                  std::vector<std::string>& filesRead, ContentError& error);
    // Runs when a build starts, when set (a step that keeps what it saw across the build's files).
    void (*begin)() = nullptr;
};

void RegisterContentClassStep(const ContentClassStep& step);
void RegisterContentSceneStep(const ContentSceneStep& step);
const std::vector<ContentSceneStep>& GetContentSceneSteps();
// Tells every scene step that a build starts.
void BeginContentSceneSteps();
void RegisterContentFileImporter(const ContentFileImporter& importer);
// The step for a class ID: its own class's, else the nearest base class's; null when none.
const ContentClassStep* FindContentClassStep(int classID);
const ContentFileImporter* FindContentFileImporter(const std::string& path);

// The kinds the builder has from the start (text assets); called once by the builder.
void RegisterBuiltinContentKinds();
