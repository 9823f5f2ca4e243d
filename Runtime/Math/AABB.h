#pragma once

#include "Runtime/Math/Vector3.h"

// Axis-aligned box as centre and half-size.
struct AABB
{
    Vector3f m_Center;
    Vector3f m_Extent;

    constexpr AABB() = default;
    constexpr AABB(const Vector3f& center, const Vector3f& extent) : m_Center(center), m_Extent(extent) {}

    void SetCenterAndExtent(const Vector3f& center, const Vector3f& extent)
    {
        m_Center = center;
        m_Extent = extent;
    }
    void SetMinMax(const Vector3f& min, const Vector3f& max)
    {
        m_Extent = (max - min) * 0.5f;
        m_Center = min + m_Extent;
    }
    const Vector3f& GetCenter() const { return m_Center; }
    const Vector3f& GetExtent() const { return m_Extent; }
    Vector3f GetMin() const { return m_Center - m_Extent; }
    Vector3f GetMax() const { return m_Center + m_Extent; }

    void Encapsulate(const Vector3f& p) { SetMinMax(Min(GetMin(), p), Max(GetMax(), p)); }
    bool IsInside(const Vector3f& p) const
    {
        Vector3f lo = GetMin(), hi = GetMax();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }

    bool operator==(const AABB& b) const { return m_Center == b.m_Center && m_Extent == b.m_Extent; }
    bool operator!=(const AABB& b) const { return !(*this == b); }
};
