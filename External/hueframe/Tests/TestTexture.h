/*
 * Answers the texture queries from fields fixed at construction; only the UV scale and the mip
 * bias can change later. Both setters store the value before they notify, so a user told of the
 * change already reads the new value through the getters.
 */
#pragma once

#include "External/hueframe/Library/ShaderTexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"

// A texture of a given size and dimension, with a fresh texture ID.
class TestTexture : public ShaderTexture
{
public:
    // Without a graphics device every texture gets ID 1, so IDs tell textures apart only when a
    // device exists. Width and height must not be zero, since the texel sizes divide by them.
    TestTexture(int width, int height, int dimension = kTexDim2D)
        : m_ID(IsGfxDevice() ? GetGfxDevice().CreateTextureID() : 1), m_Width(width), m_Height(height),
          m_Dimension(dimension)
    {
    }

    TextureID GetTextureID() const override { return m_ID; }
    int GetDimension() const override { return m_Dimension; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    int GetGLWidth() const override { return m_Width; }
    int GetGLHeight() const override { return m_Height; }
    float GetTexelSizeX() const override { return 1.0f / float(m_Width); }
    float GetTexelSizeY() const override { return 1.0f / float(m_Height); }
    Vector2f GetUVScale() const override { return m_UVScale; }
    float GetMipBias() const override { return m_MipBias; }

    void SetUVScale(float x, float y)
    {
        m_UVScale = Vector2f(x, y);
        NotifyTexelScaleChanged();
    }
    void SetMipBias(float bias)
    {
        m_MipBias = bias;
        NotifyMipBiasChanged();
    }

private:
    TextureID m_ID;
    int m_Width;
    int m_Height;
    int m_Dimension;
    Vector2f m_UVScale{1.0f, 1.0f};
    float m_MipBias = 0.0f;
};
