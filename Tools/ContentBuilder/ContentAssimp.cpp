/*
 * Loads OBJ and glTF files through assimp as left-handed, triangle-only scenes, and recognises
 * such files by their extension.
 */
#include "Tools/ContentBuilder/ContentAssimp.h"

#include <assimp/postprocess.h>

#include <algorithm>
#include <cctype>

bool ContentScene::Load(const std::string& absolutePath, std::string& error, bool needMeshes)
{
    const unsigned flags = aiProcess_Triangulate | aiProcess_JoinIdenticalVertices | aiProcess_MakeLeftHanded |
                           aiProcess_FlipWindingOrder |
                           aiProcess_SortByPType | aiProcess_LimitBoneWeights;
    // The importer owns the scene, so the pointer is good only while this object lives and until
    // the next load.
    m_Scene = m_Importer.ReadFile(absolutePath, flags);
    // A scene of animations only is flagged incomplete.
    if (m_Scene == nullptr || (needMeshes && (m_Scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE)) ||
        m_Scene->mRootNode == nullptr)
    {
        const std::string reason = m_Importer.GetErrorString();
        error = "cannot read the scene" + (reason.empty() ? std::string() : ": " + reason);
        // After a failed load Get() returns null, even when assimp handed back an incomplete
        // scene.
        m_Scene = nullptr;
        return false;
    }
    return true;
}

bool IsContentSceneFile(const std::string& path)
{
    std::string lower = path;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* extension : {".obj", ".gltf", ".glb"})
    {
        const size_t n = std::char_traits<char>::length(extension);
        // The path must be longer than the extension: "a.OBJ" is a scene file, a bare ".obj" is
        // not.
        if (lower.size() > n && lower.compare(lower.size() - n, n, extension) == 0)
            return true;
    }
    return false;
}
