/*
 * Builds mesh assets from OBJ and glTF scenes, flattening the node tree into one vertex list with
 * a sub-mesh per triangle mesh. ApplyMeshFile validates the entry, loads the scene and lets
 * GatherNode collect transformed vertices, triangles and bones into a GatheredMesh, which is then
 * copied into the engine's mesh. GetContentMeshBoneNames repeats the same walk, so its names line
 * up with the bind poses of the built mesh. For a bare file the importer makes a plain entry and
 * leaves the reading to the class step.
 */
#include "Tools/ContentBuilder/ContentMeshKind.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tools/ContentBuilder/ContentArtMesh.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"
#include "Tools/ContentBuilder/ContentAssimp.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace
{
const size_t kMaxMeshVertices = 65536;

// Every mesh of the scene placed by its node, one sub-mesh each, in node order.
struct GatheredMesh
{
    // The arrays from positions to colors grow together, with fillers where a source mesh lacks a
    // stream, so one vertex index is valid in all of them. The has flags tell whether at least one
    // mesh really brought the stream.
    std::vector<Vector3f> positions, normals;
    std::vector<Vector4f> tangents;
    std::vector<Vector2f> uv0, uv1;
    std::vector<ColorRGBAf> colors;
    std::vector<std::vector<int32_t>> subMeshes;
    bool hasNormals = false, hasTangents = false, hasUv0 = false, hasUv1 = false, hasColors = false;
    // Skin: per vertex (bone, weight) pairs; bones by name in the order met, with their bind poses.
    std::vector<std::vector<std::pair<int, float>>> influences;
    // The index stored under a name is also the bone's place in bindPoses. influences may be
    // shorter than positions, since it grows only when a mesh with bones is met.
    std::map<std::string, int> boneIndices;
    std::vector<Matrix4x4f> bindPoses;
};

Matrix4x4f ToMatrix(const aiMatrix4x4& m)
{
    Matrix4x4f out;
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            out.Get(r, c) = m[r][c];
    return out;
}

// The mesh's bones: its vertices were moved by world, so each bind pose takes them back first.
void GatherBones(const aiMesh& mesh, const aiMatrix4x4& world, int32_t base, GatheredMesh& out)
{
    // Runs after the mesh's vertices were appended, so the new size covers them; vertices of
    // earlier meshes without bones get empty lists.
    out.influences.resize(out.positions.size());
    aiMatrix4x4 back = world;
    back.Inverse();
    for (unsigned b = 0; b < mesh.mNumBones; b++)
    {
        const aiBone& bone = *mesh.mBones[b];
        auto found = out.boneIndices.find(bone.mName.C_Str());
        if (found == out.boneIndices.end())
        {
            found = out.boneIndices.emplace(bone.mName.C_Str(), int(out.bindPoses.size())).first;
            // Reads right to left: a node shifted by 5 stored the vertex x = 1 as 6, back returns
            // it to 1, and the offset matrix then takes it from mesh space to bone space. The
            // index was taken from the size before this push, so it matches the pose's place.
            out.bindPoses.push_back(ToMatrix(bone.mOffsetMatrix * back));
        }
        for (unsigned w = 0; w < bone.mNumWeights; w++)
            if (bone.mWeights[w].mVertexId < mesh.mNumVertices && bone.mWeights[w].mWeight > 0.0f)
                out.influences[size_t(base) + bone.mWeights[w].mVertexId].push_back(
                    {found->second, bone.mWeights[w].mWeight});
    }
}

// Up to four influences a vertex, heaviest first, weights summing to 1.
std::vector<BoneInfluence> MakeSkin(const GatheredMesh& gathered)
{
    std::vector<BoneInfluence> skin(gathered.positions.size());
    for (size_t v = 0; v < skin.size(); v++)
    {
        std::vector<std::pair<int, float>> list = v < gathered.influences.size() ? gathered.influences[v]
                                                                                  : std::vector<std::pair<int, float>>();
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        if (list.size() > 4)
            list.resize(4);
        // Dividing by the sum of what is kept makes up for dropped influences: 0.4, 0.2, 0.2, 0.1,
        // 0.1 keeps the first four, sum 0.9, giving about 0.44, 0.22, 0.22 and 0.11.
        float sum = 0.0f;
        for (const auto& i : list)
            sum += i.second;
        for (size_t k = 0; k < list.size(); k++)
        {
            skin[v].boneIndex[k] = list[k].first;
            skin[v].weight[k] = sum > 0.0f ? list[k].second / sum : 0.0f;
        }
        if (list.empty())
            skin[v].weight[0] = 1.0f; // a vertex no bone moves follows bone 0
    }
    return skin;
}

Vector3f Transformed(const aiMatrix4x4& m, const aiVector3D& v)
{
    const aiVector3D r = m * v;
    return Vector3f(r.x, r.y, r.z);
}

// Meant for directions: a 3x3 matrix carries no translation, and normalising removes scale. A zero
// vector is returned as zero instead of being divided by its length.
Vector3f Rotated(const aiMatrix3x3& m, const aiVector3D& v)
{
    aiVector3D r = m * v;
    const float length = r.Length();
    if (length > 0.0f)
        r /= length;
    return Vector3f(r.x, r.y, r.z);
}

// Works depth first, a node's meshes before its children. A mesh used by two nodes is gathered
// twice, once in each placement.
void GatherNode(const aiScene& scene, const aiNode& node, const aiMatrix4x4& parent, GatheredMesh& out)
{
    const aiMatrix4x4 world = parent * node.mTransformation;
    // Normals need the inverse transpose to stay perpendicular under uneven scale. With scale (2,
    // 1, 1), the surface direction (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0) becomes
    // (0.5, 1, 0), whose dot product is 0; scaling the normal directly would give 3.
    aiMatrix3x3 normalMatrix(world);
    normalMatrix.Inverse().Transpose();
    const aiMatrix3x3 tangentMatrix(world);
    for (unsigned i = 0; i < node.mNumMeshes; i++)
    {
        const aiMesh& mesh = *scene.mMeshes[node.mMeshes[i]];
        if (!(mesh.mPrimitiveTypes & aiPrimitiveType_TRIANGLE))
            continue;
        // Face indices count from 0 within a source mesh; with 24 vertices gathered before, index
        // 3 becomes 27.
        const int32_t base = int32_t(out.positions.size());
        for (unsigned v = 0; v < mesh.mNumVertices; v++)
        {
            out.positions.push_back(Transformed(world, mesh.mVertices[v]));
            out.normals.push_back(mesh.HasNormals() ? Rotated(normalMatrix, mesh.mNormals[v]) : Vector3f(0, 0, 0));
            Vector4f tangent(0, 0, 0, 1);
            if (mesh.HasTangentsAndBitangents() && mesh.HasNormals())
            {
                const Vector3f t = Rotated(tangentMatrix, mesh.mTangents[v]);
                const Vector3f b = Rotated(tangentMatrix, mesh.mBitangents[v]);
                const Vector3f n = out.normals.back();
                // The sign lets the bitangent be rebuilt from normal and tangent. For n = (0, 0,
                // 1) and t = (1, 0, 0) the cross product is (0, 1, 0), so b = (0, -1, 0), as with
                // mirrored texture coordinates, gives -1.
                const float handedness = Dot(Cross(n, t), b) < 0.0f ? -1.0f : 1.0f;
                tangent = Vector4f(t.x, t.y, t.z, handedness);
            }
            out.tangents.push_back(tangent);
            const aiVector3D uv0 = mesh.HasTextureCoords(0) ? mesh.mTextureCoords[0][v] : aiVector3D();
            const aiVector3D uv1 = mesh.HasTextureCoords(1) ? mesh.mTextureCoords[1][v] : uv0;
            out.uv0.push_back(Vector2f(uv0.x, uv0.y));
            out.uv1.push_back(Vector2f(uv1.x, uv1.y));
            const aiColor4D c = mesh.HasVertexColors(0) ? mesh.mColors[0][v] : aiColor4D(1, 1, 1, 1);
            out.colors.push_back(ColorRGBAf(c.r, c.g, c.b, c.a));
        }
        out.hasNormals |= mesh.HasNormals();
        out.hasTangents |= mesh.HasTangentsAndBitangents() && mesh.HasNormals();
        out.hasUv0 |= mesh.HasTextureCoords(0);
        out.hasUv1 |= mesh.HasTextureCoords(1);
        out.hasColors |= mesh.HasVertexColors(0);
        std::vector<int32_t> triangles;
        for (unsigned f = 0; f < mesh.mNumFaces; f++)
            if (mesh.mFaces[f].mNumIndices == 3)
                for (int k = 0; k < 3; k++)
                    triangles.push_back(base + int32_t(mesh.mFaces[f].mIndices[k]));
        out.subMeshes.push_back(std::move(triangles));
        if (mesh.HasBones())
            GatherBones(mesh, world, base, out);
    }
    for (unsigned c = 0; c < node.mNumChildren; c++)
        GatherNode(scene, *node.mChildren[c], world, out);
}

// The mesh set up from "file" (every mesh of the scene) and "compression" (0-3).
bool ApplyMeshFile(Object& object, const ContentJson& entry, const ContentStepContext& context, std::string& error)
{
    Mesh& mesh = static_cast<Mesh&>(object);
    auto compression = entry.find("compression");
    if (compression != entry.end())
    {
        if (!compression->is_number_integer() || compression->get<int>() < 0 || compression->get<int>() > 3)
        {
            error = "\"compression\" must be a level from 0 (none) to 3";
            return false;
        }
    }
    auto art = entry.find("artMesh");
    auto file = entry.find("file");
    if (art != entry.end())
    {
        if (file != entry.end())
        {
            error = "a mesh takes \"file\" or \"artMesh\", not both";
            return false;
        }
        if (!ApplyArtMesh(mesh, *art, error))
            return false;
        if (compression != entry.end())
            mesh.SetMeshCompression(uint8_t(compression->get<int>()));
        return true;
    }
    if (file == entry.end())
    {
        if (compression != entry.end())
            mesh.SetMeshCompression(uint8_t(compression->get<int>()));
        return true;
    }
    if (!file->is_string() || !IsContentSceneFile(file->get<std::string>()))
    {
        error = "\"file\" must name an OBJ or glTF file (.obj, .gltf, .glb)";
        return false;
    }
    ContentScene scene;
    std::string reason;
    if (!scene.Load(AppendPathName(context.contentFolder, file->get<std::string>()), reason))
    {
        error = "cannot read the mesh file '" + file->get<std::string>() + "': " + reason;
        return false;
    }
    GatheredMesh gathered;
    GatherNode(*scene.Get(), *scene.Get()->mRootNode, aiMatrix4x4(), gathered);
    const size_t n = gathered.positions.size();
    if (n == 0 || gathered.subMeshes.empty())
    {
        error = "the mesh file '" + file->get<std::string>() + "' holds no triangles";
        return false;
    }
    if (n > kMaxMeshVertices)
    {
        error = "the mesh file '" + file->get<std::string>() + "' has " + std::to_string(n) +
                " vertices; a mesh holds at most 65536";
        return false;
    }
    // The tests above come first, so a file that cannot be loaded, has no vertices or has too many
    // leaves the mesh's previous data in place.
    mesh.Clear();
    mesh.SetVertices(gathered.positions.data(), n);
    if (gathered.hasNormals)
        mesh.SetNormals(gathered.normals.data(), n);
    if (gathered.hasTangents)
        mesh.SetTangents(gathered.tangents.data(), n);
    if (gathered.hasUv0)
        mesh.SetUv(0, gathered.uv0.data(), n);
    if (gathered.hasUv1)
        mesh.SetUv(1, gathered.uv1.data(), n);
    if (gathered.hasColors)
        mesh.SetColors(gathered.colors.data(), n);
    mesh.SetSubMeshCount(uint32_t(gathered.subMeshes.size()));
    for (size_t s = 0; s < gathered.subMeshes.size(); s++)
        if (!mesh.SetTrianglesInt(gathered.subMeshes[s].data(), gathered.subMeshes[s].size(), uint32_t(s), false))
        {
            error = "the mesh file '" + file->get<std::string>() + "' has a face the mesh refuses";
            return false;
        }
    mesh.RecalculateBounds();
    // Normals are computed from the triangles, so this comes after the sub-meshes are set; it
    // applies when no gathered mesh has normals of its own.
    if (!gathered.hasNormals)
        mesh.RecalculateNormals();
    if (!gathered.bindPoses.empty())
    {
        const std::vector<BoneInfluence> skin = MakeSkin(gathered);
        mesh.SetBoneWeights(skin.data(), skin.size());
        mesh.SetBindPoses(gathered.bindPoses.data(), gathered.bindPoses.size());
    }
    if (compression != entry.end())
        mesh.SetMeshCompression(uint8_t(compression->get<int>()));
    return true;
}

std::string MeshBaseName(const std::string& path)
{
    std::string name = GetLastPathNameComponent(path);
    const size_t dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A bare OBJ or glTF file is one plain mesh named after the file.
bool ImportMeshFile(const std::string& path, const std::string&, ContentJson& entries, std::string&)
{
    // The file is not opened here; the "file" field makes ApplyMeshFile load it when the entry is
    // applied, and that is where a bad file is reported.
    entries = ContentJson::array();
    entries.push_back({{"class", "Mesh"}, {"name", MeshBaseName(path)}, {"file", path}});
    return true;
}
} // namespace

std::vector<std::string> GetContentMeshBoneNames(const ContentScene& scene)
{
    GatheredMesh gathered;
    GatherNode(*scene.Get(), *scene.Get()->mRootNode, aiMatrix4x4(), gathered);
    // The map runs in name order, so a name is put at its bone's index rather than appended.
    std::vector<std::string> names(gathered.bindPoses.size());
    for (const auto& bone : gathered.boneIndices)
        names[size_t(bone.second)] = bone.first;
    return names;
}

void RegisterMeshContentKinds()
{
    // ApplyMeshFile casts its object to Mesh without a test, so it must be registered for that
    // class.
    RegisterContentClassStep({"Mesh", {"file", "compression", "artMesh"}, &ApplyMeshFile});
    for (const char* extension : {".obj", ".gltf", ".glb"})
        RegisterContentFileImporter({extension, &ImportMeshFile});
}
