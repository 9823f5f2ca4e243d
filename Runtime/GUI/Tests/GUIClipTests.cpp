/*
 * Drives a GUIClipState through Begin, Push, Pop and End with hand-made events, then checks the
 * clip stack, the coordinates written back into the event and the logged errors. The fixture
 * installs recording graphics and opens a mouse-down at (50, 60), so a test starts with one base
 * entry on the stack.
 */
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIGraphics.h"
#include "Runtime/Utilities/Tests/LogCapture.h"
#include <gtest/gtest.h>

namespace
{
struct RecordingGraphics : GUIGraphics
{
    int GetScreenWidth() override { return 320; }
    int GetScreenHeight() override { return 480; }
    void SetProjectionMatrix(const Matrix4x4f& m) override { projection = m; }
    void SetViewport(int x, int y, int w, int h) override
    {
        viewport = Rectf((float)x, (float)y, (float)w, (float)h);
    }
    void SetGUIClipTextureMatrix(const Matrix4x4f& m) override { clipMatrix = m; }
    Matrix4x4f projection, clipMatrix;
    Rectf viewport;
};

class GUIClipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetGUIGraphics(&graphics);
        event.type = InputEvent::kMouseDown;
        event.mousePosition = Vector2f(50, 60);
        event.delta = Vector2f(2, 3);
        clip.Begin(event, event.type);
    }
    void TearDown() override { SetGUIGraphics(nullptr); }

    RecordingGraphics graphics;
    GUIClipState clip;
    InputEvent event;
};

TEST_F(GUIClipTest, BaseEntryMapsLocalToAbsolute)
{
    EXPECT_EQ(Vector2f(12, 34), clip.Clip(Vector2f(12, 34)));
    EXPECT_EQ(Vector2f(12, 34), clip.Unclip(Vector2f(12, 34)));
    EXPECT_EQ(Rectf(-10000, -10000, 40000, 40000), clip.GetVisibleRect());
    EXPECT_TRUE(clip.GetEnabled());
    EXPECT_EQ(Vector2f(50, 60), event.mousePosition);
}

TEST_F(GUIClipTest, PushExpressesMouseAndDeltaLocally)
{
    clip.Push(event, event.type, Rectf(10, 20, 100, 50), Vector2f(), Vector2f(), false);
    EXPECT_EQ(Rectf(10, 20, 100, 50), clip.GetTop()->rect);
    // Push rewrites the event in place: 50 - 10 and 60 - 20. The delta is a difference, so moving
    // the origin leaves it alone.
    EXPECT_EQ(Vector2f(40, 40), event.mousePosition);
    EXPECT_EQ(Vector2f(2, 3), event.delta);
    EXPECT_EQ(Rectf(0, 0, 100, 50), clip.GetVisibleRect());

    // A scroll-wheel event keeps its wheel delta.
    InputEvent wheel = event;
    wheel.delta = Vector2f(0, -7);
    clip.Push(wheel, InputEvent::kScrollWheel, Rectf(5, 5, 10, 10), Vector2f(), Vector2f(), false);
    EXPECT_EQ(Vector2f(0, -7), wheel.delta);
    clip.Pop(wheel, InputEvent::kScrollWheel);
    EXPECT_EQ(Vector2f(0, -7), wheel.delta);
}

TEST_F(GUIClipTest, ChildIsCutByItsParent)
{
    clip.Push(event, event.type, Rectf(100, 0, 50, 50), Vector2f(), Vector2f(), false);
    clip.Push(event, event.type, Rectf(-5, 0, 20, 20), Vector2f(), Vector2f(), false);
    // Unclipped, the child would span x 95 to 115; the parent starts at 100, so 15 pixels remain.
    // The scroll offset of -5 keeps local x 0 at absolute 95 although the visible part begins at
    // 100.
    EXPECT_EQ(Rectf(100, 0, 15, 20), clip.GetTop()->rect);
    EXPECT_EQ(Vector2f(-5, 0), clip.GetTop()->scrollOffset);
    clip.Pop(event, event.type);

    clip.Push(event, event.type, Rectf(40, 10, 20, 20), Vector2f(), Vector2f(), false);
    EXPECT_EQ(Rectf(140, 10, 10, 20), clip.GetTop()->rect);
    clip.Pop(event, event.type);
    clip.Push(event, event.type, Rectf(70, 10, 20, 20), Vector2f(), Vector2f(), false);
    // x 170 to 190 lies past the parent's right edge at 150; the width stops at zero instead of
    // turning negative.
    EXPECT_EQ(0.0f, clip.GetTop()->rect.width);
}

