#pragma once

#include "Runtime/Camera/Tests/LightingTestSupport.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include <string>

class RenderTexture;

// The text of one of the content's shader files (Content/shaders).
std::string ReadContentShader(const char* file);

// Lends the image filters, flares and halos the content's internal shaders, each built once per process.
void LendContentInternalShaders();
// Destroys them and the materials made from them.
void ReturnContentInternalShaders();

// A lighting world whose device can render into textures: capabilities, the temporary pool and the
// target hooks the cameras use.
class OverlayWorld : public LightingWorld
{
public:
    OverlayWorld();
    ~OverlayWorld();

    Camera& MakeFilterCamera(const char* name, const Vector3f& position);
    RenderTexture* MakeRenderTexture(int width, int height);
    int CountCalls(const char* name) const { return device->CountCalls(name); }

private:
    GraphicsCaps m_SavedCaps;
};
