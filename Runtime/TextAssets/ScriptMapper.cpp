/*
 * Keeps the registry that turns shader names into shaders, and parses a shader on demand when its
 * compiled form is asked for. Adding or removing a shader updates two maps, one from shader to
 * name and one from name to instance ID. A lookup searches the second by exact name, then tries
 * once more through a table of old names. FindShaderCompiled sits on top of that lookup and checks
 * that the manager exists first, because GetScriptMapper dereferences the context's pointer
 * unchecked. The clock functions at the end share no state with the registry.
 */
#include "Runtime/TextAssets/ScriptMapper.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "Runtime/Allocator/MemoryManager.h"

#include <ctime>

IMPLEMENT_CLASS_WITH_CUSTOM_PRODUCE(ScriptMapper, nullptr, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(ScriptMapper)

Object* ScriptMapper::ProduceInstance(MemLabelId label, ObjectCreationMode mode)
{
    void* memory = AllocateLabelled(sizeof(ScriptMapper), label, "Runtime/Python/ScriptMapper", 24);
    return new (memory) ScriptMapper(label, mode);
}

namespace
{
struct Renaming
{
    const char* oldName;
    const char* newName;
};

// Old names are compared whole, so a leading space is part of the key: " Diffuse" matches a row
// and "Diffuse" does not. A replacement is not looked up here again, so each row has to give the
// final name directly.
const Renaming kRenamings[] = {
    {" VertexLit", "VertexLit"},
    {" Diffuse", "Diffuse"},
    {" Glossy", "Specular"},
    {" Bumped", "Bumped Diffuse"},
    {" BumpedSpecular", "Bumped Specular"},
    {"ParallaxBump/Diffuse", "Parallax Diffuse"},
    {"ParallaxBump/Specular", "Parallax Specular"},
    {"Alpha/VertexLit", "Transparent/VertexLit"},
    {"Alpha/Diffuse", "Transparent/Diffuse"},
    {"Alpha/Glossy", "Transparent/Specular"},
    {"Alpha/Bumped", "Transparent/Bumped Diffuse"},
    {"Alpha/BumpedSpecular", "Transparent/Bumped Specular"},
    {"ParallaxBump/AlphaDiffuse", "Transparent/Parallax Diffuse"},
    {"ParallaxBump/AlphaSpecular", "Transparent/Parallax Specular"},
    {"Reflective/Glossy", "Reflective/Specular"},
    {"Reflective/Bumped", "Reflective/Bumped Diffuse"},
    {"Reflective/BumpedSpecular", "Reflective/Bumped Specular"},
    {"ParallaxBump/ReflectDiffuse", "Reflective/Parallax Diffuse"},
    {"ParallaxBump/ReflectSpecular", "Reflective/Parallax Specular"},
    {"Lightmapped/Glossy", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/BumpedSpecular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Lightmapped/VertexLit", "Legacy Shaders/Lightmapped/VertexLit"},
    {"Lightmapped/Diffuse", "Legacy Shaders/Lightmapped/Diffuse"},
    {"Lightmapped/Specular", "Legacy Shaders/Lightmapped/Specular"},
    {"Lightmapped/Bumped Diffuse", "Legacy Shaders/Lightmapped/Bumped Diffuse"},
    {"Lightmapped/Bumped Specular", "Legacy Shaders/Lightmapped/Bumped Specular"},
    {"Diffuse Fast", "Legacy Shaders/Diffuse Fast"},
    {"Self-Illumin/Glossy", "Self-Illumin/Specular"},
    {"Self-Illumin/Bumped", "Self-Illumin/Bumped Diffuse"},
    {"Self-Illumin/BumpedSpecular", "Self-Illumin/Bumped Specular"},
    {"ParallaxBump/IlluminDiffuse", "Self-Illumin/Parallax Diffuse"},
    {"ParallaxBump/IlluminSpecular", "Self-Illumin/Parallax Specular"},
    {" DiffuseDetail", "Diffuse Detail"},
    {" Diffuse (fast)", "Legacy Shaders/Diffuse Fast"},
    {" Decal", "Decal"},
};

// All three bits must be set: flags of 0xD pass, 0x5 does not.
bool IsHiddenDefault(const Object& object)
{
    const int flags = object.GetHideFlags();
    return (flags & 0x1) && (flags & 0x4) && (flags & 0x8);
}
} // namespace

// Derives the name map afresh from m_ObjectToName. Clearing first makes a repeated call harmless.
// Shaders that share a name end up in the key order of m_ObjectToName, not in the order they were
// added.
void ScriptMapper::NameToObjectMap::Rebuild()
{
    m_NameToObject.clear();
    for (const ObjectToName::value_type& entry : m_ObjectToName)
        m_NameToObject.emplace(entry.second, entry.first.GetInstanceID());
}

ScriptMapper::ScriptMapper(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

void ScriptMapper::AddShader(Shader& shader, const std::string& name)
{
    // The name map grows only when the shader was not registered yet. A second call for the same
    // shader, even with another name, changes neither map, so a new name takes effect only after
    // RemoveShader.
    if (m_Shaders.m_ObjectToName.emplace(PPtr<Shader>(&shader), name).second)
        m_Shaders.m_NameToObject.emplace(name, shader.GetInstanceID());
}

// Several shaders can share a name, and the last one that is not a hidden default wins. With
// ordinary A, hidden B and ordinary C in that order, A is chosen, B is skipped and C replaces A.
Shader* ScriptMapper::FindShaderByExactName(const std::string& name)
{
    Shader* chosen = nullptr;
    typedef NameToObjectMap::NameToObject::const_iterator Iterator;
    const std::pair<Iterator, Iterator> range = m_Shaders.m_NameToObject.equal_range(name);
    for (Iterator it = range.first; it != range.second; ++it)
    {
        Shader* shader = PPtr<Shader>(it->second).Get();
        // An ID that yields no object is passed over, but its entry stays in the map.
        if (!shader)
            continue;
        // A hidden default is taken only while nothing else has been found, and any later ordinary
        // shader replaces it.
        if (IsHiddenDefault(*shader) && chosen)
            continue;
        chosen = shader;
    }
    return chosen;
}

Shader* ScriptMapper::FindShader(const std::string& name)
{
    // The exact name goes first, so a shader registered under an old name takes precedence over
    // its renaming.
    if (Shader* found = FindShaderByExactName(name))
        return found;
    // The first matching row decides: " Glossy" is searched as "Specular", and the result is null
    // if that name is not registered either.
    for (const Renaming& row : kRenamings)
        if (name == row.oldName)
            return FindShaderByExactName(row.newName);
    return nullptr;
}

// Returns true if either map held the shader.
bool ScriptMapper::RemoveShader(Shader& shader)
{
    const int id = shader.GetInstanceID();
    bool removed = m_Shaders.m_ObjectToName.erase(PPtr<Shader>(id)) != 0;
    // Walks the whole map comparing IDs, since the caller gives no name; the cost grows with the
    // number of registered shaders.
    for (NameToObjectMap::NameToObject::iterator it = m_Shaders.m_NameToObject.begin();
         it != m_Shaders.m_NameToObject.end();)
    {
        if (it->second == id)
        {
            // erase hands back the next position; the erased iterator must not be advanced.
            it = m_Shaders.m_NameToObject.erase(it);
            removed = true;
        }
        else
            ++it;
    }
    return removed;
}

ScriptMapper& GetScriptMapper()
{
    return *static_cast<ScriptMapper*>(GetManagerFromContext(ManagerContext::kScriptMapper));
}

bool ScriptMapperExists()
{
    return GetManagerPtrFromContext(ManagerContext::kScriptMapper) != nullptr;
}

IntShader* FindShaderCompiled(const std::string& name, int* outInstanceID)
{
    // Cleared before the first early return, so a caller reads 0 whenever no usable shader was
    // found.
    if (outInstanceID)
        *outInstanceID = 0;
    if (!ScriptMapperExists())
        return nullptr;
    // Finding may load the shader, and loading parses it: the outer shader's name is kept either way.
    const std::string outerName = LastParsedShaderName();
    Shader* shader = GetScriptMapper().FindShader(name);
    // A shader in the middle of its own parse (a cycle through Fallback or UsePass) counts as not found.
    if (shader && !shader->IsParsing())
        shader->ParseIfNeeded();
    // Has to precede the return below, or the not-found path would leave behind the name set by a
    // nested parse.
    LastParsedShaderName() = outerName;
    if (!shader || shader->IsParsing())
        return nullptr;
    if (outInstanceID)
        *outInstanceID = shader->GetInstanceID();
    return shader->GetCompiledShader();
}

// Tick conversion -----------------------------------------------------------------------------------------

uint64_t GetMonotonicTicks()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Seconds and the nanosecond remainder become one count: 2 s and 5 ns give 2000000005. The
    // clock's starting point is arbitrary, so only the difference between two readings is
    // meaningful.
    return uint64_t(now.tv_sec) * 1000000000ull + uint64_t(now.tv_nsec);
}

uint64_t TicksToNanoseconds(uint64_t ticks)
{
    // The monotonic clock's timebase: ticks are nanoseconds (numerator 1, denominator 1).
    static const uint64_t s_Numerator = 1;
    static const uint64_t s_Denominator = 1;
    // Multiplies before dividing, because an integer division done first would drop the remainder.
    return ticks * s_Numerator / s_Denominator;
}
