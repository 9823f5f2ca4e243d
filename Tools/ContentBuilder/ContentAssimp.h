#pragma once

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <string>

// An OBJ or glTF 2.0 file read through assimp, in the engine's left-handed space: z negated (rotations
// and bind poses with it) and the faces' order reversed, so fronts stay clockwise as the engine draws them.
// Triangles only, identical vertices joined, at most four bones per vertex.
class ContentScene
{
public:
    // False with the reason when the file cannot be read as a scene (with meshes, when asked).
    bool Load(const std::string& absolutePath, std::string& error, bool needMeshes = true);
    const aiScene* Get() const { return m_Scene; }

private:
    Assimp::Importer m_Importer;
    const aiScene* m_Scene = nullptr;
};

// Whether the path names a file the importer reads (".obj", ".gltf", ".glb").
bool IsContentSceneFile(const std::string& path);
