/*
 * Keeps a material's values in two stores: m_SavedProperties, which is serialized and holds
 * colours as they were given, and m_Properties, the sheet a shader reads when a pass is applied.
 * BuildProperties makes the sheet from the shader and lays the saved values over it; GetProperties
 * calls it on first use, so the sheet can be dropped and rebuilt. The float, colour and texture
 * setters update a saved entry if there is one, write the sheet and mark the pass data stale. A
 * material without a usable shader works with the default one.
 */
#include "Runtime/Shaders/Material.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/ShaderTexture.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/BaseClasses/ManagerContext.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Misc/BuiltinResourceManager.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>

IMPLEMENT_CLASS(Material)
IMPLEMENT_OBJECT_SERIALIZE(Material)

namespace
{
// Made on first use by GetDefault. The destructor clears it, so a later call makes a new one
// instead of returning a dead pointer.
Material* s_DefaultMaterial = nullptr;

// The sRGB decoding curve, a straight line near black and a power above it: 0.5 becomes about
// 0.214.
float SRGBToLinear(float c)
{
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The way back: 0.214 becomes about 0.5. Negative input gives 0. Above 1 the plain power takes
// over, and the two pieces meet at 1 because 1.055 - 0.055 = 1.
float LinearToSRGB(float c)
{
    if (c <= 0.0f)
        return 0.0f;
    if (c <= 0.0031308f)
        return c * 12.92f;
    if (c <= 1.0f)
        return 1.055f * std::pow(c, 0.41666f) - 0.055f;
    return std::pow(c, 0.41666f);
}

bool IsLinear()
{
    return GetActiveColorSpace() == kLinearColorSpace;
}

// Converts red, green and blue and leaves w, the alpha, as it is. It does not look at the colour
// space itself, so callers test IsLinear first.
Vector4f GammaToActive(const Vector4f& v)
{
    return Vector4f(SRGBToLinear(v.x), SRGBToLinear(v.y), SRGBToLinear(v.z), v.w);
}
} // namespace

ShaderTexture* GetShaderTextureForInstanceID(int instanceID)
{
    Object* object = PPtrBase::Dereference(instanceID);
    // Null covers an ID with no object behind it and an object of another class; the cast below
    // adds textures that have no ShaderTexture side.
    if (!object || !object->IsDerivedFrom(ClassID(Texture)))
        return nullptr;
    return dynamic_cast<ShaderTexture*>(object);
}

ShaderTexture* TextureRef::Get() const
{
    return GetShaderTextureForInstanceID(m_InstanceID);
}

int MaterialSerialization::PropertyIDFromName(const std::string& name)
{
    return GetShaderPropertyID(name.c_str());
}

std::string MaterialSerialization::PropertyNameFromID(int id)
{
    return GetShaderPropertyName(id);
}

// Saved properties -----------------------------------------------------------------------------------------

void VantlePropertySheet::Clear()
{
    m_TexEnvs.clear();
    m_Floats.clear();
    m_Colors.clear();
}

// Adds entries for the shader's properties without touching saved values, since emplace does
// nothing for an existing key. This lets a material keep its colour when it moves to another
// shader with the same property name.
void VantlePropertySheet::AddNewShaderProperties(const PropertySheet& defaults)
{
    for (const PropertySheet::Floats::value_type& f : defaults.GetFloatsMap())
        m_Floats.emplace(f.first, f.second);

    // A texture property can have companion vectors in the sheet: _MainTex has _MainTex_ST and
    // _MainTex_TexelSize. Their IDs are gathered first, so that the next loop can keep them out of
    // the saved colours.
    std::set<int> companions;
    for (const PropertySheet::TexEnvs::value_type& t : defaults.GetTexEnvsMap())
    {
        const std::string name = GetShaderPropertyName(t.first);
        companions.insert(GetShaderPropertyID((name + "_ST").c_str()));
        companions.insert(GetShaderPropertyID((name + "_TexelSize").c_str()));
    }
    for (const PropertySheet::Vectors::value_type& v : defaults.GetVectorMap())
        if (!companions.count(v.first))
            m_Colors.emplace(v.first, ColorRGBAf(v.second.x, v.second.y, v.second.z, v.second.w));

    for (const PropertySheet::TexEnvs::value_type& t : defaults.GetTexEnvsMap())
    {
        // Starts at scale 1, offset 0 and no texture, which is what a property without a TexEnv is
        // saved with.
        VantleTexEnv entry;
        if (t.second.texEnv)
        {
            // Scale sits on the diagonal and offset in the fourth column: 2 at (0, 0) and 0.5 at
            // (0, 3) give scale.x 2 and offset.x 0.5.
            const Matrix4x4f& m = t.second.texEnv->GetOwnMatrix();
            entry.scale = Vector2f(m.Get(0, 0), m.Get(1, 1));
            entry.offset = Vector2f(m.Get(0, 3), m.Get(1, 3));
        }
        m_TexEnvs.emplace(t.first, entry);
    }
}

// Writes saved values for the IDs the sheet already has. Values left from an earlier shader stay
// in the maps and do not reach a sheet that lacks them.
void VantlePropertySheet::AssignToPropertySheet(PropertySheet& sheet) const
{
    // Walks a copy of the map, because SetFloat writes to the sheet the map belongs to. The vector
    // loop does the same.
    for (const PropertySheet::Floats::value_type& f : PropertySheet::Floats(sheet.GetFloatsMap()))
    {
        FloatMap::const_iterator it = m_Floats.find(f.first);
        if (it != m_Floats.end())
            sheet.SetFloat(FastPropertyName(f.first), it->second);
    }
    for (const PropertySheet::Vectors::value_type& v : PropertySheet::Vectors(sheet.GetVectorMap()))
    {
        ColorMap::const_iterator it = m_Colors.find(v.first);
        if (it == m_Colors.end())
            continue;
        Vector4f value(it->second.r, it->second.g, it->second.b, it->second.a);
        // Conversion happens on the way into the sheet, and just for properties it marks as
        // colours; a plain vector such as (2, 0, 0, 1) arrives unchanged.
        if (sheet.IsColorProperty(FastPropertyName(v.first)) && IsLinear())
            value = GammaToActive(value);
        sheet.SetVector(FastPropertyName(v.first), value);
    }
    // The IDs are collected first, because the setters in the next loop write to the sheet.
    std::vector<int> textureIDs;
    for (const PropertySheet::TexEnvs::value_type& t : sheet.GetTexEnvsMap())
        textureIDs.push_back(t.first);
    for (int id : textureIDs)
    {
        TexEnvMap::const_iterator it = m_TexEnvs.find(id);
        if (it == m_TexEnvs.end())
            continue;
        const VantleTexEnv& e = it->second;
        // Resolved anew at each assignment. An ID that yields no texture puts null in the sheet,
        // while the saved reference stays.
        ShaderTexture* texture = e.texture.Get();
        if (!texture)
            sheet.SetTexture(FastPropertyName(id), nullptr);
        else
            sheet.SetTextureWithPlacement(FastPropertyName(id), texture, e.scale.x, e.scale.y, e.offset.x,
                                          e.offset.y, e.pivot.x, e.pivot.y, e.rotation);
    }
}

// Material ------------------------------------------------------------------------------------------------

Material::Material(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

Material::~Material()
{
    // The sheet is reference-counted and can outlive the material, so its link back to this object
    // has to be cut here.
    ReleaseProperties();
    ClearCachedPassData();
    m_ShaderUserNode.RemoveFromList();
    if (s_DefaultMaterial == this)
        s_DefaultMaterial = nullptr;
}

// Reset fills the saved values and builds a sheet, and FinishLoading then drops that sheet. The
// new material therefore has none until GetProperties or BuildProperties runs.
Material* Material::CreateNew(int mode)
{
    Material* material = Object::Produce<Material>();
    material->Reset();
    material->FinishLoading(mode);
    return material;
}

Material* Material::CreateFromShader(Shader* shader, int hideFlags)
{
    Material* material = CreateNew(kInstantiateOrCreateFromCode);
    material->SetHideFlags(hideFlags);
    if (shader)
    {
        material->SetName(shader->GetName());
        material->m_Shader = PPtr<Shader>(shader);
        material->m_SavedProperties.AddNewShaderProperties(shader->GetDefaultProperties());
    }
    // Runs after m_Shader is set, so the sheet comes from that shader and the material joins its
    // list of users.
    material->BuildProperties();
    return material;
}

Material* Material::CreateWithShaderText(const std::string& text, int hideFlags)
{
    Shader* shader = Object::Produce<Shader>();
    shader->Reset();
    shader->SetHideFlags(hideFlags);
    // The text is in place before FinishLoading runs on the shader.
    shader->SetScript(text);
    shader->FinishLoading(kInstantiateOrCreateFromCode);
    return CreateFromShader(shader, hideFlags);
}

Material* Material::GetDefault()
{
    if (!s_DefaultMaterial)
    {
        s_DefaultMaterial = CreateNew(kInstantiateOrCreateFromCode);
        s_DefaultMaterial->SetHideFlags(kHideAndDontSave);
    }
    return s_DefaultMaterial;
}

// Returns the material itself when this renderer already owns it, so asking again with the result
// makes no second copy. Null stands for the built-in diffuse material, and null comes back if that
// is missing too. The edit mode message does not stop the copy.
Material* Material::GetInstantiatedMaterial(Material* material, int rendererInstanceID, bool allowInEditMode)
{
    if (!material)
        material = static_cast<Material*>(GetBuiltinMaterial("Default-Diffuse.mat"));
    if (!material)
        return nullptr;
    if (material->m_OwnerRenderer == rendererInstanceID)
        return material;
    if (!allowInEditMode && !IsGameRunning())
        LogMessage("Instantiating material due to calling renderer.material during edit mode. This will leak "
                   "materials into the scene. You most likely want to use renderer.sharedMaterial instead.",
                   0, "Runtime/Shaders/Material", 0, kLogModeError, rendererInstanceID);

    Material* copy = CreateNew(kInstantiateOrCreateFromCode);
    copy->SetName((std::string(material->GetName()) + " (Instance)").c_str());
    copy->m_Shader = material->m_Shader;
    copy->m_OwnerRenderer = rendererInstanceID;
    copy->ReleaseProperties();
    // The copy gets a sheet of its own, with itself as owner, so changes to one material do not
    // show in the other. If the source has no sheet, the copy builds one later from the saved
    // values.
    if (material->m_Properties)
    {
        copy->m_Properties = new PropertySheet(*material->m_Properties);
        copy->m_Properties->SetOwner(copy);
    }
    copy->m_CustomRenderQueue = material->m_CustomRenderQueue;
    copy->m_SavedProperties = material->m_SavedProperties;
    // BuildProperties normally joins the shader's list, but a copy that already has a sheet does
    // not go through it.
    if (Shader* shader = copy->m_Shader.Get())
        shader->AddMaterialUser(copy->m_ShaderUserNode);
    return copy;
}

void Material::ReleaseProperties()
{
    if (m_Properties)
    {
        // The owner is cleared before Release, because another holder may keep the sheet alive and
        // it must not call back into this material.
        m_Properties->SetOwner(nullptr);
        m_Properties->Release();
    }
    m_Properties = nullptr;
}

void Material::Reset()
{
    Super::Reset();
    ReleaseProperties();
    m_PassDataStale = true;
    m_ShaderUserNode.RemoveFromList();
    // Must come before the next line: AddNewShaderProperties leaves existing entries alone, so old
    // values would survive the reset.
    m_SavedProperties.Clear();
    m_SavedProperties.AddNewShaderProperties(ResolvedShaderOrDefault()->GetDefaultProperties());
    BuildProperties();
}

void Material::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    // Loading can change the shader reference and the saved values, so the sheet and the place in
    // the shader's list are given up. The next GetProperties restores both.
    ReleaseProperties();
    m_PassDataStale = true;
    m_ShaderUserNode.RemoveFromList();
}

Shader* Material::ResolvedShaderOrDefault() const
{
    Shader* shader = m_Shader.Get();
    return shader ? shader : Shader::GetDefault();
}

Shader* Material::GetShader() const
{
    return ResolvedShaderOrDefault();
}

void Material::BuildProperties()
{
    ReleaseProperties();
    Shader* shader = ResolvedShaderOrDefault();
    // A queue chosen by script has the top bit set and is negative as an int, so it is kept.
    // Otherwise the shader's queue is taken over.
    if (m_CustomRenderQueue >= 0)
        m_CustomRenderQueue = shader->GetRenderQueue();
    m_Properties = shader->MakeProperties();
    m_Properties->SetOwner(this);
    // The sheet starts with what the shader provides; saved values then replace those they have an
    // entry for.
    m_SavedProperties.AssignToPropertySheet(*m_Properties);
    // Uses the stored reference, not the resolved one: a material that falls back to the default
    // shader does not join that shader's list.
    if (Shader* own = m_Shader.Get())
        own->AddMaterialUser(m_ShaderUserNode);
}

PropertySheet& Material::GetProperties()
{
    if (!m_Properties)
        BuildProperties();
    return *m_Properties;
}

void Material::SetShader(Shader* shader)
{
    // Leaves the old shader's list; BuildProperties enters the new one.
    m_ShaderUserNode.RemoveFromList();
    if (shader)
    {
        m_Shader = PPtr<Shader>(shader);
        // Comes before BuildProperties, so the rebuilt sheet finds the values kept from before as
        // well as the newly added ones.
        m_SavedProperties.AddNewShaderProperties(shader->GetDefaultProperties());
        BuildProperties();
        ClearCachedPassData();
        return;
    }
    m_Shader = PPtr<Shader>();
    if (m_CustomRenderQueue >= 0)
        m_CustomRenderQueue = Shader::GetDefault()->GetRenderQueue();
}

// The saved value changes just where an entry exists. A name without one reaches the sheet alone,
// and the value is gone once the sheet is rebuilt. The colour and texture setters follow the same
// rule.
void Material::SetFloat(int name, float value)
{
    VantlePropertySheet::FloatMap::iterator it = m_SavedProperties.m_Floats.find(name);
    if (it != m_SavedProperties.m_Floats.end())
        it->second = value;
    GetProperties().SetFloat(FastPropertyName(name), value);
    m_PassDataStale = true;
}

float Material::GetFloat(int name)
{
    const float* value = GetProperties().FindFloat(FastPropertyName(name));
    return value ? *value : 0.0f;
}

// Saves the colour as given and converts what goes to the sheet, so the saved data does not depend
// on the active colour space.
void Material::SetColor(int name, const ColorRGBAf& color)
{
    VantlePropertySheet::ColorMap::iterator it = m_SavedProperties.m_Colors.find(name);
    if (it != m_SavedProperties.m_Colors.end())
        it->second = color;
    PropertySheet& sheet = GetProperties();
    Vector4f value(color.r, color.g, color.b, color.a);
    if (sheet.IsColorProperty(FastPropertyName(name)) && IsLinear())
        value = GammaToActive(value);
    sheet.SetVector(FastPropertyName(name), value);
    m_PassDataStale = true;
}

// Components 0 to 3 are red, green, blue and alpha; other numbers are ignored.
void Material::SetColorIndexed(int name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    VantlePropertySheet::ColorMap::iterator it = m_SavedProperties.m_Colors.find(name);
    if (it != m_SavedProperties.m_Colors.end())
        (&it->second.r)[component] = value;
    PropertySheet& sheet = GetProperties();
    // Component 3 is left out to match GammaToActive, which does not convert alpha.
    if (component < 3 && sheet.IsColorProperty(FastPropertyName(name)) && IsLinear())
        value = SRGBToLinear(value);
    sheet.SetVectorComponent(FastPropertyName(name), component, value);
    m_PassDataStale = true;
}

// Reads the sheet and undoes the conversion of SetColor: in linear space 0.5 is held as about
// 0.214 and comes back as about 0.5. An unknown name gives four zeros.
ColorRGBAf Material::GetColor(int name)
{
    PropertySheet& sheet = GetProperties();
    const Vector4f* v = sheet.FindVector(FastPropertyName(name));
    if (!v)
        return ColorRGBAf(0, 0, 0, 0);
    ColorRGBAf color(v->x, v->y, v->z, v->w);
    if (sheet.IsColorProperty(FastPropertyName(name)) && IsLinear())
    {
        color.r = LinearToSRGB(color.r);
        color.g = LinearToSRGB(color.g);
        color.b = LinearToSRGB(color.b);
    }
    return color;
}

// The saved properties have no map for matrices, so the value lives as long as the sheet.
void Material::SetMatrix(int name, const Matrix4x4f& matrix)
{
    GetProperties().SetMatrix(FastPropertyName(name), matrix);
    m_PassDataStale = true;
}

// The ID is saved even when it does not resolve; the sheet gets null in that case.
void Material::SetTexture(int name, int textureInstanceID)
{
    VantlePropertySheet::TexEnvMap::iterator it = m_SavedProperties.m_TexEnvs.find(name);
    if (it != m_SavedProperties.m_TexEnvs.end())
        it->second.texture = TextureRef(textureInstanceID);
    GetProperties().SetTexture(FastPropertyName(name), GetShaderTextureForInstanceID(textureInstanceID));
    m_PassDataStale = true;
}

// Answers from the saved entry, not the sheet. Both an unknown name and a reference that no longer
// resolves give 0.
int Material::GetTexture(int name) const
{
    VantlePropertySheet::TexEnvMap::const_iterator it = m_SavedProperties.m_TexEnvs.find(name);
    if (it == m_SavedProperties.m_TexEnvs.end() || !it->second.texture.Get())
        return 0;
    return it->second.texture.GetInstanceID();
}

void Material::SetTextureScale(int name, const Vector2f& scale)
{
    VantlePropertySheet::TexEnvMap::iterator it = m_SavedProperties.m_TexEnvs.find(name);
    if (it != m_SavedProperties.m_TexEnvs.end())
        it->second.scale = scale;
    GetProperties().SetTextureScale(FastPropertyName(name), scale.x, scale.y);
    m_PassDataStale = true;
}

void Material::SetTextureOffset(int name, const Vector2f& offset)
{
    VantlePropertySheet::TexEnvMap::iterator it = m_SavedProperties.m_TexEnvs.find(name);
    if (it != m_SavedProperties.m_TexEnvs.end())
        it->second.offset = offset;
    GetProperties().SetTextureOffset(FastPropertyName(name), offset.x, offset.y);
    m_PassDataStale = true;
}

// Components 0 and 1 are scale x and y, 2 and 3 are offset x and y; component 2 with 0.25 sets
// offset.x to 0.25.
void Material::SetTextureScaleAndOffsetIndexed(int name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    VantlePropertySheet::TexEnvMap::iterator it = m_SavedProperties.m_TexEnvs.find(name);
    if (it != m_SavedProperties.m_TexEnvs.end())
    {
        VantleTexEnv& e = it->second;
        float* slots[4] = {&e.scale.x, &e.scale.y, &e.offset.x, &e.offset.y};
        *slots[component] = value;
    }
    GetProperties().SetTexturePlacementValue(FastPropertyName(name), component, value);
    m_PassDataStale = true;
}

void Material::SetTextureRotation(int name, float degrees)
{
    VantlePropertySheet::TexEnvMap::iterator it = m_SavedProperties.m_TexEnvs.find(name);
    if (it != m_SavedProperties.m_TexEnvs.end())
        it->second.rotation = degrees;
    GetProperties().SetTextureRotation(FastPropertyName(name), degrees);
    m_PassDataStale = true;
}

bool Material::HasProperty(int name)
{
    return GetProperties().HasProperty(FastPropertyName(name));
}

int Material::GetRenderQueue()
{
    // Called for its effect: when the sheet is missing, building it also brings the queue up to
    // date with the shader.
    GetProperties();
    return m_CustomRenderQueue & 0x7FFFFFFF;
}

// Marks the queue as chosen by script: 3000 is stored as 0x80000BB8, which is negative as an int,
// so the tests for >= 0 leave it alone. GetRenderQueue masks the bit off again.
void Material::SetCustomRenderQueue(int queue)
{
    m_CustomRenderQueue = int(uint32_t(queue) | 0x80000000u);
}

int Material::GetPassCount()
{
    return GetShader()->GetPassCount(0);
}

const ChannelAssigns* Material::SetPass(int pass, int subShader)
{
    Shader* shader = ResolvedShaderOrDefault();
    if (m_PassDataStale)
        ClearCachedPassData();
    PropertySheet& sheet = GetProperties();
    return shader->ApplyPass(subShader, pass, &sheet);
}

// Applies another shader's pass with this material's values. The stale mark is not touched on that
// path; null or the material's own shader goes through SetPass.
const ChannelAssigns* Material::SetPassWithShader(int pass, Shader* shader, int subShader)
{
    if (!shader || shader == ResolvedShaderOrDefault())
        return SetPass(pass, subShader);
    PropertySheet& sheet = GetProperties();
    return shader->ApplyPass(subShader, pass, &sheet);
}

void Material::ClearCachedPassData()
{
    m_PassDataStale = false;
}

size_t Material::GetRuntimeMemorySize() const
{
    return sizeof(Material) + (m_Properties ? size_t(m_Properties->GetMemorySize()) : 0);
}
