/*
 * Describes OpenGL ES 1.1 as a replaceable table of function pointers and adapts its framebuffer
 * calls to the ES 2.0 names. The macro lists produce the members, the index constants and, in the
 * source file, the names, core loads and shims. The OES framebuffer functions stand in the core
 * list, so a context without them fails the load instead of leaving null pointers to be found
 * while drawing. Load with the context current, then call through GLES1(), or wrap that table in
 * Gles1Framebuffers for code written once for both devices.
 */
#pragma once

// The OpenGL ES 1.1 entry points the fixed-function device calls, loaded for the current context. As with
// the ES 2.0 table, the device calls GL only through the current table, so tests can count or silence it.

#include <GLES/gl.h>
#include <GLES/glext.h>

#include "Platform/GLES/GlesTable.h"

#include <string>

// X(name, return type, parameter types): core functions and the OES framebuffer functions the device needs,
// loaded as "gl" + name.
#define VANTLE_GLES1_CORE_FUNCTIONS(X)                                                                       \
    X(ActiveTexture, void, (GLenum))                                                                         \
    X(AlphaFunc, void, (GLenum, GLfloat))                                                                    \
    X(BindBuffer, void, (GLenum, GLuint))                                                                    \
    X(BindTexture, void, (GLenum, GLuint))                                                                   \
    X(BlendFunc, void, (GLenum, GLenum))                                                                     \
    X(BufferData, void, (GLenum, GLsizeiptr, const void*, GLenum))                                           \
    X(BufferSubData, void, (GLenum, GLintptr, GLsizeiptr, const void*))                                      \
    X(Clear, void, (GLbitfield))                                                                             \
    X(ClearColor, void, (GLfloat, GLfloat, GLfloat, GLfloat))                                                \
    X(ClearDepthf, void, (GLfloat))                                                                          \
    X(ClearStencil, void, (GLint))                                                                           \
    X(ClientActiveTexture, void, (GLenum))                                                                   \
    X(Color4f, void, (GLfloat, GLfloat, GLfloat, GLfloat))                                                   \
    X(ColorMask, void, (GLboolean, GLboolean, GLboolean, GLboolean))                                         \
    X(ColorPointer, void, (GLint, GLenum, GLsizei, const void*))                                             \
    X(CompressedTexImage2D, void, (GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*))    \
    X(CopyTexSubImage2D, void, (GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei))                \
    X(CullFace, void, (GLenum))                                                                              \
    X(DeleteBuffers, void, (GLsizei, const GLuint*))                                                         \
    X(DeleteTextures, void, (GLsizei, const GLuint*))                                                        \
    X(DepthFunc, void, (GLenum))                                                                             \
    X(DepthMask, void, (GLboolean))                                                                          \
    X(Disable, void, (GLenum))                                                                               \
    X(DisableClientState, void, (GLenum))                                                                    \
    X(DrawArrays, void, (GLenum, GLint, GLsizei))                                                            \
    X(DrawElements, void, (GLenum, GLsizei, GLenum, const void*))                                            \
    X(Enable, void, (GLenum))                                                                                \
    X(EnableClientState, void, (GLenum))                                                                     \
    X(Finish, void, ())                                                                                      \
    X(Flush, void, ())                                                                                       \
    X(Fogf, void, (GLenum, GLfloat))                                                                         \
    X(Fogfv, void, (GLenum, const GLfloat*))                                                                 \
    X(FrontFace, void, (GLenum))                                                                             \
    X(GenBuffers, void, (GLsizei, GLuint*))                                                                  \
    X(GenTextures, void, (GLsizei, GLuint*))                                                                 \
    X(GetError, GLenum, ())                                                                                  \
    X(GetFloatv, void, (GLenum, GLfloat*))                                                                   \
    X(GetIntegerv, void, (GLenum, GLint*))                                                                   \
    X(GetLightfv, void, (GLenum, GLenum, GLfloat*))                                                          \
    X(GetTexEnviv, void, (GLenum, GLenum, GLint*))                                                           \
    X(GetString, const GLubyte*, (GLenum))                                                                   \
    X(Hint, void, (GLenum, GLenum))                                                                          \
    X(IsEnabled, GLboolean, (GLenum))                                                                        \
    X(LightModelf, void, (GLenum, GLfloat))                                                                  \
    X(LightModelfv, void, (GLenum, const GLfloat*))                                                          \
    X(Lightf, void, (GLenum, GLenum, GLfloat))                                                               \
    X(Lightfv, void, (GLenum, GLenum, const GLfloat*))                                                       \
    X(LoadIdentity, void, ())                                                                                \
    X(LoadMatrixf, void, (const GLfloat*))                                                                   \
    X(Materialf, void, (GLenum, GLenum, GLfloat))                                                            \
    X(Materialfv, void, (GLenum, GLenum, const GLfloat*))                                                    \
    X(MatrixMode, void, (GLenum))                                                                            \
    X(NormalPointer, void, (GLenum, GLsizei, const void*))                                                   \
    X(PixelStorei, void, (GLenum, GLint))                                                                    \
    X(PolygonOffset, void, (GLfloat, GLfloat))                                                               \
    X(ReadPixels, void, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                             \
    X(Scissor, void, (GLint, GLint, GLsizei, GLsizei))                                                       \
    X(StencilFunc, void, (GLenum, GLint, GLuint))                                                            \
    X(StencilMask, void, (GLuint))                                                                           \
    X(StencilOp, void, (GLenum, GLenum, GLenum))                                                             \
    X(TexCoordPointer, void, (GLint, GLenum, GLsizei, const void*))                                          \
    X(TexEnvf, void, (GLenum, GLenum, GLfloat))                                                              \
    X(TexEnvfv, void, (GLenum, GLenum, const GLfloat*))                                                      \
    X(TexEnvi, void, (GLenum, GLenum, GLint))                                                                \
    X(TexImage2D, void, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))        \
    X(TexParameterf, void, (GLenum, GLenum, GLfloat))                                                        \
    X(TexParameteri, void, (GLenum, GLenum, GLint))                                                          \
    X(TexSubImage2D, void, (GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*))     \
    X(VertexPointer, void, (GLint, GLenum, GLsizei, const void*))                                            \
    X(Viewport, void, (GLint, GLint, GLsizei, GLsizei))                                                      \
    X(BindFramebufferOES, void, (GLenum, GLuint))                                                            \
    X(BindRenderbufferOES, void, (GLenum, GLuint))                                                           \
    X(CheckFramebufferStatusOES, GLenum, (GLenum))                                                           \
    X(DeleteFramebuffersOES, void, (GLsizei, const GLuint*))                                                 \
    X(DeleteRenderbuffersOES, void, (GLsizei, const GLuint*))                                                \
    X(FramebufferRenderbufferOES, void, (GLenum, GLenum, GLenum, GLuint))                                    \
    X(FramebufferTexture2DOES, void, (GLenum, GLenum, GLenum, GLuint, GLint))                                \
    X(GenerateMipmapOES, void, (GLenum))                                                                     \
    X(GenFramebuffersOES, void, (GLsizei, GLuint*))                                                          \
    X(GenRenderbuffersOES, void, (GLsizei, GLuint*))                                                         \
    X(GetFramebufferAttachmentParameterivOES, void, (GLenum, GLenum, GLenum, GLint*))                        \
    X(GetRenderbufferParameterivOES, void, (GLenum, GLenum, GLint*))                                         \
    X(RenderbufferStorageOES, void, (GLenum, GLenum, GLsizei, GLsizei))

