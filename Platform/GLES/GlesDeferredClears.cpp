/*
 * Holds back a clear of the screen framebuffer so that a following clear, with no drawing between,
 * can replace or shrink it. The filter is a GlesApi table laid over a base table: state setters
 * record their values and pass them on, Clear stores a snapshot of them, and calls that may touch
 * the pixels make the held clear first. Flush replays it with the snapshot and then restores the
 * caller's state and binding. Everything shares one State(), so there is one held clear at a time,
 * and the recorded state is right only while state changes go through the table.
 */
#include "Platform/GLES/GlesDeferredClears.h"

namespace
{
// The state a clear reads.
struct ClearState
{
    GLfloat color[4] = {0, 0, 0, 0};
    GLfloat depth = 1;
    GLint stencil = 0;
    GLboolean colorMask[4] = {GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE};
    GLboolean depthMask = GL_TRUE;
    GLuint stencilMask = ~0u;
    bool scissor = false;
    GLint box[4] = {0, 0, 0, 0};
};

// The other fields mean something only while `held` is true. The state is a copy taken at the time
// of the clear, so later setters do not alter it.
struct HeldClear
{
    bool held = false;
    GLint framebuffer = 0;
    GLbitfield mask = 0;
    ClearState state;
};

// `base` holds the functions underneath and `table` the ones handed out. Code here calls through
// `base`, as going through `table` would enter the filter again. `current` follows the caller's
// setters.
struct DeferredClears
{
    GlesApi base;
    GlesApi table;
    GlesScreenFramebufferQuery screen = nullptr;
    ClearState current;
    HeldClear pending;
};

DeferredClears& State()
{
    static DeferredClears state;
    return state;
}

// Asked of the GL each time, because BindFramebuffer is passed through without being recorded.
GLint BoundFramebuffer()
{
    GLint bound = 0;
    State().base.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

// Sets all of the state without comparing, which lets Flush use it both to set up the held clear
// and to undo that.
void Apply(const GlesApi& gl, const ClearState& s)
{
    gl.ClearColor(s.color[0], s.color[1], s.color[2], s.color[3]);
    gl.ClearDepthf(s.depth);
    gl.ClearStencil(s.stencil);
    gl.ColorMask(s.colorMask[0], s.colorMask[1], s.colorMask[2], s.colorMask[3]);
    gl.DepthMask(s.depthMask);
    gl.StencilMask(s.stencilMask);
    gl.Scissor(s.box[0], s.box[1], s.box[2], s.box[3]);
    if (s.scissor)
        gl.Enable(GL_SCISSOR_TEST);
    else
        gl.Disable(GL_SCISSOR_TEST);
}

void Flush()
{
    DeferredClears& s = State();
    if (!s.pending.held)
        return;
    s.pending.held = false;
    const GlesApi& gl = s.base;
    const GLint bound = BoundFramebuffer();
    // Binding another framebuffer does not flush, so the held clear may belong to one that is no
    // longer bound.
    if (bound != s.pending.framebuffer)
        gl.BindFramebuffer(GL_FRAMEBUFFER, (GLuint)s.pending.framebuffer);
    Apply(gl, s.pending.state);
    gl.Clear(s.pending.mask);
    // Puts back what the caller set last; otherwise later draws would run with the held clear's
    // masks and scissor.
    Apply(gl, s.current);
    if (bound != s.pending.framebuffer)
        gl.BindFramebuffer(GL_FRAMEBUFFER, (GLuint)bound);
}

bool AllOpen(const GLboolean mask[4])
{
    return mask[0] && mask[1] && mask[2] && mask[3];
}

// Whether a clear with the current state writes every buffer and channel the held one writes.
bool MasksCover(GLbitfield mask, const HeldClear& held, const ClearState& now)
{
    const GLbitfield buffers = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    // Fails when the held clear writes a buffer that the new one does not name.
    if ((held.mask & buffers & ~mask) != 0)
        return false;
    // Asks for all four channels even if the held clear wrote fewer; the stricter test costs at
    // most an extra clear.
    if ((held.mask & GL_COLOR_BUFFER_BIT) && !AllOpen(now.colorMask))
        return false;
    if ((held.mask & GL_DEPTH_BUFFER_BIT) && !now.depthMask)
        return false;
    // The new stencil mask must contain the held bits: 0xFF covers 0x0F, but 0xF0 does not, since
    // 0xF0 & 0x0F is 0.
    return !(held.mask & GL_STENCIL_BUFFER_BIT) ||
           (now.stencilMask & held.state.stencilMask) == held.state.stencilMask;
}

// What of the held clear's area a clear of `box` leaves: none (true, empty `rest`), one rectangle (true), or
// more (false).
bool Remainder(const GLint* box, const GLint* held, GLint* rest)
{
    // Edges of the new box (a) and the held one (b), with the upper edge exclusive, so boxes that
    // merely touch do not overlap.
    const GLint ax0 = box[0], ay0 = box[1], ax1 = box[0] + box[2], ay1 = box[1] + box[3];
    const GLint bx0 = held[0], by0 = held[1], bx1 = held[0] + held[2], by1 = held[1] + held[3];
    rest[0] = bx0, rest[1] = by0, rest[2] = 0, rest[3] = 0;
    const bool fullWidth = ax0 <= bx0 && ax1 >= bx1;
    const bool fullHeight = ay0 <= by0 && ay1 >= by1;
    if (fullWidth && fullHeight)
        return true;
    if (ax1 <= bx0 || ax0 >= bx1 || ay1 <= by0 || ay0 >= by1)
    {
        rest[2] = held[2], rest[3] = held[3]; // no overlap: all of it
        return true;
    }
    // The new box spans the width and reaches one horizontal edge, so one band is left. Held
    // {0,0,100,100} cleared by {0,0,100,40} gives y0 = 40, y1 = 100 and a rest of {0,40,100,60}. A
    // band across the middle would leave two pieces and falls through.
    if (fullWidth && (ay0 <= by0 || ay1 >= by1))
    {
        const GLint y0 = ay0 <= by0 ? ay1 : by0;
        const GLint y1 = ay0 <= by0 ? by1 : ay0;
        rest[0] = bx0, rest[1] = y0, rest[2] = bx1 - bx0, rest[3] = y1 - y0;
        return true;
    }
    // The same for columns: held {0,0,100,100} cleared by {60,0,40,100} leaves {0,0,60,100}.
    if (fullHeight && (ax0 <= bx0 || ax1 >= bx1))
    {
        const GLint x0 = ax0 <= bx0 ? ax1 : bx0;
        const GLint x1 = ax0 <= bx0 ? bx1 : ax0;
        rest[0] = x0, rest[1] = by0, rest[2] = x1 - x0, rest[3] = by1 - by0;
        return true;
    }
    // A corner, a hole or a middle band leaves more than one rectangle, which a single scissor box
    // cannot describe.
    return false;
}

void Clear(GLbitfield mask)
{
    DeferredClears& s = State();
    const GLint bound = BoundFramebuffer();
    const GLint screen = s.screen ? (GLint)s.screen() : -1;
    // Only plain clears of the screen are held. Others run at once, after a held clear of the same
    // framebuffer so that the order stays; one held for a different framebuffer can go on waiting.
    if (bound != screen || (mask & ~(GLbitfield)(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT)))
    {
        if (s.pending.held && s.pending.framebuffer == bound)
            Flush();
        s.base.Clear(mask);
        return;
    }
    if (s.pending.held)
    {
        // The held clear goes on only over what this one leaves of it; before it, as nothing drew between.
        GLint rest[4];
        // Without a scissor the new clear covers the whole framebuffer, so only the masks need to
        // match. With one, the held clear must be scissored too, because the extent of an
        // unscissored clear is not known here.
        if (s.pending.framebuffer == bound && MasksCover(mask, s.pending, s.current) &&
            (!s.current.scissor || (s.pending.state.scissor && Remainder(s.current.box, s.pending.state.box, rest))))
        {
            // `rest` is filled only when the scissor is on. When nothing is left, the held clear
            // is never made: the assignments below overwrite it.
            if (s.current.scissor && rest[2] > 0 && rest[3] > 0)
            {
                for (int i = 0; i < 4; ++i)
                    s.pending.state.box[i] = rest[i];
                Flush();
            }
        }
        else
            Flush();
    }
    // Whatever became of the earlier clear, the new one is now the held one, with the state as it
    // stands at this call.
    s.pending.held = true;
    s.pending.framebuffer = bound;
    s.pending.mask = mask;
    s.pending.state = s.current;
}

// Drawing into another framebuffer does not write the held one's pixels, so the clear may wait.
void FlushIfBound()
{
    DeferredClears& s = State();
    if (s.pending.held && BoundFramebuffer() == s.pending.framebuffer)
        Flush();
}

void DrawArrays(GLenum mode, GLint first, GLsizei count)
{
    FlushIfBound();
    State().base.DrawArrays(mode, first, count);
}

void DrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    FlushIfBound();
    State().base.DrawElements(mode, count, type, indices);
}

// An attachment change reaches only the bound framebuffer.
void FramebufferTexture2D(GLenum target, GLenum attachment, GLenum textarget, GLuint texture, GLint level)
{
    FlushIfBound();
    State().base.FramebufferTexture2D(target, attachment, textarget, texture, level);
}

void FramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbuffertarget, GLuint renderbuffer)
{
    FlushIfBound();
    State().base.FramebufferRenderbuffer(target, attachment, renderbuffertarget, renderbuffer);
}

