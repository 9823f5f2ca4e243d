/*
 * Fills a table of OpenGL ES 2.0 function pointers by name and builds two substitutes for it, one
 * that counts calls and one that does nothing. LoadGlesApiForCurrentContext writes into
 * State::loaded while GLES() reads through State::current, so loading and switching tables are
 * separate steps on shared static state. The lists in the header drive the expansions here.
 */
#include "Platform/GLES/GlesApi.h"
#include "Platform/GLES/GlesTable.h"

namespace
{
using State = GlesTableState<GlesApi, kGlesFunctionCount>;
template <int Index, auto Member, class F> using Shim = GlesShim<State, Index, Member, F>;

// Same list order as the kGlesFunc_ constants, so a constant indexes its own name: kNames[0] is
// "glActiveTexture".
const char* const kNames[] = {
#define VANTLE_GLES_NAME(name, ret, params) "gl" #name,
    VANTLE_GLES_ALL_FUNCTIONS(VANTLE_GLES_NAME)
#undef VANTLE_GLES_NAME
};
} // namespace

bool LoadGlesApi(GlesApi& api)
{
    auto core = [](GlesApi& table)
    {
        bool ok = true;
// The load stands before "&& ok" so that one missing function does not stop the later ones from
// being tried.
#define VANTLE_GLES_LOAD_CORE(name, ret, params) ok = LoadGlesCoreFunction(table.name, "gl" #name) && ok;
        VANTLE_GLES_CORE_FUNCTIONS(VANTLE_GLES_LOAD_CORE)
#undef VANTLE_GLES_LOAD_CORE
        return ok;
    };
    auto extensions = [](GlesApi& table, const char* names)
    {
        if (HasGlesExtension(names, "GL_OES_mapbuffer"))
        {
            LoadGlesFunction(table.MapBufferOES, "glMapBufferOES");
            LoadGlesFunction(table.UnmapBufferOES, "glUnmapBufferOES");
        }
    };
    return LoadGlesTable(api, GL_EXTENSIONS, core, extensions);
}

bool LoadGlesApiForCurrentContext()
{
    return LoadGlesApi(State::loaded);
}

const GlesApi& GLES()
{
    return *State::current;
}

void SetGlesApi(const GlesApi* api)
{
    State::SetCurrent(api);
}

const GlesApi* GetGlesApiPtr()
{
    return State::current;
}

GlesCallCounter::GlesCallCounter(const GlesApi& base) : GlesCallCounterBase(base, kNames)
{
// A null base entry stays null, so a caller's test for an extension function gives the same answer
// with counting on.
#define VANTLE_GLES_COUNT(name, ret, params)                                                                 \
    m_Table.name =                                                                                           \
        base.name ? &Shim<kGlesFunc_##name, &GlesApi::name, decltype(GlesApi::name)>::Counted : nullptr;
    VANTLE_GLES_ALL_FUNCTIONS(VANTLE_GLES_COUNT)
#undef VANTLE_GLES_COUNT
}

const GlesApi& GetNoOpGlesApi()
{
    static const GlesApi api = []
    {
        GlesApi table;
#define VANTLE_GLES_NOOP(name, ret, params)                                                                  \
    table.name = &Shim<kGlesFunc_##name, &GlesApi::name, decltype(GlesApi::name)>::NoOp;
        VANTLE_GLES_ALL_FUNCTIONS(VANTLE_GLES_NOOP)
#undef VANTLE_GLES_NOOP
        return table;
    }();
    return api;
}

const char* GetGlesFunctionName(int function)
{
    return function >= 0 && function < kGlesFunctionCount ? kNames[function] : "";
}
