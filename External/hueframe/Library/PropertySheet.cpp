/*
 * Stores shader floats, vectors, matrices and texture environments by property-name index, and
 * resolves names to values for rendering. Each texture entry can keep pointers to two companion
 * vectors, named after the texture with "_ST" and "_TexelSize", and the texture setters update the
 * environment first and then write the matching companion values. The Lookup functions at the end
 * try the device's built-in values, the given sheet and then the global sheet, and fall back to a
 * default. An optional output tells the caller which of these supplied the result.
 */
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/ShaderTexture.h"
#include "External/hueframe/Library/TexEnv.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

#include <string>

namespace
{
// The value lookups return the addresses of this float and the vector below, so both must outlive
// every call.
const float kDefaultFloat = 0.0f;
const Vector4f kDefaultVector(0.0f, 0.0f, 0.0f, 0.0f);
// Scale 1 and offset 0, which leave texture coordinates unchanged.
const Vector4f kDefaultScaleOffset(1.0f, 1.0f, 0.0f, 0.0f);
const Vector4f kDefaultTexelSize(1.0f, 1.0f, 1.0f, 1.0f);

// Null while there is no graphics device, so every caller has to check the result.
BuiltinShaderParamValues* GetBuiltins()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device ? &device->GetBuiltinParamValues() : nullptr;
}

void SetSource(int* outSource, int source)
{
    if (outSource)
        *outSource = source;
}

void CopyVector(float* dest, const Vector4f& value)
{
    dest[0] = value.x;
    dest[1] = value.y;
    dest[2] = value.z;
    dest[3] = value.w;
}

// Packs scale into slots 0 and 1 and offset into 2 and 3. Only the scale is multiplied by the
// texel scale: a texel scale of 0.5 and a placement scale of 2 store 1. A null destination is
// allowed, for entries without companions.
void SetScaleOffsetFromEnv(float* scaleOffset, const TexEnv& env)
{
    if (!scaleOffset)
        return;
    const Vector2f uvScale = env.GetTexelScale();
    scaleOffset[0] = uvScale.x * env.GetPlacementValue(kTexEnvScaleX);
    scaleOffset[1] = uvScale.y * env.GetPlacementValue(kTexEnvScaleY);
    scaleOffset[2] = env.GetPlacementValue(kTexEnvOffsetX);
    scaleOffset[3] = env.GetPlacementValue(kTexEnvOffsetY);
}

// Slots 0 and 1 take the texel size, slots 2 and 3 the width and height in pixels.
void SetTexelSizeFromTexture(float* texelSize, const ShaderTexture& texture)
{
    if (!texelSize)
        return;
    texelSize[0] = texture.GetTexelSizeX();
    texelSize[1] = texture.GetTexelSizeY();
    texelSize[2] = float(texture.GetGLWidth());
    texelSize[3] = float(texture.GetGLHeight());
}

// An environment without a texture never matches, even when any dimension is accepted. This is
// what makes LookupTexEnv move on to its next candidate.
bool EnvMatches(const TexEnv* env, int requiredDimension)
{
    return env && env->HasTexture() &&
           (requiredDimension == kTexDimAny || env->GetDimension() == requiredDimension);
}
} // namespace

// The value maps are copied directly, but the texture entries have to be rebuilt: each sheet
// deletes its own environments, and the companion pointers must lead to this sheet's vectors
// instead of the source's.
PropertySheet::PropertySheet(const PropertySheet& other)
    : ThreadSharedObject(other), m_Floats(other.m_Floats), m_Vectors(other.m_Vectors),
      m_Matrices(other.m_Matrices), m_ColorIDs(other.m_ColorIDs), m_Owner(nullptr)
{
    for (const TexEnvs::value_type& entry : other.m_TexEnvs)
    {
        const FastPropertyName name(entry.first);
        TextureProperty& property = m_TexEnvs[entry.first];
        property.texEnv = new TexEnv();
        if (entry.second.texEnv)
            property.texEnv->CopyFrom(*entry.second.texEnv);
        property.texEnv->SetOwnerSheet(this);
        // m_Vectors is already copied, so this normally finds the existing companion and ignores
        // the default. An entry that had no companions in the source gains them here.
        property.scaleOffsetValue = CompanionVector(name, "_ST", kDefaultScaleOffset);
        property.texelSizeValue = CompanionVector(name, "_TexelSize", kDefaultTexelSize);
        property.texEnv->SetScaleOffsetVector(property.scaleOffsetValue);
        for (int i = 0; i < 4; ++i)
        {
            if (entry.second.scaleOffsetValue && property.scaleOffsetValue)
                property.scaleOffsetValue[i] = entry.second.scaleOffsetValue[i];
            if (entry.second.texelSizeValue && property.texelSizeValue)
                property.texelSizeValue[i] = entry.second.texelSizeValue[i];
        }
    }
}

