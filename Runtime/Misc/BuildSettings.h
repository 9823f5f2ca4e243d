#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <string>
#include <vector>

// The build's levels, feature switches, content version and class-layout hashes.
class BuildSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(BuildSettings, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(BuildSettings)

    // One entry of "runtimeClassHashes".
    struct ClassHash
    {
        DECLARE_SERIALIZE_NO_PPTR(pair)
        SInt32 first = 0;
        UInt32 second = 0;
    };

    BuildSettings(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    // The last path component without its extension; "" out of range.
    std::string GetLevelName(int index) const;
    // "mainData" for level 0, "level<index - 1>" for the others; "" out of range.
    std::string GetLevelFileName(int index) const;
    // The first level whose name equals name ignoring ASCII case, or -1.
    int GetLevelIndex(const std::string& name) const;
    UInt32 GetRuntimeClassHash(int classID) const;
    int GetContentVersionNumber() const { return m_ContentVersionNumber; }

    std::vector<std::string> levels;
    bool hasRenderTexture = true;
    bool reserved0 = true;
    bool reserved1 = false;
    bool reserved2 = false;
    bool reserved3 = false;
    bool reserved4 = true;
    bool hasShadows = true;
    bool reserved5 = true;
    bool enableDynamicBatching = true;
    bool isDebugBuild = true;
    std::string version = "1.6.0";
    std::string reservedString;
    std::vector<ClassHash> runtimeClassHashes; // sorted by class ID

protected:
    ~BuildSettings() override {}

private:
    std::vector<std::string> m_LevelFileNames;
    int m_ContentVersionNumber = 0;
};

template <class TransferFunction> void BuildSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(levels, "levels");
    transfer.Transfer(hasRenderTexture, "hasRenderTexture");
    transfer.Transfer(reserved0, "m_Reserved0");
    transfer.Transfer(reserved1, "m_Reserved1");
    transfer.Transfer(reserved2, "m_Reserved2");
    transfer.Transfer(reserved3, "m_Reserved3");
    transfer.Transfer(reserved4, "m_Reserved4");
    transfer.Transfer(hasShadows, "hasShadows");
    transfer.Transfer(reserved5, "m_Reserved5");
    transfer.Transfer(enableDynamicBatching, "enableDynamicBatching");
    transfer.Transfer(isDebugBuild, "isDebugBuild");
    transfer.Align();
    transfer.Transfer(version, "m_Version");
    transfer.Transfer(reservedString, "m_ReservedString");
    transfer.Transfer(runtimeClassHashes, "runtimeClassHashes");
}

// Two 32-bit words without padding: arrays of them are copied as one block.
template <> struct SerializeTraits<BuildSettings::ClassHash> : SerializeTraitsBase<BuildSettings::ClassHash>
{
    static const char* GetTypeString(const BuildSettings::ClassHash* = nullptr) { return "pair"; }
    static constexpr bool AllowBlockCopy() { return true; }
    static constexpr bool MightContainPPtr() { return false; }
    static constexpr size_t MinStreamSize() { return 8; }
    template <class TransferFunction>
    static void Transfer(BuildSettings::ClassHash& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};
static_assert(sizeof(BuildSettings::ClassHash) == 8);

template <class TransferFunction> void BuildSettings::ClassHash::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(first, "first");
    transfer.TransferWithTypeString(second, "second", "UInt32");
}

BuildSettings& GetBuildSettings();
BuildSettings* GetBuildSettingsPtr();
void RegisterClass_BuildSettings();
