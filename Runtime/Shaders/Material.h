/*
 * Declares the material, its store of saved values and the forms in which that store is
 * serialized. VantlePropertySheet holds maps keyed by property ID; its Transfer moves them through
 * temporary maps whose keys are written as names, and looks the IDs up again when reading.
 * Material joins this store to a shader and to the PropertySheet built from the two. One Transfer
 * template serves several kinds of transfer, so the order and names of the fields in it are the
 * serialized layout.
 */
#pragma once

#include "External/hueframe/Library/PropertySheet.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LinkedList.h"

#include <map>
#include <string>

class ChannelAssigns;
class ShaderTexture;

// A reference to a texture asset (class 27), resolved to the side the property sheets read.
class TextureRef : public PPtrBase
{
public:
    TextureRef() = default;
    explicit TextureRef(int instanceID) : m_InstanceID(instanceID) {}

    int GetInstanceID() const { return m_InstanceID; }
    bool IsNull() const { return m_InstanceID == 0; }
    // The texture, loading it when needed; null when gone or not a texture.
    ShaderTexture* Get() const;

    static const char* GetTypeString() { return "PPtr<Texture>"; }
    // Has the shape of an object reference: with TypeTreeTransfer this becomes a "PPtr<Texture>"
    // node with m_FileID and m_PathID below it.
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.TransferPPtr(m_InstanceID);
    }

private:
    int m_InstanceID = 0;
};

// The texture object of an instance ID, when it is a texture asset.
ShaderTexture* GetShaderTextureForInstanceID(int instanceID);

// The saved placement and texture of one texture property.
struct VantleTexEnv
{
    Vector2f scale{1.0f, 1.0f};
    Vector2f offset{0.0f, 0.0f};
    // Pivot and rotation exist at run time alone. The serialized TexEnv has no fields for them, so
    // both are 0 after a read.
    Vector2f pivot{0.0f, 0.0f};
    float rotation = 0.0f;
    TextureRef texture;
};

// A material's saved property values, keyed by property ID.
class VantlePropertySheet
{
public:
    typedef std::map<int, VantleTexEnv> TexEnvMap;
    typedef std::map<int, float> FloatMap;
    typedef std::map<int, ColorRGBAf> ColorMap;

    // Material's setters write straight into these maps, for keys that are already there. New keys
    // come from AddNewShaderProperties and from a reading Transfer.
    TexEnvMap m_TexEnvs;
    FloatMap m_Floats;
    // Values as they were given, before any conversion to linear. Plain vector properties are kept
    // here too.
    ColorMap m_Colors;

    static const char* GetTypeString() { return "VantlePropertySheet"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);

    void AddNewShaderProperties(const PropertySheet& shaderDefaults);
    void AssignToPropertySheet(PropertySheet& sheet) const;
    void Clear();
};

// Binds a shader to a set of property values.
class Material : public NamedObject, public PropertySheetOwner
{
    REGISTER_DERIVED_CLASS(Material, NamedObject)
    DECLARE_OBJECT_SERIALIZE(Material)

    Material(MemLabelId label, ObjectCreationMode mode);

    static Material* CreateNew(int mode = 4);
    static Material* CreateFromShader(Shader* shader, int hideFlags);
    static Material* CreateWithShaderText(const std::string& text, int hideFlags);
    static Material* GetDefault();
    // A copy private to the renderer (instance ID; 0 without one).
    static Material* GetInstantiatedMaterial(Material* material, int rendererInstanceID,
                                             bool allowInEditMode);

    void Reset() override;
    void FinishLoading(int mode) override;

    Shader* GetShader() const;
    // The shader reference as stored (null when none).
    Shader* GetShaderPtr() const { return m_Shader.Get(); }
    void SetShader(Shader* shader);

