/*
 * Connects the immediate-mode GUI to the engine's screen manager and graphics device, and
 * registers the screen-space GUI classes. The graphics object keeps no state of its own: calls go
 * straight to the current device, and without a device the setters do nothing and the matrix
 * getters return a default Matrix4x4f. InstallRenderLayersPlayerHooks hands over the class
 * registration and the one static graphics object.
 */
#include "Runtime/Camera/RenderLayers/RenderLayersPlayerHooks.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/RenderLayers/GUIElement.h"
#include "Runtime/Camera/RenderLayers/GUILayer.h"
#include "Runtime/Camera/RenderLayers/GUIText.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/GUI/GUIGraphics.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// The device's built-in "_GUIClipTextureMatrix".
const int kMatrixGUIClipTexture = 10;

// Copies the sixteen floats in the order they are stored, with no transposing.
Matrix4x4f FromFloats(const float* m)
{
    Matrix4x4f out;
    for (int i = 0; i < 16; i++)
        out[i] = m[i];
    return out;
}

// The immediate-mode GUI's view of the screen and the device.
class EngineGUIGraphics : public GUIGraphics
{
public:
    int GetScreenWidth() override
    {
        ScreenManager* screen = ScreenManager::GetInstance();
        return screen ? screen->GetWidth() : 0;
    }
    int GetScreenHeight() override
    {
        ScreenManager* screen = ScreenManager::GetInstance();
        return screen ? screen->GetHeight() : 0;
    }
    Matrix4x4f GetViewMatrix() override
    {
        return IsGfxDevice() ? FromFloats(GetGfxDevice().GetViewMatrix()) : Matrix4x4f();
    }
    Matrix4x4f GetWorldMatrix() override
    {
        return IsGfxDevice() ? FromFloats(GetGfxDevice().GetWorldMatrix()) : Matrix4x4f();
    }
    void SetViewMatrix(const Matrix4x4f& m) override
    {
        if (IsGfxDevice())
            GetGfxDevice().SetViewMatrix(m.GetPtr());
    }
    void SetWorldMatrix(const Matrix4x4f& m) override
    {
        if (IsGfxDevice())
            GetGfxDevice().SetWorldMatrix(m.GetPtr());
    }
    void SetProjectionMatrix(const Matrix4x4f& m) override
    {
        if (IsGfxDevice())
            GetGfxDevice().SetProjectionMatrix(m);
    }
    void SetViewport(int x, int y, int width, int height) override
    {
        if (IsGfxDevice())
            GetGfxDevice().SetViewport(x, y, width, height);
    }
    void AdjustPixelMatrix(Matrix4x4f& m) override
    {
        // m[12] and m[13] are the translation, and m[0] and m[5] turn the offset into the matrix's
        // output units: with m[0] = 2/480 and an offset of 0.5, x moves by 1/480.
        const Vector2f offset = GetHalfTexelOffset();
        m[12] -= m[0] * offset.x;
        m[13] -= m[5] * offset.y;
    }
    void SetGUIClipTextureMatrix(const Matrix4x4f& m) override
    {
        if (IsGfxDevice())
            GetGfxDevice().GetBuiltinParamValues().SetMatrixParam(kMatrixGUIClipTexture, m);
    }
    // Both ids are instance ids. An object that is no Texture becomes null through the cast, and a
    // null material selects the shared GUI texture material. The leading :: is needed because this
    // method hides the free function of the same name.
    void DrawGUITexture(const Rectf& rect, int textureID, int left, int right, int top, int bottom,
                        const ColorRGBAf& color, int materialID) override
    {
        ::DrawGUITexture(rect, dynamic_cast<Texture*>(PPtrBase::Dereference(textureID)), left, right, top,
                         bottom, ColorRGBA32(color), PPtr<Material>(materialID).Get());
    }
};

EngineGUIGraphics s_Graphics;
} // namespace

void RegisterRenderLayersClasses()
{
    RegisterClass_GUIElement();
    RegisterClass_GUILayer();
    RegisterClass_GUIText();
    RegisterClass_GUITexture();
}

void InstallRenderLayersPlayerHooks()
{
    AddClassRegistration(&RegisterRenderLayersClasses);
    // The object has static storage, so the pointer stays valid after this call returns.
    SetGUIGraphics(&s_Graphics);
}
