#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Serialize/TransferFunctions.h"

// The sampler settings every texture stores.
struct GLTextureSettings
{
    int m_FilterMode = kTexFilterBilinear;
    int m_Aniso = 1;
    float m_MipBias = 0.0f;
    int m_WrapMode = kTexWrapRepeat;

    static const char* GetTypeString() { return "GLTextureSettings"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_FilterMode, "m_FilterMode");
        transfer.Transfer(m_Aniso, "m_Aniso");
        transfer.Transfer(m_MipBias, "m_MipBias");
        transfer.Transfer(m_WrapMode, "m_WrapMode");
    }

    void ResetToDefaults() { *this = GLTextureSettings(); }
    // Filter mode to 0..2, wrap mode to 0..1.
    void Clamp();
    // The anisotropy level these settings ask for under the process-wide limits.
    int GetAnisoLevel() const;
    void ApplyToDevice(TextureID texture, int dimension, bool hasMipMaps, int colorSpace) const;

    static void SetAnisotropyLimits(int minLevel, int maxLevel);
    static void GetAnisotropyLimits(int& minLevel, int& maxLevel);
};