// The sheet owns its environments through raw pointers, so an environment returned by GetTexEnv
// must not be used after the sheet is gone.
PropertySheet::~PropertySheet()
{
    for (TexEnvs::value_type& entry : m_TexEnvs)
        delete entry.second.texEnv;
    m_TexEnvs.clear();
}

void PropertySheet::SetFloat(FastPropertyName name, float value)
{
    m_Floats[name.index] = value;
}

// Returns true only when the name was new to the sheet; an existing value is overwritten in place,
// which keeps companion pointers to it valid.
bool PropertySheet::SetVector(FastPropertyName name, const Vector4f& value)
{
    std::pair<Vectors::iterator, bool> result = m_Vectors.insert(Vectors::value_type(name.index, value));
    if (!result.second)
        result.first->second = value;
    return result.second;
}

void PropertySheet::SetVectorComponent(FastPropertyName name, int component, float value)
{
    if (component < 0 || component > 3)
        return;
    // A vector not yet set starts as all zeros, so setting component 2 to 5 on a new name gives
    // (0, 0, 5, 0).
    Vector4f& v = m_Vectors.emplace(name.index, kDefaultVector).first->second;
    v[component] = value;
}

bool PropertySheet::SetMatrix(FastPropertyName name, const Matrix4x4f& value)
{
    std::pair<Matrices::iterator, bool> result = m_Matrices.insert(Matrices::value_type(name.index, value));
    if (!result.second)
        result.first->second = value;
    return result.second;
}

const float* PropertySheet::FindFloat(FastPropertyName name) const
{
    Floats::const_iterator it = m_Floats.find(name.index);
    return it == m_Floats.end() ? nullptr : &it->second;
}

const Vector4f* PropertySheet::FindVector(FastPropertyName name) const
{
    Vectors::const_iterator it = m_Vectors.find(name.index);
    return it == m_Vectors.end() ? nullptr : &it->second;
}

const Matrix4x4f* PropertySheet::FindMatrix(FastPropertyName name) const
{
    Matrices::const_iterator it = m_Matrices.find(name.index);
    return it == m_Matrices.end() ? nullptr : &it->second;
}

TexEnv* PropertySheet::GetTexEnv(FastPropertyName name) const
{
    TexEnvs::const_iterator it = m_TexEnvs.find(name.index);
    return it == m_TexEnvs.end() ? nullptr : it->second.texEnv;
}

const PropertySheet::TextureProperty* PropertySheet::FindTextureProperty(FastPropertyName name) const
{
    TexEnvs::const_iterator it = m_TexEnvs.find(name.index);
    return it == m_TexEnvs.end() ? nullptr : &it->second;
}

bool PropertySheet::HasProperty(FastPropertyName name) const
{
    return m_Floats.count(name.index) || m_Vectors.count(name.index) || m_Matrices.count(name.index) ||
           m_TexEnvs.count(name.index);
}

// Finds or creates the vector that accompanies a texture: "_MainTex" with "_ST" gives
// "_MainTex_ST". Texture entries keep the returned pointer, so m_Vectors must not move its
// elements when others are inserted.
float* PropertySheet::CompanionVector(FastPropertyName texture, const char* suffix,
                                      const Vector4f& defaultValue)
{
    std::string companion(GetShaderPropertyName(texture.index));
    companion += suffix;
    const FastPropertyName id(GetShaderPropertyID(companion.c_str()));
    // A companion that is itself a built-in vector lives in the device's parameters, so writes
    // through this pointer reach every sheet that uses the name. Without a device the sheet's own
    // storage is used.
    if (id.IsBuiltinVector() && id.BuiltinIndex() < kShaderVecCount)
    {
        if (BuiltinShaderParamValues* builtins = GetBuiltins())
            return builtins->GetWritableVectorParam(id.BuiltinIndex()).GetPtr();
    }
    // Insertion leaves an existing value alone, so a vector set under this name before the texture
    // was added is kept.
    std::pair<Vectors::iterator, bool> result = m_Vectors.insert(Vectors::value_type(id.index, defaultValue));
    return result.first->second.GetPtr();
}

