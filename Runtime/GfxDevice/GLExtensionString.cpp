/*
 * Answers whether the GL driver lists an extension, from a string fetched once through the
 * registered function and kept as a copy.
 */
#include "Runtime/GfxDevice/GLExtensionString.h"

#include <cstring>
#include <string>

namespace
{
GLExtensionStringFunc s_ExtensionStringFunc = nullptr;
bool s_ExtensionsFetched = false;
bool s_HaveExtensions = false;

std::string& CachedExtensions()
{
    static std::string extensions;
    return extensions;
}
} // namespace

bool FindExtensionInString(const char* list, const char* name)
{
    if (!list || !name || !*name || strchr(name, ' '))
        return false;
    const size_t length = strlen(name);
    // A hit inside a longer name is passed over and the search goes on: GL_EXT_a in "GL_EXT_ab
    // GL_EXT_a" matches only at the second word.
    for (const char* p = strstr(list, name); p; p = strstr(p + 1, name))
    {
        const bool startsName = p == list || p[-1] == ' ';
        const bool endsName = p[length] == ' ' || p[length] == 0;
        if (startsName && endsName)
            return true;
    }
    return false;
}

void SetGLExtensionStringFunc(GLExtensionStringFunc func)
{
    s_ExtensionStringFunc = func;
}

bool IsGLExtensionSupported(const char* name)
{
    if (!s_ExtensionsFetched && s_ExtensionStringFunc)
    {
        // Set before the call, so a null answer is remembered too; while no function is
        // registered, the fetch stays open for a later query.
        s_ExtensionsFetched = true;
        const char* extensions = s_ExtensionStringFunc();
        s_HaveExtensions = extensions != nullptr;
        if (extensions)
            CachedExtensions() = extensions;
    }
    return s_HaveExtensions && FindExtensionInString(CachedExtensions().c_str(), name);
}
