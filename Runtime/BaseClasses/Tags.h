#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include <string>
#include <vector>

// Built-in tag numbers; the game's own tags are numbered from 20000 in the order they are stored.
enum
{
    kUntagged = 0,
    kRespawnTag = 1,
    kFinishTag = 2,
    kEditorOnlyTag = 3,
    kMainCameraTag = 5,
    kPlayerTag = 6,
    kGameControllerTag = 7,
    kFirstUserTag = 20000,
    kLastUserTag = 30000,
};

enum
{
    kDefaultLayer = 0,
    kNumLayers = 32,
    kFirstUserLayer = 8,
};

// The global manager of the process-wide tag and layer tables. The tables are static: they are usable
// without the manager object, from static initialisation (empty) to process exit.
class TagManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(TagManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(TagManager)

    TagManager(MemLabelId label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    // Empties the tables, then registers the default tags and layers.
    static void RegisterDefaultTagsAndLayers();
    static void RegisterTag(unsigned tag, const std::string& name);
    static void RegisterLayer(unsigned index, const std::string& name);

    // The tag's name, or empty.
    static std::string TagToString(unsigned tag);
    // The tag of the name, or -1.
    static int StringToTag(const std::string& name);
    // The layer's name for 0..31; otherwise logs "Layer index out of bounds" and answers empty.
    static std::string LayerToString(int index);
    // The layer of the name, or -1.
    static int NameToLayer(const std::string& name);
    static int GetDefaultLayer() { return kDefaultLayer; }
    // The names of the registered tags 20000 to 30000, in number order.
    static std::vector<std::string> GetUserTagNames();

protected:
    ~TagManager() override {}
};

template <class TransferFunction> void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);

    std::vector<std::string> tags;
    std::string layers[kNumLayers];
    if constexpr (!TransferFunction::IsReading())
    {
        tags = GetUserTagNames();
        if (tags.empty() || !tags.back().empty())
            tags.push_back(std::string());
        for (int i = 0; i < kNumLayers; ++i)
            layers[i] = LayerToString(i);
    }

    transfer.Transfer(tags, "tags", 0x800);
    for (int i = 0; i < kNumLayers; ++i)
    {
        const bool builtin = i < kFirstUserLayer;
        const std::string fieldName = FormatString(builtin ? "Builtin Layer %d" : "User Layer %d", i);
        transfer.Transfer(layers[i], fieldName.c_str(), builtin ? 16 : 0);
    }

    if constexpr (TransferFunction::IsReading())
    {
        RegisterDefaultTagsAndLayers();
        for (size_t j = 0; j < tags.size(); ++j)
            RegisterTag(kFirstUserTag + unsigned(j), tags[j]);
        for (int i = kFirstUserLayer; i < kNumLayers; ++i)
            RegisterLayer(unsigned(i), layers[i]);
    }
}

void RegisterClass_TagManager();