// Creates the environment but no companion vectors. They stay null until a setter goes through
// GetOrCreateTextureProperty, which is why the helpers that write companions accept null.
TexEnv* PropertySheet::AddTextureWithoutCompanions(FastPropertyName name)
{
    TextureProperty& property = m_TexEnvs[name.index];
    if (!property.texEnv)
    {
        property.texEnv = new TexEnv();
        property.texEnv->SetOwnerSheet(this);
    }
    return property.texEnv;
}

// Texture setters call this first. It fills in only what is missing, so it also completes an entry
// made by AddTextureWithoutCompanions, and afterwards both companion pointers are set.
PropertySheet::TextureProperty& PropertySheet::GetOrCreateTextureProperty(FastPropertyName name)
{
    TextureProperty& property = m_TexEnvs[name.index];
    if (!property.texEnv)
    {
        property.texEnv = new TexEnv();
        property.texEnv->SetOwnerSheet(this);
    }
    if (!property.scaleOffsetValue)
        property.scaleOffsetValue = CompanionVector(name, "_ST", kDefaultScaleOffset);
    if (!property.texelSizeValue)
        property.texelSizeValue = CompanionVector(name, "_TexelSize", kDefaultTexelSize);
    property.texEnv->SetScaleOffsetVector(property.scaleOffsetValue);
    return property;
}

// Shared by both texture setters; the property must already have its environment. The line number
// is only passed on to the log message, where it tells the two callers apart.
TexEnv* PropertySheet::AssignTexture(FastPropertyName name, TextureProperty& property, ShaderTexture* texture,
                                     int line)
{
    TexEnv& env = *property.texEnv;
    if (!texture)
    {
        // Clearing a texture also resets both companions, so no scale or size of the previous
        // texture remains.
        env.SetTextureID(0, kTexDimNone, nullptr, property.scaleOffsetValue);
        if (property.scaleOffsetValue)
            CopyVector(property.scaleOffsetValue, kDefaultScaleOffset);
        if (property.texelSizeValue)
            CopyVector(property.texelSizeValue, kDefaultTexelSize);
        return &env;
    }
    env.SetTextureID(texture->GetTextureID(), texture->GetDimension(), texture, property.scaleOffsetValue);
    SetScaleOffsetFromEnv(property.scaleOffsetValue, env);
    SetTexelSizeFromTexture(property.texelSizeValue, *texture);

    const int declared = env.GetDeclaredDimension();
    const int actual = texture->GetDimension();
    // The texture is already in place at this point, so a mismatch is reported but the assignment
    // stands. A property declared with any dimension accepts every texture.
    if (declared != kTexDimAny && actual != declared)
    {
        LogMessageString(
            FormatString("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                         GetTextureDimensionName(actual), GetTextureDimensionName(declared),
                         GetShaderPropertyName(name.index)),
            0, "External/hueframe/Library/properties", line, kLogModeError);
    }
    return &env;
}

TexEnv* PropertySheet::SetTexture(FastPropertyName name, ShaderTexture* texture)
{
    TextureProperty& property = GetOrCreateTextureProperty(name);
    return AssignTexture(name, property, texture, 107);
}

TexEnv* PropertySheet::SetTextureWithPlacement(FastPropertyName name, ShaderTexture* texture, float scaleX,
                                               float scaleY, float offsetX, float offsetY, float pivotX,
                                               float pivotY, float rotation)
{
    TextureProperty& property = GetOrCreateTextureProperty(name);
    TexEnv* env = AssignTexture(name, property, texture, 157);
    // AssignTexture wrote the companion from the previous placement, so the new placement is
    // stored here and the companion is then computed again.
    env->SetOffset(offsetX, offsetY);
    env->SetScale(scaleX, scaleY);
    env->SetPivot(pivotX, pivotY);
    env->SetRotation(rotation);
    SetScaleOffsetFromEnv(property.scaleOffsetValue, *env);
    if (texture)
        SetTexelSizeFromTexture(property.texelSizeValue, *texture);
    return env;
}

void PropertySheet::SetTextureScale(FastPropertyName name, float x, float y)
{
    TextureProperty& property = GetOrCreateTextureProperty(name);
    property.texEnv->SetScale(x, y);
    // The environment keeps the plain scale while the companion holds it times the texel scale: x
    // = 4 with a texel scale of 0.5 stores 2.
    const Vector2f uvScale = property.texEnv->GetTexelScale();
    property.scaleOffsetValue[0] = x * uvScale.x;
    property.scaleOffsetValue[1] = y * uvScale.y;
}

// Offsets go into the companion unscaled, as in SetScaleOffsetFromEnv.
void PropertySheet::SetTextureOffset(FastPropertyName name, float x, float y)
{
    TextureProperty& property = GetOrCreateTextureProperty(name);
    property.texEnv->SetOffset(x, y);
    property.scaleOffsetValue[2] = x;
    property.scaleOffsetValue[3] = y;
}

