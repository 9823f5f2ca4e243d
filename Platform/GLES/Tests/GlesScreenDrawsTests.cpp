/*
 * Runs the screen draw filter over fake functions that log their names, and compares one frame's
 * log for a refused screen, a render texture and a wanted screen.
 */
#include "Platform/GLES/GlesScreenDraws.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
int gBound = 0;
std::string gCalls;

void GetIntegerv(GLenum, GLint* value)
{
    *value = gBound;
}
void Clear(GLbitfield)
{
    gCalls += "clear ";
}
void DrawArrays(GLenum, GLint, GLsizei)
{
    gCalls += "arrays ";
}
void DrawElements(GLenum, GLsizei, GLenum, const void*)
{
    gCalls += "elements ";
}
void Viewport(GLint, GLint, GLsizei, GLsizei)
{
    gCalls += "viewport ";
}

bool gScreenWanted = false;
// Refuses only framebuffer 7, and that only until a frame is wanted.
bool Passes(unsigned framebuffer)
{
    return framebuffer != 7 || gScreenWanted;
}
} // namespace

TEST(GlesScreenDraws, DrawsIntoTheScreenWaitForAWantedFrameAndOtherTargetsAlwaysDraw)
{
    GlesApi base;
    base.GetIntegerv = &GetIntegerv;
    base.Clear = &Clear;
    base.DrawArrays = &DrawArrays;
    base.DrawElements = &DrawElements;
    base.Viewport = &Viewport;
    const GlesApi& filter = GetGlesScreenDrawFilter(base, &Passes);
    auto frame = [&]
    {
        gCalls.clear();
        filter.Viewport(0, 0, 1, 1);
        filter.Clear(0);
        filter.DrawArrays(0, 0, 3);
        filter.DrawElements(0, 3, 0, nullptr);
        return gCalls;
    };
    // The drawn flag starts raised and is process-wide, so it is lowered before the first check.
    TakeGlesScreenDrawn();

    gBound = 7; // the screen, not wanted: only what draws nothing goes through
    EXPECT_EQ("viewport ", frame());
    EXPECT_FALSE(TakeGlesScreenDrawn());

    gBound = 3; // a render texture
    EXPECT_EQ("viewport clear arrays elements ", frame());
    EXPECT_TRUE(TakeGlesScreenDrawn());
    // The take above lowered the flag, so a second one with no draw between answers false.
    EXPECT_FALSE(TakeGlesScreenDrawn());

    gBound = 7;
    gScreenWanted = true;
    EXPECT_EQ("viewport clear arrays elements ", frame());
    EXPECT_TRUE(TakeGlesScreenDrawn());
}
