/*
 * Keeps a stack of nested clip rectangles and turns its top entry, together with the GUI matrix,
 * into local mouse coordinates, a visible rectangle and, on repaint, the device's projection.
 * Begin stores the absolute mouse position and lays down a root clip. Push, Pop and SetMatrix
 * change the stack or the matrix and then go through Apply, which works everything out again from
 * the stored absolute position, so nested changes do not build on each other's results. End takes
 * the root off again.
 */
#include "Runtime/GUI/GUIClip.h"
#include "Runtime/GUI/GUIGraphics.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <limits>

namespace
{
const char* const kSourceFile = "Runtime/GUI/GUIClip";

void LogClipError(const std::string& message, int line)
{
    LogMessage(message, 0, kSourceFile, line, kLogModeError, 0, 0);
}

Vector2f TransformPoint(const Matrix4x4f& m, const Vector2f& p)
{
    Vector3f out;
    m.PerspectiveMultiplyPoint3(Vector3f(p.x, p.y, 0.0f), out);
    return Vector2f(out.x, out.y);
}
} // namespace

GUIClipState::GUIClipState() : m_Stack(kMemDefault) {}

GUIClipState& GetGUIClipState()
{
    static GUIClipState state;
    return state;
}

// Brings the event and the derived state in line with the top clip. It must run after a change to
// the stack or the matrix, or the mouse position and visible rectangle would still belong to the
// previous clip.
void GUIClipState::Apply(InputEvent& event, int type)
{
    if (m_Stack.empty())
        return;
    const GUIClipEntry& top = m_Stack.back();
    event.mousePosition = Clip(m_AbsoluteMousePosition);
    // Clip rectangles are kept in coordinates before the GUI matrix, so the mouse goes through the
    // inverse before the test.
    m_Enabled = top.rect.Contains(TransformPoint(m_InverseMatrix, m_AbsoluteMousePosition));
    // Both positions pass through Clip, so the offsets cancel and only the matrix affects the
    // movement: at a scale of 2, 10 pixels become 5. A scroll wheel event keeps the delta it came
    // with.
    if (type != InputEvent::kScrollWheel)
        event.delta = event.mousePosition - Clip(m_AbsoluteLastMousePosition);

    // Local point p lies at rect position + scroll + p, so the top left corner of the clip is
    // local point -scroll.
    m_VisibleRect = Rectf(-top.scrollOffset.x, -top.scrollOffset.y, top.rect.width, top.rect.height);

    if (type != InputEvent::kRepaint)
        return;

    GUIGraphics& graphics = GetGUIGraphics();
    float screenWidth = (float)graphics.GetScreenWidth();
    float screenHeight = (float)graphics.GetScreenHeight();
    float width = std::max(top.rect.width, 0.0f);
    float height = std::max(top.rect.height, 0.0f);
    int ix = RoundToNearestInt(top.rect.x - top.renderOffset.x);
    int iy = RoundToNearestInt(top.rect.y - top.renderOffset.y);
    // The scale makes one local unit one pixel. For a clip 200 wide on a screen of 800, sx is
    // 0.25; a unit then covers 0.25 of the 200 that the projection spans, which is 1/800 of the
    // screen.
    float sx = RoundGUI(width) / screenWidth;
    float sy = RoundGUI(height) / screenHeight;
    Vector2f p = TransformPoint(m_Matrix, Vector2f((float)ix, (float)iy));

    Matrix4x4f adjust;
    adjust.SetScale(Vector3f(sx, sy, 1.0f));
    // The offset is scaled as well, so it survives the same division: a clip at 100 moves by 25 of
    // 200, which is 100/800 of the screen.
    adjust[12] = p.x * sx;
    adjust[13] = p.y * sy;

    // The viewport stays the whole screen; the clip texture matrix, not the viewport, carries the
    // clip rectangle.
    SetViewportFromRect(Rectf(0.0f, 0.0f, screenWidth, screenHeight));
    SetClipTextureMatrix(m_VisibleRect);

    Vector2f q = TransformPoint(m_Matrix, Vector2f(-top.scrollOffset.x, -top.scrollOffset.y));
    q.x *= sx;
    q.y *= sy;
    Matrix4x4f combined = adjust * m_Matrix;
    float fw = RoundGUI(top.rect.width);
    float fh = RoundGUI(top.rect.height);

    Matrix4x4f ortho;
    ortho.SetOrtho(q.x, q.x + fw, q.y + fh, q.y, -1.0f, 100.0f);
    Matrix4x4f projection = ortho * combined;
    graphics.AdjustPixelMatrix(projection);
    graphics.SetProjectionMatrix(projection);
    graphics.SetViewMatrix(Matrix4x4f());
}