// This and the setters below record the value and forward it at once. Only the clear is delayed,
// so the GL's own state is up to date between calls.
void ClearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    ClearState& c = State().current;
    c.color[0] = r, c.color[1] = g, c.color[2] = b, c.color[3] = a;
    State().base.ClearColor(r, g, b, a);
}

void ClearDepthf(GLfloat depth)
{
    State().current.depth = depth;
    State().base.ClearDepthf(depth);
}

void ClearStencil(GLint stencil)
{
    State().current.stencil = stencil;
    State().base.ClearStencil(stencil);
}

void ColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a)
{
    ClearState& c = State().current;
    c.colorMask[0] = r, c.colorMask[1] = g, c.colorMask[2] = b, c.colorMask[3] = a;
    State().base.ColorMask(r, g, b, a);
}

void DepthMask(GLboolean on)
{
    State().current.depthMask = on;
    State().base.DepthMask(on);
}

void StencilMask(GLuint mask)
{
    State().current.stencilMask = mask;
    State().base.StencilMask(mask);
}

void Scissor(GLint x, GLint y, GLsizei w, GLsizei h)
{
    ClearState& c = State().current;
    // Recorded even while the scissor test is off, since a later Enable brings this box into
    // force.
    c.box[0] = x, c.box[1] = y, c.box[2] = w, c.box[3] = h;
    State().base.Scissor(x, y, w, h);
}

