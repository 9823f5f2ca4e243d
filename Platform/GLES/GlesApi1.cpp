#include "Platform/GLES/GlesApi1.h"
#include "Runtime/Utilities/LogAssert.h"

#include <EGL/egl.h>
#include <cstring>
#include <type_traits>

namespace
{
Gles1Api gLoaded;
const Gles1Api* gCurrent = &gLoaded;
Gles1Api gCounterBase;
int gCounts[kGles1FunctionCount];

const char* const kNames[] = {
#define VANTLE_GLES1_NAME(name, ret, params) "gl" #name,
    VANTLE_GLES1_ALL_FUNCTIONS(VANTLE_GLES1_NAME)
#undef VANTLE_GLES1_NAME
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
} // namespace

bool LoadGles1Api(Gles1Api& api)
{
    api = Gles1Api();
    bool ok = true;
#define VANTLE_GLES1_LOAD_CORE(name, ret, params)                                                            \
    Load(api.name, "gl" #name);                                                                              \
    if (!api.name)                                                                                           \
    {                                                                                                        \
        ErrorString("OpenGLES: missing function gl" #name);                                                  \
        ok = false;                                                                                          \
    }
    VANTLE_GLES1_CORE_FUNCTIONS(VANTLE_GLES1_LOAD_CORE)
#undef VANTLE_GLES1_LOAD_CORE
    const char* extensions = api.GetString ? (const char*)api.GetString(GL_EXTENSIONS) : nullptr;
    if (extensions && std::strstr(extensions, "GL_OES_vertex_array_object"))
    {
        Load(api.BindVertexArrayOES, "glBindVertexArrayOES");
        Load(api.DeleteVertexArraysOES, "glDeleteVertexArraysOES");
        Load(api.GenVertexArraysOES, "glGenVertexArraysOES");
    }
    return ok;
}

bool LoadGles1ApiForCurrentContext()
{
    return LoadGles1Api(gLoaded);
}

const Gles1Api& GLES1()
{
    return *gCurrent;
}

void SetGles1Api(const Gles1Api* api)
{
    gCurrent = api ? api : &gLoaded;
}

Gles1CallCounter::Gles1CallCounter(const Gles1Api& base)
{
    gCounterBase = base;
#define VANTLE_GLES1_COUNT(name, ret, params)                                                                \
    m_Table.name =                                                                                           \
        base.name ? &Shim<kGles1Func_##name, &Gles1Api::name, decltype(Gles1Api::name)>::Counted : nullptr;
    VANTLE_GLES1_ALL_FUNCTIONS(VANTLE_GLES1_COUNT)
#undef VANTLE_GLES1_COUNT
    Reset();
}

Gles1CallCounter::~Gles1CallCounter()
{
    if (m_Installed)
        SetGles1Api(m_Previous);
}

void Gles1CallCounter::Install()
{
    if (!m_Installed)
        m_Previous = gCurrent;
    m_Installed = true;
    gCurrent = &m_Table;
}

void Gles1CallCounter::Reset()
{
    for (int& c : gCounts)
        c = 0;
}

int Gles1CallCounter::GetTotal() const
{
    int total = 0;
    for (int c : gCounts)
        total += c;
    return total;
}

int Gles1CallCounter::GetCount(int function) const
{
    return function >= 0 && function < kGles1FunctionCount ? gCounts[function] : 0;
}

std::string Gles1CallCounter::Describe() const
{
    std::string text;
    for (int i = 0; i < kGles1FunctionCount; ++i)
        if (gCounts[i])
            text += std::string(kNames[i]) + " x" + std::to_string(gCounts[i]) + "\n";
    return text;
}

const Gles1Api& GetNoOpGles1Api()
{
    static const Gles1Api api = []
    {
        Gles1Api table;
#define VANTLE_GLES1_NOOP(name, ret, params)                                                                 \
    table.name = &Shim<kGles1Func_##name, &Gles1Api::name, decltype(Gles1Api::name)>::NoOp;
        VANTLE_GLES1_ALL_FUNCTIONS(VANTLE_GLES1_NOOP)
#undef VANTLE_GLES1_NOOP
        return table;
    }();
    return api;
}
