/*
 * Holds the state of one texture property and turns it into a TextureUnitDescription that
 * ApplyTextureUnit puts on the device. Assigning a texture stores its ID, scale and mip bias and
 * links the environment into the texture's user list, through which later changes come back to
 * SetTexelScale and SetMipBias. The placement setters rebuild m_Matrix from m_Placement, and
 * GetMatrix combines that matrix, or a matrix property, with the texel scale. Once cleared,
 * m_IsIdentity is set again only by InitFromDefault or CopyFrom, so false does not prove that the
 * matrix differs from the identity.
 */
#include "External/hueframe/Library/TexEnv.h"
#include "External/hueframe/Library/FastPropertyName.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/PropertySheet.h"
#include "External/hueframe/Library/ShaderTexture.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstring>

namespace
{
DefaultTextureForDimensionFunc s_DefaultTextureFunc = nullptr;

void CheckDimension(int textureDimension, int declaredDimension)
{
    if (declaredDimension == kTexDimAny || textureDimension == declaredDimension)
        return;
    // A mismatch is only logged; the assignment in SetTextureID stands.
    LogMessageString(FormatString("Error assigning %s texture to %s texture property: Dimensions must match",
                                  GetTextureDimensionName(textureDimension),
                                  GetTextureDimensionName(declaredDimension)),
                     0, "External/hueframe/Library/texenv", 221, kLogModeError);
}
} // namespace

const char* GetTextureDimensionName(int dimension)
{
    static const char* const kNames[kTexDimCount] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};
    return (dimension >= 0 && dimension < kTexDimCount) ? kNames[dimension] : "NONE";
}

void SetDefaultTextureForDimensionFunc(DefaultTextureForDimensionFunc func)
{
    s_DefaultTextureFunc = func;
}

TextureID GetDefaultTextureForDimension(int dimension)
{
    return s_DefaultTextureFunc ? s_DefaultTextureFunc(dimension) : 0;
}

TexEnv::TexEnv() = default;

TexEnv::~TexEnv() = default;

void TexEnv::InitFromDefault(const ParsedTextureDefault& source)
{
    m_UserLink.RemoveFromList();
    m_Texture = 0;
    m_EffectiveTexture = 0;
    m_DefaultTextureProperty = GetShaderPropertyID(source.defaultName.c_str());
    m_Matrix.SetIdentity();
    m_MatrixProperty = source.matrixName.empty() ? -1 : GetShaderPropertyID(source.matrixName.c_str());
    const float placement[kTexEnvPlacementCount] = {1, 1, 0, 0, 0, 0, 0};
    memcpy(m_Placement, placement, sizeof(m_Placement));
    m_TexelScale = Vector2f(1.0f, 1.0f);
    m_MipBias = 0.0f;
    m_IsIdentity = source.matrixName.empty();
    m_TexGenMode = source.texGenMode;
    m_Dimension = m_DeclaredDimension = source.dimension;
}

void TexEnv::CopyFrom(const TexEnv& other)
{
    m_Texture = other.m_Texture;
    m_EffectiveTexture = other.m_EffectiveTexture;
    m_Matrix = other.m_Matrix;
    m_MatrixProperty = other.m_MatrixProperty;
    memcpy(m_Placement, other.m_Placement, sizeof(m_Placement));
    m_IsIdentity = other.m_IsIdentity;
    m_TexelScale = other.m_TexelScale;
    m_MipBias = other.m_MipBias;
    m_TexGenMode = other.m_TexGenMode;
    m_Dimension = other.m_Dimension;
    m_DeclaredDimension = other.m_DeclaredDimension;
    m_DefaultTextureProperty = other.m_DefaultTextureProperty;
    // The copy belongs to no sheet yet, so it must not write into the source's vector or mark the
    // source's owner stale.
    m_OwnerSheet = nullptr;
    m_ScaleOffsetVector = nullptr;
    // A copy of a linked environment joins the same texture's list beside the source, so it hears
    // of the same changes.
    if (other.m_UserLink.IsInList())
        m_UserLink.InsertInList(other.m_UserLink.GetNext());
    else
        m_UserLink.RemoveFromList();
}

void TexEnv::SetTextureID(TextureID texture, int dimension, ShaderTexture* textureObject,
                          float* scaleOffsetVector)
{
    m_Texture = texture;
    m_ScaleOffsetVector = scaleOffsetVector;
    if (texture)
        m_EffectiveTexture = texture;
    else
    {
        // m_Texture keeps 0 when none is assigned, so HasTexture stays false even if a fallback
        // supplies m_EffectiveTexture.
        m_EffectiveTexture = 0;
        const FastPropertyName defaultName(m_DefaultTextureProperty);
        const TexEnv* fallback = nullptr;
        if (defaultName.IsBuiltinTexture())
            fallback = GetBuiltinTexEnv(defaultName.BuiltinIndex());
        else if (defaultName.IsValid() && GetGlobalProperties())
            fallback = GetGlobalProperties()->GetTexEnv(defaultName);
        // The fallback's ID is copied at this moment; a later change of the default texture is not
        // passed on from here.
        if (fallback && fallback != this)
            m_EffectiveTexture = fallback->m_EffectiveTexture;
    }
    m_Dimension = dimension;
    // Without a texture object these neutral values stay, because a bare ID tells nothing of scale
    // or bias.
    m_TexelScale = Vector2f(1.0f, 1.0f);
    m_MipBias = 0.0f;
    if (textureObject)
    {
        m_TexelScale = textureObject->GetUVScale();
        m_MipBias = textureObject->GetMipBias();
        textureObject->GetTexEnvUsers().PushBack(m_UserLink);
        CheckDimension(textureObject->GetDimension(), m_DeclaredDimension);
    }
    else
        m_UserLink.RemoveFromList();
}

