#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include <string>

// One navigation layer: its name, traversal cost and which of the two may be edited.
struct NavMeshLayerData
{
    enum
    {
        kEditName = 1,
        kEditCost = 2
    };
    std::string name;
    float cost = 1.0f;
    SInt32 editType = kEditName | kEditCost;

    static const char* GetTypeString() { return "NavMeshLayerData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name", (editType & kEditName) ? kNoTransferFlags : kNotEditableMask);
        transfer.Transfer(cost, "cost", (editType & kEditCost) ? kNoTransferFlags : kNotEditableMask);
        transfer.Transfer(editType, "editType", TransferMetaFlags(kHideInEditorMask | kNotEditableMask));
    }
};

// The names, costs and edit permissions of the 32 navigation layers (a global manager of the main data
// file). Nothing reads the costs at run time.
class NavMeshLayers : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NavMeshLayers, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(NavMeshLayers)

public:
    enum
    {
        kLayerCount = 32,
        kBuiltinLayerCount = 3
    };

    NavMeshLayers(MemLabelId label, ObjectCreationMode mode);

    void Reset() override;
    void FinishLoading(int) override {}

    const NavMeshLayerData& GetLayer(int index) const { return m_Layers[index]; }
    NavMeshLayerData& GetLayer(int index) { return m_Layers[index]; }

protected:
    ~NavMeshLayers() override {}

private:
    NavMeshLayerData m_Layers[kLayerCount];
};

// "Built-in Layer %d" for layers 0-2, "User Layer %d" counted from 0 for the rest.
const char* GetNavMeshLayerRecordName(int index);

template <class TransferFunction> void NavMeshLayers::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    for (int i = 0; i < kLayerCount; ++i)
        transfer.Transfer(m_Layers[i], GetNavMeshLayerRecordName(i));
}

NavMeshLayers* GetNavMeshLayersPtr();
void RegisterClass_NavMeshLayers();