// The scale-offset companion has no slot for rotation, so only the environment changes.
void PropertySheet::SetTextureRotation(FastPropertyName name, float degrees)
{
    GetOrCreateTextureProperty(name).texEnv->SetRotation(degrees);
}

// Sets one placement value by index and ignores an index out of range before any entry is created.
// Values other than scale and offset reach only the environment.
void PropertySheet::SetTexturePlacementValue(FastPropertyName name, int index, float value)
{
    if (index < 0 || index >= kTexEnvPlacementCount)
        return;
    TextureProperty& property = GetOrCreateTextureProperty(name);
    property.texEnv->SetPlacementValue(index, value);
    const Vector2f uvScale = property.texEnv->GetTexelScale();
    // The offset constants double as companion slots below, so they must stay equal to 2 and 3,
    // the slots SetScaleOffsetFromEnv uses.
    if (index == kTexEnvScaleX)
        property.scaleOffsetValue[0] = value * uvScale.x;
    else if (index == kTexEnvScaleY)
        property.scaleOffsetValue[1] = value * uvScale.y;
    else if (index == kTexEnvOffsetX || index == kTexEnvOffsetY)
        property.scaleOffsetValue[index] = value;
}

// An estimate from entry counts; texture environments behind the pointers are not followed. Two
// vectors, one matrix, one texture and three floats with no color IDs give 132 + 40 + 68 + 16 + 24
// = 280.
int PropertySheet::GetMemorySize() const
{
    return int(132 + 20 * m_Vectors.size() + 68 * m_Matrices.size() + 16 * m_TexEnvs.size() +
               8 * (m_Floats.size() + m_ColorIDs.size()));
}

// Lookups ------------------------------------------------------------------------------------------------

namespace
{
// The lookup order shared by floats, vectors and matrices: unset, built-in of the matching kind, the sheet,
// the global sheet, the default.
template <class T, class BuiltinFunc, class FindFunc>
const T* LookupValue(const PropertySheet* sheet, FastPropertyName name, int* outSource, const T& defaultValue,
                     bool builtinKindMatches, BuiltinFunc builtin, FindFunc find)
{
    // The default's address is returned, so callers must pass an object that outlives the call,
    // not a temporary.
    if (!name.IsValid())
    {
        SetSource(outSource, kPropertyUnset);
        return &defaultValue;
    }
    // A built-in name is settled here and never searched for in the sheets. Asking for the wrong
    // kind, such as a float under a built-in matrix name, yields the default and
    // kPropertyNotFound.
    if (name.IsBuiltin())
    {
        const T* value = builtinKindMatches ? builtin(name.BuiltinIndex()) : nullptr;
        SetSource(outSource, value ? kPropertyFromBuiltin : kPropertyNotFound);
        return value ? value : &defaultValue;
    }
    // The given sheet comes before the global one, so a local value overrides a global value of
    // the same name. A null sheet is simply skipped.
    if (const T* value = sheet ? find(*sheet) : nullptr)
    {
        SetSource(outSource, kPropertyFromSheet);
        return value;
    }
    const PropertySheet* global = GetGlobalProperties();
    if (const T* value = global ? find(*global) : nullptr)
    {
        SetSource(outSource, kPropertyFromGlobal);
        return value;
    }
    SetSource(outSource, kPropertyNotFound);
    return &defaultValue;
}

const Vector4f* BuiltinVector(int index)
{
    BuiltinShaderParamValues* builtins = GetBuiltins();
    return (builtins && index < kShaderVecCount) ? &builtins->GetVectorParam(index) : nullptr;
}
} // namespace

// There are no separate built-in floats: a float lookup on a built-in vector name reads its x
// component.
const float* LookupFloat(const PropertySheet* sheet, FastPropertyName name, int* outSource)
{
    return LookupValue<float>(
        sheet, name, outSource, kDefaultFloat, name.IsBuiltinVector(),
        [](int index)
        {
            const Vector4f* v = BuiltinVector(index);
            return v ? &v->x : nullptr;
        },
        [name](const PropertySheet& s) { return s.FindFloat(name); });
}

const Vector4f* LookupVector(const PropertySheet* sheet, FastPropertyName name, int* outSource)
{
    return LookupValue<Vector4f>(sheet, name, outSource, kDefaultVector, name.IsBuiltinVector(),
                                 &BuiltinVector,
                                 [name](const PropertySheet& s) { return s.FindVector(name); });
}

