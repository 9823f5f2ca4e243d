/*
 * Keeps a dense table of level-of-detail groups and picks, for one camera at a time, the levels to
 * draw and their fade. Adding or updating a group turns its size and heights into switch
 * distances; ComputeLODMasks compares these with the scaled camera distance, and GetLODFade then
 * reads the masks and fades it left. Results are overwritten by the next camera's pass, so fades
 * must be read before it.
 */
#include "Runtime/Camera/LODManager.h"
#include "Runtime/Camera/LODGroup.h"
#include <algorithm>
#include <cmath>

namespace
{
LODManager* s_LODManager = nullptr;
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
} // namespace

LODManager& GetLODManager()
{
    if (!s_LODManager)
        CreateLODManager();
    return *s_LODManager;
}

void CreateLODManager()
{
    if (!s_LODManager)
        s_LODManager = new LODManager();
}

void DeleteLODManager()
{
    delete s_LODManager;
    s_LODManager = nullptr;
}

LODManager::LODManager()
{
    // Slot 0 is a permanent placeholder with mask 0: cleared nodes and disabled groups use index
    // 0, and neither removal nor the mask loop touches it.
    m_Masks.push_back(0);
    m_Fades.push_back(0.0f);
    m_Entries.push_back(Entry());
}

void LODManager::AddLODGroup(LODGroup& group, const Vector3f& worldReferencePoint, float worldSize)
{
    m_Masks.push_back(0);
    m_Fades.push_back(0.0f);
    m_Entries.push_back(Entry());
    const int index = int(m_Entries.size() - 1);
    group.SetManagerIndexRaw(index);
    UpdateLODGroup(index, group, worldReferencePoint, worldSize);
}

void LODManager::RemoveLODGroup(LODGroup& group)
{
    const int index = group.GetLODGroupIndex();
    const int last = int(m_Entries.size() - 1);
    if (index <= 0 || index > last)
        return;
    if (index != last)
    {
        m_Masks[index] = m_Masks[last];
        m_Fades[index] = m_Fades[last];
        m_Entries[index] = m_Entries[last];
        // Filling the gap with the last slot keeps the table dense, so the moved group must learn
        // its new index. With slots 1 to 3 in use, removing 1 moves slot 3 to 1.
        if (m_Entries[index].group)
            m_Entries[index].group->SetLODGroupIndex(index);
    }
    m_Masks.pop_back();
    m_Fades.pop_back();
    m_Entries.pop_back();
    group.SetManagerIndexRaw(-1);
}

void LODManager::UpdateLODGroup(int index, LODGroup& group, const Vector3f& worldReferencePoint,
                                float worldSize)
{
    Entry& entry = m_Entries[index];
    entry.worldReferencePoint = worldReferencePoint;
    entry.group = &group;
    const std::vector<LODGroup::LOD>& lods = group.GetLODs();
    entry.levelCount = std::min(int(lods.size()), int(kMaximumLODLevels));
    // The maximum is searched for instead of taking the last level, so heights need not be in
    // descending order for the early rejection to hold.
    float maxDistance = 0.0f;
    for (int i = 0; i < entry.levelCount; ++i)
    {
        entry.distances[i] = worldSize / lods[i].screenRelativeHeight;
        if (entry.distances[i] > maxDistance)
            maxDistance = entry.distances[i];
    }
    entry.maxDistanceSqr = maxDistance * maxDistance;
    const float transition = group.GetScreenRelativeTransitionHeight();
    if (transition > 1.0e-5f && entry.levelCount > 0)
    {
        const float h0 = lods[0].screenRelativeHeight;
        // One fade width, derived from level 0, serves all levels. Size 1, height 0.6 and
        // transition 0.1 give 1 / 0.5 - 1 / 0.6 = 0.33.
        entry.fadeDistance = worldSize / (h0 - transition) - worldSize / h0;
    }
    else
        entry.fadeDistance = 0.0f;
}

const UInt8* LODManager::ComputeLODMasks(const CullingParameters& parameters)
{
    float factor = parameters.isOrthographic
                       ? 2.0f * parameters.orthoSize
                       : 2.0f * std::tan(parameters.lodFieldOfView * kDegreesToRadians * 0.5f);
    // A bias of 2 halves the scaled distance, so levels last twice as far.
    factor /= m_LODBias;
    // Levels finer than the maximum are skipped even up close; a maximum of 8 or more gives bit 0
    // and nothing is chosen.
    const UInt32 startBit = m_MaximumLODLevel < kMaximumLODLevels ? (1u << m_MaximumLODLevel) : 0u;
    const int slots = int(m_Entries.size());
    for (int g = 1; g < slots; ++g)
    {
        const Entry& entry = m_Entries[g];
        m_Masks[g] = 0;
        m_Fades[g] = 0.0f;
        float v;
        if (parameters.isOrthographic)
            v = factor;
        else
        {
            // Scaling by the view's height per unit of distance makes this comparable with size /
            // height. At 60 degrees the factor is 1.155, so a stored distance of 2 is reached 1.73
            // units away.
            v = Magnitude(entry.worldReferencePoint - parameters.lodPosition) * factor;
            if (v * v > entry.maxDistanceSqr)
                continue;
        }
        UInt32 bit = startBit;
        for (int i = m_MaximumLODLevel; i < entry.levelCount && bit != 0; ++i, bit <<= 1)
        {
            const float distance = entry.distances[i];
            const bool chosen = parameters.isOrthographic ? v < distance : v * v < distance * distance;
            if (!chosen)
                continue;
            const float w = entry.fadeDistance;
            if (w != 0.0f && w > distance - v)
            {
                // Near its far end a level is drawn together with the next. With distance 1.67,
                // width 0.33 and v 1.5, level 0 gives mask 3 and fade 0.5. After the last level
                // the extra bit matches no level, so the group fades out to nothing.
                m_Masks[g] = UInt8(bit | (bit << 1));
                m_Fades[g] = (distance - v) / w;
            }
            else
            {
                m_Masks[g] = UInt8(bit);
                m_Fades[g] = 1.0f;
            }
            break;
        }
    }
    return m_Masks.data();
}

float LODManager::GetLODFade(int index, UInt32 nodeMask) const
{
    if (nodeMask == 0)
        return 0.999f;
    const UInt32 m = m_Masks[index];
    // A renderer present in both fading levels stays solid, as does one facing a single chosen
    // level that it belongs to.
    if ((m & nodeMask) == m)
        return 0.999f;
    const UInt32 finer = m & (~m + 1u); // lowest set bit
    // The two levels get complementary fades: with mask 3 and fade 0.25, a level 0 renderer gets
    // 0.25 and a level 1 renderer 0.75.
    float fade = (nodeMask & finer) ? m_Fades[index] : 1.0f - m_Fades[index];
    if (fade < 0.0f)
        fade = 0.0f;
    if (fade > 0.999f)
        fade = 0.999f;
    return fade;
}
