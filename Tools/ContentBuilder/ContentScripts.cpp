/*
 * Turns class names into MonoScript objects through a Mono host that the whole process shares. A
 * lookup asks the cache by scope and name first; a miss starts the host if need be, finds the
 * class, creates the script, checks its kind and runs its default constructor before recording it.
 * The host's state is a file-level variable, so it outlives each ContentScripts object and a
 * failed start is not tried again. The scripts made belong to the ContentScripts object, and its
 * destructor destroys them.
 */
#include "Tools/ContentBuilder/ContentScripts.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include <mono/metadata/metadata.h>
#include <mono/metadata/row-indexes.h>

namespace
{
enum class HostState
{
    kNotStarted,
    kRunning,
    kFailed
};
// kRunning and kFailed are both final: StartHost acts only on kNotStarted, and nothing here sets
// the state back.
HostState gHostState = HostState::kNotStarted;
} // namespace

ContentScripts::~ContentScripts()
{
    // The manager's list is emptied before the scripts are destroyed, so that it is not left
    // referring to dead objects. There may be no manager at all when no script was ever looked up.
    if (MonoManager* manager = GetMonoManagerPtr())
        manager->GetScripts().clear();
    for (MonoScript* script : m_Created)
        DestroySingleObject(script);
}

bool ContentScripts::IsHostRunning() const
{
    return gHostState == HostState::kRunning && GetMonoManagerPtr() != nullptr;
}

ContentScripts::ContentScripts(const std::string& dataFolder)
    : m_DataFolder(dataFolder), m_AssemblyNames(GetDefaultScriptAssemblyNames())
{
}

bool ContentScripts::StartHost(std::string& error)
{
    if (gHostState == HostState::kNotStarted)
    {
        // The data folder and assembly names reach the host only in this call. Once the state has
        // changed, setting other names alters what GetAssemblyPaths returns but not what the host
        // has loaded.
        gHostState =
            StartScriptingRuntime(m_DataFolder, m_AssemblyNames) ? HostState::kRunning : HostState::kFailed;
        // Scripts of earlier builds in this process are gone; the host's list starts empty.
        if (MonoManager* manager = GetMonoManagerPtr())
            manager->GetScripts().clear();
    }
    if (IsHostRunning())
        return true;
    error = "the script host could not start on the assemblies in '" +
            AppendPathName(m_DataFolder, "Managed") + "'";
    return false;
}

MonoScript* ContentScripts::FindBehaviourScript(const std::string& name, std::string& error)
{
    return FindScript(name, MonoScript::kBehaviourScript, error);
}

MonoScript* ContentScripts::FindScriptableObjectScript(const std::string& name, std::string& error)
{
    return FindScript(name, MonoScript::kScriptableObjectScript, error);
}

