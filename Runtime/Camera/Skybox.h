#pragma once

class Camera;
class Material;

// The 24 skybox cube vertices (x, y, z, u, v), six faces of four.
extern const float kSkyboxVertices[24][5];

// Draws the cube around the camera at the far end of the depth range with the material's first subshader:
// face i with pass i when it has exactly six passes, the whole cube per pass otherwise.
void RenderSkybox(Material* material, const Camera& camera);
