#pragma once

#include <map>
#include <string>
#include <vector>

class MonoScript;

// The script assets of one build, made through the running script host: the host's runtime starts on the
// first script a source names and stays up for the rest of the process.
class ContentScripts
{
public:
    explicit ContentScripts(const std::string& dataFolder);
    ~ContentScripts();

    // The script asset of a behaviour class ("CarController" or "Game.Cars.CarController"), made once per
    // build and scope; null with a message when the class does not exist or is no behaviour.
    MonoScript* FindBehaviourScript(const std::string& name, std::string& error);
    // The same for the class of a script object without a game object (deriving from ScriptableObject).
    MonoScript* FindScriptableObjectScript(const std::string& name, std::string& error);
    // Scripts are made per set of output files (the player's, or one asset bundle): scope 0 is the player's.
    void SetScope(int scope) { m_Scope = scope; }
    // The assemblies the host starts on (the player's default list until set).
    void SetAssemblyNames(const std::vector<std::string>& names) { m_AssemblyNames = names; }
    // The test probes' assembly (a path): a class missing from the host's assemblies that it defines is
    // reported as a probe the project does not carry.
    void SetProbeAssembly(const std::string& path) { m_ProbeAssembly = path; }
    const std::vector<MonoScript*>& GetScripts() const { return m_Created; }
    // The scripts made for one scope, in the order they were made.
    std::vector<MonoScript*> GetScripts(int scope) const;
    bool IsHostRunning() const;
    // The managed assemblies the scripts came from (their changes make a new build).
    std::vector<std::string> GetAssemblyPaths() const;

private:
    bool StartHost(std::string& error);
    MonoScript* FindScript(const std::string& name, int kind, std::string& error);
    bool IsProbeClass(const std::string& className, const std::string& nameSpace) const;

    std::string m_DataFolder;
    std::vector<std::string> m_AssemblyNames;
    std::string m_ProbeAssembly;
    int m_Scope = 0;
    std::map<std::pair<int, std::string>, MonoScript*> m_ByName;
    std::vector<MonoScript*> m_Created;
    std::vector<int> m_CreatedScopes;
};
