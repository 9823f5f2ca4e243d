/*
 * Keeps the list of quality levels and the index of the current one, and passes the current
 * level's values to the renderer through hooks. Loading takes the user's stored choice if there is
 * one, limits it to the list and applies it. CheckConsistency brings each value into its permitted
 * set and keeps the list non-empty, which the indexing elsewhere depends on. Changes to
 * anti-aliasing or vertical sync also need the screen resolution to be requested again.
 */
#include "Runtime/Misc/QualitySettings.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Misc/PlayerHooks.h"

IMPLEMENT_CLASS(QualitySettings)
IMPLEMENT_OBJECT_SERIALIZE(QualitySettings)

namespace
{
// Expects low <= high: with 0 and 5, a value of 9 gives 5 and -1 gives 0.
int ClampSetting(int value, int low, int high)
{
    return value < low ? low : value > high ? high : value;
}

// Takes its numbers by position, so the order of arguments in the table below matters. Shadow
// projection and maximum LOD level are the same for every built-in level.
QualitySetting MakeLevel(const char* name, int lights, int shadows, int resolution, int cascades,
                         float distance, int weights, int textureQuality, int anisotropic, int antiAliasing,
                         int vSync, bool softParticles, bool softVegetation, float lodBias)
{
    QualitySetting s;
    s.name = name;
    s.pixelLightCount = lights;
    s.shadows = shadows;
    s.shadowResolution = resolution;
    s.shadowProjection = 1;
    s.shadowCascades = cascades;
    s.shadowDistance = distance;
    s.blendWeights = weights;
    s.textureQuality = textureQuality;
    s.anisotropicTextures = anisotropic;
    s.antiAliasing = antiAliasing;
    s.vSyncCount = vSync;
    s.softParticles = softParticles;
    s.softVegetation = softVegetation;
    s.lodBias = lodBias;
    s.maximumLODLevel = 0;
    return s;
}

void MakeConsistent(QualitySetting& s)
{
    if (s.pixelLightCount < 0)
        s.pixelLightCount = 0;
    s.shadows = ClampSetting(s.shadows, 0, 2);
    s.shadowResolution = ClampSetting(s.shadowResolution, 0, 3);
    s.shadowProjection = ClampSetting(s.shadowProjection, 0, 1);
    // Only 1, 2 and 4 are allowed: 0 becomes 1, 3 becomes 2 and 7 becomes 4.
    s.shadowCascades = s.shadowCascades <= 0   ? 1
                       : s.shadowCascades > 4  ? 4
                       : s.shadowCascades == 3 ? 2
                                               : s.shadowCascades;
    // Rounds down to 0, 2, 4 or 8 samples: 1 gives 0, 3 gives 2, 6 gives 4 and 16 gives 8.
    s.antiAliasing = s.antiAliasing <= 1 ? 0 : s.antiAliasing < 4 ? 2 : s.antiAliasing < 8 ? 4 : 8;
    if (s.shadowDistance < 0.0f)
        s.shadowDistance = 0.0f;
    // Leaves 1, 2 or 4 weights: 3 drops to 2, and 5 or more is cut to 4.
    s.blendWeights = s.blendWeights <= 0   ? 1
                     : s.blendWeights >= 5 ? 4
                     : s.blendWeights == 3 ? 2
                                           : s.blendWeights;
    s.textureQuality = ClampSetting(s.textureQuality, 0, 3);
    s.anisotropicTextures = ClampSetting(s.anisotropicTextures, 0, 3);
    s.vSyncCount = ClampSetting(s.vSyncCount, 0, 2);
    // Written as a negation so that NaN, which fails every comparison, is set to 0 as well.
    if (!(s.lodBias > 0.0f))
        s.lodBias = 0.0f;
    s.maximumLODLevel = ClampSetting(s.maximumLODLevel, 0, 7);
}
} // namespace

std::vector<QualitySetting> QualitySettings::MakeDefaultLevels()
{
    return {
        MakeLevel("Fastest", 0, 0, 0, 1, 15, 1, 1, 0, 0, 0, false, false, 0.3f),
        MakeLevel("Fast", 0, 0, 0, 1, 20, 2, 0, 0, 0, 0, false, false, 0.4f),
        MakeLevel("Simple", 1, 1, 0, 1, 20, 2, 0, 1, 0, 0, false, false, 0.7f),
        MakeLevel("Good", 2, 2, 1, 2, 40, 2, 0, 1, 0, 1, false, true, 1.0f),
        MakeLevel("Beautiful", 3, 2, 2, 2, 70, 4, 0, 2, 2, 1, true, true, 1.5f),
        MakeLevel("Fantastic", 4, 2, 2, 4, 150, 4, 0, 2, 2, 1, true, true, 2.0f),
    };
}

