#pragma once

// What the ES 1.1 and ES 2.0 tables share: loading by name, the current table, and the counting and no-op
// tables made from a table's function list.

#include <string>
#include <type_traits>

// The function's address in the current context (null when it has none).
void* GetGlesProcAddress(const char* name);
// Whether the space-separated extension string names the extension (whole names only).
bool HasGlesExtension(const char* extensions, const char* name);
// Loads a core function; a missing one is logged and answers false.
bool LoadGlesCoreFunction(void*& slot, const char* name);

template <class F> void LoadGlesFunction(F& slot, const char* name)
{
    slot = reinterpret_cast<F>(GetGlesProcAddress(name));
}

template <class F> bool LoadGlesCoreFunction(F& slot, const char* name)
{
    void* address = nullptr;
    const bool ok = LoadGlesCoreFunction(address, name);
    slot = reinterpret_cast<F>(address);
    return ok;
}

// Loads a table afresh: its core functions (`loadCore(api)`, false when one is missing), then, as the
// context's extension string (GL_EXTENSIONS, `extensionsName`) names them, the OES vertex array object
// functions and the table's own extensions (`loadExtensions(api, extensions)`). False when a core function
// is missing.
template <class Api, class Core, class Extensions>
bool LoadGlesTable(Api& api, unsigned extensionsName, Core loadCore, Extensions loadExtensions)
{
    api = Api();
    const bool ok = loadCore(api);
    const char* extensions = api.GetString ? (const char*)api.GetString(extensionsName) : nullptr;
    if (HasGlesExtension(extensions, "GL_OES_vertex_array_object"))
    {
        LoadGlesFunction(api.BindVertexArrayOES, "glBindVertexArrayOES");
        LoadGlesFunction(api.DeleteVertexArraysOES, "glDeleteVertexArraysOES");
        LoadGlesFunction(api.GenVertexArraysOES, "glGenVertexArraysOES");
    }
    loadExtensions(api, extensions);
    return ok;
}

// The process-wide state of one table type: the loaded table, the current one, and the counter's base and
// counts (the counting functions forward to one base at a time, the installed counter's).
template <class Api, int Count> struct GlesTableState
{
    static inline Api loaded;
    static inline const Api* current = &loaded;
    static inline Api counterBase;
    static inline int counts[Count];

    static void SetCurrent(const Api* api) { current = api ? api : &loaded; }
};

template <class State, int Index, auto Member, class F> struct GlesShim;
template <class State, int Index, auto Member, class R, class... A>
struct GlesShim<State, Index, Member, R (*)(A...)>
{
    static R Counted(A... args)
    {
        ++State::counts[Index];
        return (State::counterBase.*Member)(args...);
    }
    static R NoOp(A...)
    {
        if constexpr (!std::is_void_v<R>)
            return R();
    }
};

// A table whose every function counts its calls and forwards to a base table; the table type's own counter
// fills m_Table from its function list.
template <class Api, int Count> class GlesCallCounterBase
{
public:
    using State = GlesTableState<Api, Count>;

    GlesCallCounterBase(const GlesCallCounterBase&) = delete;
    GlesCallCounterBase& operator=(const GlesCallCounterBase&) = delete;

    // Makes the counting table current; the destructor puts the previous one back.
    void Install()
    {
        if (!m_Installed)
            m_Previous = State::current;
        m_Installed = true;
        State::current = &m_Table;
    }
    void Reset()
    {
        for (int& c : State::counts)
            c = 0;
    }
    int GetTotal() const
    {
        int total = 0;
        for (int c : State::counts)
            total += c;
        return total;
    }
    int GetCount(int function) const
    {
        return function >= 0 && function < Count ? State::counts[function] : 0;
    }
    // "name xN" for each called function, one per line.
    std::string Describe() const
    {
        std::string text;
        for (int i = 0; i < Count; ++i)
            if (State::counts[i])
                text += std::string(m_Names[i]) + " x" + std::to_string(State::counts[i]) + "\n";
        return text;
    }
    const Api& GetTable() const { return m_Table; }

protected:
    GlesCallCounterBase(const Api& base, const char* const* names) : m_Names(names)
    {
        State::counterBase = base;
        Reset();
    }
    ~GlesCallCounterBase()
    {
        if (m_Installed)
            State::SetCurrent(m_Previous);
    }

    Api m_Table;

private:
    const char* const* m_Names;
    const Api* m_Previous = nullptr;
    bool m_Installed = false;
};
