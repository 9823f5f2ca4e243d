#include "Runtime/Filters/Mesh/MeshSkinning.h"
#include "Runtime/Math/Vector3.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
Vector3f LoadVector(const uint8_t* base, uint32_t stride, uint32_t index)
{
    Vector3f v;
    std::memcpy(&v, base + size_t(index) * stride, sizeof(v));
    return v;
}

float AngleBetween(const Vector3f& a, const Vector3f& b)
{
    const float la = Magnitude(a), lb = Magnitude(b);
    if (la <= 1e-20f || lb <= 1e-20f)
        return 0.0f;
    float c = Dot(a, b) / (la * lb);
    c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
    return std::acos(c);
}
} // namespace

void ComputeVertexNormals(const uint8_t* positions, uint32_t positionStride, const int32_t* triangles,
                          uint32_t vertexCount, uint32_t triangleCount, uint8_t* normals,
                          uint32_t normalStride)
{
    std::vector<Vector3f> sums(vertexCount, Vector3f::zero);
    for (uint32_t t = 0; t < triangleCount; t++)
    {
        const int32_t* tri = triangles + size_t(t) * 3;
        bool valid = true;
        for (int k = 0; k < 3; k++)
            valid = valid && tri[k] >= 0 && uint32_t(tri[k]) < vertexCount;
        if (!valid)
            continue;
        const Vector3f p[3] = {LoadVector(positions, positionStride, uint32_t(tri[0])),
                               LoadVector(positions, positionStride, uint32_t(tri[1])),
                               LoadVector(positions, positionStride, uint32_t(tri[2]))};
        const Vector3f face = NormalizeSafe(Cross(p[1] - p[0], p[2] - p[0]));
        for (int k = 0; k < 3; k++)
        {
            const float angle = AngleBetween(p[(k + 1) % 3] - p[k], p[(k + 2) % 3] - p[k]);
            sums[uint32_t(tri[k])] = sums[uint32_t(tri[k])] + face * angle;
        }
    }
    for (uint32_t v = 0; v < vertexCount; v++)
    {
        const Vector3f n = NormalizeSafe(sums[v]);
        std::memcpy(normals + size_t(v) * normalStride, &n, sizeof(n));
    }
}