// A name that is not found yields the identity matrix, so the result can be used without a null
// check.
const Matrix4x4f* LookupMatrix(const PropertySheet* sheet, FastPropertyName name, int* outSource)
{
    return LookupValue<Matrix4x4f>(
        sheet, name, outSource, Matrix4x4f::identity, name.IsBuiltinMatrix(),
        [](int index) -> const Matrix4x4f*
        {
            BuiltinShaderParamValues* builtins = GetBuiltins();
            return (builtins && index < kShaderMatCount) ? &builtins->GetMatrixParam(index) : nullptr;
        },
        [name](const PropertySheet& s) { return s.FindMatrix(name); });
}

// Reports the dimension and texture-coordinate generation of a texture property, or -1 for both
// when no environment is found.
void LookupTextureInfo(const PropertySheet* sheet, FastPropertyName name, int& outDimension, int& outTexGen)
{
    outDimension = -1;
    outTexGen = -1;
    const TexEnv* env = nullptr;
    if (name.IsBuiltin())
    {
        if (name.IsBuiltinTexture())
            env = GetBuiltinTexEnv(name.BuiltinIndex());
    }
    else if (name.IsValid())
    {
        // An entry in the given sheet wins even when it holds no texture, because only a missing
        // entry leads on to the global sheet. LookupTexEnv differs in skipping empty entries.
        if (sheet)
            env = sheet->GetTexEnv(name);
        if (!env && GetGlobalProperties())
            env = GetGlobalProperties()->GetTexEnv(name);
    }
    if (env)
    {
        outDimension = env->GetDimension();
        outTexGen = env->GetTexGen();
    }
}

// Finds an environment that has a texture of the required dimension. The order is built-in, the
// sheet's own entry, the default texture named by that entry, the global sheet and finally the
// default for the dimension. An unset name is reported as kPropertyNotFound here.
TexEnv* LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int requiredDimension, int* outSource)
{
    if (name.IsBuiltin())
    {
        TexEnv* builtin = name.IsBuiltinTexture() ? GetBuiltinTexEnv(name.BuiltinIndex()) : nullptr;
        if (EnvMatches(builtin, requiredDimension))
        {
            SetSource(outSource, kPropertyFromBuiltin);
            return builtin;
        }
        // A built-in name of another kind can never name a texture, so the search ends. A built-in
        // texture that did not match carries on to the steps below.
        if (!name.IsBuiltinTexture())
        {
            SetSource(outSource, kPropertyNotFound);
            return GetDefaultTexEnv(requiredDimension);
        }
    }
    if (name.IsValid())
    {
        PropertySheet* global = GetGlobalProperties();
        TexEnv* own = sheet ? sheet->GetTexEnv(name) : nullptr;
        if (EnvMatches(own, requiredDimension))
        {
            SetSource(outSource, kPropertyFromSheet);
            return own;
        }
        // The named default stands in only for an empty entry. An entry whose texture has the
        // wrong dimension skips this and goes on to the global sheet.
        if (own && !own->HasTexture() && own->GetDefaultTextureProperty() != -1)
        {
            const FastPropertyName defaultName(own->GetDefaultTextureProperty());
            // A built-in default is read from the device and any other from the global sheet. If
            // neither matches, the search continues under the original name.
            if (defaultName.IsBuiltinTexture())
            {
                TexEnv* builtin = GetBuiltinTexEnv(defaultName.BuiltinIndex());
                if (EnvMatches(builtin, requiredDimension))
                {
                    SetSource(outSource, kPropertyFromBuiltin);
                    return builtin;
                }
            }
            else if (global)
            {
                TexEnv* fallback = global->GetTexEnv(defaultName);
                if (EnvMatches(fallback, requiredDimension))
                {
                    SetSource(outSource, kPropertyFromGlobal);
                    return fallback;
                }
            }
        }
        TexEnv* fromGlobal = global ? global->GetTexEnv(name) : nullptr;
        if (EnvMatches(fromGlobal, requiredDimension))
        {
            SetSource(outSource, kPropertyFromGlobal);
            return fromGlobal;
        }
    }
    SetSource(outSource, kPropertyNotFound);
    return GetDefaultTexEnv(requiredDimension);
}

// Null when there is no device or the index is out of range; EnvMatches and LookupTextureInfo both
// accept that null.
TexEnv* GetBuiltinTexEnv(int index)
{
    BuiltinShaderParamValues* builtins = GetBuiltins();
    if (!builtins || index < 0 || index >= kShaderTexEnvCount)
        return nullptr;
    return &builtins->GetTexEnvParam(index);
}
