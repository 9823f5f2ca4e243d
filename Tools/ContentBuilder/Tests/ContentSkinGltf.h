#pragma once

#include "Tools/ContentBuilder/Tests/ContentAssetTestSupport.h"

// A square of two bones in the file's right-handed space: Root at (0, -1, 0) holds the lower corners, Tip
// two units above it and turned a quarter about z holds the upper ones; both under "Armature". The inverse
// bind matrices are those of that rest pose, so at rest the square stays as its positions give it:
// (-1, -1), (1, -1), (1, 1), (-1, 1).
inline std::string SkinnedSquareGltf()
{
    GltfWriter gltf;
    const std::vector<float> positions = {-1, -1, 0, 1, -1, 0, 1, 1, 0, -1, 1, 0};
    const uint16_t joints[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const std::vector<float> weights = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    const float inverseBind[32] = {1, 0,  0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0,  1, 0, 1,
                                   0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1};
    const int position = gltf.Accessor(positions, "VEC3", 4);
    const int joint = gltf.RawAccessor(joints, sizeof(joints), 5123, "VEC4", 4);
    const int weight = gltf.Accessor(weights, "VEC4", 4);
    const int index = gltf.RawAccessor(indices, sizeof(indices), 5123, "SCALAR", 6);
    const int binds = gltf.RawAccessor(inverseBind, sizeof(inverseBind), 5126, "MAT4", 2);
    const int tip = gltf.Node("Tip", {}, {0, 2, 0});
    const int root = gltf.Node("Root", {tip}, {0, -1, 0});
    const int armature = gltf.Node("Armature", {root});
    const int body = gltf.Node("Body");
    gltf.Document()["nodes"][size_t(tip)]["rotation"] = {0.0f, 0.0f, 0.70710678f, 0.70710678f};
    gltf.SkinnedMesh(body, position, joint, weight, index, binds, {root, tip});
    gltf.Scene({body, armature});
    return gltf.Text();
}
