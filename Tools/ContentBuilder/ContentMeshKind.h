#pragma once

#include <string>
#include <vector>

// Mesh assets from OBJ or glTF 2.0 files: {"class": "Mesh", "name": "Crate", "file": "meshes/crate.obj",
// "compression": 1}, or a reference to the bare file ("meshes/crate.obj"), which names a plain mesh.
void RegisterMeshContentKinds();

class ContentScene;
// The names of the bones of the mesh the scene makes, in the order of its bind poses; empty without a skin.
std::vector<std::string> GetContentMeshBoneNames(const ContentScene& scene);
