#pragma once

// The device calls of the skinned mesh renderer, apart from its transform code (the device and the
// transforms each name their own transform-type bits).

struct SkinJob;
class VBO;

VBO* CreateSkinBuffer();
void DeleteSkinBuffer(VBO* buffer);
void BeginSkinBatch(int count);
// The job skinned into the buffer (mapped for the time), or into its own target without one.
bool SkinIntoVertexBuffer(SkinJob& job, VBO* buffer);
void EndSkinBatch();
