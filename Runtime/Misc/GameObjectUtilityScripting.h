#pragma once

#include <string>
#include <vector>

class Component;
class Object;

// A managed class as the script host knows it; opaque to the player runtime.
typedef void* ScriptClassHandle;

// One type named by a script class's required-component attributes.
struct RequiredScriptType
{
    std::string nameSpace;
    std::string name;
    ScriptClassHandle klass = nullptr;
};

// What the game-object utilities and cloning ask of the script host about script behaviours
// (class MonoBehaviour) and their script assets (class MonoScript). The script host installs its
// implementation at start-up; without one no script behaviour can be added and scripts are unknown.
class GameObjectUtilityScripting
{
public:
    virtual ~GameObjectUtilityScripting() {}

    // Script behaviours.
    virtual Object* GetBehaviourScript(Component& behaviour) = 0;
    // Sets the script and builds the behaviour's managed instance.
    virtual void SetBehaviourScript(Component& behaviour, Object* script) = 0;
    // The script behaviour's destroy callbacks are running.
    virtual bool IsBehaviourBeingDestroyed(Component& behaviour) = 0;
    // The class of the behaviour's managed instance, or null.
    virtual ScriptClassHandle GetBehaviourInstanceClass(Component& behaviour) = 0;

    // Script assets.
    // 0 usable; -1 not compiled; 4 file and class name differ; 5 abstract or interface; else not a behaviour.
    virtual int GetScriptClassState(Object& script) = 0;
    virtual bool IsEditorScript(Object& script) = 0;
    virtual ScriptClassHandle GetScriptClass(Object& script) = 0;
    virtual std::string GetScriptName(Object& script) = 0;
    // Namespace, ".", class name (the class name alone without a namespace).
    virtual std::string GetScriptFullClassName(Object& script) = 0;

    // Managed classes.
    virtual bool IsInterface(ScriptClassHandle klass) = 0;
    // A generic class or an instance of one.
    virtual bool IsGeneric(ScriptClassHandle klass) = 0;
    // The class is the base or derives from it (interfaces count).
    virtual bool IsSubclassOf(ScriptClassHandle klass, ScriptClassHandle base) = 0;
    // The types of the class's required-component attributes, in their order.
    virtual std::vector<RequiredScriptType> GetRequiredComponentTypes(ScriptClassHandle klass) = 0;
    // The managed class standing for an engine class.
    virtual ScriptClassHandle GetManagedClassForClassID(int classID) = 0;
    virtual Object* FindScriptByClass(ScriptClassHandle klass) = 0;
    virtual Object* FindScriptByName(const std::string& className) = 0;
};

// Null removes the implementation.
void SetGameObjectUtilityScripting(GameObjectUtilityScripting* scripting);
GameObjectUtilityScripting* GetGameObjectUtilityScripting();
