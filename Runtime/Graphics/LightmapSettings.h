/*
 * Declares the level's lightmap settings and the small serializable types they consist of. The
 * persistent part is a list of texture references by instance ID, plus a light probe reference and
 * a few mode values. From that list the class derives a table of texture IDs, which rendering code
 * can read without resolving references. Code that changes the list has to rebuild the table, as
 * SetLightmaps and AppendLightmaps do.
 */
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <vector>

// A reference by instance ID stored under the type name of a class this library does not define.
template <class Tag> struct TypedObjectRef
{
    // 0 means that nothing is referenced.
    SInt32 instanceID = 0;
    // The tag supplies the type name and makes references to different classes distinct C++ types,
    // so a texture reference cannot be assigned to a light probe one.
    static const char* GetTypeString() { return Tag::kTypeName; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(instanceID);
    }
    bool operator==(const TypedObjectRef& o) const { return instanceID == o.instanceID; }
};
struct Texture2DRefTag
{
    static constexpr const char* kTypeName = "PPtr<Texture2D>";
};
struct LightProbesRefTag
{
    static constexpr const char* kTypeName = "PPtr<LightProbes>";
};
typedef TypedObjectRef<Texture2DRefTag> Texture2DRef;
typedef TypedObjectRef<LightProbesRefTag> LightProbesRef;

// One baked lightmap: the main and the indirect texture (a third texture is never stored).
struct LightmapData
{
    Texture2DRef m_Lightmap;
    Texture2DRef m_IndirectLightmap;
    static const char* GetTypeString() { return "LightmapData"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Lightmap, "m_Lightmap");
        transfer.Transfer(m_IndirectLightmap, "m_IndirectLightmap");
    }
    // Compares the references and not the textures: two different textures with equal contents
    // count as different.
    bool operator==(const LightmapData& o) const
    {
        return m_Lightmap == o.m_Lightmap && m_IndirectLightmap == o.m_IndirectLightmap;
    }
};

// The level's baked lightmaps and how they are used; the render loops read the texture IDs.
class LightmapSettings : public LevelGameManager
{
    REGISTER_DERIVED_CLASS(LightmapSettings, LevelGameManager)
    DECLARE_OBJECT_SERIALIZE(LightmapSettings)

public:
    // Enforced by AppendLightmaps; SetLightmaps stores its list whole.
    enum
    {
        kMaxLightmaps = 254
    };
    // An ID of 0 means no texture. UpdateTextureIDs fills third with 0.
    struct TextureIDs
    {
        unsigned main;
        unsigned indirect;
        unsigned third;
    };

    LightmapSettings(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;

    // Resolves the references again. The stored IDs are a snapshot, so a texture whose ID changes
    // later needs another call.
    void UpdateTextureIDs();
    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    void AppendLightmaps(const std::vector<LightmapData>& added);
    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    int GetLightmapCount() const { return int(m_Lightmaps.size()); }
    // The IDs of lightmap index; all 0 for an index beyond the list.
    TextureIDs GetTextureIDs(int index) const;
    // Has the order of GetLightmaps. The reference shows later rebuilds, but pointers and
    // iterators into the table do not survive them.
    const std::vector<TextureIDs>& GetTextureIDTable() const { return m_TextureIDs; }
    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    int GetBakedColorSpace() const { return m_BakedColorSpace; }
    bool GetUseDualLightmapsInForward() const { return m_UseDualLightmapsInForward; }
    Object* GetLightProbes() const;
    // Needs no rebuild, because GetLightProbes resolves the ID at the time of the call.
    void SetLightProbes(int instanceID) { m_LightProbes.instanceID = instanceID; }

protected:
    ~LightmapSettings() override = default;

private:
    // Derived from m_Lightmaps and left out of Transfer.
    std::vector<TextureIDs> m_TextureIDs;
    LightProbesRef m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    // The initial values here and below hold until a transfer or a setter replaces them.
    int m_LightmapsMode = 1;
    int m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;
};

// The base class goes first, then the members in a fixed order. A new persistent member has to be
// added here, or it keeps its initial value after loading. The alignment follows the bool, the one
// field of this class narrower than an int.
template <class TransferFunction> void LightmapSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LightProbes, "m_LightProbes");
    transfer.Transfer(m_Lightmaps, "m_Lightmaps");
    transfer.Transfer(m_LightmapsMode, "m_LightmapsMode");
    transfer.Transfer(m_BakedColorSpace, "m_BakedColorSpace");
    transfer.Transfer(m_UseDualLightmapsInForward, "m_UseDualLightmapsInForward");
    transfer.Align();
}

LightmapSettings& GetLightmapSettings();
LightmapSettings* GetLightmapSettingsPtr();
void RegisterClass_LightmapSettings();