// Extension functions (null when the context lacks the extension).
#define VANTLE_GLES1_EXTENSION_FUNCTIONS(X)                                                                  \
    X(BindVertexArrayOES, void, (GLuint))                                                                    \
    X(DeleteVertexArraysOES, void, (GLsizei, const GLuint*))                                                 \
    X(GenVertexArraysOES, void, (GLsizei, GLuint*))

// Appends the vertex array functions to the core and framebuffer ones. Members, enumerators and
// names are all expanded through this one macro, which keeps their order equal; expanding the two
// lists separately in another order would pair an index with the wrong name. A function may stand
// in just one of the lists, as a second entry would declare the same member twice.
#define VANTLE_GLES1_ALL_FUNCTIONS(X) VANTLE_GLES1_CORE_FUNCTIONS(X) VANTLE_GLES1_EXTENSION_FUNCTIONS(X)

// Holds pointers and no GL state, so copying it is cheap and creates no GL objects. Members start
// as null. The vertex array members may still be null after a successful load and need a test
// before use, whereas the framebuffer members need none, although their names also end in OES.
struct Gles1Api
{
// X(IsEnabled, GLboolean, (GLenum)) becomes GLboolean(*IsEnabled)(GLenum) = nullptr. The types in
// the list are thus the types of the actual call: a wrong one still compiles, because the function
// is found by its name string, and then passes bad arguments at run time.
#define VANTLE_GLES1_MEMBER(name, ret, params) ret(*name) params = nullptr;
    VANTLE_GLES1_ALL_FUNCTIONS(VANTLE_GLES1_MEMBER)
#undef VANTLE_GLES1_MEMBER
};

// Indexes for this table alone. They are not interchangeable with the ES 2.0 ones, even for a
// function in both lists: BindBuffer is 2 here and 3 there.
enum
{
// ActiveTexture is 0, AlphaFunc 1 and BindBuffer 2. The trailing comma is what lets the count
// follow as the next enumerator.
#define VANTLE_GLES1_INDEX(name, ret, params) kGles1Func_##name,
    // The three vertex array functions come last, so BindVertexArrayOES is kGles1FunctionCount - 3
    // and GenVertexArraysOES is kGles1FunctionCount - 1.
    VANTLE_GLES1_ALL_FUNCTIONS(VANTLE_GLES1_INDEX)
#undef VANTLE_GLES1_INDEX
        kGles1FunctionCount
};