MonoScript* ContentScripts::FindScript(const std::string& name, int kind, std::string& error)
{
    MonoScript* script = nullptr;
    // A hit skips the class checks but not the kind check at the end, so a cached behaviour asked
    // for as a script object still gives an error.
    auto known = m_ByName.find({m_Scope, name});
    if (known != m_ByName.end())
        script = known->second;
    else
    {
        if (!StartHost(error))
            return nullptr;
        MonoManager& manager = GetMonoManager();
        // "Game.Cars.CarController" splits at the last dot into namespace "Game.Cars" and class
        // "CarController". Without a dot the namespace is empty; a name ending in a dot has an
        // empty class name and counts as not found.
        const size_t dot = name.find_last_of('.');
        const std::string className = dot == std::string::npos ? name : name.substr(dot + 1);
        const std::string nameSpace = dot == std::string::npos ? std::string() : name.substr(0, dot);
        MonoClass* klass =
            className.empty() ? nullptr : manager.FindClass(className.c_str(), nameSpace.c_str());
        if (klass == nullptr)
        {
            error = IsProbeClass(className, nameSpace)
                        ? "script class '" + name + "' is a test probe (" +
                              GetLastPathNameComponent(m_ProbeAssembly) + "), which only test bundles carry"
                        : "script class '" + name + "' does not exist";
            return nullptr;
        }
        // From here on, each failure has to take the script out of the manager's list and destroy
        // it, or a refused class would stay behind.
        script = manager.CreateScriptForClass(klass);
        const int found = script->GetScriptKind();
        // Both usable kinds pass here, whichever was asked for. A script of the other kind is
        // still recorded, and the check after this block reports the mismatch.
        if (found != MonoScript::kBehaviourScript && found != MonoScript::kScriptableObjectScript)
        {
            error = found == MonoScript::kAbstractClass
                        ? "script class '" + name + "' is abstract"
                        : "script class '" + name + "' does not derive from " +
                              (kind == MonoScript::kBehaviourScript ? "MonoBehaviour" : "ScriptableObject");
            manager.GetScripts().erase(PPtr<MonoScript>(script));
            DestroySingleObject(script);
            return nullptr;
        }
        // Fields a source leaves out are stored as a new instance holds them: a class that cannot be
        // constructed here would be stored with empty fields instead.
        MonoObject* exception = nullptr;
        // The instance serves only to see whether the constructor throws; it is not kept.
        RunDefaultConstructor(mono_object_new(mono_domain_get(), klass), &exception);
        if (exception != nullptr)
        {
            ScriptExceptionReport report;
            DescribeScriptException(exception, "", report);
            error = "script class '" + name + "' cannot be constructed: " + report.message;
            manager.GetScripts().erase(PPtr<MonoScript>(script));
            DestroySingleObject(script);
            return nullptr;
        }
        script->SetName(className.c_str());
        m_ByName[{m_Scope, name}] = script;
        // m_Created and m_CreatedScopes grow together: index i of both describes one script, which
        // GetScripts(int) relies on.
        m_Created.push_back(script);
        m_CreatedScopes.push_back(m_Scope);
    }
    if (script->GetScriptKind() == kind)
        return script;
    if (kind == MonoScript::kBehaviourScript)
        error = "script class '" + name +
                "' derives from ScriptableObject: a script object is an asset of its own ({\"script\": ...} "
                "among a file's \"objects\"), not a component";
    else
        error = "script class '" + name +
                "' derives from MonoBehaviour: a script component goes in a game object's \"components\"";
    return nullptr;
}

std::vector<MonoScript*> ContentScripts::GetScripts(int scope) const
{
    std::vector<MonoScript*> scripts;
    for (size_t i = 0; i < m_Created.size(); ++i)
        if (m_CreatedScopes[i] == scope)
            scripts.push_back(m_Created[i]);
    return scripts;
}

// Read from the assembly's type table, without loading it into the host.
bool ContentScripts::IsProbeClass(const std::string& className, const std::string& nameSpace) const
{
    if (m_ProbeAssembly.empty() || className.empty())
        return false;
    MonoImageOpenStatus status = MONO_IMAGE_OK;
    MonoImage* image = mono_image_open(m_ProbeAssembly.c_str(), &status);
    if (image == nullptr)
        return false;
    const MonoTableInfo* types = mono_image_get_table_info(image, MONO_TABLE_TYPEDEF);
    bool found = false;
    for (int row = 0, rows = mono_table_info_get_rows(types); row < rows && !found; ++row)
    {
        uint32_t columns[MONO_TYPEDEF_SIZE];
        mono_metadata_decode_row(types, row, columns, MONO_TYPEDEF_SIZE);
        // The names point into the image's string heap, so the comparison has to happen before the
        // image is closed.
        found = className == mono_metadata_string_heap(image, columns[MONO_TYPEDEF_NAME]) &&
                nameSpace == mono_metadata_string_heap(image, columns[MONO_TYPEDEF_NAMESPACE]);
    }
    mono_image_close(image);
    return found;
}

std::vector<std::string> ContentScripts::GetAssemblyPaths() const
{
    std::vector<std::string> paths;
    for (const std::string& assembly : m_AssemblyNames)
        paths.push_back(AppendPathName(AppendPathName(m_DataFolder, "Managed"), assembly));
    return paths;
}
