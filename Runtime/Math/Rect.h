/*
 * Holds a float rectangle as its minimum corner plus a size, and clips one rectangle to another.
 * The maximum edges are computed on demand, so changing x or y moves the whole rectangle, while
 * keeping an edge fixed means adjusting the size as well.
 */
#pragma once

#include "Runtime/Math/Vector2.h"

// x, y, width, height.
struct Rectf
{
    float x, y, width, height;

    constexpr Rectf() : x(0.0f), y(0.0f), width(0.0f), height(0.0f) {}
    constexpr Rectf(float inX, float inY, float inWidth, float inHeight)
        : x(inX), y(inY), width(inWidth), height(inHeight)
    {
    }

    void Set(float inX, float inY, float inWidth, float inHeight)
    {
        x = inX;
        y = inY;
        width = inWidth;
        height = inHeight;
    }
    float GetXMin() const { return x; }
    float GetYMin() const { return y; }
    float GetXMax() const { return x + width; }
    float GetYMax() const { return y + height; }
    float GetWidth() const { return width; }
    float GetHeight() const { return height; }
    Vector2f GetPosition() const { return Vector2f(x, y); }
    Vector2f GetSize() const { return Vector2f(width, height); }
    Vector2f GetCenter() const { return Vector2f(x + width * 0.5f, y + height * 0.5f); }
    // A negative size counts as empty too.
    bool IsEmpty() const { return width <= 0.0f || height <= 0.0f; }
    // Inside when x <= p.x < x + width and likewise for y.
    bool Contains(float px, float py) const
    {
        // The maximum edges are excluded, so a point on the edge shared by two adjacent rectangles
        // belongs to one of them.
        return px >= x && px < x + width && py >= y && py < y + height;
    }
    bool Contains(const Vector2f& p) const { return Contains(p.x, p.y); }

    bool operator==(const Rectf& r) const
    {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    bool operator!=(const Rectf& r) const { return !(*this == r); }
};

// Intersects rect with bounds in place; an empty result has width or height 0.
inline void ClipRect(Rectf& rect, const Rectf& bounds)
{
    // Both maximum edges are taken before x and y change, since they derive from them. Clipping
    // {0, 0, 10, 10} to {5, -5, 10, 10} gives edges 10 and 5, hence {5, 0, 5, 5}.
    float xMax = rect.GetXMax() < bounds.GetXMax() ? rect.GetXMax() : bounds.GetXMax();
    float yMax = rect.GetYMax() < bounds.GetYMax() ? rect.GetYMax() : bounds.GetYMax();
    rect.x = rect.x > bounds.x ? rect.x : bounds.x;
    rect.y = rect.y > bounds.y ? rect.y : bounds.y;
    // Disjoint inputs would give a negative size here, so it is held at 0.
    rect.width = xMax - rect.x > 0.0f ? xMax - rect.x : 0.0f;
    rect.height = yMax - rect.y > 0.0f ? yMax - rect.y : 0.0f;
}
