/*
 * Drives a GlesContext, at levels 1 and 2, through the path a frame takes: a renderbuffer gets its
 * storage from a drawable, a framebuffer draws into it, and presenting lands the pixels in the
 * drawable, where the tests read them. Further tests cover refused storage, a multisample resolve
 * ahead of the present, and extension matching. A test makes its context current before its first
 * GL call and, on its normal way out, sets none current before the context is destroyed.
 */
#include "Platform/GLES/GlesContext.h"

#include <gtest/gtest.h>
#include <memory>

namespace
{
struct Target
{
    GLuintValue framebuffer = 0, color = 0;
};

// A framebuffer whose colour storage is the drawable's.
Target MakeTarget(GlesContext& context, GlesDrawable& drawable)
{
    const GlesFunctions& gl = context.GL();
    Target t;
    gl.GenRenderbuffers(1, &t.color);
    gl.BindRenderbuffer(kGlesRenderbuffer, t.color);
    // Storage goes to whichever renderbuffer is bound, so the bind above must come first.
    EXPECT_TRUE(context.RenderbufferStorageFromDrawable(kGlesRenderbuffer, &drawable));
    gl.GenFramebuffers(1, &t.framebuffer);
    gl.BindFramebuffer(kGlesFramebuffer, t.framebuffer);
    gl.FramebufferRenderbuffer(kGlesFramebuffer, kGlesColorAttachment0, kGlesRenderbuffer, t.color);
    EXPECT_EQ((GLenumValue)kGlesFramebufferComplete, gl.CheckFramebufferStatus(kGlesFramebuffer));
    return t;
}

// The index is row times width plus column, four bytes a pixel: x 31, y 15 in an image 32 pixels
// wide starts at byte 2044. The tolerance of 8 leaves room for RGB565, whose 5-bit channels step
// by about 8.
void ExpectPixel(const GlesDrawable& d, int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    const uint8_t* p = &d.GetPresentedPixels()[(size_t(y) * d.GetPresentedWidth() + x) * 4];
    EXPECT_NEAR(r, p[0], 8);
    EXPECT_NEAR(g, p[1], 8);
    EXPECT_NEAR(b, p[2], 8);
}
} // namespace

class GlesContextLevels : public ::testing::TestWithParam<int>
{
};

TEST_P(GlesContextLevels, ClearsAndPresentsIntoTheDrawable)
{
    std::unique_ptr<GlesContext> context(GlesContext::Create(GetParam()));
    ASSERT_TRUE(context);
    EXPECT_EQ(GetParam(), context->GetAPILevel());
    ASSERT_TRUE(GlesContext::SetCurrentContext(context.get()));
    for (GLenumValue format : {kGlesRGBA8, kGlesRGB565})
    {
        // A new drawable for each format, so the present count below starts afresh.
        GlesDrawable drawable;
        drawable.SetPixelSize(32, 16);
        drawable.SetDrawableProperties(false, format);
        Target t = MakeTarget(*context, drawable);
        const GlesFunctions& gl = context->GL();
        gl.Viewport(0, 0, 32, 16);
        gl.ClearColor(1.0f, 0.0f, 0.0f, 1.0f);
        gl.Clear(kGlesColorBufferBit);
        // Presenting names a target, not a renderbuffer, so the one to show must be bound.
        gl.BindRenderbuffer(kGlesRenderbuffer, t.color);
        ASSERT_TRUE(context->PresentRenderbuffer(kGlesRenderbuffer));
        EXPECT_EQ(1, drawable.GetPresentCount());
        EXPECT_EQ(32, drawable.GetPresentedWidth());
        ExpectPixel(drawable, 0, 0, 255, 0, 0);
        ExpectPixel(drawable, 31, 15, 255, 0, 0);
        int bound = -1;
        gl.GetIntegerv(kGlesFramebufferBinding, &bound);
        EXPECT_EQ((int)t.framebuffer, bound); // presenting leaves the bindings alone
        // Taking the storage back: the renderbuffer presents nowhere.
        ASSERT_TRUE(context->RenderbufferStorageFromDrawable(kGlesRenderbuffer, nullptr));
        EXPECT_FALSE(context->PresentRenderbuffer(kGlesRenderbuffer));
        gl.DeleteFramebuffers(1, &t.framebuffer);
        gl.DeleteRenderbuffers(1, &t.color);
        // GL keeps an error until it is read, so one check at the end covers the calls before it.
        EXPECT_EQ(0u, gl.GetError());
    }
    GlesContext::SetCurrentContext(nullptr);
}

INSTANTIATE_TEST_SUITE_P(ApiLevels, GlesContextLevels, ::testing::Values(1, 2));

