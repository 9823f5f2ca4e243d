/*
 * Numbers shader keywords by text through a map created on first use, and holds the active keyword
 * mask. Built-in keywords take the lowest indices, and new texts get the next free one.
 */
#include "Runtime/Shaders/ShaderKeywords.h"

#include <map>
#include <string>

namespace
{
// The order must match BuiltinShaderKeyword, because a text's position here becomes its index.
const char* const kBuiltinKeywords[kBuiltinKeywordCount] = {
    "SPOT",           "DIRECTIONAL",      "DIRECTIONAL_COOKIE",    "POINT",
    "POINT_COOKIE",   "SHADOWS_OFF",      "SHADOWS_DEPTH",         "SHADOWS_SCREEN",
    "SHADOWS_CUBE",   "SHADOWS_SOFT",     "SHADOWS_SPLIT_SPHERES", "SHADOWS_NATIVE",
    "LIGHTMAP_OFF",   "LIGHTMAP_ON",      "DIRLIGHTMAP_OFF",       "DIRLIGHTMAP_ON",
    "VERTEXLIGHT_ON", "SOFTPARTICLES_ON", "HDR_LIGHT_PREPASS_ON",
};

typedef std::map<std::string, int> KeywordMap;

KeywordMap* s_Keywords = nullptr;
ShaderKeywordSet s_ActiveKeywords = 0;

KeywordMap& GetKeywordMap()
{
    if (!s_Keywords)
    {
        s_Keywords = new KeywordMap();
        for (int i = 0; i < kBuiltinKeywordCount; ++i)
            s_Keywords->emplace(kBuiltinKeywords[i], i);
    }
    return *s_Keywords;
}
} // namespace

int GetShaderKeywordIndex(const char* text)
{
    KeywordMap& map = GetKeywordMap();
    if (!text)
        return kMaxShaderKeywords;
    KeywordMap::const_iterator it = map.find(text);
    if (it != map.end())
        return it->second;
    // The map size doubles as the next index: with 19 built-ins, the first added keyword gets 19
    // and the last 63.
    if (map.size() >= size_t(kMaxShaderKeywords))
        return kMaxShaderKeywords;
    const int index = int(map.size());
    map.emplace(text, index);
    return index;
}

// Indices of added keywords do not survive this; they are dealt out again in order of lookup.
void CleanupShaderKeywords()
{
    delete s_Keywords;
    s_Keywords = nullptr;
}

ShaderKeywordSet& GetActiveShaderKeywords()
{
    return s_ActiveKeywords;
}
