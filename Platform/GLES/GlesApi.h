/*
 * Describes OpenGL ES 2.0 as a replaceable table of function pointers, built from two macro lists.
 * The struct members, the index constants, the name strings and the counting and no-op shims are
 * expanded from both lists, and loading by name from the core list; the map-buffer pair is loaded
 * by hand in LoadGlesApi after an extension check. A context must be current before a load, and
 * GLES() is of use for drawing after it. Prototypes are switched off ahead of gl2.h, so a direct
 * gl call that bypasses the table does not compile unless that header came in earlier with them
 * on.
 */
#pragma once

// The OpenGL ES 2.0 entry points the graphics device calls, loaded for the current context. The device
// calls GL only through the current table, so tests can put a counting or a no-op table in its place.

#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include "Platform/GLES/GlesTable.h"

#include <string>

// X(name, return type, parameter types): core functions, loaded as "gl" + name.
#define VANTLE_GLES_CORE_FUNCTIONS(X)                                                                        \
    X(ActiveTexture, void, (GLenum))                                                                         \
    X(AttachShader, void, (GLuint, GLuint))                                                                  \
    X(BindAttribLocation, void, (GLuint, GLuint, const GLchar*))                                             \
    X(BindBuffer, void, (GLenum, GLuint))                                                                    \
    X(BindFramebuffer, void, (GLenum, GLuint))                                                               \
    X(BindRenderbuffer, void, (GLenum, GLuint))                                                              \
    X(BindTexture, void, (GLenum, GLuint))                                                                   \
    X(BlendEquationSeparate, void, (GLenum, GLenum))                                                         \
    X(BlendFuncSeparate, void, (GLenum, GLenum, GLenum, GLenum))                                             \
    X(BufferData, void, (GLenum, GLsizeiptr, const void*, GLenum))                                           \
    X(BufferSubData, void, (GLenum, GLintptr, GLsizeiptr, const void*))                                      \
    X(CheckFramebufferStatus, GLenum, (GLenum))                                                              \
    X(Clear, void, (GLbitfield))                                                                             \
    X(ClearColor, void, (GLfloat, GLfloat, GLfloat, GLfloat))                                                \
    X(ClearDepthf, void, (GLfloat))                                                                          \
    X(ClearStencil, void, (GLint))                                                                           \
    X(ColorMask, void, (GLboolean, GLboolean, GLboolean, GLboolean))                                         \
    X(CompileShader, void, (GLuint))                                                                         \
    X(CompressedTexImage2D, void, (GLenum, GLint, GLenum, GLsizei, GLsizei, GLint, GLsizei, const void*))    \
    X(CopyTexSubImage2D, void, (GLenum, GLint, GLint, GLint, GLint, GLint, GLsizei, GLsizei))                \
    X(CreateProgram, GLuint, ())                                                                             \
    X(CreateShader, GLuint, (GLenum))                                                                        \
    X(CullFace, void, (GLenum))                                                                              \
    X(DeleteBuffers, void, (GLsizei, const GLuint*))                                                         \
    X(DeleteFramebuffers, void, (GLsizei, const GLuint*))                                                    \
    X(DeleteProgram, void, (GLuint))                                                                         \
    X(DeleteRenderbuffers, void, (GLsizei, const GLuint*))                                                   \
    X(DeleteShader, void, (GLuint))                                                                          \
    X(DeleteTextures, void, (GLsizei, const GLuint*))                                                        \
    X(DepthFunc, void, (GLenum))                                                                             \
    X(DepthMask, void, (GLboolean))                                                                          \
    X(Disable, void, (GLenum))                                                                               \
    X(DisableVertexAttribArray, void, (GLuint))                                                              \
    X(DrawArrays, void, (GLenum, GLint, GLsizei))                                                            \
    X(DrawElements, void, (GLenum, GLsizei, GLenum, const void*))                                            \
    X(Enable, void, (GLenum))                                                                                \
    X(EnableVertexAttribArray, void, (GLuint))                                                               \
    X(Finish, void, ())                                                                                      \
    X(Flush, void, ())                                                                                       \
    X(FramebufferRenderbuffer, void, (GLenum, GLenum, GLenum, GLuint))                                       \
    X(FramebufferTexture2D, void, (GLenum, GLenum, GLenum, GLuint, GLint))                                   \
    X(FrontFace, void, (GLenum))                                                                             \
    X(GenBuffers, void, (GLsizei, GLuint*))                                                                  \
    X(GenerateMipmap, void, (GLenum))                                                                        \
    X(GenFramebuffers, void, (GLsizei, GLuint*))                                                             \
    X(GenRenderbuffers, void, (GLsizei, GLuint*))                                                            \
    X(GenTextures, void, (GLsizei, GLuint*))                                                                 \
    X(GetActiveAttrib, void, (GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*))                  \
    X(GetActiveUniform, void, (GLuint, GLuint, GLsizei, GLsizei*, GLint*, GLenum*, GLchar*))                 \
    X(GetAttribLocation, GLint, (GLuint, const GLchar*))                                                     \
    X(GetError, GLenum, ())                                                                                  \
    X(GetFramebufferAttachmentParameteriv, void, (GLenum, GLenum, GLenum, GLint*))                           \
    X(GetIntegerv, void, (GLenum, GLint*))                                                                   \
    X(GetProgramInfoLog, void, (GLuint, GLsizei, GLsizei*, GLchar*))                                         \
    X(GetProgramiv, void, (GLuint, GLenum, GLint*))                                                          \
    X(GetRenderbufferParameteriv, void, (GLenum, GLenum, GLint*))                                            \
    X(GetShaderInfoLog, void, (GLuint, GLsizei, GLsizei*, GLchar*))                                          \
    X(GetShaderiv, void, (GLuint, GLenum, GLint*))                                                           \
    X(GetShaderSource, void, (GLuint, GLsizei, GLsizei*, GLchar*))                                           \
    X(GetString, const GLubyte*, (GLenum))                                                                   \
    X(GetUniformLocation, GLint, (GLuint, const GLchar*))                                                    \
    X(LinkProgram, void, (GLuint))                                                                           \
    X(PixelStorei, void, (GLenum, GLint))                                                                    \
    X(PolygonOffset, void, (GLfloat, GLfloat))                                                               \
    X(ReadPixels, void, (GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*))                             \
    X(RenderbufferStorage, void, (GLenum, GLenum, GLsizei, GLsizei))                                         \
    X(Scissor, void, (GLint, GLint, GLsizei, GLsizei))                                                       \
    X(ShaderSource, void, (GLuint, GLsizei, const GLchar* const*, const GLint*))                             \
    X(StencilFunc, void, (GLenum, GLint, GLuint))                                                            \
    X(StencilFuncSeparate, void, (GLenum, GLenum, GLint, GLuint))                                            \
    X(StencilMask, void, (GLuint))                                                                           \
    X(StencilOp, void, (GLenum, GLenum, GLenum))                                                             \
    X(StencilOpSeparate, void, (GLenum, GLenum, GLenum, GLenum))                                             \
    X(TexImage2D, void, (GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*))        \
    X(TexParameterf, void, (GLenum, GLenum, GLfloat))                                                        \
    X(TexParameteri, void, (GLenum, GLenum, GLint))                                                          \
    X(TexSubImage2D, void, (GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*))     \
    X(Uniform1fv, void, (GLint, GLsizei, const GLfloat*))                                                    \
    X(Uniform1i, void, (GLint, GLint))                                                                       \
    X(Uniform2fv, void, (GLint, GLsizei, const GLfloat*))                                                    \
    X(Uniform3fv, void, (GLint, GLsizei, const GLfloat*))                                                    \
    X(Uniform4fv, void, (GLint, GLsizei, const GLfloat*))                                                    \
    X(UniformMatrix3fv, void, (GLint, GLsizei, GLboolean, const GLfloat*))                                   \
    X(UniformMatrix4fv, void, (GLint, GLsizei, GLboolean, const GLfloat*))                                   \
    X(UseProgram, void, (GLuint))                                                                            \
    X(VertexAttribPointer, void, (GLuint, GLint, GLenum, GLboolean, GLsizei, const void*))                   \
    X(Viewport, void, (GLint, GLint, GLsizei, GLsizei))