void Enable(GLenum cap)
{
    // The scissor test is the one capability tracked here; the rest are only forwarded.
    if (cap == GL_SCISSOR_TEST)
        State().current.scissor = true;
    State().base.Enable(cap);
}

void Disable(GLenum cap)
{
    if (cap == GL_SCISSOR_TEST)
        State().current.scissor = false;
    State().base.Disable(cap);
}

// Every call the filter does not know to leave the framebuffers' pixels alone makes the held clear first.
template <auto Member, class F> struct FlushFirst;
// Takes the signature apart from the member's pointer type, so each member gets a plain static
// function of exactly that type, which fits its slot in the table. The flush happens whichever
// framebuffer is bound.
template <auto Member, class R, class... A> struct FlushFirst<Member, R (*)(A...)>
{
    static R Call(A... args)
    {
        Flush();
        return (State().base.*Member)(args...);
    }
};

// What the GL holds of the tracked state when the filter is made.
ClearState ReadState(const GlesApi& gl)
{
    ClearState s;
    GLint values[4] = {0, 0, 0, 0};
    gl.GetIntegerv(GL_COLOR_WRITEMASK, values);
    for (int i = 0; i < 4; ++i)
        s.colorMask[i] = values[i] ? GL_TRUE : GL_FALSE;
    // The values set before each query are what remains if the GL answers with an error and writes
    // nothing: depth writable, all stencil bits open (-1 as unsigned), stencil value 0 and scissor
    // off.
    values[0] = 1;
    gl.GetIntegerv(GL_DEPTH_WRITEMASK, values);
    s.depthMask = values[0] ? GL_TRUE : GL_FALSE;
    values[0] = -1;
    gl.GetIntegerv(GL_STENCIL_WRITEMASK, values);
    s.stencilMask = (GLuint)values[0];
    values[0] = 0;
    gl.GetIntegerv(GL_STENCIL_CLEAR_VALUE, values);
    s.stencil = values[0];
    values[0] = 0;
    gl.GetIntegerv(GL_SCISSOR_TEST, values);
    s.scissor = values[0] != 0;
    gl.GetIntegerv(GL_SCISSOR_BOX, s.box);
    return s;
}
} // namespace

