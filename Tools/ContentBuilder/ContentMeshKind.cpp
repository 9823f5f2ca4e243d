#include "Tools/ContentBuilder/ContentMeshKind.h"
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Tools/ContentBuilder/ContentAssetKinds.h"

namespace
{
template <int N>
bool ReadVectors(const ContentJson& entry, const char* key, std::vector<float>& out, std::string& error)
{
    auto it = entry.find(key);
    if (it == entry.end())
        return true;
    if (!it->is_array())
    {
        error = std::string("\"") + key + "\" must be a list of " + std::to_string(N) + "-number lists";
        return false;
    }
    for (const ContentJson& v : *it)
    {
        if (!v.is_array() || v.size() != N)
        {
            error = std::string("\"") + key + "\" must be a list of " + std::to_string(N) + "-number lists";
            return false;
        }
        for (const ContentJson& c : v)
        {
            if (!c.is_number())
            {
                error = std::string("\"") + key + "\" holds something that is not a number";
                return false;
            }
            out.push_back(c.get<float>());
        }
    }
    return true;
}

bool ReadIndices(const ContentJson& list, std::vector<int32_t>& out, std::string& error)
{
    for (const ContentJson& i : list)
    {
        if (!i.is_number_integer() || i.get<int64_t>() < 0 || i.get<int64_t>() > 65535)
        {
            error = "\"triangles\" must hold vertex indices from 0 to 65535";
            return false;
        }
        out.push_back(i.get<int32_t>());
    }
    return true;
}

bool ApplyMeshArrays(Object& object, const ContentJson& entry, const ContentStepContext&, std::string& error)
{
    Mesh& mesh = static_cast<Mesh&>(object);
    std::vector<float> positions, normals, uv;
    if (!ReadVectors<3>(entry, "positions", positions, error) ||
        !ReadVectors<3>(entry, "normals", normals, error) || !ReadVectors<2>(entry, "uv", uv, error))
        return false;
    const size_t count = positions.size() / 3;
    if ((!normals.empty() && normals.size() / 3 != count) || (!uv.empty() && uv.size() / 2 != count))
    {
        error = "\"normals\" and \"uv\" must have one entry per position";
        return false;
    }
    std::vector<std::vector<int32_t>> subMeshes;
    auto triangles = entry.find("triangles");
    if (triangles != entry.end())
    {
        if (!triangles->is_array())
        {
            error = "\"triangles\" must be a list of indices or a list of such lists";
            return false;
        }
        const bool nested = !triangles->empty() && (*triangles)[0].is_array();
        if (nested)
        {
            for (const ContentJson& list : *triangles)
            {
                subMeshes.emplace_back();
                if (!list.is_array() || !ReadIndices(list, subMeshes.back(), error))
                {
                    if (error.empty())
                        error = "\"triangles\" must be a list of indices or a list of such lists";
                    return false;
                }
            }
        }
        else
        {
            subMeshes.emplace_back();
            if (!ReadIndices(*triangles, subMeshes.back(), error))
                return false;
        }
    }
    if (positions.empty() && subMeshes.empty())
        return true;
    mesh.SetVertices(reinterpret_cast<const Vector3f*>(positions.data()), count);
    if (!normals.empty())
        mesh.SetNormals(reinterpret_cast<const Vector3f*>(normals.data()), count);
    if (!uv.empty())
        mesh.SetUv(0, reinterpret_cast<const Vector2f*>(uv.data()), count);
    mesh.SetSubMeshCount(uint32_t(std::max<size_t>(1, subMeshes.size())));
    for (size_t s = 0; s < subMeshes.size(); ++s)
    {
        const std::vector<int32_t>& indices = subMeshes[s];
        if (indices.size() % 3 != 0 ||
            !mesh.SetTrianglesInt(indices.data(), indices.size(), uint32_t(s), false))
        {
            error = "sub-mesh " + std::to_string(s) +
                    ": \"triangles\" must hold whole triangles of existing vertices";
            return false;
        }
    }
    return true;
}
} // namespace

void RegisterContentMeshKind()
{
    RegisterContentClassStep({"Mesh", {"positions", "normals", "uv", "triangles"}, &ApplyMeshArrays});
}
