/*
 * Stores a box by centre and half-size and converts to corners on demand. SetMinMax and
 * Encapsulate work with corners and convert back, so small rounding differences can appear.
 */
#pragma once

#include "Runtime/Math/Vector3.h"

// Axis-aligned box as centre and half-size.
struct AABB
{
    // A box from 0 to 4 on one axis has centre 2 and extent 2, not 4.
    Vector3f m_Center;
    Vector3f m_Extent;

    constexpr AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    void SetCenterAndExtent(const Vector3f& center, const Vector3f& extent)
    {
        m_Center = center;
        m_Extent = extent;
    }
    // Each min component must not exceed its max; otherwise the extent turns negative and IsInside
    // rejects all ordinary points.
    void SetMinMax(const Vector3f& min, const Vector3f& max)
    {
        m_Extent = (max - min) * 0.5f;
        m_Center = min + m_Extent;
    }
    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetExtent() const { return m_Extent; }
    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }

    // Through the two-corner form and back: the box is rewritten even when the point was inside.
    void Encapsulate(const Vector3f& p)
    {
        // Growing a 0 to 2 range to take in 5 gives corners 0 and 5, hence centre 2.5 and extent
        // 2.5.
        Vector3f lo = GetMin(), hi = GetMax();
        for (int i = 0; i < 3; i++)
        {
            lo[i] = p[i] < lo[i] ? p[i] : lo[i];
            hi[i] = hi[i] < p[i] ? p[i] : hi[i];
        }
        m_Center = (lo + hi) * 0.5f;
        m_Extent = (hi - lo) * 0.5f;
    }
    // A point on a face is inside.
    bool IsInside(const Vector3f& p) const
    {
        for (int i = 0; i < 3; i++)
            if (p[i] < m_Center[i] - m_Extent[i] || p[i] > m_Center[i] + m_Extent[i])
                return false;
        return true;
    }

    bool operator==(const AABB& b) const { return m_Center == b.m_Center && m_Extent == b.m_Extent; }
    bool operator!=(const AABB& b) const { return !(*this == b); }

    static const AABB zero;
};

// AABB is still incomplete inside its own body, so the constant is only declared there and gets
// its value here. Being inline, it can be defined in a header that many sources include.
inline constexpr AABB AABB::zero = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(0.0f, 0.0f, 0.0f));
