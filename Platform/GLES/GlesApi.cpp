#include "Platform/GLES/GlesApi.h"
#include "Runtime/Utilities/LogAssert.h"

#include <EGL/egl.h>
#include <cstring>
#include <type_traits>

namespace
{
GlesApi gLoaded;
const GlesApi* gCurrent = &gLoaded;

// The counter tables forward to one base at a time (the installed counter's).
GlesApi gCounterBase;
int gCounts[kGlesFunctionCount];

const char* const kNames[] = {
#define VANTLE_GLES_NAME(name, ret, params) "gl" #name,
    VANTLE_GLES_ALL_FUNCTIONS(VANTLE_GLES_NAME)
#undef VANTLE_GLES_NAME
};

template <int Index, auto Member, class F> struct Shim;
template <int Index, auto Member, class R, class... A> struct Shim<Index, Member, R (*)(A...)>
{
    static R Counted(A... args)
    {
        ++gCounts[Index];
        return (gCounterBase.*Member)(args...);
    }
    static R NoOp(A...)
    {
        if constexpr (!std::is_void_v<R>)
            return R();
    }
};

template <class F> void Load(F& slot, const char* name)
{
    slot = reinterpret_cast<F>(eglGetProcAddress(name));
}

GlesApi MakeNoOp()
{
    GlesApi api;
#define VANTLE_GLES_NOOP(name, ret, params)                                                                  \
    api.name = &Shim<kGlesFunc_##name, &GlesApi::name, decltype(GlesApi::name)>::NoOp;
    VANTLE_GLES_ALL_FUNCTIONS(VANTLE_GLES_NOOP)
#undef VANTLE_GLES_NOOP
    return api;
}
} // namespace

bool LoadGlesApi(GlesApi& api)
{
    api = GlesApi();
    bool ok = true;
#define VANTLE_GLES_LOAD_CORE(name, ret, params)                                                             \
    Load(api.name, "gl" #name);                                                                              \
    if (!api.name)                                                                                           \
    {                                                                                                        \
        ErrorString("OpenGLES: missing function gl" #name);                                                  \
        ok = false;                                                                                          \
    }
    VANTLE_GLES_CORE_FUNCTIONS(VANTLE_GLES_LOAD_CORE)
#undef VANTLE_GLES_LOAD_CORE
    const char* extensions = api.GetString ? (const char*)api.GetString(GL_EXTENSIONS) : nullptr;
    auto has = [extensions](const char* name)
    {
        if (!extensions)
            return false;
        const size_t length = std::strlen(name);
        for (const char* p = std::strstr(extensions, name); p; p = std::strstr(p + 1, name))
            if ((p == extensions || p[-1] == ' ') && (p[length] == ' ' || p[length] == 0))
                return true;
        return false;
    };
    if (has("GL_OES_vertex_array_object"))
    {
        Load(api.BindVertexArrayOES, "glBindVertexArrayOES");
        Load(api.DeleteVertexArraysOES, "glDeleteVertexArraysOES");
        Load(api.GenVertexArraysOES, "glGenVertexArraysOES");
    }
    if (has("GL_OES_mapbuffer"))
    {
        Load(api.MapBufferOES, "glMapBufferOES");
        Load(api.UnmapBufferOES, "glUnmapBufferOES");
    }
    return ok;
}

bool LoadGlesApiForCurrentContext()
{
    return LoadGlesApi(gLoaded);
}

const GlesApi& GLES()
{
    return *gCurrent;
}

void SetGlesApi(const GlesApi* api)
{
    gCurrent = api ? api : &gLoaded;
}

const GlesApi* GetGlesApiPtr()
{
    return gCurrent;
}

GlesCallCounter::GlesCallCounter(const GlesApi& base)
{
    gCounterBase = base;
#define VANTLE_GLES_COUNT(name, ret, params)                                                                 \
    m_Table.name =                                                                                           \
        base.name ? &Shim<kGlesFunc_##name, &GlesApi::name, decltype(GlesApi::name)>::Counted : nullptr;
    VANTLE_GLES_ALL_FUNCTIONS(VANTLE_GLES_COUNT)
#undef VANTLE_GLES_COUNT
    Reset();
}

GlesCallCounter::~GlesCallCounter()
{
    if (m_Installed)
        SetGlesApi(m_Previous);
}

void GlesCallCounter::Install()
{
    if (!m_Installed)
        m_Previous = gCurrent;
    m_Installed = true;
    gCurrent = &m_Table;
}

void GlesCallCounter::Reset()
{
    for (int& c : gCounts)
        c = 0;
}

int GlesCallCounter::GetTotal() const
{
    int total = 0;
    for (int c : gCounts)
        total += c;
    return total;
}

int GlesCallCounter::GetCount(int function) const
{
    return function >= 0 && function < kGlesFunctionCount ? gCounts[function] : 0;
}

std::string GlesCallCounter::Describe() const
{
    std::string text;
    for (int i = 0; i < kGlesFunctionCount; ++i)
        if (gCounts[i])
            text += std::string(kNames[i]) + " x" + std::to_string(gCounts[i]) + "\n";
    return text;
}

const GlesApi& GetNoOpGlesApi()
{
    static const GlesApi api = MakeNoOp();
    return api;
}

const char* GetGlesFunctionName(int function)
{
    return function >= 0 && function < kGlesFunctionCount ? kNames[function] : "";
}