void GUIClipState::Begin(InputEvent& event, int type)
{
    m_AbsoluteMousePosition = event.mousePosition;
    m_AbsoluteLastMousePosition = event.mousePosition - event.delta;
    m_Stack.clear();
    m_Matrix.SetIdentity();
    m_InverseMatrix.SetIdentity();
    // The root's scroll offset of 10000 cancels its position of -10000, so local and absolute
    // coordinates agree at this level, while negative positions still lie inside the clip.
    m_Stack.push_back(GUIClipEntry(Rectf(-10000.0f, -10000.0f, 40000.0f, 40000.0f),
                                   Vector2f(10000.0f, 10000.0f), Vector2f(), Vector2f()));
    Apply(event, type);
}

void GUIClipState::End(int type)
{
    // The balanced case: only the root from Begin is left.
    if (m_Stack.size() == 1)
    {
        m_Stack.pop_back();
        return;
    }
    // Ignored and used events may leave the stack unbalanced without a message. One entry is
    // removed at most; Begin clears what remains.
    if (type == InputEvent::kIgnore || type == InputEvent::kUsed)
    {
        if (!m_Stack.empty())
            m_Stack.pop_back();
        return;
    }
    if (m_Stack.size() > 1)
    {
        LogClipError(
            FormatString("GUI Error: You are pushing more GUIClips than you are popping. Make sure they "
                         "are balanced (type:%d)",
                         type),
            __LINE__);
        m_Stack.pop_back();
    }
    else
    {
        LogClipError(
            FormatString("GUI Error: You are popping more GUIClips than you are pushing. Make sure they "
                         "are balanced (type:%d)",
                         type),
            __LINE__);
    }
}

void GUIClipState::EndThroughException()
{
    m_Stack.clear();
}

// Adds a clip given in the local coordinates of the current one and cuts it to the current one's
// bounds.
void GUIClipState::Push(InputEvent& event, int type, const Rectf& rect, Vector2f scroll,
                        const Vector2f& renderOffset, bool resetOffset)
{
    if (m_Stack.empty())
    {
        LogClipError("GUIClip pushing empty stack not allowed.", __LINE__);
        return;
    }
    const GUIClipEntry top = m_Stack.back();
    float ax = rect.x + top.rect.x + top.scrollOffset.x;
    if (top.rect.x > ax)
    {
        // The part cut off on the left moves into the scroll offset, so local coordinates do not
        // shift. With the parent at 100 and a child starting at 80, the clip starts at 100 with a
        // scroll of -20, and local 0 still lies at 80.
        scroll.x += ax - top.rect.x;
        ax = top.rect.x;
    }
    float ay = rect.y + top.rect.y + top.scrollOffset.y;
    if (ay < top.rect.y)
    {
        scroll.y += ay - top.rect.y;
        ay = top.rect.y;
    }
    float right =
        std::min(top.scrollOffset.x + top.rect.x + rect.x + rect.width, top.rect.x + top.rect.width);
    // A child entirely outside the parent gets a size of zero, not a negative one. With a parent
    // from 100 to 300 and a child from 150 to 650, the width is 300 - 150 = 150.
    float width = std::max(ax, right) - ax;
    float bottom =
        std::min(top.scrollOffset.y + top.rect.y + rect.y + rect.height, top.rect.y + top.rect.height);
    float height = std::max(ay, bottom) - ay;

    // A reset makes the clip's own origin the new render offset; otherwise the parent's is
    // inherited.
    Vector2f render = resetOffset ? Vector2f(ax + scroll.x + renderOffset.x, ay + scroll.y + renderOffset.y)
                                  : top.renderOffset;
    m_Stack.push_back(
        GUIClipEntry(Rectf(ax, ay, width, height), scroll, render, top.globalScrollOffset + scroll));
    Apply(event, type);
}

