#pragma once

#include <cstddef>
#include <cstdint>

// The occlusion kit the scene queries for a level's precomputed visibility. This build's kit carries no
// visibility solver: it recognises no level data, so every level culls by its camera planes alone.
namespace OcclusionKit
{
struct Data;

// A copy of the data owned by the kit, or null when the bytes are not occlusion data.
Data* LoadData(const uint8_t* bytes, size_t size);
void ReleaseData(Data* data);
size_t GetDataSize(const Data* data);
int GetObjectCount(const Data* data);
int GetObjectUserIndex(const Data* data, int object);
int GetGateCount(const Data* data);
int GetGateUserIndex(const Data* data, int gate);
} // namespace OcclusionKit
