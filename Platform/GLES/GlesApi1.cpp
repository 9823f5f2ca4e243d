/*
 * Loads the OpenGL ES 1.1 function table by name and supplies its counting and no-op substitutes.
 * Its State is a separate instantiation from that of the ES 2.0 table, so the two devices load and
 * switch tables independently. The load fills State::loaded, and GLES1() reads through
 * State::current.
 */
#include "Platform/GLES/GlesApi1.h"
#include "Platform/GLES/GlesTable.h"

namespace
{
using State = GlesTableState<Gles1Api, kGles1FunctionCount>;
template <int Index, auto Member, class F> using Shim = GlesShim<State, Index, Member, F>;

const char* const kNames[] = {
#define VANTLE_GLES1_NAME(name, ret, params) "gl" #name,
    VANTLE_GLES1_ALL_FUNCTIONS(VANTLE_GLES1_NAME)
#undef VANTLE_GLES1_NAME
};
} // namespace

bool LoadGles1Api(Gles1Api& api)
{
    auto core = [](Gles1Api& table)
    {
        bool ok = true;
#define VANTLE_GLES1_LOAD_CORE(name, ret, params) ok = LoadGlesCoreFunction(table.name, "gl" #name) && ok;
        VANTLE_GLES1_CORE_FUNCTIONS(VANTLE_GLES1_LOAD_CORE)
#undef VANTLE_GLES1_LOAD_CORE
        return ok;
    };
    // The extension step is empty: this table has no further functions of its own to load after an
    // extension check.
    return LoadGlesTable(api, GL_EXTENSIONS, core, [](Gles1Api&, const char*) {});
}

bool LoadGles1ApiForCurrentContext()
{
    return LoadGles1Api(State::loaded);
}

const Gles1Api& GLES1()
{
    return *State::current;
}

void SetGles1Api(const Gles1Api* api)
{
    State::SetCurrent(api);
}

Gles1CallCounter::Gles1CallCounter(const Gles1Api& base) : GlesCallCounterBase(base, kNames)
{
// Null is tested per entry because a counting shim in place of a missing function would make it
// look present.
#define VANTLE_GLES1_COUNT(name, ret, params)                                                                \
    m_Table.name =                                                                                           \
        base.name ? &Shim<kGles1Func_##name, &Gles1Api::name, decltype(Gles1Api::name)>::Counted : nullptr;
    VANTLE_GLES1_ALL_FUNCTIONS(VANTLE_GLES1_COUNT)
#undef VANTLE_GLES1_COUNT
}

const Gles1Api& GetNoOpGles1Api()
{
    // Built on the first call and shared from then on; C++ makes this initialization happen once
    // even with several threads.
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
