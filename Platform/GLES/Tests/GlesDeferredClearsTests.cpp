/*
 * Runs the deferred clear filter over a fake GL that logs the clears, draws and reads reaching it,
 * and compares that log with the calls expected. The fixture fills a base table with the fake's
 * functions, wraps it in the filter and issues calls through gl, while the screen query answers
 * framebuffer 7. A logged clear shows its framebuffer, mask, ten times its red and its scissor
 * rows, so red tells which clear was made. The mask 17664 is colour 16384 plus depth 256 plus
 * stencil 1024.
 */
#include "Platform/GLES/GlesDeferredClears.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
// A GL that writes what reaches it: clears with the framebuffer, buffers, colour and scissor they met.
struct FakeGl
{
    GLint bound = 0;
    GLfloat red = 0;
    GLboolean colorMask[4] = {1, 1, 1, 1};
    bool scissor = false;
    GLint box[4] = {0, 0, 0, 0};
    std::string calls;
};
FakeGl gGl;
const unsigned kScreen = 7;

// The colour write mask fills four ints, as in GL, so the caller's array must hold four.
void GetIntegerv(GLenum name, GLint* value)
{
    if (name == GL_FRAMEBUFFER_BINDING)
        *value = gGl.bound;
    else if (name == GL_COLOR_WRITEMASK)
        for (int i = 0; i < 4; ++i)
            value[i] = 1;
    else if (name == GL_DEPTH_WRITEMASK)
        *value = 1;
    else if (name == GL_STENCIL_WRITEMASK)
        *value = 0xff;
    else
        *value = 0;
}
void BindFramebuffer(GLenum, GLuint framebuffer)
{
    gGl.bound = (GLint)framebuffer;
}
void Clear(GLbitfield mask)
{
    gGl.calls += "clear fb" + std::to_string(gGl.bound) + " " + std::to_string(mask) + " red " +
                 std::to_string((int)(gGl.red * 10));
    // Only the box's first row and height are logged, since the scissored clears asked for here
    // share x 0 and a width of 960; "box 568+72" covers rows 568 to 639.
    if (gGl.scissor)
        gGl.calls += " box " + std::to_string(gGl.box[1]) + "+" + std::to_string(gGl.box[3]);
    gGl.calls += "; ";
}
void ClearColor(GLfloat r, GLfloat, GLfloat, GLfloat)
{
    gGl.red = r;
}
void ClearDepthf(GLfloat) {}
void ClearStencil(GLint) {}
void ColorMask(GLboolean r, GLboolean g, GLboolean b, GLboolean a)
{
    gGl.colorMask[0] = r, gGl.colorMask[1] = g, gGl.colorMask[2] = b, gGl.colorMask[3] = a;
}
void DepthMask(GLboolean) {}
void StencilMask(GLuint) {}
void Scissor(GLint x, GLint y, GLsizei w, GLsizei h)
{
    gGl.box[0] = x, gGl.box[1] = y, gGl.box[2] = w, gGl.box[3] = h;
}
void Enable(GLenum cap)
{
    if (cap == GL_SCISSOR_TEST)
        gGl.scissor = true;
}
void Disable(GLenum cap)
{
    if (cap == GL_SCISSOR_TEST)
        gGl.scissor = false;
}
void DrawArrays(GLenum, GLint, GLsizei)
{
    gGl.calls += "draw fb" + std::to_string(gGl.bound) + "; ";
}
void ReadPixels(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*)
{
    gGl.calls += "read; ";
}
void UseProgram(GLuint) {}

unsigned Screen()
{
    return kScreen;
}

class GlesDeferredClears : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gGl = FakeGl();
        base.GetIntegerv = &GetIntegerv;
        base.BindFramebuffer = &BindFramebuffer;
        base.Clear = &Clear;
        base.ClearColor = &ClearColor;
        base.ClearDepthf = &ClearDepthf;
        base.ClearStencil = &ClearStencil;
        base.ColorMask = &ColorMask;
        base.DepthMask = &DepthMask;
        base.StencilMask = &StencilMask;
        base.Scissor = &Scissor;
        base.Enable = &Enable;
        base.Disable = &Disable;
        base.DrawArrays = &DrawArrays;
        base.ReadPixels = &ReadPixels;
        base.UseProgram = &UseProgram;
        gl = &GetGlesDeferredClearFilter(base, &Screen);
    }
    // As the device clears a camera's rectangle: colour, depth and stencil inside its scissor.
    void CameraClear(GLfloat red, GLint y, GLint height, GLbitfield mask = kAll)
    {
        gl->Scissor(0, y, 960, height);
        gl->Enable(GL_SCISSOR_TEST);
        gl->ClearColor(red, 0, 0, 1);
        gl->ColorMask(1, 1, 1, 1);
        gl->DepthMask(GL_TRUE);
        gl->Clear(mask);
        // The scissor is off again before a held clear is made, so the filter has to bring the
        // clear's own box back.
        gl->Disable(GL_SCISSOR_TEST);
    }
    // A camera's pass into a render texture between the screen's clears.
    void RenderTexturePass()
    {
        // None of these calls touches the screen's pixels, so a held screen clear must survive the
        // whole pass, the switch back included.
        gl->BindFramebuffer(GL_FRAMEBUFFER, 3);
        gl->Clear(GL_COLOR_BUFFER_BIT);
        gl->DrawArrays(GL_TRIANGLES, 0, 3);
        gl->UseProgram(2);
        gl->BindFramebuffer(GL_FRAMEBUFFER, kScreen);
    }

    static constexpr GLbitfield kAll = GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
    GlesApi base;
    const GlesApi* gl = nullptr;
};

