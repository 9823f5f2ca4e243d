#pragma once

// Mesh assets from OBJ or glTF 2.0 files: {"class": "Mesh", "name": "Crate", "file": "meshes/crate.obj",
// "compression": 1}, or a reference to the bare file ("meshes/crate.obj"), which names a plain mesh.
void RegisterMeshContentKinds();