// Extension functions, loaded as "gl" + name (null when the context lacks the extension).
#define VANTLE_GLES_EXTENSION_FUNCTIONS(X)                                                                   \
    X(BindVertexArrayOES, void, (GLuint))                                                                    \
    X(DeleteVertexArraysOES, void, (GLsizei, const GLuint*))                                                 \
    X(GenVertexArraysOES, void, (GLsizei, GLuint*))                                                          \
    X(MapBufferOES, void*, (GLenum, GLenum))                                                                 \
    X(UnmapBufferOES, GLboolean, (GLenum))

// Core entries come first and extension entries follow, and this order fixes the index of a
// function in the enum and in the name array alike. Nothing separates the two lists, so the macro
// passed as X has to bring its own ending: a semicolon for members, a comma for enumerators and
// strings.
#define VANTLE_GLES_ALL_FUNCTIONS(X) VANTLE_GLES_CORE_FUNCTIONS(X) VANTLE_GLES_EXTENSION_FUNCTIONS(X)

// One pointer per list entry, null until a load or a shim constructor sets it. A default-made
// table therefore cannot be called through yet. After a successful load the core members can be
// called directly, while an extension member needs a null test first. Copying the struct copies
// the pointers and nothing else, so a test can take a copy, replace single members and put that
// copy in place.
struct GlesApi
{
// X(CreateProgram, GLuint, ()) becomes GLuint(*CreateProgram)() = nullptr. The parameter types
// carry their own parentheses in the lists, which keeps their commas from splitting them into
// several macro arguments: (GLuint, GLuint) arrives here as the single argument params.
#define VANTLE_GLES_MEMBER(name, ret, params) ret(*name) params = nullptr;
    VANTLE_GLES_ALL_FUNCTIONS(VANTLE_GLES_MEMBER)
#undef VANTLE_GLES_MEMBER
};

