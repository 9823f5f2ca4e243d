#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Utilities/LinkedList.h"

class PropertySheet;
class ShaderTexture;
struct ParsedTextureDefault;

// What a device needs to set one texture unit.
struct TextureUnitDescription
{
    TextureID texID;
    int32_t unit;
    float bias;
    uint8_t dimAndTexGen; // dimension in bits 0-3, texgen mode in bits 4-7
    uint8_t flags;        // bit 0: the matrix is the identity
    Matrix4x4f matrix;

    int GetDimension() const { return dimAndTexGen & 0x0F; }
    int GetTexGen() const { return dimAndTexGen >> 4; }
    bool IsIdentity() const { return (flags & 1) != 0; }
};

enum TexEnvPlacement
{
    kTexEnvScaleX = 0,
    kTexEnvScaleY,
    kTexEnvOffsetX,
    kTexEnvOffsetY,
    kTexEnvPivotX,
    kTexEnvPivotY,
    kTexEnvRotation,
    kTexEnvPlacementCount
};

// Everything a texture property contributes when a pass samples it.
class TexEnv
{
public:
    TexEnv();
    TexEnv(const TexEnv&) = delete;
    TexEnv& operator=(const TexEnv&) = delete;
    ~TexEnv();

    void InitFromDefault(const ParsedTextureDefault& source);
    void CopyFrom(const TexEnv& other);

    void SetTextureID(TextureID texture, int dimension, ShaderTexture* textureObject,
                      float* scaleOffsetVector);
    // Assigns a texture (or none); the texel-size record and built-in vector i (when not -1) receive the
    // texture's (1 / width, 1 / height, width, height).
    void SetTexture(ShaderTexture* texture, Vector4f* outTexelSize, int builtinVectorIndex);
    void SetEffectiveTexture(TextureID texture, float texelScaleX, float texelScaleY);

    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    void SetPivot(float x, float y);
    void SetRotation(float degrees);
    void SetPlacementValue(int index, float value);
    void SetMatrix(const float matrix[16]);
    void SetTexGen(int mode) { m_TexGenMode = mode; }
    void SetMatrixProperty(int property);

    void SetTexelScale(float x, float y);
    void SetMipBias(float bias);

    // The texture matrix (from the matrix property, when set) with the texel scale applied.
    bool GetMatrix(const PropertySheet* sheet, Matrix4x4f& outMatrix) const;
    TextureUnitDescription MakeUnitDescription(int unit, const PropertySheet* sheet);

    void SetOwnerSheet(PropertySheet* sheet) { m_OwnerSheet = sheet; }
    PropertySheet* GetOwnerSheet() const { return m_OwnerSheet; }
    void SetScaleOffsetVector(float* v) { m_ScaleOffsetVector = v; }
    float* GetScaleOffsetVector() const { return m_ScaleOffsetVector; }
    void SetDimensions(int dimension, int declaredDimension)
    {
        m_Dimension = dimension;
        m_DeclaredDimension = declaredDimension;
    }

    int GetDimension() const { return m_Dimension; }
    int GetDeclaredDimension() const { return m_DeclaredDimension; }
    TextureID GetTextureID() const { return m_Texture; }
    TextureID GetEffectiveTextureID() const { return m_EffectiveTexture; }
    bool HasTexture() const { return m_Texture != 0; }
    // Linked into the assigned texture's list of users.
    bool IsLinkedToTexture() const { return m_UserLink.IsInList(); }
    Vector2f GetTexelScale() const { return m_TexelScale; }
    float GetMipBias() const { return m_MipBias; }
    const Matrix4x4f& GetOwnMatrix() const { return m_Matrix; }
    int GetMatrixProperty() const { return m_MatrixProperty; }
    float GetPlacementValue(int index) const { return m_Placement[index]; }
    bool IsIdentity() const { return m_IsIdentity; }
    int GetTexGen() const { return m_TexGenMode; }
    int GetDefaultTextureProperty() const { return m_DefaultTextureProperty; }

private:
    void UpdateMatrix();
    void MarkOwnerChanged();

    int m_Dimension = kTexDimNone;
    int m_DeclaredDimension = kTexDimAny;
    TextureID m_Texture = 0;
    TextureID m_EffectiveTexture = 0;
    ListNode<TexEnv> m_UserLink{this};
    PropertySheet* m_OwnerSheet = nullptr;
    float* m_ScaleOffsetVector = nullptr;
    Vector2f m_TexelScale{1.0f, 1.0f};
    float m_MipBias = 0.0f;
    Matrix4x4f m_Matrix;
    int m_MatrixProperty = -1;
    float m_Placement[kTexEnvPlacementCount] = {1, 1, 0, 0, 0, 0, 0};
    bool m_IsIdentity = true;
    int m_TexGenMode = kTexGenDisabled;
    int m_DefaultTextureProperty = -1;
};

// Name of a texture dimension in messages ("NONE", "1D", "2D", "3D", "cubemap", "any").
const char* GetTextureDimensionName(int dimension);

// Puts a unit description on the device: texture, transform (units 0-7 only), bias.
void ApplyTextureUnit(int unit, const TextureUnitDescription& description);

bool IsTextureDimensionSupported(int dimension);

// The engine's built-in default texture of a dimension (1-5), supplied by the texture code; 0 until then.
typedef TextureID (*DefaultTextureForDimensionFunc)(int dimension);
void SetDefaultTextureForDimensionFunc(DefaultTextureForDimensionFunc func);
TextureID GetDefaultTextureForDimension(int dimension);
