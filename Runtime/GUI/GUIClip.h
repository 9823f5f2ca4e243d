#pragma once

#include "Runtime/GUI/InputEvent.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Utilities/dynamic_array.h"

// One clip of the GUI clip stack.
struct GUIClipEntry
{
    Rectf rect;                  // absolute GUI coordinates, before the GUI matrix
    Vector2f scrollOffset;       // local point p lies at rect position + scroll offset + p
    Vector2f globalScrollOffset; // this clip's and all lower clips' scroll offsets
    Vector2f renderOffset;       // subtracted from the clip position when drawing

    GUIClipEntry() = default;
    GUIClipEntry(const Rectf& r, const Vector2f& scroll, const Vector2f& render, const Vector2f& global)
        : rect(r), scrollOffset(scroll), globalScrollOffset(global), renderOffset(render)
    {
    }
};

// The nested clip rectangles of the immediate-mode GUI and the GUI matrix. Main thread only.
class GUIClipState
{
public:
    GUIClipState();

    void Begin(InputEvent& event, int type);
    void End(int type);
    void EndThroughException();
    void Push(InputEvent& event, int type, const Rectf& rect, Vector2f scrollOffset,
              const Vector2f& renderOffset, bool resetOffset);
    void Pop(InputEvent& event, int type);
    void SetMatrix(InputEvent& event, int type, const Matrix4x4f& matrix);
    const Matrix4x4f& GetMatrix() const { return m_Matrix; }

    Vector2f Clip(const Vector2f& absolute) const;
    Vector2f Unclip(const Vector2f& local) const;
    Rectf Unclip(const Rectf& local) const;

    const Rectf& GetVisibleRect() const { return m_VisibleRect; }
    bool GetEnabled() const { return m_Enabled; }
    const Vector2f& GetAbsoluteMousePosition() const { return m_AbsoluteMousePosition; }
    size_t GetCount() const { return m_Stack.size(); }
    const GUIClipEntry* GetTop() const { return m_Stack.empty() ? nullptr : &m_Stack.back(); }

    // Stores rect as the current GUI clip rectangle and points the device's clip-texture matrix at it.
    void SetClipTextureMatrix(const Rectf& rect);
    const Rectf& GetClipTextureRect() const { return m_ClipTextureRect; }
    static Matrix4x4f CalculateClipTextureMatrix(const Rectf& rect);

private:
    void Apply(InputEvent& event, int type);

    dynamic_array<GUIClipEntry> m_Stack;
    Matrix4x4f m_Matrix;
    Matrix4x4f m_InverseMatrix;
    Vector2f m_AbsoluteMousePosition;
    Vector2f m_AbsoluteLastMousePosition;
    Rectf m_VisibleRect;
    bool m_Enabled = false;
    Rectf m_ClipTextureRect;
};

GUIClipState& GetGUIClipState();