TEST(GlesContext, StorageNeedsABoundRenderbufferAndASize)
{
    std::unique_ptr<GlesContext> context(GlesContext::Create(2));
    ASSERT_TRUE(context);
    ASSERT_TRUE(GlesContext::SetCurrentContext(context.get()));
    GlesDrawable empty;
    const GlesFunctions& gl = context->GL();
    // The size is valid here, so only the missing renderbuffer can cause the refusal; the second
    // case turns that round, with a buffer bound and a width of 0.
    gl.BindRenderbuffer(kGlesRenderbuffer, 0);
    empty.SetPixelSize(4, 4);
    EXPECT_FALSE(context->RenderbufferStorageFromDrawable(kGlesRenderbuffer, &empty));
    GLuintValue rb = 0;
    gl.GenRenderbuffers(1, &rb);
    gl.BindRenderbuffer(kGlesRenderbuffer, rb);
    empty.SetPixelSize(0, 4);
    EXPECT_FALSE(context->RenderbufferStorageFromDrawable(kGlesRenderbuffer, &empty));
    gl.DeleteRenderbuffers(1, &rb);
    GlesContext::SetCurrentContext(nullptr);
    // Level 3 gives a null pointer, so there is nothing to free.
    EXPECT_FALSE(GlesContext::Create(3));
}

TEST(GlesContext, MultisampledDrawingResolvesIntoThePresentedStorage)
{
    std::unique_ptr<GlesContext> context(GlesContext::Create(2));
    ASSERT_TRUE(context);
    ASSERT_TRUE(GlesContext::SetCurrentContext(context.get()));
    if (!context->SupportsMultisample())
        GTEST_SKIP() << "no multisampling in " << context->GetVersionString();
    const GlesFunctions& gl = context->GL();
    GlesDrawable drawable;
    drawable.SetPixelSize(8, 8);
    Target t = MakeTarget(*context, drawable);
    GLuintValue msaaFramebuffer = 0, msaaColor = 0;
    gl.GenFramebuffers(1, &msaaFramebuffer);
    gl.BindFramebuffer(kGlesFramebuffer, msaaFramebuffer);
    gl.GenRenderbuffers(1, &msaaColor);
    gl.BindRenderbuffer(kGlesRenderbuffer, msaaColor);
    gl.RenderbufferStorageMultisample(kGlesRenderbuffer, 4, kGlesRGBA8, 8, 8);
    gl.FramebufferRenderbuffer(kGlesFramebuffer, kGlesColorAttachment0, kGlesRenderbuffer, msaaColor);
    ASSERT_EQ((GLenumValue)kGlesFramebufferComplete, gl.CheckFramebufferStatus(kGlesFramebuffer));
    gl.ClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    gl.Clear(kGlesColorBufferBit);
    // The clear went to the multisampled buffer alone; green reaches the drawable only if the
    // resolve copies from the read to the draw framebuffer.
    gl.BindFramebuffer(kGlesReadFramebuffer, msaaFramebuffer);
    gl.BindFramebuffer(kGlesDrawFramebuffer, t.framebuffer);
    context->ResolveMultisample(8, 8);
    if (context->SupportsDiscard())
    {
        // Discarding leaves the samples undefined, so it has to follow the resolve.
        const GLenumValue attachments[] = {kGlesColorAttachment0};
        context->DiscardFramebuffer(kGlesReadFramebuffer, 1, attachments);
    }
    gl.BindFramebuffer(kGlesFramebuffer, t.framebuffer);
    // The multisampled renderbuffer was still bound from its set-up; the present needs the
    // drawable's.
    gl.BindRenderbuffer(kGlesRenderbuffer, t.color);
    ASSERT_TRUE(context->PresentRenderbuffer(kGlesRenderbuffer));
    ExpectPixel(drawable, 4, 4, 0, 255, 0);
    EXPECT_EQ(0u, gl.GetError());
    GlesContext::SetCurrentContext(nullptr);
}

TEST(GlesContext, ExtensionsMatchWholeWordsOnly)
{
    std::unique_ptr<GlesContext> context(GlesContext::Create(1));
    ASSERT_TRUE(context);
    ASSERT_TRUE(GlesContext::SetCurrentContext(context.get()));
    EXPECT_TRUE(context->IsExtensionSupported("GL_OES_framebuffer_object"));
    // The name above cut short at its end, then at its start: both are substrings of it, yet
    // neither is a whole word.
    EXPECT_FALSE(context->IsExtensionSupported("GL_OES_framebuffer"));
    EXPECT_FALSE(context->IsExtensionSupported("framebuffer_object"));
    EXPECT_FALSE(context->IsExtensionSupported(""));
    GlesContext::SetCurrentContext(nullptr);
}
