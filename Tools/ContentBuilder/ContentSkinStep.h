#pragma once

// Skinned renderers with bones from a glTF skin: {"class": "SkinnedMeshRenderer", "bones": "meshes/x.gltf"}
// gets the file's skinned mesh as "m_Mesh" (unless given) and, as "m_Bones", the level's game objects named
// after the skin's joints in the mesh's bind-pose order. Joints the level has no game object for are made,
// with their rest transforms and the file's hierarchy, under the renderer's game object.
void RegisterSkinContentSteps();
