/*
 * Holds the table of 32 navigation layers and the record names under which they are serialized.
 * Construction and Reset fill in the same defaults, and Transfer then reads or writes each layer
 * under its fixed name.
 */
#include "Runtime/NavMesh/NavMeshLayers.h"
#include "Runtime/Allocator/MemoryManager.h"
#include <cstdio>

Object* NavMeshLayers::ProduceInstance(MemLabelId label, ObjectCreationMode mode)
{
    // Constructs the object in place, in memory taken under the caller's label.
    return new (AllocateLabelled(sizeof(NavMeshLayers), label, "Runtime/NavMesh/NavMeshLayers.h", 27))
        NavMeshLayers(label, mode);
}
IMPLEMENT_CLASS_WITH_CUSTOM_PRODUCE(NavMeshLayers, nullptr, nullptr)
IMPLEMENT_OBJECT_SERIALIZE(NavMeshLayers)

const char* GetNavMeshLayerRecordName(int index)
{
    // Filled on the first call and kept in static storage, so returned pointers stay valid. Layer
    // 3 becomes "User Layer 0" and layer 31 "User Layer 28". Changing this text changes the names
    // Transfer uses for stored records.
    static char names[NavMeshLayers::kLayerCount][64];
    static bool made = false;
    if (!made)
    {
        for (int i = 0; i < NavMeshLayers::kLayerCount; ++i)
        {
            if (i < NavMeshLayers::kBuiltinLayerCount)
                std::snprintf(names[i], sizeof(names[i]), "Built-in Layer %d", i);
            else
                std::snprintf(names[i], sizeof(names[i]), "User Layer %d",
                              i - NavMeshLayers::kBuiltinLayerCount);
        }
        made = true;
    }
    return index >= 0 && index < NavMeshLayers::kLayerCount ? names[index] : "";
}

NavMeshLayers::NavMeshLayers(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode)
{
    Reset();
}

void NavMeshLayers::Reset()
{
    Super::Reset();
    // All layers first become unnamed, fully editable and of cost 1; the built-in ones are then
    // overridden, so this loop has to come first.
    for (NavMeshLayerData& layer : m_Layers)
    {
        layer.name.clear();
        layer.cost = 1.0f;
        layer.editType = NavMeshLayerData::kEditName | NavMeshLayerData::kEditCost;
    }
    m_Layers[0].name = "Default";
    m_Layers[0].editType = NavMeshLayerData::kEditCost;
    m_Layers[1].name = "Not Walkable";
    // Neither edit bit is set, so Transfer marks both name and cost as not editable.
    m_Layers[1].editType = 0;
    m_Layers[2].name = "Jump";
    m_Layers[2].cost = 2.0f;
    m_Layers[2].editType = NavMeshLayerData::kEditCost;
}

NavMeshLayers* GetNavMeshLayersPtr()
{
    return static_cast<NavMeshLayers*>(GetManagerPtrFromContext(ManagerContext::kNavMeshLayers));
}