    void SetFloat(int name, float value);
    float GetFloat(int name);
    void SetColor(int name, const ColorRGBAf& color);
    void SetColorIndexed(int name, int component, float value);
    ColorRGBAf GetColor(int name);
    void SetMatrix(int name, const Matrix4x4f& matrix);
    void SetTexture(int name, int textureInstanceID);
    int GetTexture(int name) const;
    void SetTextureScale(int name, const Vector2f& scale);
    void SetTextureOffset(int name, const Vector2f& offset);
    void SetTextureScaleAndOffsetIndexed(int name, int component, float value);
    void SetTextureRotation(int name, float degrees);
    bool HasProperty(int name);

    int GetRenderQueue();
    // The stored queue: the top bit marks a queue chosen by script.
    int GetCustomRenderQueue() const { return m_CustomRenderQueue; }
    void SetCustomRenderQueue(int queue);
    // The shader's queue for a material that follows its shader.
    void SetShaderRenderQueue(int queue) { m_CustomRenderQueue = queue & 0x7FFFFFFF; }

    int GetPassCount();
    const ChannelAssigns* SetPass(int pass, int subShader = 0);
    const ChannelAssigns* SetPassWithShader(int pass, Shader* shader, int subShader);
    void ClearCachedPassData();
    // The sheet's owner interface: BuildProperties registers the material with the sheet, which
    // gives the sheet a way to raise the mark.
    void SetPassDataStale() override { m_PassDataStale = true; }
    bool IsPassDataStale() const { return m_PassDataStale; }

    // Builds the sheet when missing.
    PropertySheet& GetProperties();
    // Tells whether a sheet exists without building one, as GetProperties would.
    bool HasPropertySheet() const { return m_Properties != nullptr; }
    const VantlePropertySheet& GetSavedProperties() const { return m_SavedProperties; }
    // A change made through this reference does not touch an existing sheet; it shows when the
    // sheet is next built.
    VantlePropertySheet& GetWritableSavedProperties() { return m_SavedProperties; }
    int GetOwnerRenderer() const { return m_OwnerRenderer; }
    ListNode<Material>& GetShaderUserNode() { return m_ShaderUserNode; }
    size_t GetRuntimeMemorySize() const;

protected:
    // Protected, so outside code can neither delete a material directly nor put one on the stack.
    ~Material() override;

private:
    void BuildProperties();
    void ReleaseProperties();
    Shader* ResolvedShaderOrDefault() const;

    // May be null or fail to resolve; code that needs a shader goes through
    // ResolvedShaderOrDefault.
    PPtr<Shader> m_Shader;
    // Held by reference count and null until first needed. While it is held here its owner is this
    // material, and ReleaseProperties clears that link before letting go.
    PropertySheet* m_Properties = nullptr;
    // Raised by the setters, Reset and FinishLoading, and lowered by ClearCachedPassData.
    bool m_PassDataStale = false;
    // The top bit is clear, so the first BuildProperties replaces this value with the shader's
    // queue.
    int m_CustomRenderQueue = 2000;
    // The renderer a copy was made for. GetInstantiatedMaterial compares it to avoid copying a
    // second time.
    int m_OwnerRenderer = 0;
    VantlePropertySheet m_SavedProperties;
    // The material's entry in its shader's list of users. It is part of this object, so the
    // destructor has to unlink it before the memory goes.
    ListNode<Material> m_ShaderUserNode{this};
};

// Serialized forms of the saved properties.
namespace MaterialSerialization
{
// A map key that is sorted by ID but serialized as a name. The ID itself is not written, so the
// data does not depend on how IDs are numbered.
struct PropertyName
{
    std::string name;
    int id = -1;
    static const char* GetTypeString() { return "FastPropertyName"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    // Compares IDs alone, so the ID must be set before a key enters a map. With -1 left in two
    // keys, different names would count as equal and one entry would be lost.
    bool operator<(const PropertyName& o) const { return id < o.id; }
};
struct Vector2
{
    float x = 0, y = 0;
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};
// Four floats, 16 bytes in all, and no reference inside, which MightContainPPtr states.
struct Color
{
    float r = 0, g = 0, b = 0, a = 0;
    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};
// Leaves out the MightContainPPtr that its neighbours declare as false, since m_Texture is a
// reference.
struct TexEnv
{
    TextureRef texture;
    Vector2 scale;
    Vector2 offset;
    static const char* GetTypeString() { return "VantleTexEnv"; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(texture, "m_Texture");
        transfer.Transfer(scale, "m_Scale");
        transfer.Transfer(offset, "m_Offset");
    }
};
int PropertyIDFromName(const std::string& name);
std::string PropertyNameFromID(int id);
} // namespace MaterialSerialization

template <class TransferFunction>
void MaterialSerialization::PropertyName::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    // When reading, just the name arrives. The ID has to be found here, before the key is compared
    // with others in a map.
    if (TransferFunction::IsReading())
        id = PropertyIDFromName(name);
}

