/*
 * Resolves GL functions by name through EGL and matches extension names as whole words.
 */
#include "Platform/GLES/GlesTable.h"
#include "Runtime/Utilities/LogAssert.h"

#include <EGL/egl.h>
#include <cstring>

void* GetGlesProcAddress(const char* name)
{
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

bool HasGlesExtension(const char* extensions, const char* name)
{
    if (!extensions)
        return false;
    const size_t length = std::strlen(name);
    // A hit counts only between spaces or string ends: GL_OES_framebuffer inside
    // GL_OES_framebuffer_object is followed by '_', so the search goes on one character later.
    for (const char* p = std::strstr(extensions, name); p; p = std::strstr(p + 1, name))
        if ((p == extensions || p[-1] == ' ') && (p[length] == ' ' || p[length] == 0))
            return true;
    return false;
}

bool LoadGlesCoreFunction(void*& slot, const char* name)
{
    slot = GetGlesProcAddress(name);
    if (slot)
        return true;
    ErrorString(std::string("OpenGLES: missing function ") + name);
    return false;
}