void GUIClipState::Pop(InputEvent& event, int type)
{
    // The root may not be popped here, since End expects to find it.
    if (m_Stack.size() <= 1)
    {
        LogClipError("Invalid GUIClip stack popping", __LINE__);
        return;
    }
    m_Stack.pop_back();
    Apply(event, type);
}

void GUIClipState::SetMatrix(InputEvent& event, int type, const Matrix4x4f& matrix)
{
    Matrix4x4f inverse;
    // The inverse is tested first, so a refused matrix leaves the old matrix and its inverse in
    // place as a matching pair.
    if (!Matrix4x4f::InvertFull(matrix, inverse))
    {
        LogClipError(
            "Ignoring invalid matrix assinged to GUI.matrix - the matrix needs to be invertible. Did you "
            "scale by 0 on Z-axis?",
            __LINE__);
        return;
    }
    m_Matrix = matrix;
    m_InverseMatrix = inverse;
    if (!m_Stack.empty())
        Apply(event, type);
}

Vector2f GUIClipState::Clip(const Vector2f& absolute) const
{
    if (m_Stack.empty())
        return Vector2f();
    const GUIClipEntry& top = m_Stack.back();
    return TransformPoint(m_InverseMatrix, absolute) - top.scrollOffset - top.rect.GetPosition();
}

Vector2f GUIClipState::Unclip(const Vector2f& local) const
{
    if (m_Stack.empty())
        return Vector2f();
    const GUIClipEntry& top = m_Stack.back();
    return TransformPoint(m_Matrix, local) + top.scrollOffset + top.rect.GetPosition();
}

Rectf GUIClipState::Unclip(const Rectf& local) const
{
    if (m_Stack.empty())
        return Rectf();
    const GUIClipEntry& top = m_Stack.back();
    // Only the position moves; the GUI matrix plays no part and the size stays as given.
    Vector2f p = local.GetPosition() + top.scrollOffset + top.rect.GetPosition();
    return Rectf(p.x, p.y, local.width, local.height);
}

// Maps the rectangle to the range 0.0625 to 0.9375 of the clip texture on both axes. For x = 10
// and width 200, the scale is 0.004375 and the offset 0.01875, so 10 gives 0.0625 and 210 gives
// 0.9375.
Matrix4x4f GUIClipState::CalculateClipTextureMatrix(const Rectf& rect)
{
    const float infinity = std::numeric_limits<float>::infinity();
    Matrix4x4f m;
    m.Get(0, 0) = rect.width > 0.0f ? 0.875f / rect.width : infinity;
    m.Get(1, 1) = rect.height > 0.0f ? 0.875f / rect.height : infinity;
    m.Get(2, 2) = 0.0f;
    m.Get(0, 3) = 0.0625f - rect.x * m.Get(0, 0);
    m.Get(1, 3) = 0.0625f - rect.y * m.Get(1, 1);
    m.Get(2, 3) = 1.0f;
    m.Get(3, 3) = 1.0f;
    return m;
}

void GUIClipState::SetClipTextureMatrix(const Rectf& rect)
{
    m_ClipTextureRect = rect;
    GetGUIGraphics().SetGUIClipTextureMatrix(CalculateClipTextureMatrix(rect));
}
