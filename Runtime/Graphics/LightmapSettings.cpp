/*
 * Keeps a table of texture IDs in step with the level's list of lightmaps. Loading, replacing and
 * appending all end in UpdateTextureIDs, so an index means the same lightmap in both lists. The
 * free functions at the end fetch the settings object from the manager context.
 */
#include "Runtime/Graphics/LightmapSettings.h"
#include "External/hueframe/Library/ShaderTexture.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Utilities/LogAssert.h"

IMPLEMENT_CLASS(LightmapSettings)
IMPLEMENT_OBJECT_SERIALIZE(LightmapSettings)

namespace
{
// 0 stands both for an empty reference and for one whose texture is not found.
unsigned TextureIDOf(const Texture2DRef& ref)
{
    ShaderTexture* texture = ref.instanceID ? GetShaderTextureForInstanceID(ref.instanceID) : nullptr;
    return texture ? unsigned(texture->GetTextureID()) : 0u;
}
} // namespace

LightmapSettings::LightmapSettings(MemLabelId label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

void LightmapSettings::FinishLoading(int mode)
{
    // The table is not part of the serialized data, so it is built here from the loaded
    // references.
    Super::FinishLoading(mode);
    UpdateTextureIDs();
}

void LightmapSettings::UpdateTextureIDs()
{
    m_TextureIDs.clear();
    m_TextureIDs.reserve(m_Lightmaps.size());
    for (const LightmapData& data : m_Lightmaps)
        m_TextureIDs.push_back({TextureIDOf(data.m_Lightmap), TextureIDOf(data.m_IndirectLightmap), 0u});
}

void LightmapSettings::SetLightmaps(const std::vector<LightmapData>& lightmaps)
{
    m_Lightmaps = lightmaps;
    UpdateTextureIDs();
}

void LightmapSettings::AppendLightmaps(const std::vector<LightmapData>& added)
{
    const unsigned present = unsigned(m_Lightmaps.size());
    int count = int(added.size());
    // With 250 present and 10 added, 260 exceeds 254 and only the first 4 are taken.
    if (present + unsigned(count) > unsigned(kMaxLightmaps))
    {
        const int requested = count;
        count = int(kMaxLightmaps) - int(present);
        LogMessage(
            FormatString("Can't append %i lightmaps, since that would exceed the %i lightmaps limit. "
                         "Appending only %i lightmaps. Objects that use lightmaps past that limit won't "
                         "get proper lightmaps.",
                         requested, int(kMaxLightmaps), count),
            0, "Runtime/Graphics/LightmapSettings", 0, kLogModeError);
    }
    // count can be negative here: SetLightmaps applies no limit, so 260 present gives -6 and
    // nothing is added.
    if (count > 0)
        m_Lightmaps.insert(m_Lightmaps.end(), added.begin(), added.begin() + count);
    UpdateTextureIDs();
}

LightmapSettings::TextureIDs LightmapSettings::GetTextureIDs(int index) const
{
    if (index < 0 || index >= int(m_TextureIDs.size()))
        return {0u, 0u, 0u};
    return m_TextureIDs[size_t(index)];
}

Object* LightmapSettings::GetLightProbes() const
{
    return m_LightProbes.instanceID ? PPtrBase::Dereference(m_LightProbes.instanceID) : nullptr;
}

LightmapSettings* GetLightmapSettingsPtr()
{
    return static_cast<LightmapSettings*>(GetManagerFromContext(ManagerContext::kLightmapSettings));
}

LightmapSettings& GetLightmapSettings()
{
    // The pointer is dereferenced unchecked, so the manager must exist; GetLightmapSettingsPtr is
    // for callers that have to test for it.
    return *GetLightmapSettingsPtr();
}
