/*
 * Builds triangle meshes and a checkered tile texture from JSON descriptions. BuildArtMesh picks a
 * builder by the "shape" key; the builder checks its fields, then appends vertices and triangles
 * to an ArtMesh, and an optional "repeat" copies the finished result. ApplyArtMesh runs that,
 * regroups the vertices by sub-mesh and hands the arrays to a Mesh. Builders pass an outward
 * direction with their faces, and ArtMesh::Triangle sets the winding from it, so corner order
 * within a triangle does not matter to them. Failure travels up as false with a message in error.
 */
#include "Tools/ContentBuilder/ContentArtMesh.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Graphics/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace
{
const float kPi = 3.14159265358979f;

// A missing key and a value that is not a number both give the fallback without an error, so this
// suits optional fields; required ones go through Positive, Vector or Curve.
float Number(const ContentJson& shape, const char* key, float fallback)
{
    auto found = shape.find(key);
    return found != shape.end() && found->is_number() ? found->get<float>() : fallback;
}

// Writes out only on success. The test is a negated "greater than", so zero, negative values and
// NaN all fail it.
bool Positive(const ContentJson& shape, const char* key, float& out, std::string& error)
{
    auto found = shape.find(key);
    if (found == shape.end() || !found->is_number() || !(found->get<float>() > 0.0f))
    {
        error = std::string("\"") + key + "\" must be a positive number";
        return false;
    }
    out = found->get<float>();
    return true;
}

// With required false, a missing key succeeds and leaves out at the caller's default, but a key
// that is present must still be well formed.
bool Vector(const ContentJson& shape, const char* key, Vector3f& out, std::string& error, bool required)
{
    auto found = shape.find(key);
    if (found == shape.end() && !required)
        return true;
    if (found == shape.end() || !found->is_array() || found->size() != 3 || !(*found)[0].is_number() ||
        !(*found)[1].is_number() || !(*found)[2].is_number())
    {
        error = std::string("\"") + key + "\" must be a list of 3 numbers (x, y, z)";
        return false;
    }
    out = Vector3f((*found)[0].get<float>(), (*found)[1].get<float>(), (*found)[2].get<float>());
    return true;
}

bool Colour(const ContentJson& value, ColorRGBAf& out)
{
    if (!value.is_array() || (value.size() != 3 && value.size() != 4))
        return false;
    for (const ContentJson& c : value)
        if (!c.is_number())
            return false;
    out = ColorRGBAf(value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                     value.size() == 4 ? value[3].get<float>() : 1.0f);
    return true;
}

// Points of a curve given as [[t, value], ...] with t rising from 0 to 1.
bool Curve(const ContentJson& shape, const char* key, std::vector<Vector2f>& out, std::string& error)
{
    auto found = shape.find(key);
    if (found == shape.end() || !found->is_array() || found->size() < 2)
    {
        error = std::string("\"") + key + "\" must be a list of at least 2 points [t, value]";
        return false;
    }
    out.clear();
    for (size_t i = 0; i < found->size(); ++i)
    {
        const ContentJson& p = (*found)[i];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
        {
            error = std::string("\"") + key + "[" + std::to_string(i) + "]\" must be a point [t, value]";
            return false;
        }
        const Vector2f point(p[0].get<float>(), p[1].get<float>());
        // Sample divides by the distance between neighbouring t values, so t must rise strictly;
        // two points with the same t would divide by zero there.
        if (point.x < 0.0f || point.x > 1.0f || (!out.empty() && point.x <= out.back().x))
        {
            error = std::string("\"") + key + "[" + std::to_string(i) +
                    "]\": t runs from 0 to 1 and rises from point to point";
            return false;
        }
        out.push_back(point);
    }
    // With the ends pinned to 0 and 1, any t in that range lies between two points of the curve.
    if (out.front().x != 0.0f || out.back().x != 1.0f)
    {
        error = std::string("\"") + key + "\" must start at t = 0 and end at t = 1";
        return false;
    }
    return true;
}

// The curve's value at t, rounded between its points (Catmull-Rom through them).
float Sample(const std::vector<Vector2f>& curve, float t)
{
    size_t i = 0;
    // Finds the segment that holds t. The bound keeps i + 1 a valid index, so a t past the last
    // point stays in the last segment; at least two points are needed.
    while (i + 2 < curve.size() && t > curve[i + 1].x)
        ++i;
    const Vector2f& p1 = curve[i];
    const Vector2f& p2 = curve[i + 1];
    // The end segments lack an outer neighbour, so one is made by carrying the segment's own slope
    // on. With two points of values 1 and 3 this gives y0 = -1 and y3 = 5, and the curve becomes a
    // straight line: 2 at the middle.
    const float y0 = i > 0 ? curve[i - 1].y : p1.y - (p2.y - p1.y);
    const float y3 = i + 2 < curve.size() ? curve[i + 2].y : p2.y + (p2.y - p1.y);
    const float s = std::clamp((t - p1.x) / (p2.x - p1.x), 0.0f, 1.0f);
    const float s2 = s * s, s3 = s2 * s;
    // Gives exactly p1.y at s = 0 and p2.y at s = 1. Only the values shape the tangents, not the
    // spacing in t, and between points the result may pass beyond both neighbours, so callers
    // limit it where that matters.
    return 0.5f * (2.0f * p1.y + (-y0 + p2.y) * s + (2.0f * y0 - 5.0f * p1.y + 4.0f * p2.y - y3) * s2 +
                   (-y0 + 3.0f * p1.y - 3.0f * p2.y + y3) * s3);
}

// Rises from 0 at from to 1 at to, flat at both ends, and holds those values outside.
// SmoothStep(0, 0.2, 0.1) is 0.5. The two limits must differ.
float SmoothStep(float from, float to, float x)
{
    const float t = std::clamp((x - from) / (to - from), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// An axis-aligned box of the given size around centre, one sub-mesh; faces with their own normals, UVs in
// metres times uvScale so tiled textures keep their size.
void AddBox(ArtMesh& mesh, size_t subMesh, const Vector3f& centre, const Vector3f& size, float uvScale)
{
    const Vector3f h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int sign = -1; sign <= 1; sign += 2)
        {
            Vector3f n(0, 0, 0);
            n[axis] = float(sign);
            // The other two axes span the face; taking them modulo 3 lets one loop serve all six
            // faces.
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            int32_t corner[4];
            for (int k = 0; k < 4; ++k)
            {
                Vector3f p = centre;
                p[axis] += sign * h[axis];
                // k walks around the face: (-,-), (+,-), (+,+), (-,+). Quad needs its corners in
                // such an order, or its two triangles would overlap.
                const float su = (k == 1 || k == 2) ? 1.0f : -1.0f;
                const float sv = k >= 2 ? 1.0f : -1.0f;
                p[u] += su * h[u];
                p[v] += sv * h[v];
                // Corners are not shared between faces because their normals differ, so a box
                // costs 24 vertices. UVs come from the final position, centre included, so the
                // texture runs on across boxes set side by side.
                corner[k] = mesh.Add(p, n, Vector2f(p[u] * uvScale, p[v] * uvScale));
            }
            mesh.Quad(subMesh, corner[0], corner[1], corner[2], corner[3], n);
        }
}

bool BuildBox(const ContentJson& shape, ArtMesh& mesh, std::string& error)
{
    Vector3f size, offset(0, 0, 0);
    if (!Vector(shape, "size", size, error, true) || !Vector(shape, "offset", offset, error, false))
        return false;
    if (!(size.x > 0 && size.y > 0 && size.z > 0))
    {
        error = "\"size\" must be positive in x, y and z";
        return false;
    }
    // "offset" is the centre of the box, not its foot: a box 2 high without an offset reaches from
    // y = -1 to y = 1.
    AddBox(mesh, 0, offset, size, Number(shape, "uvScale", 1.0f));
    return true;
}

// Boxes merged into one mesh: {"boxes": [{"size": [...], "offset": [...], "subMesh": 0}, ...]}.
bool BuildBoxes(const ContentJson& shape, ArtMesh& mesh, std::string& error)
{
    auto boxes = shape.find("boxes");
    if (boxes == shape.end() || !boxes->is_array() || boxes->empty())
    {
        error = "\"boxes\" must be a list of boxes";
        return false;
    }
    for (size_t i = 0; i < boxes->size(); ++i)
    {
        const ContentJson& box = (*boxes)[i];
        Vector3f size, offset(0, 0, 0);
        if (!box.is_object() || !Vector(box, "size", size, error, true) ||
            !Vector(box, "offset", offset, error, false))
        {
            // Vector fills error when it fails, so an empty error here means that the entry was no
            // object. This counts on error being empty when the build starts.
            error = "\"boxes[" + std::to_string(i) + "]\": " + (error.empty() ? "must be an object" : error);
            return false;
        }
        const float sub = Number(box, "subMesh", 0.0f);
        // The range is tested on the float, before the cast to an unsigned type. A fraction is cut
        // off afterwards, so 1.9 lands in sub-mesh 1.
        if (sub < 0 || sub > 7)
        {
            error = "\"boxes[" + std::to_string(i) + "].subMesh\" must be 0 to 7";
            return false;
        }
        // "uvScale" is read from the shape, not from the box, so one texture scale holds for all
        // the boxes.
        AddBox(mesh, size_t(sub), offset, size, Number(shape, "uvScale", 1.0f));
    }
    return true;
}

// An upright cylinder standing on y = 0, capped at both ends.
bool BuildCylinder(const ContentJson& shape, ArtMesh& mesh, std::string& error)
{
    float radius = 0, height = 0;
    if (!Positive(shape, "radius", radius, error) || !Positive(shape, "height", height, error))
        return false;
    // Out of range counts are pulled into range rather than refused; below 3 segments the cylinder
    // would enclose no volume.
    const int segments = std::clamp(int(Number(shape, "segments", 16)), 3, 128);
    const float y0 = Number(shape, "base", 0.0f);
    const Vector3f up(0, 1, 0), down(0, -1, 0);
    const int32_t top = mesh.Add(Vector3f(0, y0 + height, 0), up, Vector2f(0.5f, 0.5f));
    const int32_t bottom = mesh.Add(Vector3f(0, y0, 0), down, Vector2f(0.5f, 0.5f));
    for (int i = 0; i < segments; ++i)
    {
        // The last segment ends at the full turn with u = 1 instead of going back to vertex 0, so
        // the texture does not run backwards across the seam.
        const float a0 = 2 * kPi * i / segments, a1 = 2 * kPi * (i + 1) / segments;
        const Vector3f n0(std::cos(a0), 0, std::sin(a0)), n1(std::cos(a1), 0, std::sin(a1));
        const float u0 = float(i) / segments, u1 = float(i + 1) / segments;
        // Each segment adds eight vertices of its own, four for the side and four for the caps,
        // besides the two cap centres: 16 segments make 130. Neighbouring segments repeat the same
        // radial normals at their common edge, which keeps the side looking round.
        const int32_t a = mesh.Add(n0 * radius + Vector3f(0, y0, 0), n0, Vector2f(u0, 0));
        const int32_t b = mesh.Add(n1 * radius + Vector3f(0, y0, 0), n1, Vector2f(u1, 0));
        const int32_t c = mesh.Add(n1 * radius + Vector3f(0, y0 + height, 0), n1, Vector2f(u1, 1));
        const int32_t d = mesh.Add(n0 * radius + Vector3f(0, y0 + height, 0), n0, Vector2f(u0, 1));
        // The mean of the two edge normals points out through the middle of the facet. It decides
        // the winding and is not stored.
        mesh.Quad(0, a, b, c, d, (n0 + n1) * 0.5f);
        // The cap corners repeat side positions because they need a vertical normal; sharing them
        // would blur the edge. Their UVs map the cap to a circle of radius 0.5 around (0.5, 0.5).
        const int32_t ta = mesh.Add(n0 * radius + Vector3f(0, y0 + height, 0), up,
                                    Vector2f(0.5f + n0.x * 0.5f, 0.5f + n0.z * 0.5f));
        const int32_t tb = mesh.Add(n1 * radius + Vector3f(0, y0 + height, 0), up,
                                    Vector2f(0.5f + n1.x * 0.5f, 0.5f + n1.z * 0.5f));
        mesh.Triangle(0, top, ta, tb, up);
        const int32_t ba = mesh.Add(n0 * radius + Vector3f(0, y0, 0), down,
                                    Vector2f(0.5f + n0.x * 0.5f, 0.5f + n0.z * 0.5f));
        const int32_t bb = mesh.Add(n1 * radius + Vector3f(0, y0, 0), down,
                                    Vector2f(0.5f + n1.x * 0.5f, 0.5f + n1.z * 0.5f));
        mesh.Triangle(0, bottom, ba, bb, down);
    }
    return true;
}

// The inside of an upright cylinder section around the origin, coloured from "bottom" to "top" by vertex
// colours: a sky or a studio backdrop seen from within. "arc" is the angle it spans (degrees), centred on +z.
bool BuildBackdrop(const ContentJson& shape, ArtMesh& mesh, std::string& error)
{
    float radius = 0, height = 0;
    if (!Positive(shape, "radius", radius, error) || !Positive(shape, "height", height, error))
        return false;
    ColorRGBAf bottom(1, 1, 1, 1), top(1, 1, 1, 1);
    // A colour that is left out stays white, while one that is present but malformed fails the
    // shape.
    if ((shape.contains("bottom") && !Colour(shape["bottom"], bottom)) ||
        (shape.contains("top") && !Colour(shape["top"], top)))
    {
        error = "\"bottom\" and \"top\" are colours [r, g, b] or [r, g, b, a]";
        return false;
    }
    const float arc = std::clamp(Number(shape, "arc", 360.0f), 1.0f, 360.0f) * kPi / 180.0f;
    const int segments = std::clamp(int(Number(shape, "segments", 32)), 3, 256);
    const int rows = std::clamp(int(Number(shape, "rows", 6)), 1, 64);
    const float y0 = Number(shape, "base", 0.0f);
    // ApplyArtMesh passes vertex colours to the mesh only when this flag is set; without it the
    // gradient would be lost.
    mesh.hasColors = true;
    std::vector<int32_t> grid;
    // Both loops include their end, so a row has segments + 1 vertices, and that is the row stride
    // used below. With 32 segments and 6 rows the grid has 33 * 7 = 231 vertices.
    for (int r = 0; r <= rows; ++r)
        for (int s = 0; s <= segments; ++s)
        {
            // x is the cosine and z the sine, so a quarter turn faces +z and the arc spreads
            // evenly to both sides of it. An arc of 180 degrees runs from +x through +z to -x.
            const float a = kPi * 0.5f - arc * 0.5f + arc * s / segments;
            const Vector3f inward(-std::cos(a), 0, -std::sin(a));
            const float v = float(r) / rows;
            const ColorRGBAf c = bottom * (1 - v) + top * v;
            grid.push_back(mesh.Add(Vector3f(std::cos(a) * radius, y0 + height * v, std::sin(a) * radius),
                                    inward, Vector2f(float(s) / segments, v), c));
        }
    for (int r = 0; r < rows; ++r)
        for (int s = 0; s < segments; ++s)
        {
            const int32_t a = grid[size_t(r * (segments + 1) + s)],
                          b = grid[size_t(r * (segments + 1) + s + 1)];
            const int32_t c = grid[size_t((r + 1) * (segments + 1) + s + 1)],
                          d = grid[size_t((r + 1) * (segments + 1) + s)];
            // The stored normals point to the axis, so their sum makes Quad wind the cell to face
            // a viewer inside. Only its direction counts, so it need not have length 1.
            mesh.Quad(0, a, b, c, d, mesh.normals[size_t(a)] + mesh.normals[size_t(b)]);
        }
    return true;
}

// A wheel on the x axis around the origin: a tyre with rounded shoulders (sub-mesh 0) and on both faces a
// rim of "spokes" spokes (sub-mesh 1) with dark gaps between them (sub-mesh 0).
bool BuildWheel(const ContentJson& shape, ArtMesh& mesh, std::string& error)
{
    float radius = 0, width = 0;
    if (!Positive(shape, "radius", radius, error) || !Positive(shape, "width", width, error))
        return false;
    // "rim" is a fraction of the radius; the limit of 0.9 leaves room for a side wall.
    const float rim = std::clamp(Number(shape, "rim", 0.62f), 0.2f, 0.9f) * radius;
    const int spokes = std::clamp(int(Number(shape, "spokes", 5)), 3, 12);
    // An even number of steps puts a vertex of the tread straight below the axle, on the ground.
    int perSpoke = std::max(4, (24 + spokes - 1) / spokes);
    // The product is odd only when both factors are, so one more step per spoke makes it even.
    // With 5 spokes: 28 / 5 = 5 steps each, 25 in all, raised to 6 each and 30 in all.
    if ((spokes * perSpoke) % 2 != 0)
        ++perSpoke;
    const int steps = spokes * perSpoke;
    // Held to a quarter of the width so that at least half of it remains as flat tread, and to a
    // part of the side wall so that the shoulder starts outside the rim.
    const float shoulder = std::min(0.25f * width, 0.3f * (radius - rim));
    const float hw = width * 0.5f;

    // The tyre's section, from the inner edge of one face over the tread to the other face.
    const Vector2f section[] = {{hw, rim},
                                {hw, radius - shoulder},
                                {hw - shoulder * 0.3f, radius - shoulder * 0.3f},
                                {hw - shoulder, radius},
                                {-(hw - shoulder), radius},
                                {-(hw - shoulder * 0.3f), radius - shoulder * 0.3f},
                                {-hw, radius - shoulder},
                                {-hw, rim}};
    const int n = int(sizeof(section) / sizeof(section[0]));
    // Start of the tyre's vertices, needed below to tell them from those of the rims.
    const size_t firstTyre = mesh.positions.size();
    std::vector<int32_t> grid;
    // The first ring is repeated at the full turn so that v can reach 1. Angle 0 points straight
    // up, which puts step steps / 2 straight down.
    for (int s = 0; s <= steps; ++s)
    {
        const float a = 2 * kPi * s / steps;
        // The zero normals are placeholders until the smoothed ones are copied over them at the
        // end.
        for (int k = 0; k < n; ++k)
            grid.push_back(
                mesh.Add(Vector3f(section[k].x, std::cos(a) * section[k].y, std::sin(a) * section[k].y),
                         Vector3f(0, 0, 0), Vector2f(float(k) / (n - 1), float(s) / steps)));
    }
    for (int s = 0; s < steps; ++s)
        for (int k = 0; k + 1 < n; ++k)
        {
            const int32_t a = grid[size_t(s * n + k)], b = grid[size_t(s * n + k + 1)];
            const int32_t c = grid[size_t((s + 1) * n + k + 1)], d = grid[size_t((s + 1) * n + k)];
            const float am = 2 * kPi * (s + 0.5f) / steps;
            const Vector3f radial(0, std::cos(am), std::sin(am));
            const float mx = (section[k].x + section[k + 1].x) * 0.5f;
            // A rough direction is enough to choose the winding. The tread is the one segment
            // whose ends have equal radius and different x, and it faces away from the axle; side
            // walls and shoulders lean mostly to the side they lie on. The exact comparison works
            // because both tread points hold the same radius value.
            const Vector3f outward =
                std::fabs(section[k].x - section[k + 1].x) > 1e-4f && section[k].y == section[k + 1].y
                    ? radial
                    : radial * 0.3f + Vector3f(mx > 0 ? 1.0f : -1.0f, 0, 0);
            mesh.Quad(0, a, b, c, d, outward);
        }
    // The rims: hub, spokes and outer band flush with the face; the gaps set back and dark. Rings of
    // vertices shared by the steps around.
    const float hub = 0.22f * rim, inner = 0.84f * rim;
    for (int side = -1; side <= 1; side += 2)
    {
        const Vector3f normal(float(side), 0, 0);
        // The rim's face lies 0.004 inside the tyre's side and the gaps lie 0.03 inside it, which
        // gives the spokes their depth.
        const float face = side * (hw - 0.004f);
        const float back = side * (hw - 0.03f);
        // Adds steps + 1 consecutive vertices and returns the index of the first, so first + s and
        // first + s + 1 are the ends of step s without wrapping around.
        auto ring = [&](float x, float r)
        {
            const int32_t first = int32_t(mesh.positions.size());
            for (int s = 0; s <= steps; ++s)
            {
                const float a = 2 * kPi * s / steps;
                mesh.Add(
                    Vector3f(x, std::cos(a) * r, std::sin(a) * r), normal,
                    Vector2f(0.5f + std::cos(a) * r / (2 * radius), 0.5f + std::sin(a) * r / (2 * radius)));
            }
            return first;
        };
        // The hub's middle stands 0.01 out from the face, so the hub is a shallow cone whose tip
        // passes the tyre's side by 0.006.
        const int32_t centre = mesh.Add(Vector3f(face + side * 0.01f, 0, 0), normal, Vector2f(0.5f, 0.5f));
        const int32_t hubFace = ring(face, hub), innerFace = ring(face, inner), rimFace = ring(face, rim);
        const int32_t hubBack = ring(back, hub), innerBack = ring(back, inner);
        for (int s = 0; s < steps; ++s)
        {
            mesh.Triangle(1, centre, hubFace + s, hubFace + s + 1, normal);
            mesh.Quad(1, innerFace + s, rimFace + s, rimFace + s + 1, innerFace + s + 1, normal);
            // The first three eighths of the steps of each spoke, rounded down but at least one,
            // are spoke and the rest are gap. With 6 steps per spoke, 6 * 3 / 8 = 2, so steps 0
            // and 1 are spoke and 2 to 5 are gap.
            if ((s % perSpoke) < std::max(1, perSpoke * 3 / 8))
                mesh.Quad(1, hubFace + s, innerFace + s, innerFace + s + 1, hubFace + s + 1, normal);
            else
                mesh.Quad(0, hubBack + s, innerBack + s, innerBack + s + 1, hubBack + s + 1, normal);
        }
    }
    // Tyre normals are smoothed over the tyre alone.
    ArtMesh smoothed;
    // SmoothNormals works on a whole mesh and would also replace the flat normals given to the
    // rims, so the tyre is smoothed in a mesh of its own, with its indices moved to start at 0.
    smoothed.positions.assign(mesh.positions.begin() + long(firstTyre),
                              mesh.positions.begin() + long(firstTyre + grid.size()));
    smoothed.normals.assign(smoothed.positions.size(), Vector3f(0, 0, 0));
    smoothed.subMeshes.resize(1);
    // The tyre's triangles were added to sub-mesh 0 before those of the gaps, so the first index
    // outside the tyre ends them. Building the rims first would stop this loop at once and leave
    // the tyre without normals.
    for (int32_t index : mesh.subMeshes[0])
        if (size_t(index) >= firstTyre && size_t(index) < firstTyre + grid.size())
            smoothed.subMeshes[0].push_back(index - int32_t(firstTyre));
        else
            break;
    smoothed.SmoothNormals();
    std::copy(smoothed.normals.begin(), smoothed.normals.end(), mesh.normals.begin() + long(firstTyre));
    return true;
}

// A flat road surface at y = 0 from "start" to "end" along z, "width" wide around x = 0, cut into cells so
// that its painted lines lie in the road's own plane: "lines" along z ([x, width], sub-mesh 1) and
// "crossLines" across it ([z, width, sub-mesh]).
bool BuildRoad(const ContentJson& shape, ArtMesh& mesh, std::string& error)
{
    float width = 0;
    if (!Positive(shape, "width", width, error))
        return false;
    const float start = Number(shape, "start", 0.0f), end = Number(shape, "end", 0.0f);
    // Missing keys read as 0, so a road that gives neither end fails here too.
    if (!(end > start))
    {
        error = "\"end\" must lie beyond \"start\"";
        return false;
    }
    Vector3f offset(0, 0, 0);
    if (!Vector(shape, "offset", offset, error, false))
        return false;
    // Bands across (x) and along (z): [from, to, sub-mesh or -1 for plain road].
    struct Band
    {
        float from, to;
        int sub;
    };
    // Turns a list of painted lines into bands that cover lo to hi without holes. A road 7 wide
    // with the line [0, 0.2] gives -3.5 to -0.1 plain, -0.1 to 0.1 painted and 0.1 to 3.5 plain.
    auto bands = [&](const char* key, float lo, float hi, bool across, std::vector<Band>& out) -> bool
    {
        std::vector<Band> lines;
        if (auto found = shape.find(key); found != shape.end())
        {
            if (!found->is_array())
            {
                error = std::string("\"") + key + "\" must be a list of lines";
                return false;
            }
            for (size_t i = 0; i < found->size(); ++i)
            {
                const ContentJson& l = (*found)[i];
                const size_t n = across ? 3 : 2;
                // The ok flag guards the reads below, so no element is fetched from an entry of
                // the wrong size or type.
                bool ok = l.is_array() && l.size() == n;
                for (size_t k = 0; ok && k < n; ++k)
                    ok = l[k].is_number();
                const float at = ok ? l[0].get<float>() : 0, w = ok ? l[1].get<float>() : 0;
                const int sub = ok && across ? l[2].get<int>() : 1;
                // Lines must come in rising order and may touch but not overlap, since the filling
                // pass below walks them once from lo to hi.
                if (!ok || w <= 0 || at - w * 0.5f < lo || at + w * 0.5f > hi || sub < 0 || sub > 7 ||
                    (!lines.empty() && at - w * 0.5f < lines.back().to))
                {
                    error = std::string("\"") + key + "[" + std::to_string(i) + "]\" must be [" +
                            (across ? "z, width, sub-mesh" : "x, width") +
                            "], inside the road and after the line before it";
                    return false;
                }
                lines.push_back({at - w * 0.5f, at + w * 0.5f, sub});
            }
        }
        float at = lo;
        for (const Band& l : lines)
        {
            // No plain band is added where a line touches the one before it or the road's edge,
            // which avoids cells without area.
            if (l.from > at)
                out.push_back({at, l.from, -1});
            out.push_back(l);
            at = l.to;
        }
        if (hi > at)
            out.push_back({at, hi, -1});
        return true;
    };
    std::vector<Band> xs, zs;
    if (!bands("lines", -width * 0.5f, width * 0.5f, false, xs) || !bands("crossLines", start, end, true, zs))
        return false;
    const Vector3f up(0, 1, 0);
    const float uvScale = Number(shape, "uvScale", 0.25f);
    // Every pairing of bands becomes one cell: 3 lines and 10 cross lines, all apart from each
    // other and from the edges, make 7 * 21 = 147 cells and 588 vertices.
    for (const Band& z : zs)
        for (const Band& x : xs)
        {
            // Where two lines cross, the cross line wins; a cell with no line at all goes to
            // sub-mesh 0.
            const int sub = z.sub >= 0 ? z.sub : (x.sub >= 0 ? x.sub : 0);
            int32_t c[4];
            const float px[4] = {x.from, x.to, x.to, x.from}, pz[4] = {z.from, z.from, z.to, z.to};
            // UVs use the position before the offset, so moving the road does not shift its
            // texture. At the default scale of 0.25 the texture repeats every 4 units.
            for (int k = 0; k < 4; ++k)
                c[k] = mesh.Add(Vector3f(px[k], 0, pz[k]) + offset, up,
                                Vector2f(px[k] * uvScale, pz[k] * uvScale));
            mesh.Quad(size_t(sub), c[0], c[1], c[2], c[3], up);
        }
    return true;
}

// A car body lofted along z (front at +z) from its side profile ("profile": height over the length,
// [t, fraction of the height], t = 0 at the nose) and its plan ("plan": half width over the length,
// [t, fraction of the half width]); cross sections are rounded boxes whose upper part draws in above the
// belt line into the glasshouse. The underside rises over each wheel arch ("arches": [[z, radius]]).
// Sub-meshes: 0 paint, 1 windows, 2 head lights, 3 tail lights.
bool BuildCarBody(const ContentJson& shape, ArtMesh& mesh, std::string& error)
{
    float length = 0, width = 0, height = 0, clearance = 0, wheelRadius = 0;
    if (!Positive(shape, "length", length, error) || !Positive(shape, "width", width, error) ||
        !Positive(shape, "height", height, error) || !Positive(shape, "clearance", clearance, error) ||
        !Positive(shape, "wheelRadius", wheelRadius, error))
        return false;
    std::vector<Vector2f> profile, plan;
    if (!Curve(shape, "profile", profile, error) || !Curve(shape, "plan", plan, error))
        return false;
    // The belt line is given as a fraction of the height and kept as a height above y = 0.
    const float belt = std::clamp(Number(shape, "beltline", 0.6f), 0.1f, 1.0f) * height;
    const float tumble = std::clamp(Number(shape, "tumblehome", 0.8f), 0.3f, 1.0f);
    std::vector<Vector2f> arches;
    // Each pair is stored as x = position along z and y = arch radius. Entries of another form are
    // passed over.
    if (auto found = shape.find("arches"); found != shape.end() && found->is_array())
        for (const ContentJson& a : *found)
            if (a.is_array() && a.size() == 2 && a[0].is_number() && a[1].is_number())
                arches.emplace_back(a[0].get<float>(), a[1].get<float>());

    // At least 8 stations also keeps the divisor stations - 1 above zero.
    const int stations = std::clamp(int(Number(shape, "stations", 40)), 8, 256);
    // The right half of a section from the roof's middle to the floor's middle; kind 0 paint, 1 glass
    // side, 2 roof (glass where the roof line is steep: the screens).
    const int kArc = 3;
    // Comes to 11 points. The order in this list must match the push_back calls below and the
    // kinds table, which both address points by position.
    const int half = 2 + kArc + 1 + 1 + kArc + 1; // roof mid, roof edge, arc, belt, side foot, arc, floor mid
    struct Station
    {
        // glass is the height of the roof above the belt line, and 0 where the body stays below
        // it; hw is the half width at the side. points holds the right half only, and the left is
        // mirrored from it.
        float z, top, bottom, hw, glass;
        std::vector<Vector2f> points;
    };
    std::vector<Station> sections(static_cast<size_t>(stations));
    for (int i = 0; i < stations; ++i)
    {
        Station& st = sections[size_t(i)];
        // t runs from nose to tail while z falls: a length of 4 goes from z = 2 to z = -2.
        const float t = float(i) / (stations - 1);
        st.z = length * (0.5f - t);
        st.top = Sample(profile, t) * height;
        // The lower limit keeps a section from shrinking to nothing where the plan comes to a
        // point.
        st.hw = std::max(0.02f, Sample(plan, t) * width * 0.5f);
        st.bottom = clearance;
        for (const Vector2f& arch : arches)
        {
            const float dz = std::fabs(st.z - arch.x);
            // The arch is a circle around the wheel's centre, at the height wheelRadius. With
            // wheelRadius 0.3 and arch radius 0.4 the underside is at 0.7 over the axle and at
            // 0.62 when 0.24 away from it. Taking the maximum lets the higher of two arches, or
            // the clearance, win.
            if (dz < arch.y)
                st.bottom = std::max(st.bottom, wheelRadius + std::sqrt(arch.y * arch.y - dz * dz));
        }
        // This margin must stay above the 0.04 used in the next clamp, whose lower limit would
        // otherwise pass its upper one, and std::clamp does not allow that.
        if (st.top - st.bottom < 0.06f)
        {
            error = "\"profile\": the height at t = " + std::to_string(t) + " (" + std::to_string(st.top) +
                    " m) does not clear the underside there (" + std::to_string(st.bottom) +
                    " m, over a wheel arch or the ground clearance)";
            return false;
        }
        const float beltY = std::clamp(belt, st.bottom + 0.04f, st.top);
        st.glass = st.top - beltY;
        // The roof draws in gradually as the glass grows, so a bonnet keeps its full width. With
        // half width 0.9, tumblehome 0.8 and glass 0.1 the step is 0.5 and the roof's half width
        // 0.9 * 0.9 = 0.81.
        const float roofHw = st.hw * (1.0f - (1.0f - tumble) * SmoothStep(0.0f, 0.2f, st.glass));
        const float topR =
            std::clamp(std::min(0.45f * (st.top - st.bottom) * 0.5f, 0.3f * roofHw), 0.01f, 0.1f);
        const float footR = std::clamp(0.3f * (beltY - st.bottom), 0.005f, 0.07f);
        // Where there is less glass than the corner radius, the foot of the glass drops to the end
        // of the roof's arc, so the outline never turns back upwards.
        const float glassFoot = std::min(beltY, st.top - topR);
        st.points.push_back(Vector2f(0, st.top));
        st.points.push_back(Vector2f(roofHw - topR, st.top));
        for (int k = 1; k <= kArc; ++k)
        {
            // The arc's start is the roof edge already added, so k begins at 1 and gives 60, 30
            // and 0 degrees; the lower arc continues in the same way with -30, -60 and -90.
            const float a = kPi * 0.5f * (1.0f - float(k) / kArc);
            st.points.push_back(
                Vector2f(roofHw - topR + std::cos(a) * topR, st.top - topR + std::sin(a) * topR));
        }
        st.points.push_back(Vector2f(st.hw, glassFoot));
        st.points.push_back(Vector2f(st.hw, st.bottom + footR));
        for (int k = 1; k <= kArc; ++k)
        {
            const float a = -kPi * 0.5f * float(k) / kArc;
            st.points.push_back(
                Vector2f(st.hw - footR + std::cos(a) * footR, st.bottom + footR + std::sin(a) * footR));
        }
        st.points.push_back(Vector2f(0, st.bottom));
    }
    const int m = half - 1; // segments of the right half
    // Segment k joins points k and k + 1: 0 to 3 are the roof and its arc, 4 is the side glass,
    // and 5 to 9, from the belt to the floor, are paint.
    std::vector<int> kinds(size_t(m), 0);
    for (int k = 0; k < 1 + kArc; ++k)
        kinds[size_t(k)] = 2;
    kinds[size_t(1 + kArc)] = 1;
    const int ring = 2 * m;
    // The section's point at ring index r (right half top to bottom, then the left half bottom to top).
    auto point = [&](const Station& st, int r) -> Vector3f
    {
        // The points on the centre line, 0 and 10, belong to both halves and appear once, so the
        // ring has 20 points rather than 22. Index 11 mirrors point 9 and index 19 mirrors point
        // 1.
        if (r <= m)
            return Vector3f(st.points[size_t(r)].x, st.points[size_t(r)].y, st.z);
        const Vector2f& p = st.points[size_t(2 * m - r)];
        return Vector3f(-p.x, p.y, st.z);
    };
    // Takes a segment, not a point, hence the extra -1 in the mirror: segment 10 matches 9 and
    // segment 19 matches 0.
    auto kindOf = [&](int r) { return r < m ? kinds[size_t(r)] : kinds[size_t(2 * m - r - 1)]; };

    // All four slots exist from the start, so the sub-mesh numbers hold even for a body without
    // windows.
    mesh.subMeshes.resize(4);
    std::vector<int32_t> grid;
    for (int i = 0; i < stations; ++i)
        for (int r = 0; r < ring; ++r)
        {
            const Vector3f p = point(sections[size_t(i)], r);
            // Neighbouring cells share these vertices, and the ring closes by modulo without a
            // repeated one. That is what lets SmoothNormals blend the normals across the whole
            // body.
            grid.push_back(mesh.Add(p, Vector3f(0, 0, 0), Vector2f(float(i) / (stations - 1), p.y / height)));
        }
    for (int i = 0; i + 1 < stations; ++i)
    {
        const Station& a = sections[size_t(i)];
        const Station& b = sections[size_t(i + 1)];
        const float slope = std::fabs(b.top - a.top) / std::fabs(b.z - a.z);
        // A steep roof line counts as a screen only with enough glass at both stations; a steep
        // nose below the belt line stays paint.
        const bool screen = slope > 0.3f && a.glass > 0.15f && b.glass > 0.15f;
        const bool sideGlass = a.glass > 0.12f && b.glass > 0.12f;
        const float midY = (a.top + a.bottom) * 0.25f + (b.top + b.bottom) * 0.25f;
        for (int r = 0; r < ring; ++r)
        {
            const int r1 = (r + 1) % ring;
            const int kind = kindOf(r);
            const size_t sub = (kind == 2 && screen) || (kind == 1 && sideGlass) ? 1 : 0;
            const int32_t v0 = grid[size_t(i * ring + r)], v1 = grid[size_t(i * ring + r1)];
            const int32_t v2 = grid[size_t((i + 1) * ring + r1)], v3 = grid[size_t((i + 1) * ring + r)];
            const Vector3f centre = (mesh.positions[size_t(v0)] + mesh.positions[size_t(v2)]) * 0.5f;
            // The direction from the body's middle line to the cell's centre, without the part
            // along z, tells the outside for roof, sides and floor alike.
            mesh.Quad(sub, v0, v1, v2, v3, Vector3f(centre.x, centre.y - midY, 0));
        }
    }
    // Must come before the caps are added, since it would replace their flat normals as well.
    mesh.SmoothNormals();

    // Nose and tail: flat caps with the lights set on them.
    for (int end = 0; end < 2; ++end)
    {
        const Station& st = sections[end == 0 ? 0 : size_t(stations - 1)];
        const Vector3f out(0, 0, end == 0 ? 1.0f : -1.0f);
        const float midY = (st.top + st.bottom) * 0.5f;
        const int32_t centre =
            mesh.Add(Vector3f(0, midY, st.z), out, Vector2f(end == 0 ? 0.0f : 1.0f, midY / height));
        std::vector<int32_t> rim;
        for (int r = 0; r < ring; ++r)
        {
            const Vector3f p = point(st, r);
            // The end section's points are added again with the cap's normal, so the edge between
            // body and cap stays sharp.
            rim.push_back(mesh.Add(p, out, Vector2f(end == 0 ? 0.0f : 1.0f, p.y / height)));
        }
        for (int r = 0; r < ring; ++r)
            mesh.Triangle(0, centre, rim[size_t(r)], rim[size_t((r + 1) % ring)], out);

        const char* key = end == 0 ? "headLights" : "tailLights";
        // Without the key an empty object is used, so the lights are still built, from the
        // defaults below.
        const ContentJson lights = shape.value(key, ContentJson::object());
        // "x" and "y" are fractions of the section's half width and height, while "width" and
        // "height" are lengths, capped to fit the section. lw and lh are half of those.
        const float lx = std::clamp(Number(lights, "x", 0.62f), 0.0f, 1.0f) * st.hw;
        const float ly =
            st.bottom + std::clamp(Number(lights, "y", 0.62f), 0.0f, 1.0f) * (st.top - st.bottom);
        const float lw = std::min(Number(lights, "width", 0.24f), st.hw * 0.7f) * 0.5f;
        const float lh = std::min(Number(lights, "height", 0.09f), (st.top - st.bottom) * 0.4f) * 0.5f;
        for (int side = -1; side <= 1; side += 2)
        {
            // The centre is kept at least half a light from the middle, so the left and right
            // lights cannot overlap. With half width 0.5 and the defaults, lx = 0.31 and lw =
            // 0.12, so the light spans 0.19 to 0.43.
            const float cx = side * std::max(lx, lw);
            // Set 0.006 in front of the cap; in the same plane the two surfaces would flicker
            // against each other.
            const float z = st.z + out.z * 0.006f;
            const int32_t a = mesh.Add(Vector3f(cx - lw, ly - lh, z), out, Vector2f(0, 0));
            const int32_t b = mesh.Add(Vector3f(cx + lw, ly - lh, z), out, Vector2f(1, 0));
            const int32_t c = mesh.Add(Vector3f(cx + lw, ly + lh, z), out, Vector2f(1, 1));
            const int32_t d = mesh.Add(Vector3f(cx - lw, ly + lh, z), out, Vector2f(0, 1));
            mesh.Quad(size_t(2 + end), a, b, c, d, out);
        }
    }
    return true;
}
// Copies of the whole shape side by side ("repeat": {"count": n, "step": [x, y, z]}), so that a row of posts
// or boards is one mesh drawn at once.
bool Repeat(const ContentJson& repeat, ArtMesh& mesh, std::string& error)
{
    Vector3f step;
    if (!repeat.is_object() || !repeat.contains("count") || !repeat["count"].is_number_integer() ||
        repeat["count"].get<int>() < 1 || repeat["count"].get<int>() > 1000 ||
        !Vector(repeat, "step", step, error, true))
    {
        // Replaces whatever Vector wrote, so all faults in "repeat" share one message.
        error = "\"repeat\" must be {\"count\": 1 to 1000, \"step\": [x, y, z]}";
        return false;
    }
    // The copy is needed because the loop appends to mesh while it reads the shape. The original
    // stands as copy 0, so k starts at 1: count 3 with a step of 2 along x gives copies at 0, 2
    // and 4.
    const ArtMesh one = mesh;
    for (int k = 1; k < repeat["count"].get<int>(); ++k)
    {
        const int32_t base = int32_t(mesh.positions.size());
        for (size_t v = 0; v < one.positions.size(); ++v)
            mesh.Add(one.positions[v] + step * float(k), one.normals[v], one.uv[v], one.colors[v]);
        // Indices are shifted and appended directly, without Triangle, because moving a shape does
        // not change its winding.
        for (size_t s = 0; s < one.subMeshes.size(); ++s)
            for (int32_t index : one.subMeshes[s])
                mesh.subMeshes[s].push_back(base + index);
    }
    return true;
}
} // namespace

// The four lists grow together and must stay equally long, since one index addresses all of them.
// The returned index is what Triangle and Quad expect.
int32_t ArtMesh::Add(const Vector3f& position, const Vector3f& normal, const Vector2f& texcoord,
                     const ColorRGBAf& color)
{
    positions.push_back(position);
    normals.push_back(normal);
    uv.push_back(texcoord);
    colors.push_back(color);
    return int32_t(positions.size() - 1);
}

void ArtMesh::Triangle(size_t subMesh, int32_t a, int32_t b, int32_t c, const Vector3f& outward)
{
    // Using a higher sub-mesh first creates the ones below it as empty lists.
    if (subMeshes.size() <= subMesh)
        subMeshes.resize(subMesh + 1);
    const Vector3f face =
        Cross(positions[size_t(b)] - positions[size_t(a)], positions[size_t(c)] - positions[size_t(a)]);
    // Keeps the cross product of the edges on the outward side. For (0,0,0), (1,0,0), (0,0,1) it
    // points down, so with outward up b and c are swapped. When the product is exactly 0 the given
    // order stays.
    if (Dot(face, outward) < 0.0f)
        std::swap(b, c);
    subMeshes[subMesh].insert(subMeshes[subMesh].end(), {a, b, c});
}

// Splits along the diagonal from a to c, so the corners must follow each other around the outline
// in either direction. The winding is settled for each half separately.
void ArtMesh::Quad(size_t subMesh, int32_t a, int32_t b, int32_t c, int32_t d, const Vector3f& outward)
{
    Triangle(subMesh, a, b, c, outward);
    Triangle(subMesh, a, c, d, outward);
}

// The cross product's length is twice the triangle's area, so larger faces weigh more. Sums are
// kept by index, not by position: vertices that coincide but have different indices are not
// blended, which is how hard edges survive.
void ArtMesh::SmoothNormals()
{
    std::vector<Vector3f> sum(positions.size(), Vector3f(0, 0, 0));
    for (const std::vector<int32_t>& triangles : subMeshes)
        for (size_t t = 0; t + 2 < triangles.size(); t += 3)
        {
            const size_t a = size_t(triangles[t]), b = size_t(triangles[t + 1]), c = size_t(triangles[t + 2]);
            const Vector3f face = Cross(positions[b] - positions[a], positions[c] - positions[a]);
            sum[a] += face;
            sum[b] += face;
            sum[c] += face;
        }
    for (size_t v = 0; v < positions.size(); ++v)
        if (Dot(sum[v], sum[v]) > 1e-20f)
            normals[v] = Normalize(sum[v]);
}

bool BuildArtMesh(const ContentJson& shape, ArtMesh& out, std::string& error)
{
    if (!shape.is_object() || !shape.contains("shape") || !shape["shape"].is_string())
    {
        error = "a shape is an object with \"shape\" (box, boxes, cylinder, backdrop, wheel, carBody, road)";
        return false;
    }
    const std::string kind = shape["shape"].get<std::string>();
    // Builders rely on an empty mesh. What out held before is gone even when the build fails, and
    // out may then hold part of a shape.
    out = ArtMesh();
    bool ok = false;
    if (kind == "box")
        ok = BuildBox(shape, out, error);
    else if (kind == "boxes")
        ok = BuildBoxes(shape, out, error);
    else if (kind == "cylinder")
        ok = BuildCylinder(shape, out, error);
    else if (kind == "backdrop")
        ok = BuildBackdrop(shape, out, error);
    else if (kind == "wheel")
        ok = BuildWheel(shape, out, error);
    else if (kind == "carBody")
        ok = BuildCarBody(shape, out, error);
    else if (kind == "road")
        ok = BuildRoad(shape, out, error);
    else
        error = "unknown shape '" + kind + "' (box, boxes, cylinder, backdrop, wheel, carBody, road)";
    // Repeating comes before the vertex limit is tested, so the copies count too: a cylinder of
    // 130 vertices fits 504 times (65520) but not 505 times.
    if (ok && shape.contains("repeat"))
        ok = Repeat(shape["repeat"], out, error);
    if (ok && out.positions.size() > 65536)
    {
        error = "the shape makes " + std::to_string(out.positions.size()) +
                " vertices; a mesh holds at most 65536";
        ok = false;
    }
    return ok;
}

bool ApplyArtMesh(Mesh& mesh, const ContentJson& shape, std::string& error)
{
    ArtMesh built;
    // The mesh is not touched until the new data has passed its checks, so a shape that fails to
    // build leaves the old content in place.
    if (!BuildArtMesh(shape, built, error))
        return false;
    // Each sub-mesh's vertices lie together, so that drawing one sub-mesh runs over its own vertices only.
    ArtMesh art;
    art.hasColors = built.hasColors;
    art.subMeshes.resize(built.subMeshes.size());
    for (size_t s = 0; s < built.subMeshes.size(); ++s)
    {
        // Maps old vertex indices to new ones, with -1 for not copied yet, and starts afresh for
        // each sub-mesh. A vertex used by two sub-meshes, such as one on a car's edge between
        // window and paint, is therefore copied into both, and one used by no triangle is dropped.
        std::vector<int32_t> moved(built.positions.size(), -1);
        for (int32_t index : built.subMeshes[s])
        {
            int32_t& to = moved[size_t(index)];
            if (to < 0)
                to = art.Add(built.positions[size_t(index)], built.normals[size_t(index)],
                             built.uv[size_t(index)], built.colors[size_t(index)]);
            art.subMeshes[s].push_back(to);
        }
    }
    const size_t n = art.positions.size();
    // Tested again because the copies made for shared vertices can lift a shape over the limit
    // after BuildArtMesh has accepted it.
    if (n > 65536)
    {
        error = "the shape makes " + std::to_string(n) + " vertices; a mesh holds at most 65536";
        return false;
    }
    mesh.Clear();
    // The vertices go in before the triangles that refer to them.
    mesh.SetVertices(art.positions.data(), n);
    mesh.SetNormals(art.normals.data(), n);
    mesh.SetUv(0, art.uv.data(), n);
    if (art.hasColors)
        mesh.SetColors(art.colors.data(), n);
    mesh.SetSubMeshCount(uint32_t(art.subMeshes.size()));
    for (size_t s = 0; s < art.subMeshes.size(); ++s)
        if (!mesh.SetTrianglesInt(art.subMeshes[s].data(), art.subMeshes[s].size(), uint32_t(s), false))
        {
            error = "the mesh refuses the shape's triangles";
            return false;
        }
    mesh.RecalculateBounds();
    return true;
}

bool ApplyArtTexture(Texture2D& texture, const ContentJson& pattern, std::string& error)
{
    if (!pattern.is_object() || pattern.value("pattern", std::string()) != "tiles")
    {
        error = "\"artTexture\" must be {\"pattern\": \"tiles\", \"size\": ..., \"tiles\": ..., \"colors\": "
                "[...]}";
        return false;
    }
    const int size = int(Number(pattern, "size", 128));
    const int tiles = int(Number(pattern, "tiles", 8));
    // A power of two shares no bit with the number below it: 128 & 127 is 0, but 96 & 95 is 64.
    // Testing tiles < 1 first keeps the remainder from dividing by zero.
    if (size < 8 || size > 1024 || (size & (size - 1)) != 0 || tiles < 1 || size % tiles != 0)
    {
        error = "\"size\" must be a power of two from 8 to 1024 that \"tiles\" divides";
        return false;
    }
    ColorRGBAf a(0.5f, 0.5f, 0.5f, 1), b(0.4f, 0.4f, 0.4f, 1), grout(0.2f, 0.2f, 0.2f, 1);
    auto colors = pattern.find("colors");
    // The Colour calls fill a, b and grout as the condition is evaluated. "colors" is required,
    // while "grout" may be left out and then stays dark grey.
    if (colors == pattern.end() || !colors->is_array() || colors->size() != 2 || !Colour((*colors)[0], a) ||
        !Colour((*colors)[1], b) || (pattern.contains("grout") && !Colour(pattern["grout"], grout)))
    {
        error = "\"colors\" must be two colours and \"grout\" a colour ([r, g, b])";
        return false;
    }
    if (!texture.CreateImage(size, size, kFmtRGB24, 0, 1))
    {
        error = "the texture could not be made";
        return false;
    }
    ImageView view;
    texture.GetImageView(view, 0, 0);
    const int tile = size / tiles;
    // The line is a sixteenth of a tile but at least one pixel, or small tiles would have none:
    // size 128 with 8 tiles gives tiles of 16 pixels and a line of 1.
    const int line = std::max(1, tile / 16);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            // The grout lies on the low x and y sides of a tile only, so neighbours share one
            // line, also where the texture repeats. tiles divides a power of two, so it is 1 or
            // even, and the checker carries on across that border as well.
            const bool edge = x % tile < line || y % tile < line;
            const ColorRGBAf c = edge ? grout : (((x / tile) + (y / tile)) % 2 == 0 ? a : b);
            // RGB24 holds three bytes per pixel, hence the step of 3; the colours' alpha is not
            // stored.
            uint8_t* p = view.GetRowPtr(y) + x * 3;
            // The clamp keeps the cast within a byte, and adding 0.5 rounds to the nearest value:
            // 0.5 becomes 128.
            p[0] = uint8_t(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[1] = uint8_t(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            p[2] = uint8_t(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
        }
    return true;
}
