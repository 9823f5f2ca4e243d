/*
 * Draws a textured cube centred on the camera, scaled past the far plane, with a projection that
 * still keeps it inside the depth range. The first subshader of the material picks the route:
 * exactly six passes send one quad per pass through the dynamic vertex buffer, while another count
 * draws all 24 vertices in immediate mode for each pass. Both routes read the same vertex table,
 * and the device matrices changed on the way are put back at the end.
 */
#include "Runtime/Camera/Skybox.h"
#include "External/hueframe/Library/IntShader.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Shaders/VBO.h"
#include <cstring>

IMPLEMENT_CLASS(Skybox)
IMPLEMENT_OBJECT_SERIALIZE(Skybox)

const float kSkyboxVertices[24][5] = {
    {-1, 1, 1, 0, 1},  {1, 1, 1, 1, 1},   {1, -1, 1, 1, 0},   {-1, -1, 1, 0, 0},  // z = +1
    {1, 1, -1, 0, 1},  {-1, 1, -1, 1, 1}, {-1, -1, -1, 1, 0}, {1, -1, -1, 0, 0},  // z = -1
    {1, 1, 1, 0, 1},   {1, 1, -1, 1, 1},  {1, -1, -1, 1, 0},  {1, -1, 1, 0, 0},   // x = +1
    {-1, 1, -1, 0, 1}, {-1, 1, 1, 1, 1},  {-1, -1, 1, 1, 0},  {-1, -1, -1, 0, 0}, // x = -1
    {-1, 1, -1, 0, 1}, {1, 1, -1, 1, 1},  {1, 1, 1, 1, 0},    {-1, 1, 1, 0, 0},   // y = +1
    {-1, -1, 1, 0, 1}, {1, -1, 1, 1, 1},  {1, -1, -1, 1, 0},  {-1, -1, -1, 0, 0}, // y = -1
};

void RenderSkybox(Material* material, const Camera& camera)
{
    // A missing material, shader, compiled shader or subshader draws nothing, and these checks
    // return before any device matrix is touched.
    if (!material)
        return;
    Shader* shader = material->GetShader();
    IntShader* compiled = shader ? shader->GetCompiledShader() : nullptr;
    if (!compiled || compiled->GetSubShaderCount() == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    DeviceMatrixState saved(device);

    // With near 0.3 and far 1000 this gives a near plane of 0.003 and cube faces 10000 units from
    // the camera.
    const float nearPlane = camera.GetNear() * 0.01f;
    const float s = camera.GetFar() * 10.0f;
    Matrix4x4f world;
    world.SetScale(Vector3f(s, s, s));
    const Vector3f position = camera.GetPosition();
    world[12] = position.x;
    world[13] = position.y;
    world[14] = position.z;
    device.SetWorldMatrix(world.GetPtr());

    Matrix4x4f projection;
    if (!camera.GetOrthographic())
        projection.SetPerspective(camera.GetFieldOfView(), camera.GetAspect(), nearPlane, camera.GetFar());
    // At eye distance d, depth after the divide is 0.999999 - 1.999999 * nearPlane / d. It is -1
    // at the near plane and stays just below 1 however large d grows, so the far plane cannot clip
    // the cube.
    projection[10] = -0.999999f;
    projection[11] = -1.0f;
    projection[14] = nearPlane * -1.999999f;
    device.SetProjectionMatrix(projection);

    const SubShader& first = compiled->GetSubShader(0);
    if (first.GetPassCount() == 6)
    {
        DynamicVBO& vbo = device.GetDynamicVBO();
        for (int face = 0; face < 6; ++face)
        {
            // The face number is also the pass number. A face whose chunk cannot be had is skipped
            // and the others still draw.
            void* vertices = nullptr;
            if (!vbo.GetChunk((1u << kShaderChannelVertex) | (1u << kShaderChannelTexCoord0), 4, 0,
                              kDrawQuads, &vertices, nullptr))
                continue;
            std::memcpy(vertices, kSkyboxVertices[face * 4], sizeof(float) * 5 * 4);
            vbo.ReleaseChunk(4, 0);
            const ChannelAssigns* channels = material->SetPassWithShader(face, shader, 0);
            if (channels)
                vbo.DrawChunk(*channels, 2);
        }
    }
    else
    {
        for (int pass = 0; pass < first.GetPassCount(); ++pass)
        {
            material->SetPassWithShader(pass, shader, 0);
            device.ImmediateBegin(kPrimitiveQuads);
            for (const float* v : kSkyboxVertices)
            {
                // The position doubles as a three-component texture coordinate, so the u and v
                // columns go unused on this route.
                device.ImmediateTexCoordAll(v[0], v[1], v[2]);
                device.ImmediateVertex(v[0], v[1], v[2]);
            }
            device.ImmediateEnd();
        }
    }
    saved.Restore();
}