// Compile-time numbers for the functions, needed as template arguments of the shims and as indexes
// into the names. The enum is unscoped, so its constants land in the enclosing namespace; the
// kGlesFunc_ prefix keeps them apart from the kGles1Func_ constants of the ES 1.1 table.
enum
{
// Numbering starts at 0 and follows the list: ActiveTexture is 0, AttachShader 1,
// BindAttribLocation 2, BindBuffer 3. A new entry in the middle shifts those after it, so refer to
// functions by constant and do not store the numbers outside the program.
#define VANTLE_GLES_INDEX(name, ret, params) kGlesFunc_##name,
    // The count has to stay behind this expansion, since it takes its value from the entries
    // before it. The last entry, UnmapBufferOES, is thus kGlesFunctionCount - 1, and an entry
    // added to either list raises the count without another edit.
    VANTLE_GLES_ALL_FUNCTIONS(VANTLE_GLES_INDEX)
#undef VANTLE_GLES_INDEX
        kGlesFunctionCount
};

// Loads the table for the current context; false (logged) when a core function is missing.
bool LoadGlesApi(GlesApi& api);
// Loads the process-wide table (the one GLES() gives unless replaced) for the current context.
bool LoadGlesApiForCurrentContext();

// The table the device calls through (the loaded one unless a test put another in place).
const GlesApi& GLES();
// Changes what later GLES() calls give. A reference obtained from GLES() earlier is not rebound by
// this, so code that keeps one across the switch has to fetch it again. The ES 1.1 table has its
// own state and setter, and replacing one table leaves the other alone.
void SetGlesApi(const GlesApi* api);
// Gives the current pointer without dereferencing it, unlike GLES(), so it can be asked even while
// the pointer is null. Read it before SetGlesApi to be able to put the earlier table back
// afterwards.
const GlesApi* GetGlesApiPtr();

// A table whose every function counts its calls and forwards to a base table.
class GlesCallCounter : public GlesCallCounterBase<GlesApi, kGlesFunctionCount>
{
public:
    // Load the base table before constructing a counter: each entry is tested for null once, here,
    // and one that is null now stays null in the counting table even if the base gains the
    // function later. The table slots are plain function pointers with no room for an object,
    // which is why each shim is a separate template instance, told apart by its index and member.
    explicit GlesCallCounter(const GlesApi& base);
};

// A table of functions that do nothing (queries answer 0): for timing the engine's side alone.
const GlesApi& GetNoOpGlesApi();
// Accepts any int: 0 gives "glActiveTexture", while -1 and kGlesFunctionCount lie outside the
// range and give an empty string. The result is never null and points to a string literal, so it
// stays valid for the whole run and must not be freed.
const char* GetGlesFunctionName(int function);