void TexEnv::SetTexture(ShaderTexture* texture, Vector4f* outTexelSize, int builtinVectorIndex)
{
    if (!texture)
    {
        SetTextureID(0, kTexDimNone, nullptr, nullptr);
        return;
    }
    // Passing the current vector back keeps it, since SetTextureID overwrites the pointer; the
    // null path above drops it.
    SetTextureID(texture->GetTextureID(), texture->GetDimension(), texture, m_ScaleOffsetVector);
    const Vector4f texelSize(texture->GetTexelSizeX(), texture->GetTexelSizeY(), float(texture->GetGLWidth()),
                             float(texture->GetGLHeight()));
    if (outTexelSize)
        *outTexelSize = texelSize;
    if (builtinVectorIndex >= 0 && builtinVectorIndex < kShaderVecCount)
    {
        if (GfxDevice* device = GetGfxDevicePtr())
            device->GetBuiltinParamValues().SetVectorParam(builtinVectorIndex, texelSize);
    }
}

void TexEnv::SetEffectiveTexture(TextureID texture, float texelScaleX, float texelScaleY)
{
    m_EffectiveTexture = texture;
    m_TexelScale = Vector2f(texelScaleX, texelScaleY);
    m_MipBias = 0.0f;
    m_ScaleOffsetVector = nullptr;
    // Unlinked, so that a notice from the earlier texture cannot overwrite the scale and bias set
    // here.
    m_UserLink.RemoveFromList();
}

// Builds a column-major matrix that scales, then rotates, then moves the result so that the pivot
// lands on pivot + offset. With scale 2, pivot 0.5, offset 0.25 and no rotation, m_Matrix[12] is
// 0.5 + 0.25 - 0.5 * 2 = -0.25, and u = 0.5 maps to 2 * 0.5 - 0.25 = 0.75.
void TexEnv::UpdateMatrix()
{
    const float sx = m_Placement[kTexEnvScaleX];
    const float sy = m_Placement[kTexEnvScaleY];
    const float ox = m_Placement[kTexEnvOffsetX];
    const float oy = m_Placement[kTexEnvOffsetY];
    const float px = m_Placement[kTexEnvPivotX];
    const float py = m_Placement[kTexEnvPivotY];
    const float rotation = m_Placement[kTexEnvRotation];
    float c = 1.0f;
    float s = 0.0f;
    if (rotation != 0.0f)
    {
        const float theta = rotation / 360.0f * 2.0f * 3.14159265358979f;
        c = std::cos(theta);
        s = std::sin(theta);
    }
    m_Matrix.SetIdentity();
    m_Matrix[0] = c * sx;
    m_Matrix[4] = s * sy;
    m_Matrix[12] = px + ox - px * c * sx - py * s * sy;
    m_Matrix[1] = -s * sx;
    m_Matrix[5] = c * sy;
    m_Matrix[13] = py + oy + px * s * sx - py * c * sy;
}

void TexEnv::SetScale(float x, float y)
{
    // When both values are within a millionth of 1 they are snapped to it and m_IsIdentity is left
    // as it was. For (1, 2) the else branch stores both and clears the flag.
    if (std::fabs(x - 1.0f) < 1e-6f && std::fabs(y - 1.0f) < 1e-6f)
    {
        m_Placement[kTexEnvScaleX] = 1.0f;
        m_Placement[kTexEnvScaleY] = 1.0f;
    }
    else
    {
        m_Placement[kTexEnvScaleX] = x;
        m_Placement[kTexEnvScaleY] = y;
        m_IsIdentity = false;
    }
    UpdateMatrix();
}

void TexEnv::SetOffset(float x, float y)
{
    if (std::fabs(x) < 1e-6f && std::fabs(y) < 1e-6f)
    {
        m_Placement[kTexEnvOffsetX] = 0.0f;
        m_Placement[kTexEnvOffsetY] = 0.0f;
    }
    else
    {
        m_Placement[kTexEnvOffsetX] = x;
        m_Placement[kTexEnvOffsetY] = y;
        m_IsIdentity = false;
    }
    UpdateMatrix();
}

void TexEnv::SetRotation(float degrees)
{
    m_Placement[kTexEnvRotation] = degrees;
    // The negated test also clears the flag for NaN, for which a plain >= would be false.
    if (!(std::fabs(degrees) < 1e-6f))
        m_IsIdentity = false;
    UpdateMatrix();
}

