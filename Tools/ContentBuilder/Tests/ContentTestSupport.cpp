/*
 * Gives each content test a temporary folder of its own, runs the content builder over it inside
 * the test process and reads the built files back through the persistent manager. A test writes
 * its sources, builds, and then loads; the first load starts the reader on the data folder.
 * Teardown destroys what was loaded, then the manager, then the folder.
 */
#include "Tools/ContentBuilder/Tests/ContentTestSupport.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

// The managed runtime handles its own faults (null references in managed code arrive as SIGSEGV).
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

void ContentTest::SetUp()
{
    InitializeContentBuilderClasses();
    static int counter = 0;
    // The process ID keeps test processes running side by side apart, and the counter keeps apart
    // the tests within one process.
    m_Root = (fs::temp_directory_path() /
              ("vantle-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                 .string();
    // Process IDs are reused, so a folder left by an earlier run may have this name and would mix
    // its files into the build.
    fs::remove_all(m_Root);
    m_Content = m_Root + "/Content";
    m_Data = m_Root + "/Data";
    m_State = m_Root + "/state.json";
    fs::create_directories(m_Content);
    fs::create_directories(m_Data);
}

void ContentTest::TearDown()
{
    // Everything read from the built files, also what references loaded on the way.
    std::vector<Object*> objects;
    Object::FindObjectsOfClassSorted(ClassID(Object), &objects, false);
    for (Object* object : objects)
        if (object->IsPersistent())
            DestroySingleObject(object);
    // With the manager gone, the next test's first Load can set up a new one over its own folder.
    if (PersistentManager* manager = GetPersistentManagerPtr())
        VANTLE_DELETE(manager, kMemDefault);
    fs::remove_all(m_Root);
}

void ContentTest::WriteSource(const std::string& path, const std::string& text)
{
    const fs::path full = fs::path(m_Content) / path;
    fs::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary | std::ios::trunc) << text;
}

ContentBuildResult ContentTest::Build()
{
    ContentBuildOptions options;
    options.contentFolder = m_Content;
    options.dataFolder = m_Data;
    options.projectFile = m_Project;
    options.developmentResources = m_DevelopmentResources;
    options.statePath = m_State;
    options.bundleFolder = m_Root + "/AssetBundles";
    options.scriptDataFolder = VANTLE_TEST_DATA_DIR;
    options.printProgress = false;
    return BuildContent(options);
}

std::string ContentTest::ReadBytes(const std::string& path) const
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void ContentTest::StartReading()
{
    if (m_Reading)
        return;
    m_Reading = true;
    // The new manager is not kept here; later calls reach it through GetPersistentManager.
    if (GetPersistentManagerPtr() == nullptr)
        VANTLE_NEW(PathNamePersistentManager, kMemDefault)(0, 2);
    SetRelativePathRoot(m_Data);
}

Object* ContentTest::Load(const std::string& file, int localID)
{
    StartReading();
    // The file and local ID are first mapped to an instance ID, and resolving the PPtr then brings
    // in the object.
    const int id = GetPersistentManager().PathLocalIDToInstanceID(file, localID);
    Object* object = PPtr<Object>(id).Get();
    return object;
}

std::string ProjectWithLevels(const std::vector<std::string>& levels, const std::string& extra)
{
    std::string text = "{\"levels\": [";
    // Levels "a" and "b" give {"levels": ["a", "b"]}. Names are not escaped, and extra must be
    // complete "key": value text without a leading comma.
    for (size_t i = 0; i < levels.size(); ++i)
        text += (i ? ", \"" : "\"") + levels[i] + "\"";
    text += "]";
    if (!extra.empty())
        text += ", " + extra;
    return text + "}";
}
