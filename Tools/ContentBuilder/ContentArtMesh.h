#pragma once

#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Tools/ContentBuilder/ContentJson.h"

#include <cstdint>
#include <string>
#include <vector>

class Mesh;
class Texture2D;

// Geometry the builder makes from a shape description instead of a file: car bodies lofted from a side
// profile and a plan outline, wheels, and the boxes, posts, discs and backdrops of the scenery.
struct ArtMesh
{
    std::vector<Vector3f> positions, normals;
    std::vector<Vector2f> uv;
    std::vector<ColorRGBAf> colors;
    bool hasColors = false;
    std::vector<std::vector<int32_t>> subMeshes;

    int32_t Add(const Vector3f& position, const Vector3f& normal, const Vector2f& uv,
                const ColorRGBAf& color = ColorRGBAf(1, 1, 1, 1));
    // A triangle whose front faces the outward side.
    void Triangle(size_t subMesh, int32_t a, int32_t b, int32_t c, const Vector3f& outward);
    void Quad(size_t subMesh, int32_t a, int32_t b, int32_t c, int32_t d, const Vector3f& outward);
    // Vertex normals from the faces around each vertex (for shapes meant to look smooth).
    void SmoothNormals();
};

// A mesh from a shape description ({"shape": "box", "size": [1, 2, 3]}, {"shape": "carBody", ...});
// false with the reason when the description is bad.
bool BuildArtMesh(const ContentJson& shape, ArtMesh& out, std::string& error);

// The "artMesh" of a mesh entry: the mesh made from the shape description.
bool ApplyArtMesh(Mesh& mesh, const ContentJson& shape, std::string& error);

// The "artTexture" of a texture entry: a tiled floor pattern ({"pattern": "tiles", "size": 128,
// "tiles": 8, "colors": [[...], [...]], "grout": [...]}).
bool ApplyArtTexture(Texture2D& texture, const ContentJson& pattern, std::string& error);