void TexEnv::SetPivot(float x, float y)
{
    // m_IsIdentity is left alone: with scale 1 and no rotation the pivot terms cancel, px - px * 1
    // = 0.
    m_Placement[kTexEnvPivotX] = x;
    m_Placement[kTexEnvPivotY] = y;
    UpdateMatrix();
}

void TexEnv::SetPlacementValue(int index, float value)
{
    if (index < 0 || index >= kTexEnvPlacementCount)
        return;
    m_IsIdentity = false;
    m_Placement[index] = value;
    UpdateMatrix();
}

void TexEnv::SetMatrix(const float matrix[16])
{
    m_MatrixProperty = -1;
    // m_Placement is not updated, so the next placement setter rebuilds m_Matrix and replaces this
    // one.
    m_Matrix = Matrix4x4f(matrix);
    m_IsIdentity = false;
}

void TexEnv::SetMatrixProperty(int property)
{
    m_MatrixProperty = property;
    // Going back to -1 exposes m_Matrix again but does not restore the flag.
    if (property != -1)
        m_IsIdentity = false;
}

// Tells the owner of the sheet that pass data built from the old scale or bias is out of date.
void TexEnv::MarkOwnerChanged()
{
    if (m_OwnerSheet && m_OwnerSheet->GetOwner())
        m_OwnerSheet->GetOwner()->SetPassDataStale();
}

void TexEnv::SetTexelScale(float x, float y)
{
    m_TexelScale = Vector2f(x, y);
    if (m_ScaleOffsetVector)
    {
        // The vector holds the product: a texel scale of 0.5 with a placement scale of 2 stores 1.
        m_ScaleOffsetVector[0] = x * m_Placement[kTexEnvScaleX];
        m_ScaleOffsetVector[1] = y * m_Placement[kTexEnvScaleY];
        m_ScaleOffsetVector[2] = m_Placement[kTexEnvOffsetX];
        m_ScaleOffsetVector[3] = m_Placement[kTexEnvOffsetY];
    }
    MarkOwnerChanged();
}

void TexEnv::SetMipBias(float bias)
{
    m_MipBias = bias;
    MarkOwnerChanged();
}

bool TexEnv::GetMatrix(const PropertySheet* sheet, Matrix4x4f& outMatrix) const
{
    bool identity = m_IsIdentity;
    if (m_MatrixProperty != -1)
    {
        outMatrix = *LookupMatrix(sheet, FastPropertyName(m_MatrixProperty));
        identity = false;
    }
    else
        outMatrix = m_Matrix;
    if (m_TexelScale.x != 1.0f || m_TexelScale.y != 1.0f)
    {
        // Scales the first two rows, translation included: with x = 0.5, a u translation of 0.5
        // becomes 0.25.
        for (int column = 0; column < 4; ++column)
        {
            outMatrix[column * 4 + 0] *= m_TexelScale.x;
            outMatrix[column * 4 + 1] *= m_TexelScale.y;
        }
        identity = false;
    }
    return identity;
}

TextureUnitDescription TexEnv::MakeUnitDescription(int unit, const PropertySheet* sheet)
{
    TextureUnitDescription description;
    memset(static_cast<void*>(&description), 0, sizeof(description));
    // With neither a texture nor a fallback, the built-in default is looked up and stored, so
    // later calls skip this branch once a nonzero ID is found.
    if (m_EffectiveTexture == 0)
    {
        if (m_DeclaredDimension != kTexDimNone)
            m_EffectiveTexture = GetDefaultTextureForDimension(m_DeclaredDimension);
        if (m_Dimension == kTexDimNone || m_Dimension == kTexDimAny)
            m_Dimension = kTexDim2D;
    }
    description.texID = m_EffectiveTexture;
    description.unit = unit;
    // Dimension 2 with texgen mode 4 packs to 2 + 4 * 16 = 66.
    description.dimAndTexGen = uint8_t((m_Dimension & 0x0F) | ((m_TexGenMode & 0x0F) << 4));
    description.bias = m_MipBias;
    const bool identity = GetMatrix(sheet, description.matrix);
    description.flags = identity ? 1 : 0;
    return description;
}

void ApplyTextureUnit(int unit, const TextureUnitDescription& description)
{
    GfxDevice* device = GetGfxDevicePtr();
    if (!device)
        return;
    device->SetTexture(unit, description.texID, description.GetDimension());
    // Units past the limit still get a texture and a bias, but no transform.
    if (unit >= 0 && unit < kMaxSupportedTextureUnits)
        device->SetTextureTransform(unit, description.GetDimension(), description.GetTexGen(),
                                    description.IsIdentity(), description.matrix.GetPtr());
    device->SetTextureBias(unit, description.bias);
}

bool IsTextureDimensionSupported(int dimension)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (dimension == kTexDim3D)
        return caps.has3DTexture;
    if (dimension == kTexDimCUBE)
        return caps.hasCubeMaps;
    // Only 3D and cube textures depend on device capabilities; other values pass, known or not.
    return true;
}
