#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Utilities/LinkedList.h"

class TexEnv;

typedef List<ListNode<TexEnv>> TexEnvUserList;

// What property sheets and texture environments read of a texture asset; the texture asset class derives
// from it. The texture keeps the environments that use it and tells them when its coordinate scale or mip
// bias changes.
class ShaderTexture
{
public:
    ShaderTexture() = default;
    ShaderTexture(const ShaderTexture&) = delete;
    ShaderTexture& operator=(const ShaderTexture&) = delete;
    virtual ~ShaderTexture() = default;

    virtual TextureID GetTextureID() const = 0;
    virtual int GetDimension() const = 0; // TextureDimension
    virtual int GetDataWidth() const = 0;
    virtual int GetDataHeight() const = 0;
    virtual int GetGLWidth() const = 0;
    virtual int GetGLHeight() const = 0;
    virtual float GetTexelSizeX() const = 0; // 1 / device width
    virtual float GetTexelSizeY() const = 0;
    virtual Vector2f GetUVScale() const = 0; // below 1 when the image fills only part of the storage
    virtual float GetMipBias() const = 0;

    // The environments that use this texture; destroying the texture unlinks them.
    TexEnvUserList& GetTexEnvUsers() { return m_TexEnvUsers; }

    // Calls TexEnv::SetTexelScale / TexEnv::SetMipBias on every environment in the list.
    void NotifyTexelScaleChanged();
    void NotifyMipBiasChanged();

private:
    TexEnvUserList m_TexEnvUsers;
};
