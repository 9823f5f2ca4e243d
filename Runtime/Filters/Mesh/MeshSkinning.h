#pragma once

#include <cstdint>

// Overwrites the normal of every vertex with the normalised sum of the face normals of the triangles
// using it, each weighted by the triangle's angle at that vertex. Vertices used by no triangle (or only
// by degenerate ones) get (0, 0, 0). Indices at or past vertexCount are skipped.
void ComputeVertexNormals(const uint8_t* positions, uint32_t positionStride, const int32_t* triangles,
                          uint32_t vertexCount, uint32_t triangleCount, uint8_t* normals,
                          uint32_t normalStride);
