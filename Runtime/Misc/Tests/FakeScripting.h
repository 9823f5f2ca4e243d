/*
 * Implements the scripting interface of the game object utilities with plain records, so tests can
 * run script behaviours without a managed runtime. A test makes classes and script assets, and may
 * bind a script to a component; the code under test then asks its questions through the overridden
 * methods, which answer from the maps kept here. The host installs itself on construction and
 * uninstalls itself on destruction, so it has to outlive each call that needs scripting.
 */
#pragma once

#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Misc/GameObjectUtilityScripting.h"
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A script host stand-in: managed classes are records, script assets are objects of class MonoScript
// made by the test, and script behaviours are MonoBehaviour stand-ins.
struct FakeScriptClass
{
    std::string nameSpace;
    std::string name;
    // Null ends the chain that IsSubclassOf walks.
    FakeScriptClass* base = nullptr;
    bool isInterface = false;
    bool isGeneric = false;
    std::vector<FakeScriptClass*> interfaces;
    std::vector<RequiredScriptType> required;
};

struct FakeScriptAsset
{
    // Stored and handed back without interpretation; the code under test gives the values their
    // meaning. The default of 0 is what the tests use for a usable script.
    int state = 0;
    bool editorScript = false;
    FakeScriptClass* klass = nullptr;
    std::string name;
};

class FakeScripting : public GameObjectUtilityScripting
{
public:
    FakeScripting() { SetGameObjectUtilityScripting(this); }
    // Puts null in place, not an earlier host, so two of these must not be nested.
    ~FakeScripting() override { SetGameObjectUtilityScripting(nullptr); }

    FakeScriptClass* MakeClass(const std::string& nameSpace, const std::string& name,
                               FakeScriptClass* base = nullptr)
    {
        m_Classes.push_back(std::make_unique<FakeScriptClass>());
        FakeScriptClass* klass = m_Classes.back().get();
        klass->nameSpace = nameSpace;
        klass->name = name;
        klass->base = base;
        return klass;
    }
    // A script asset for the class; the object is destroyed with the test's objects.
    Object* MakeScript(FakeScriptClass* klass, int state = 0, const std::string& name = "")
    {
        Object* script = Object::Produce(ClassID(MonoScript), 0, kMemBaseObject, kCreateObjectDefault);
        // The subscript creates the record on first use. The lookups below use it as well, so
        // asking about an unknown script adds a default record instead of failing.
        FakeScriptAsset& asset = m_Scripts[script];
        asset.klass = klass;
        asset.state = state;
        // An explicit name wins, then the class name, then "Unnamed". A script made for class
        // Mover without a name is thus called "Mover".
        asset.name = !name.empty() ? name : klass != nullptr ? klass->name : "Unnamed";
        return script;
    }
    FakeScriptAsset& Asset(Object* script) { return m_Scripts[script]; }
    void SetEngineClass(int classID, FakeScriptClass* klass) { m_EngineClasses[classID] = klass; }
    static RequiredScriptType Requires(FakeScriptClass* klass)
    {
        return RequiredScriptType{klass->nameSpace, klass->name, klass};
    }

    std::set<Component*> beingDestroyed;
    // Keyed by the component's address. Entries are not removed when a component is destroyed.
    std::map<Component*, Object*> behaviourScripts;

    Object* GetBehaviourScript(Component& behaviour) override
    {
        // Uses find so that asking about an unbound behaviour does not add an entry for it.
        auto it = behaviourScripts.find(&behaviour);
        return it != behaviourScripts.end() ? it->second : nullptr;
    }
    void SetBehaviourScript(Component& behaviour, Object* script) override
    {
        behaviourScripts[&behaviour] = script;
    }
    bool IsBehaviourBeingDestroyed(Component& behaviour) override
    {
        return beingDestroyed.count(&behaviour) != 0;
    }
    ScriptClassHandle GetBehaviourInstanceClass(Component& behaviour) override
    {
        Object* script = GetBehaviourScript(behaviour);
        return script != nullptr ? GetScriptClass(*script) : nullptr;
    }
    int GetScriptClassState(Object& script) override { return m_Scripts[&script].state; }
    bool IsEditorScript(Object& script) override { return m_Scripts[&script].editorScript; }
    ScriptClassHandle GetScriptClass(Object& script) override { return m_Scripts[&script].klass; }
    std::string GetScriptName(Object& script) override { return m_Scripts[&script].name; }
    std::string GetScriptFullClassName(Object& script) override
    {
        FakeScriptClass* klass = m_Scripts[&script].klass;
        if (klass == nullptr)
            return m_Scripts[&script].name;
        // Class Mover in namespace Game gives "Game.Mover"; without a namespace the bare name is
        // returned, with no leading dot.
        return klass->nameSpace.empty() ? klass->name : klass->nameSpace + "." + klass->name;
    }
    bool IsInterface(ScriptClassHandle klass) override { return Cast(klass)->isInterface; }
    bool IsGeneric(ScriptClassHandle klass) override { return Cast(klass)->isGeneric; }
    bool IsSubclassOf(ScriptClassHandle klass, ScriptClassHandle base) override
    {
        // A class counts as a subclass of itself, since the walk starts at klass. At each level
        // the listed interfaces are compared too, but their own bases are not followed.
        for (FakeScriptClass* k = Cast(klass); k != nullptr; k = k->base)
        {
            if (k == base)
                return true;
            for (FakeScriptClass* i : k->interfaces)
                if (i == base)
                    return true;
        }
        return false;
    }
    std::vector<RequiredScriptType> GetRequiredComponentTypes(ScriptClassHandle klass) override
    {
        return klass != nullptr ? Cast(klass)->required : std::vector<RequiredScriptType>();
    }
    ScriptClassHandle GetManagedClassForClassID(int classID) override
    {
        // The engine classes derive as the engine's do.
        for (int id = classID; id >= 0; id = Object::GetSuperClassID(id))
        {
            auto it = m_EngineClasses.find(id);
            if (it != m_EngineClasses.end())
                return it->second;
            if (id == 0)
                break;
        }
        return nullptr;
    }
    Object* FindScriptByClass(ScriptClassHandle klass) override
    {
        // The map is ordered by address, so if several scripts share a class, which one is found
        // is not fixed. Use one script per class where a test relies on this lookup.
        for (auto& [script, asset] : m_Scripts)
            if (asset.klass == klass)
                return script;
        return nullptr;
    }
    Object* FindScriptByName(const std::string& className) override
    {
        // Compares the bare class name: "Mover" finds Game.Mover, while "Game.Mover" finds
        // nothing.
        for (auto& [script, asset] : m_Scripts)
            if (asset.klass != nullptr && asset.klass->name == className)
                return script;
        return nullptr;
    }

private:
    // A handle is simply the address of the class record. IsInterface and IsGeneric use the result
    // without a null check.
    static FakeScriptClass* Cast(ScriptClassHandle klass) { return static_cast<FakeScriptClass*>(klass); }

    // Held through pointers so that handles given out earlier stay valid when the vector grows.
    std::vector<std::unique_ptr<FakeScriptClass>> m_Classes;
    std::map<Object*, FakeScriptAsset> m_Scripts;
    std::map<int, FakeScriptClass*> m_EngineClasses;
};
