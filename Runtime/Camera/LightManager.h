#pragma once

#include "Runtime/Math/AABB.h"
#include "Runtime/Utilities/LinkedList.h"
#include "Runtime/Utilities/dynamic_array.h"

class Light;
struct ShadowCullData;
struct VisibleNode;

struct ActiveLight
{
    Light* light = nullptr;
    bool onScreen = false;
    AABB bounds;
};

struct RankedLight
{
    Light* light = nullptr;
    float importance = 0.0f;
    bool onScreen = false;
};

// Every enabled light of an active game object, the brightest directional one, and the current
// camera's active lights.
class LightRegistry
{
public:
    typedef List<ListNode<Light>> LightList;

    LightRegistry();
    ~LightRegistry();
    LightRegistry(const LightRegistry&) = delete;
    LightRegistry& operator=(const LightRegistry&) = delete;

    void AddLight(Light& light);
    void RemoveLight(Light& light);
    void UpdateBrightestDirectional(Light& light);
    void RecomputeBrightestDirectional();
    Light* GetBrightestDirectional() const { return m_BrightestDirectional; }
    float GetBrightestBrightness() const { return m_BrightestBrightness; }

    void FindActiveLights(const ShadowCullData& cullData, bool deferred);
    void ReleaseActiveLights();
    const dynamic_array<ActiveLight>& GetActiveLights() const { return m_ActiveLights; }
    bool AreActiveLightsInUse() const { return m_ActiveLightsInUse; }
    LightList& GetLights() { return m_Lights; }

private:
    LightList m_Lights;
    dynamic_array<ActiveLight> m_ActiveLights;
    Light* m_BrightestDirectional = nullptr;
    float m_BrightestBrightness = 0.0f;
    bool m_ActiveLightsInUse = false;
    bool m_ComputedByJob = false;
    bool m_JobDone = false;
};

// The level's registry (the render settings hold it); null without render settings.
LightRegistry* GetLightRegistryPtr();

// A growable byte block that keeps its capacity: per-object light lists are appended and rewound.
class LightBlock
{
public:
    explicit LightBlock(size_t initialCapacity = 8192) { m_Bytes.reserve(initialCapacity); }
    size_t size() const { return m_Bytes.size(); }
    void clear() { m_Bytes.clear(); }
    void resize(size_t bytes) { m_Bytes.resize(bytes); }
    // Room for count records of T at the end (aligned to 8); the offset of the first.
    template <class T> size_t Append(size_t count)
    {
        size_t offset = (m_Bytes.size() + 7) & ~size_t(7);
        m_Bytes.resize(offset + sizeof(T) * count);
        return offset;
    }
    template <class T> T* At(size_t offset) { return reinterpret_cast<T*>(m_Bytes.data() + offset); }
    template <class T> const T* At(size_t offset) const
    {
        return reinterpret_cast<const T*>(m_Bytes.data() + offset);
    }
    size_t capacity() const { return m_Bytes.capacity(); }

private:
    dynamic_array<unsigned char> m_Bytes;
};

// Ranks the active lights that reach the node by importance (highest first; equal importances keep
// registry order); the records go to the end of scratch. Returns their count.
int CollectObjectLights(const dynamic_array<ActiveLight>& activeLights, const VisibleNode& node,
                        bool skipAutoLights, unsigned layerMask, LightBlock& scratch, size_t& outOffset);

// The cross-fade of the light at index between its neighbours; false when there is none.
bool ComputeLightFade(const RankedLight* ranked, int count, int index, float& outFade);
// Adds a light's contribution to 27 SH coefficients (9 RGB, coefficient-major).
void AddLightToSH(const VisibleNode& node, const Light& light, float* coefficients, float weight);