template <class TransferFunction> void VantlePropertySheet::Transfer(TransferFunction& transfer)
{
    using namespace MaterialSerialization;
    // Applies to the node that is open now, the sheet's own, so it stands outside the field
    // transfers below.
    transfer.SetVersion(2);
    // These maps stand between the run-time maps and the transfer: filled below when not reading,
    // and by the transfer itself when reading.
    std::map<PropertyName, MaterialSerialization::TexEnv> texEnvs;
    std::map<PropertyName, float> floats;
    std::map<PropertyName, MaterialSerialization::Color> colors;
    auto key = [](int id)
    {
        PropertyName k;
        k.id = id;
        k.name = PropertyNameFromID(id);
        return k;
    };
    if (!TransferFunction::IsReading())
    {
        for (const TexEnvMap::value_type& e : m_TexEnvs)
        {
            MaterialSerialization::TexEnv t;
            t.texture = e.second.texture;
            t.scale.x = e.second.scale.x;
            t.scale.y = e.second.scale.y;
            t.offset.x = e.second.offset.x;
            t.offset.y = e.second.offset.y;
            texEnvs.emplace(key(e.first), t);
        }
        for (const FloatMap::value_type& e : m_Floats)
            floats.emplace(key(e.first), e.second);
        for (const ColorMap::value_type& e : m_Colors)
            colors.emplace(key(e.first),
                           MaterialSerialization::Color{e.second.r, e.second.g, e.second.b, e.second.a});
    }
    transfer.Transfer(texEnvs, "m_TexEnvs");
    transfer.Transfer(floats, "m_Floats");
    transfer.Transfer(colors, "m_Colors");
    if (TransferFunction::IsReading())
    {
        // Reading replaces the store and does not merge, so entries missing from the data
        // disappear.
        Clear();
        for (const auto& e : texEnvs)
        {
            VantleTexEnv t;
            t.texture = e.second.texture;
            t.scale = Vector2f(e.second.scale.x, e.second.scale.y);
            t.offset = Vector2f(e.second.offset.x, e.second.offset.y);
            m_TexEnvs.emplace(e.first.id, t);
        }
        for (const auto& e : floats)
            m_Floats.emplace(e.first.id, e.second);
        for (const auto& e : colors)
            m_Colors.emplace(e.first.id, ColorRGBAf(e.second.r, e.second.g, e.second.b, e.second.a));
    }
    else if (TransferFunction::IsRemapPPtrTransfer())
    {
        // A remap can change the instance IDs in the temporary map, so they are copied back.
        // Assigning the texture alone keeps scale, offset, pivot and rotation; the last two are
        // not in the temporary entries at all.
        for (const auto& e : texEnvs)
            m_TexEnvs[e.first.id].texture = e.second.texture;
    }
}

template <class TransferFunction> void Material::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // Set after the base class has run, so that this version is the one that stays on the
    // material's node.
    transfer.SetVersion(3);
    transfer.Transfer(m_Shader, "m_Shader");
    // The sheet, the render queue and the owning renderer are not transferred here. FinishLoading
    // drops a sheet from before the load, and a new one is built from these values.
    transfer.Transfer(m_SavedProperties, "m_SavedProperties");
}

void RegisterClass_Material();
