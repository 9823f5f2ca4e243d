/*
 * Gives shader property names their 32-bit IDs and turns IDs back into names. GetShaderPropertyID
 * creates the name map on first use and adds a name the first time it is asked for, taking
 * built-in kinds before ordinary numbers. GetShaderPropertyName reads a built-in name straight
 * from its index but has to search the map for an ordinary one. Clean-up drops the map and
 * restarts the numbering, so cached IDs must be checked against the generation count.
 */
#include "External/hueframe/Library/FastPropertyName.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include <cstring>
#include <map>

namespace
{
struct CStringLess
{
    // Compares the text, not the pointers, so a caller's string finds the copy stored in the map.
    bool operator()(const char* a, const char* b) const { return strcmp(a, b) < 0; }
};

typedef std::map<const char*, int, CStringLess> PropertyNameMap;

PropertyNameMap* s_NameMap = nullptr;
int s_NextOrdinaryID = 0;
unsigned s_Generation = 0;

const char kNonInit[] = "<noninit>";
} // namespace

int GetShaderPropertyID(const char* name)
{
    if (!s_NameMap)
    {
        InitBuiltinShaderParamNames();
        s_NameMap = VANTLE_NEW(PropertyNameMap, kMemRenderer)();
    }
    if (!name)
        return -1;
    PropertyNameMap::const_iterator it = s_NameMap->find(name);
    if (it != s_NameMap->end())
        return it->second;

    int builtin = 0;
    int id;
    // The first table that knows the name decides its kind. A built-in vector with index 5 gets
    // 0x40000005.
    if (FindBuiltinVectorParam(name, builtin))
        id = int(FastPropertyName::kBuiltinVectorBits | unsigned(builtin));
    else if (FindBuiltinMatrixParam(name, builtin))
        id = int(FastPropertyName::kBuiltinMatrixBits | unsigned(builtin));
    else if (FindBuiltinTexturePropName(name, builtin))
        id = int(FastPropertyName::kBuiltinTextureBits | unsigned(builtin));
    else
        id = s_NextOrdinaryID++;

    // The map stores only the pointer, so it needs a copy that outlives the caller's buffer; the
    // extra byte holds the terminator.
    const size_t length = strlen(name) + 1;
    char* copy = static_cast<char*>(VANTLE_MALLOC(kMemRenderer, length));
    memcpy(copy, name, length);
    s_NameMap->emplace(copy, id);
    return id;
}

const char* GetShaderPropertyName(int id)
{
    const FastPropertyName name(id);
    const int index = name.BuiltinIndex();
    switch (name.GetKind())
    {
    case kShaderPropertyUnset:
        return kNonInit;
    case kShaderPropertyBuiltinVector:
        return index < kShaderVecCount ? GetBuiltinVectorParamName(index) : kNonInit;
    case kShaderPropertyBuiltinMatrix:
        return index < kShaderMatCount ? GetBuiltinMatrixParamName(index) : kNonInit;
    case kShaderPropertyBuiltinTexture:
        return index < kShaderTexEnvCount ? GetBuiltinTexturePropName(index) : kNonInit;
    case kShaderPropertyOrdinary:
        break;
    }
    // The map is ordered by name, so finding an ID is a linear scan. The returned key belongs to
    // the map and dies in CleanupShaderPropertyNames.
    if (s_NameMap)
    {
        for (const PropertyNameMap::value_type& entry : *s_NameMap)
            if (entry.second == id)
                return entry.first;
    }
    return kNonInit;
}

void CleanupShaderPropertyNames()
{
    CleanupBuiltinShaderParamNames();
    // Without a map no ID has been given out, so the numbering and the generation can stay as they
    // are.
    if (!s_NameMap)
        return;
    for (PropertyNameMap::value_type& entry : *s_NameMap)
        VANTLE_FREE(kMemRenderer, const_cast<char*>(entry.first));
    VANTLE_DELETE(s_NameMap, kMemRenderer);
    s_NameMap = nullptr;
    s_NextOrdinaryID = 0;
    ++s_Generation;
}

unsigned GetShaderPropertyNamesGeneration()
{
    return s_Generation;
}

void FastPropertyName::Init(const char* name)
{
    index = GetShaderPropertyID(name);
}

const char* FastPropertyName::GetName() const
{
    return GetShaderPropertyName(index);
}