TEST_F(GlesDeferredClears, AScreenClearThatALaterOneCoversIsDroppedAndTheLaterOneMadeAtTheFirstDraw)
{
    // Set directly in the fake, not through the filter's BindFramebuffer, so the filter can learn
    // it only by asking GetIntegerv.
    gGl.bound = kScreen;
    CameraClear(0.5f, 0, 640);
    RenderTexturePass();
    CameraClear(0.2f, 0, 640);
    // Neither screen clear has reached the GL: the second covers the first's rows 0 to 639 and is
    // itself held.
    EXPECT_EQ("clear fb3 16384 red 5; draw fb3; ", gGl.calls);
    gl->DrawArrays(GL_TRIANGLES, 0, 3);
    // The held clear with its own colour and scissor; the state the draw meets is the caller's again.
    EXPECT_EQ("clear fb3 16384 red 5; draw fb3; clear fb7 17664 red 2 box 0+640; draw fb7; ", gGl.calls);
    EXPECT_FALSE(gGl.scissor);
}

TEST_F(GlesDeferredClears, WhatALaterClearLeavesOfAHeldOneIsClearedAloneAndTheRestDropped)
{
    gGl.bound = kScreen;
    CameraClear(0.5f, 0, 640);
    RenderTexturePass();
    CameraClear(0.2f, 0, 568); // a camera below a top band of 72 rows
    // The second clear covers rows 0 to 567 of 640, so the first is cut to 568+72 and made at once
    // in its own red; the second stays held until the flush.
    EXPECT_EQ("clear fb3 16384 red 5; draw fb3; clear fb7 17664 red 5 box 568+72; ", gGl.calls);
    FlushGlesDeferredClear();
    EXPECT_EQ("clear fb3 16384 red 5; draw fb3; clear fb7 17664 red 5 box 568+72; clear fb7 17664 red 2 box 0+568; ",
              gGl.calls);
    EXPECT_EQ(2, (int)(gGl.red * 10 + 0.5f)); // the caller's clear colour is back
}

TEST_F(GlesDeferredClears, AHeldClearIsMadeWholeBeforeWhatCouldSeeItsPixels)
{
    struct Case
    {
        const char* what;
        void (*between)(const GlesApi& gl);
    };
    const Case cases[] = {
        {"a draw into the screen", [](const GlesApi& gl) { gl.DrawArrays(GL_TRIANGLES, 0, 3); }},
        {"a read", [](const GlesApi& gl) { gl.ReadPixels(0, 0, 1, 1, 0, 0, nullptr); }},
        {"a depth-only clear",
         [](const GlesApi& gl)
         {
             // Without a scissor the area is covered, so the missing colour and stencil buffers
             // alone keep the held clear from being dropped.
             gl.Disable(GL_SCISSOR_TEST);
             gl.Clear(GL_DEPTH_BUFFER_BIT);
         }},
        {"a clear with the colour writes masked",
         [](const GlesApi& gl)
         {
             // One closed channel, alpha, is enough: the later clear would leave old alpha behind,
             // so the held one must be made.
             gl.ColorMask(1, 1, 1, 0);
             gl.Disable(GL_SCISSOR_TEST);
             gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
             gl.ColorMask(1, 1, 1, 1);
         }},
    };
    for (const Case& c : cases)
    {
        gGl.calls.clear();
        gGl.bound = kScreen;
        CameraClear(0.5f, 0, 640);
        c.between(*gl);
        // Position 0 means the held clear came ahead of whatever the case itself logged.
        EXPECT_EQ(0u, gGl.calls.find("clear fb7 17664 red 5 box 0+640; ")) << c.what << ": " << gGl.calls;
        // Makes whatever the case left held, so that the next one starts with nothing pending.
        FlushGlesDeferredClear();
    }
}

TEST_F(GlesDeferredClears, ClearsOfOtherTargetsAndDrawsIntoThemPassAtOnce)
{
    // Framebuffer 3 is not the screen, so both calls are logged at once, without a flush.
    gGl.bound = 3;
    gl->Clear(GL_COLOR_BUFFER_BIT);
    gl->DrawArrays(GL_TRIANGLES, 0, 3);
    EXPECT_EQ("clear fb3 16384 red 0; draw fb3; ", gGl.calls);
}
} // namespace
