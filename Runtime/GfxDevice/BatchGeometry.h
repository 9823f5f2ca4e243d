#pragma once

#include "Runtime/Math/Matrix4x4.h"
#include <cstdint>

struct VertexBufferData;

// Writes count vertices from first on, packed channel after channel (position, normal, colour, uv0, uv1,
// tangent; each only when the streams have it), positions by the matrix as points, normals and tangent
// directions by its rotation and scale. Answers the vertices written.
int TransformVerticesForBatch(void* destination, const Matrix4x4f& matrix, const VertexBufferData& streams,
                              int firstVertex, int count);

// Appends count indices to a static batch holding indexCount already; strips are joined by two degenerate
// indices and padded to an even length. Answers the new index count.
uint32_t AppendStaticBatchIndices(uint16_t* destination, uint32_t indexCount, const uint16_t* source,
                                  uint32_t count, bool strip);

// Writes count indices of source (from firstByte) to destination, moved from firstVertex to vertexBase;
// a strip joins the previous one only when the batch already holds indices (destination[-1] is then the
// last of them). Answers the indices written.
uint32_t AppendDynamicBatchIndices(uint16_t* destination, const uint16_t* source, uint32_t firstByte,
                                   uint32_t count, uint32_t firstVertex, uint32_t vertexBase, bool strip,
                                   bool batchHoldsIndices);
