#pragma once

// Meshes given inline in a source: "positions", "normals", "uv" (lists of vectors) and "triangles" (a list of
// indices, or a list of such lists, one per sub-mesh).
void RegisterContentMeshKind();