TEST_F(GUIClipTest, UnbalancedUseIsReported)
{
    ScopedLogCapture log;
    clip.Pop(event, event.type);
    EXPECT_TRUE(log.Contains("Invalid GUIClip stack popping"));
    EXPECT_EQ(1u, clip.GetCount());

    clip.Push(event, event.type, Rectf(0, 0, 10, 10), Vector2f(), Vector2f(), false);
    clip.Push(event, event.type, Rectf(0, 0, 10, 10), Vector2f(), Vector2f(), false);
    // The stack holds the base and two pushes. End reports the imbalance and still removes just
    // one entry, leaving two.
    clip.End(InputEvent::kRepaint);
    EXPECT_TRUE(
        log.Contains("You are pushing more GUIClips than you are popping. Make sure they are balanced "
                     "(type:7)"));
    EXPECT_EQ(2u, clip.GetCount());

    clip.EndThroughException();
    // Comparing counts catches a new message of whatever wording: End with kUsed must add none,
    // unlike the End with type 0 after it.
    size_t before = log.Count();
    clip.End(InputEvent::kUsed);
    EXPECT_EQ(before, log.Count());
    clip.End(0);
    EXPECT_TRUE(
        log.Contains("You are popping more GUIClips than you are pushing. Make sure they are balanced "
                     "(type:0)"));

    InputEvent other;
    clip.Push(other, 0, Rectf(0, 0, 1, 1), Vector2f(), Vector2f(), false);
    EXPECT_TRUE(log.Contains("GUIClip pushing empty stack not allowed."));
    EXPECT_EQ(Vector2f(), clip.Clip(Vector2f(5, 5)));
}

TEST_F(GUIClipTest, NonInvertibleMatrixIsIgnored)
{
    ScopedLogCapture log;
    Matrix4x4f scale;
    scale.SetScale(Vector3f(2, 2, 1));
    clip.SetMatrix(event, event.type, scale);
    Matrix4x4f flat;
    // A zero z scale makes the determinant zero, so there is no inverse to clip with. The scale by
    // 2 stays in force: Clip halves (50, 60) and Unclip doubles it.
    flat.SetScale(Vector3f(1, 1, 0));
    clip.SetMatrix(event, event.type, flat);
    EXPECT_TRUE(log.Contains("Ignoring invalid matrix assinged to GUI.matrix"));
    EXPECT_EQ(2.0f, clip.GetMatrix()[0]);
    EXPECT_EQ(Vector2f(25, 30), clip.Clip(Vector2f(50, 60)));
    EXPECT_EQ(Vector2f(100, 120), clip.Unclip(Vector2f(50, 60)));
}

TEST_F(GUIClipTest, ClipTextureMatrixMapsRectIntoTheTextureInterior)
{
    Matrix4x4f m = GUIClipState::CalculateClipTextureMatrix(Rectf(0, 0, 200, 100));
    // The rect fills 0.875 of the texture after an offset of 0.0625: 0.875 / 200 per x unit, 0.875
    // / 100 per y unit. So x 0 maps to 0.0625 and x 200 to 0.9375, with equal margins.
    EXPECT_FLOAT_EQ(0.004375f, m[0]);
    EXPECT_FLOAT_EQ(0.00875f, m[5]);
    EXPECT_EQ(0.0f, m[10]);
    EXPECT_EQ(Vector3f(0.0625f, 0.0625f, 1.0f), m.GetPosition());
    EXPECT_TRUE(std::isinf(GUIClipState::CalculateClipTextureMatrix(Rectf(0, 0, 0, 10))[0]));
}

TEST_F(GUIClipTest, RepaintPlacesLocalPointsOnScreen)
{
    InputEvent repaint;
    repaint.type = InputEvent::kRepaint;
    clip.Begin(repaint, InputEvent::kRepaint);
    clip.Push(repaint, InputEvent::kRepaint, Rectf(10, 20, 100, 50), Vector2f(0, -5), Vector2f(), false);
    EXPECT_EQ(Rectf(0, 0, 320, 480), graphics.viewport);
    EXPECT_EQ(Rectf(0, 5, 100, 50), clip.GetClipTextureRect());
    // Local (0, 5) is at absolute (10, 20): the top-left pixel of the screen-space clip area.
    Vector3f ndc;
    graphics.projection.PerspectiveMultiplyPoint3(Vector3f(0, 5, 0), ndc);
    // x gives -0.9375. y is subtracted from 1 because GUI y grows downwards and normalized device
    // y upwards, giving about 0.9167.
    EXPECT_NEAR(-1.0f + 2.0f * 10 / 320, ndc.x, 1e-5f);
    EXPECT_NEAR(1.0f - 2.0f * 20 / 480, ndc.y, 1e-5f);
}
} // namespace