void QualitySettings::Reset()
{
    Super::Reset();
    m_QualitySettings = MakeDefaultLevels();
    m_CurrentQuality = 3;
}

void QualitySettings::CheckConsistency()
{
    Super::CheckConsistency();
    // Has to come before the index is clamped: with no levels the upper bound would be -1.
    if (m_QualitySettings.empty())
        m_QualitySettings.push_back(MakeDefaultLevels()[3]);
    for (QualitySetting& level : m_QualitySettings)
        MakeConsistent(level);
    m_CurrentQuality = ClampSetting(m_CurrentQuality, 0, int(m_QualitySettings.size()) - 1);
}

void QualitySettings::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    if (m_QualitySettings.empty())
        CheckConsistency();
    // The loaded index serves as the default when no preference is stored. A stored 5 with only
    // three levels is clamped to 2.
    const int preference = UserDefaultsGetInt("VantleGraphicsQuality", m_CurrentQuality);
    m_CurrentQuality = ClampSetting(preference, 0, int(m_QualitySettings.size()) - 1);
    // With -1 there is no previous level to compare, so loading never requests a resolution.
    ApplySettings(-1, false);
}

void QualitySettings::SetAntiAliasing(int samples)
{
    QualitySetting& current = m_QualitySettings[m_CurrentQuality];
    if (current.antiAliasing == samples)
        return;
    // Stored raw and then corrected by CheckConsistency, so a request for 5 samples ends up as 4.
    // The reference stays valid because the list is not empty and thus does not grow.
    current.antiAliasing = samples;
    CheckConsistency();
    ReapplyScreenResolution();
}

// previousIndex is the level in use before the switch, and m_CurrentQuality must already hold the
// new one. The hook values are sent in every case; the flag governs only the resolution request.
void QualitySettings::ApplySettings(int previousIndex, bool applyExpensiveChanges)
{
    const QualitySetting& level = GetCurrent();
    PlayerHooks& hooks = GetPlayerHooks();
    CallHook(hooks.renderers.setAnisotropicMode, level.anisotropicTextures);
    CallHook(hooks.renderers.setMasterTextureLimit, level.textureQuality);
    CallHook(hooks.render.setLODBias, level.lodBias);
    // The larger limit wins: a level that asks for 0 still gets 2 if the stripped maximum is 2.
    const int maximumLOD = std::max(level.maximumLODLevel, m_StrippedMaximumLODLevel);
    CallHook(hooks.render.setMaximumLODLevel, maximumLOD);

    // An index outside the list counts as no previous level, which also protects the access below.
    if (!applyExpensiveChanges || previousIndex < 0 || previousIndex >= int(m_QualitySettings.size()))
        return;
    const QualitySetting& previous = m_QualitySettings[previousIndex];
    if (previous.antiAliasing != level.antiAliasing || previous.vSyncCount != level.vSyncCount)
        ReapplyScreenResolution();
}

// Requests the size, mode and rate already in use, to make the screen take up the new settings.
// Missing getters fall back to 0 by 0, full screen and 60; without a request hook nothing happens.
void QualitySettings::ReapplyScreenResolution()
{
    const ScreenHooks& screen = GetPlayerHooks().screen;
    if (screen.requestResolution == nullptr)
        return;
    const int width = screen.getWidth ? screen.getWidth() : 0;
    const int height = screen.getHeight ? screen.getHeight() : 0;
    const bool fullScreen = screen.isFullScreen ? screen.isFullScreen() : true;
    const int rate = screen.getRefreshRate ? screen.getRefreshRate() : 60;
    screen.requestResolution(width, height, fullScreen, rate);
}

// Dereferences the slot without a test, so the manager must be loaded. Code that may run before
// loading or after DestroyWorld should use the pointer form below and check for null.
QualitySettings& GetQualitySettings()
{
    return *static_cast<QualitySettings*>(GetManagerFromContext(ManagerContext::kQualitySettings));
}

QualitySettings* GetQualitySettingsIfExists()
{
    return static_cast<QualitySettings*>(GetManagerPtrFromContext(ManagerContext::kQualitySettings));
}
