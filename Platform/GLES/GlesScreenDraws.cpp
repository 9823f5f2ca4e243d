/*
 * Replaces Clear, DrawArrays and DrawElements in a copy of a base table with versions that first
 * ask the installed query about the bound framebuffer and forward only on a yes. One static state
 * holds the base, the query and a drawn flag, which a passed call raises and TakeGlesScreenDrawn
 * lowers, so there is one filter per process.
 */
#include "Platform/GLES/GlesScreenDraws.h"

namespace
{
const unsigned kFramebufferBinding = 0x8CA6;

struct ScreenDraws
{
    GlesApi base;
    GlesApi table;
    GlesDrawPassesQuery passes = nullptr;
    // Starts true, so the first take answers true even before a draw.
    bool drawn = true;
};

ScreenDraws& State()
{
    static ScreenDraws state;
    return state;
}

bool Passes()
{
    ScreenDraws& s = State();
    int bound = 0;
    s.base.GetIntegerv(kFramebufferBinding, &bound);
    if (s.passes && !s.passes((unsigned)bound))
        return false;
    s.drawn = true;
    return true;
}

void Clear(GLbitfield mask)
{
    if (Passes())
        State().base.Clear(mask);
}

void DrawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (Passes())
        State().base.DrawArrays(mode, first, count);
}

void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    if (Passes())
        State().base.DrawElements(mode, count, type, indices);
}
} // namespace

const GlesApi& GetGlesScreenDrawFilter(const GlesApi& base, GlesDrawPassesQuery passes)
{
    ScreenDraws& s = State();
    s.base = base;
    s.passes = passes;
    s.table = base;
    // Without GetIntegerv the bound framebuffer cannot be asked for, so the table stays a plain
    // copy of the base.
    if (base.GetIntegerv)
    {
        if (base.Clear)
            s.table.Clear = &Clear;
        if (base.DrawArrays)
            s.table.DrawArrays = &DrawArrays;
        if (base.DrawElements)
            s.table.DrawElements = &DrawElements;
    }
    return s.table;
}

void InstallGlesScreenDrawFilter(GlesDrawPassesQuery passes)
{
    SetGlesApi(nullptr); // over the loaded table, never over the filter itself
    SetGlesApi(&GetGlesScreenDrawFilter(GLES(), passes));
}

bool TakeGlesScreenDrawn()
{
    const bool drawn = State().drawn;
    State().drawn = false;
    return drawn;
}

bool GlesScreenDrawnSinceTaken()
{
    return State().drawn;
}
