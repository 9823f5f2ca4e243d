/*
 * Turns stored sampler settings into device parameters, fitting the anisotropy to limits shared by
 * the whole process. Changing the limits does not touch the device, so a texture takes them up
 * when its settings are next applied.
 */
#include "Runtime/Graphics/TextureSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
const char* const kTextureSettingsSource = "Runtime/Graphics/TextureSettings";
int s_MinAniso = 1;
int s_MaxAniso = 16;
} // namespace

void GLTextureSettings::Clamp()
{
    m_FilterMode = std::clamp(m_FilterMode, 0, 2);
    m_WrapMode = std::clamp(m_WrapMode, 0, 1);
}

int GLTextureSettings::GetAnisoLevel() const
{
    // These cases come before the limits, so a raised minimum does not affect them. With limits of
    // 4 and 8, a stored 0 gives 1, 2 gives 4 and 16 gives 8.
    if (m_Aniso == 0 || m_FilterMode == kTexFilterNearest)
        return 1;
    if (m_Aniso < s_MinAniso)
        return s_MinAniso;
    return std::min(m_Aniso, s_MaxAniso);
}

void GLTextureSettings::ApplyToDevice(TextureID texture, int dimension, bool hasMipMaps, int) const
{
    if (!IsGfxDevice())
        return;
    GetGfxDevice().SetTextureParams(texture, dimension, m_FilterMode, m_WrapMode, GetAnisoLevel(),
                                    hasMipMaps);
}

void GLTextureSettings::SetAnisotropyLimits(int minLevel, int maxLevel)
{
    s_MinAniso = minLevel;
    s_MaxAniso = maxLevel;
    if (minLevel <= 0)
        LogMessage("gUserMinAniso < 1", 0, kTextureSettingsSource, __LINE__, kLogModeAssert);
    if (maxLevel > 16)
        LogMessage("gUserMaxAniso > 16", 0, kTextureSettingsSource, __LINE__, kLogModeAssert);
}

void GLTextureSettings::GetAnisotropyLimits(int& minLevel, int& maxLevel)
{
    minLevel = s_MinAniso;
    maxLevel = s_MaxAniso;
}
