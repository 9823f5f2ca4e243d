/*
 * Interns tag text in one shared map that orders keys without regard to case. GetShaderTagID adds
 * a text on its first use, GetShaderTagName searches the map by ID, and CleanupShaderTags makes
 * every earlier ID stale.
 */
#include "External/hueframe/Library/ShaderTags.h"
#include "Runtime/Utilities/Word.h"

#include <cstring>
#include <map>
#include <string>
#include <string_view>

namespace
{
struct NoCaseLess
{
    // Lets find take a string_view, so a lookup builds no std::string.
    typedef void is_transparent;
    bool operator()(std::string_view a, std::string_view b) const
    {
        const size_t n = a.size() < b.size() ? a.size() : b.size();
        for (size_t i = 0; i < n; ++i)
        {
            const unsigned char ca = static_cast<unsigned char>(ToLower(a[i]));
            const unsigned char cb = static_cast<unsigned char>(ToLower(b[i]));
            if (ca != cb)
                return ca < cb;
        }
        return a.size() < b.size();
    }
};

typedef std::map<std::string, int, NoCaseLess> TagMap;

TagMap& GetTagMap()
{
    static TagMap map;
    return map;
}

int s_NextTagID = 0;
} // namespace

int GetShaderTagID(const char* text)
{
    if (!text)
        return -1;
    TagMap& map = GetTagMap();
    const std::string_view key(text, strlen(text));
    TagMap::const_iterator it = map.find(key);
    if (it != map.end())
        return it->second;
    const int id = s_NextTagID++;
    map.emplace(std::string(key), id);
    return id;
}

const char* GetShaderTagName(int id)
{
    // The first spelling is the one returned: after "Opaque", a request for "OPAQUE" gets the same
    // ID and the name stays "Opaque".
    for (const TagMap::value_type& entry : GetTagMap())
        if (entry.second == id)
            return entry.first.c_str();
    return "<unknown tag>";
}

void CleanupShaderTags()
{
    GetTagMap().clear();
    s_NextTagID = 0;
}
