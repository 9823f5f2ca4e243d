/*
 * Holds a list of quality levels and an index that selects the one in force. Both structures
 * describe their stored form in a templated Transfer, so one body serves whichever transfer
 * function is passed in, and the order of calls there is the stored order. Readers go through
 * GetCurrent, which looks the level up afresh on each call, so a changed index shows at the next
 * call. The index has to name an existing level before anything asks for the current one.
 */
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <string>
#include <vector>

// One named quality level.
struct QualitySetting
{
    DECLARE_SERIALIZE_NO_PPTR(QualitySetting)

    std::string name;
    int pixelLightCount = 0;
    int shadows = 0;
    int shadowResolution = 0;
    int shadowProjection = 1;
    int shadowCascades = 1;
    float shadowDistance = 0.0f;
    int blendWeights = 1;
    int textureQuality = 0;
    int anisotropicTextures = 0;
    int antiAliasing = 0;
    int vSyncCount = 0;
    bool softParticles = false;
    bool softVegetation = false;
    float lodBias = 1.0f;
    int maximumLODLevel = 0;
};

// The sequence here is the stored layout and differs from the declaration order: vSyncCount is
// declared before the two bools but transferred after them.
template <class TransferFunction> void QualitySetting::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    transfer.Transfer(name, "name");
    transfer.Transfer(pixelLightCount, "pixelLightCount", 0x800);
    transfer.Transfer(shadows, "shadows", 0x800);
    transfer.Transfer(shadowResolution, "shadowResolution", 0x800);
    transfer.Transfer(shadowProjection, "shadowProjection", 0x800);
    transfer.Transfer(shadowCascades, "shadowCascades", 0x800);
    transfer.Transfer(shadowDistance, "shadowDistance", 0x800);
    transfer.Transfer(blendWeights, "blendWeights", 0x800);
    transfer.Transfer(textureQuality, "textureQuality", 0x800);
    transfer.Transfer(anisotropicTextures, "anisotropicTextures", 0x800);
    transfer.Transfer(antiAliasing, "antiAliasing", 0x800);
    transfer.Transfer(softParticles, "softParticles", 0x800);
    transfer.Transfer(softVegetation, "softVegetation", 0x801);
    // Two bools in a row can leave the position unaligned, so it is brought back before the
    // integer that follows.
    transfer.Align();
    transfer.Transfer(vSyncCount, "vSyncCount", 0x800);
    transfer.Transfer(lodBias, "lodBias", 0x800);
    transfer.Transfer(maximumLODLevel, "maximumLODLevel", 0x800);
    transfer.Align();
}

// The quality levels and the current one; the current one comes from the player's preference.
class QualitySettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(QualitySettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(QualitySettings)

    QualitySettings(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    void Reset() override;
    void CheckConsistency() override;
    void FinishLoading(int mode) override;

    // There is no range check: the list must not be empty and the index must lie between 0 and
    // size minus 1. The reference points into the vector, so adding or removing levels through
    // GetLevels can leave it dangling.
    const QualitySetting& GetCurrent() const { return m_QualitySettings[m_CurrentQuality]; }
    int GetCurrentIndex() const { return m_CurrentQuality; }
    float GetShadowDistance() const { return GetCurrent().shadowDistance; }
    void SetAntiAliasing(int samples);
    void ApplySettings(int previousIndex, bool applyExpensiveChanges);
    void ReapplyScreenResolution();

    std::vector<QualitySetting>& GetLevels() { return m_QualitySettings; }
    void SetStrippedMaximumLODLevel(int level) { m_StrippedMaximumLODLevel = level; }
    // Stores the index and applies nothing; ApplySettings is a separate call.
    void SetCurrentIndexForLoading(int index) { m_CurrentQuality = index; }

    static std::vector<QualitySetting> MakeDefaultLevels();

protected:
    // Protected, so outside code can neither delete the manager directly nor create one on the
    // stack.
    ~QualitySettings() override {}

private:
    std::vector<QualitySetting> m_QualitySettings;
    int m_StrippedMaximumLODLevel = 0;
    int m_CurrentQuality = 0;
};

template <class TransferFunction> void QualitySettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(5);
    transfer.Transfer(m_CurrentQuality, "m_CurrentQuality", 0x800);
    transfer.Transfer(m_QualitySettings, "m_QualitySettings", 0x800);
    transfer.Transfer(m_StrippedMaximumLODLevel, "m_StrippedMaximumLODLevel");
}

QualitySettings& GetQualitySettings();
QualitySettings* GetQualitySettingsIfExists();
void RegisterClass_QualitySettings();