const GlesApi& GetGlesDeferredClearFilter(const GlesApi& base, GlesScreenFramebufferQuery screen)
{
    DeferredClears& s = State();
    s.base = base;
    s.screen = screen;
    // Forgets a held clear without making it, so a caller replacing a live filter has to flush
    // first.
    s.pending = HeldClear();
    s.table = base;
    // Holding and replaying a clear needs all of these. If one is missing, the returned table is a
    // plain copy of the base and nothing is deferred.
    if (!screen || !base.GetIntegerv || !base.Clear || !base.BindFramebuffer || !base.ClearColor ||
        !base.ClearDepthf || !base.ClearStencil || !base.ColorMask || !base.DepthMask || !base.StencilMask ||
        !base.Scissor || !base.Enable || !base.Disable)
        return s.table;
    s.current = ReadState(base);
#define VANTLE_FLUSH_FIRST(name, ret, params)                                                                \
    s.table.name = base.name ? &FlushFirst<&GlesApi::name, decltype(GlesApi::name)>::Call : nullptr;
    // The order of the three steps matters, as the last assignment wins: every function first gets
    // the flushing wrapper, then the listed ones go back to the base, then the filter's own are
    // set. A function missing from the pass list therefore flushes. Null entries stay null, so
    // callers can still test for them.
    VANTLE_GLES_ALL_FUNCTIONS(VANTLE_FLUSH_FIRST)
#undef VANTLE_FLUSH_FIRST
    // State, programs, buffers and textures: nothing of a framebuffer's pixels.
#define VANTLE_PASS(name) s.table.name = base.name;
    VANTLE_PASS(ActiveTexture) VANTLE_PASS(AttachShader) VANTLE_PASS(BindAttribLocation) VANTLE_PASS(BindBuffer)
    VANTLE_PASS(BindFramebuffer) VANTLE_PASS(BindRenderbuffer) VANTLE_PASS(BindTexture)
    VANTLE_PASS(BlendEquationSeparate) VANTLE_PASS(BlendFuncSeparate) VANTLE_PASS(BufferData)
    VANTLE_PASS(BufferSubData) VANTLE_PASS(CheckFramebufferStatus) VANTLE_PASS(CompileShader) VANTLE_PASS(CompressedTexImage2D)
    VANTLE_PASS(CreateProgram) VANTLE_PASS(CreateShader) VANTLE_PASS(CullFace) VANTLE_PASS(DeleteBuffers)
    VANTLE_PASS(DeleteProgram) VANTLE_PASS(DeleteShader) VANTLE_PASS(DeleteTextures) VANTLE_PASS(DepthFunc)
    VANTLE_PASS(DisableVertexAttribArray) VANTLE_PASS(EnableVertexAttribArray) VANTLE_PASS(FrontFace)
    VANTLE_PASS(GenBuffers) VANTLE_PASS(GenerateMipmap) VANTLE_PASS(GenFramebuffers)
    VANTLE_PASS(GenRenderbuffers) VANTLE_PASS(GenTextures) VANTLE_PASS(GetActiveAttrib)
    VANTLE_PASS(GetActiveUniform) VANTLE_PASS(GetAttribLocation) VANTLE_PASS(GetError) VANTLE_PASS(GetFramebufferAttachmentParameteriv)
    VANTLE_PASS(GetIntegerv) VANTLE_PASS(GetRenderbufferParameteriv)
    VANTLE_PASS(GetProgramInfoLog) VANTLE_PASS(GetProgramiv) VANTLE_PASS(GetShaderInfoLog)
    VANTLE_PASS(GetShaderiv) VANTLE_PASS(GetShaderSource) VANTLE_PASS(GetString) VANTLE_PASS(GetUniformLocation)
    VANTLE_PASS(LinkProgram) VANTLE_PASS(PixelStorei) VANTLE_PASS(PolygonOffset) VANTLE_PASS(ShaderSource)
    VANTLE_PASS(StencilFunc) VANTLE_PASS(StencilFuncSeparate) VANTLE_PASS(StencilOp)
    VANTLE_PASS(StencilOpSeparate) VANTLE_PASS(TexImage2D) VANTLE_PASS(TexParameterf) VANTLE_PASS(TexParameteri)
    VANTLE_PASS(TexSubImage2D) VANTLE_PASS(Uniform1fv) VANTLE_PASS(Uniform1i) VANTLE_PASS(Uniform2fv)
    VANTLE_PASS(Uniform3fv) VANTLE_PASS(Uniform4fv) VANTLE_PASS(UniformMatrix3fv) VANTLE_PASS(UniformMatrix4fv)
    VANTLE_PASS(UseProgram) VANTLE_PASS(VertexAttribPointer) VANTLE_PASS(Viewport) VANTLE_PASS(BindVertexArrayOES)
    VANTLE_PASS(DeleteVertexArraysOES) VANTLE_PASS(GenVertexArraysOES) VANTLE_PASS(MapBufferOES)
    VANTLE_PASS(UnmapBufferOES)
#undef VANTLE_PASS
    s.table.Clear = &Clear;
    s.table.DrawArrays = base.DrawArrays ? &DrawArrays : nullptr;
    s.table.DrawElements = base.DrawElements ? &DrawElements : nullptr;
    s.table.FramebufferTexture2D = base.FramebufferTexture2D ? &FramebufferTexture2D : nullptr;
    s.table.FramebufferRenderbuffer = base.FramebufferRenderbuffer ? &FramebufferRenderbuffer : nullptr;
    // No null tests from here on, since the check above has already required these base functions.
    s.table.ClearColor = &ClearColor;
    s.table.ClearDepthf = &ClearDepthf;
    s.table.ClearStencil = &ClearStencil;
    s.table.ColorMask = &ColorMask;
    s.table.DepthMask = &DepthMask;
    s.table.StencilMask = &StencilMask;
    s.table.Scissor = &Scissor;
    s.table.Enable = &Enable;
    s.table.Disable = &Disable;
    return s.table;
}

void InstallGlesDeferredClearFilter(GlesScreenFramebufferQuery screen)
{
    // Must come before the filter is rebuilt, which drops the held clear. On the first
    // installation nothing is held, so the still empty base is not called.
    Flush();
    // When the filter is already installed, its stored base is used again. Wrapping the table in
    // itself would make Clear call itself without end.
    const GlesApi base = GetGlesApiPtr() == &State().table ? State().base : GLES();
    SetGlesApi(&GetGlesDeferredClearFilter(base, screen));
}

// For callers about to use the pixels without going through the table. Does nothing when no clear
// is held.
void FlushGlesDeferredClear()
{
    Flush();
}