// The framebuffer-object calls of the ES 1.1 table (its OES extension's) under the names the ES 2.0 table
// gives them, for code both devices share.
struct Gles1Framebuffers
{
    // Not owned: the table must outlive this object. The struct has no constructor, so it is made
    // as Gles1Framebuffers{GLES1()}, and the reference is fixed from then on. A later SetGles1Api
    // does not redirect it, so make a new one where it is needed rather than keeping one across a
    // switch. The reference member also rules out assignment.
    const Gles1Api& gl;
    // As with the other forwarders here, the pointer is called without a null test, which relies
    // on a table whose load succeeded. The method is const because the table stays unchanged; the
    // binding it alters belongs to the GL context.
    void BindFramebuffer(GLenum target, GLuint framebuffer) const
    {
        gl.BindFramebufferOES(target, framebuffer);
    }
    void BindRenderbuffer(GLenum target, GLuint renderbuffer) const
    {
        gl.BindRenderbufferOES(target, renderbuffer);
    }
    // Compare the result with the complete status rather than with 0. With the no-op table in
    // place the answer is 0, which is not the complete status, so shared code that checks it takes
    // its failure path there.
    GLenum CheckFramebufferStatus(GLenum target) const { return gl.CheckFramebufferStatusOES(target); }
    // Reads n names from the array and leaves the array itself as it was, so a caller that keeps
    // the names should reset them to 0 to avoid using a deleted one.
    void DeleteFramebuffers(GLsizei n, const GLuint* names) const { gl.DeleteFramebuffersOES(n, names); }
    void DeleteRenderbuffers(GLsizei n, const GLuint* names) const { gl.DeleteRenderbuffersOES(n, names); }
    // The constants pass through untranslated. That works because the OES extension and ES 2.0
    // give them the same values: GL_FRAMEBUFFER and GL_FRAMEBUFFER_OES are both 0x8D40,
    // GL_RENDERBUFFER and GL_RENDERBUFFER_OES both 0x8D41. It acts on the framebuffer bound at the
    // time, so BindFramebuffer comes first.
    void FramebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget,
                                 GLuint renderbuffer) const
    {
        gl.FramebufferRenderbufferOES(target, attachment, renderbufferTarget, renderbuffer);
    }
    // The level is handed on as given, but the OES extension accepts only 0, so shared code cannot
    // render into a smaller mip level through this.
    void FramebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture,
                              GLint level) const
    {
        gl.FramebufferTexture2DOES(target, attachment, textureTarget, texture, level);
    }
    // Works on the texture bound to target on the active unit, and needs its base level filled
    // beforehand.
    void GenerateMipmap(GLenum target) const { gl.GenerateMipmapOES(target); }
    // The array must have room for n names. Set it to 0 beforehand if the no-op table may be in
    // place, since a function that does nothing writes no names.
    void GenFramebuffers(GLsizei n, GLuint* names) const { gl.GenFramebuffersOES(n, names); }
    void GenRenderbuffers(GLsizei n, GLuint* names) const { gl.GenRenderbuffersOES(n, names); }
    // The answer comes back through value and there is no return code, so give it a starting
    // value: a call that GL rejects leaves it unwritten.
    void GetFramebufferAttachmentParameteriv(GLenum target, GLenum attachment, GLenum name,
                                             GLint* value) const
    {
        gl.GetFramebufferAttachmentParameterivOES(target, attachment, name, value);
    }
    // Asks about the renderbuffer bound to target, not about one given by name, so bind the wanted
    // one first.
    void GetRenderbufferParameteriv(GLenum target, GLenum name, GLint* value) const
    {
        gl.GetRenderbufferParameterivOES(target, name, value);
    }
    // Replaces the storage of the bound renderbuffer, and its former contents are lost. The format
    // is not converted, so it must be one that the ES 1.1 context supports.
    void RenderbufferStorage(GLenum target, GLenum format, GLsizei width, GLsizei height) const
    {
        gl.RenderbufferStorageOES(target, format, width, height);
    }
};

// Loads the table for the current context; false (logged) when a core function is missing.
bool LoadGles1Api(Gles1Api& api);
// Loads the process-wide table (the one GLES1() gives unless replaced) for the current context.
bool LoadGles1ApiForCurrentContext();

// Dereferences the current pointer without a test, so that pointer must not be null. Fetching the
// table again for each use costs one pointer read and follows a switch made in between.
const Gles1Api& GLES1();
// To restore the earlier table after a test, keep the address of what GLES1() gave before the
// switch; this table has no separate getter for the pointer.
void SetGles1Api(const Gles1Api* api);

// A table whose every function counts its calls and forwards to a base table.
class Gles1CallCounter : public GlesCallCounterBase<Gles1Api, kGles1FunctionCount>
{
public:
    // Fills the counting table and leaves the current one as it is, as far as the constructor body
    // goes; SetGles1Api is the call that puts a table in place. Which entries are null is settled
    // here from base, so base has to be loaded first.
    explicit Gles1CallCounter(const Gles1Api& base);
};

// A table of functions that do nothing (queries answer 0).
const Gles1Api& GetNoOpGles1Api();
