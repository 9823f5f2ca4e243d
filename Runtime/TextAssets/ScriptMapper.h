/*
 * Holds the shader registry as a pair of maps, of which only the shader-to-name one is serialized.
 * Reading data back rebuilds the name lookup from it, so a loaded mapper can be searched at once.
 * AddShader and RemoveShader keep the two in step, and GetShaders gives other code a read-only
 * view.
 */
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Shaders/Shader.h"

#include <cstdint>
#include <map>
#include <string>

// Shaders by the names their texts declare, with a table of old built-in names.
class ScriptMapper : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(ScriptMapper, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(ScriptMapper)

    struct NameToObjectMap
    {
        typedef std::map<PPtr<Shader>, std::string> ObjectToName;
        typedef std::multimap<std::string, int> NameToObject;

        ObjectToName m_ObjectToName;
        // Derived from m_ObjectToName and must mirror it. It is a multimap because different
        // shaders may declare the same name.
        NameToObject m_NameToObject;

        static const char* GetTypeString() { return "NameToObjectMap"; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer);
        void Rebuild();
    };

    ScriptMapper(MemLabelId label, ObjectCreationMode mode);

    void AddShader(Shader& shader, const std::string& name);
    // Accepts old built-in names as well; null when neither the name nor its replacement is
    // registered.
    Shader* FindShader(const std::string& name);
    Shader* FindShaderByExactName(const std::string& name);
    bool RemoveShader(Shader& shader);
    bool SkipsReferenceMarking() const override { return true; }

    const NameToObjectMap& GetShaders() const { return m_Shaders; }

protected:
    // Protected, so outside code cannot delete a mapper directly or create one on the stack.
    ~ScriptMapper() override {}

private:
    NameToObjectMap m_Shaders;
};

template <class TransferFunction> void ScriptMapper::NameToObjectMap::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_ObjectToName, "m_ObjectToName");
    // Writing leaves the maps as they are; after a read the old name entries no longer match and
    // are replaced.
    if (TransferFunction::IsReading())
        Rebuild();
}

template <class TransferFunction> void ScriptMapper::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Shaders, "m_Shaders");
}

ScriptMapper& GetScriptMapper();
bool ScriptMapperExists();

// The platform's monotonic clock ticks as nanoseconds.
uint64_t TicksToNanoseconds(uint64_t ticks);
uint64_t GetMonotonicTicks();

void RegisterClass_ScriptMapper();
