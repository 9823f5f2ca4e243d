#include "Tools/ContentBuilder/ContentScripts.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Utilities/PathNameUtility.h"

namespace
{
enum class HostState
{
    kNotStarted,
    kRunning,
    kFailed
};
HostState gHostState = HostState::kNotStarted;
} // namespace

ContentScripts::~ContentScripts()
{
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
    auto known = m_ByName.find(name);
    if (known != m_ByName.end())
        return known->second;
    if (!StartHost(error))
        return nullptr;
    MonoManager& manager = GetMonoManager();
    const size_t dot = name.find_last_of('.');
    const std::string className = dot == std::string::npos ? name : name.substr(dot + 1);
    const std::string nameSpace = dot == std::string::npos ? std::string() : name.substr(0, dot);
    MonoClass* klass = className.empty() ? nullptr : manager.FindClass(className.c_str(), nameSpace.c_str());
    if (klass == nullptr)
    {
        error = "script class '" + name + "' does not exist";
        return nullptr;
    }
    MonoScript* script = manager.CreateScriptForClass(klass);
    if (script->GetScriptKind() != MonoScript::kBehaviourScript)
    {
        error = script->GetScriptKind() == MonoScript::kAbstractClass
                    ? "script class '" + name + "' is abstract"
                    : "script class '" + name + "' does not derive from MonoBehaviour";
        manager.GetScripts().erase(PPtr<MonoScript>(script));
        DestroySingleObject(script);
        return nullptr;
    }
    script->SetName(className.c_str());
    m_ByName[name] = script;
    m_Created.push_back(script);
    return script;
}

std::vector<std::string> ContentScripts::GetAssemblyPaths() const
{
    std::vector<std::string> paths;
    for (const std::string& assembly : m_AssemblyNames)
        paths.push_back(AppendPathName(AppendPathName(m_DataFolder, "Managed"), assembly));
    return paths;
}
