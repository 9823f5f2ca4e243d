#pragma once

#include "External/hueframe/Library/FastPropertyName.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

#include <atomic>
#include <map>
#include <set>

class ShaderTexture;
class TexEnv;

// Base of reference-counted library objects: the count starts at 1; the release that brings it to 0
// deletes the object.
class ThreadSharedObject
{
public:
    ThreadSharedObject() = default;
    ThreadSharedObject(const ThreadSharedObject&) : m_RefCount(1) {}
    ThreadSharedObject& operator=(const ThreadSharedObject&) = delete;
    virtual ~ThreadSharedObject() = default;

    void AddRef() { m_RefCount.fetch_add(1, std::memory_order_seq_cst); }
    void Release()
    {
        if (m_RefCount.fetch_sub(1, std::memory_order_seq_cst) == 1)
            delete this;
    }
    int GetRefCount() const { return m_RefCount.load(); }

private:
    std::atomic<int> m_RefCount{1};
};

// The owner of a sheet (a material) learns that a texture's coordinate scale or mip bias changed.
class PropertySheetOwner
{
public:
    virtual void SetPassDataStale() = 0;

protected:
    ~PropertySheetOwner() = default;
};

// Property values of one material, or of the whole engine (the global sheet).
class PropertySheet : public ThreadSharedObject
{
public:
    struct TextureProperty
    {
        TexEnv* texEnv = nullptr;
        float* scaleOffsetValue = nullptr; // the "_ST" companion
        float* texelSizeValue = nullptr;   // the "_TexelSize" companion
    };

    typedef std::map<int, float> Floats;
    typedef std::map<int, Vector4f> Vectors;
    typedef std::map<int, Matrix4x4f> Matrices;
    typedef std::map<int, TextureProperty> TexEnvs;
    typedef std::set<int> ColorIDs;

    PropertySheet() = default;
    PropertySheet(const PropertySheet& other);
    ~PropertySheet() override;

    void SetFloat(FastPropertyName name, float value);
    bool SetVector(FastPropertyName name, const Vector4f& value);
    void SetVectorComponent(FastPropertyName name, int component, float value);
    bool SetMatrix(FastPropertyName name, const Matrix4x4f& value);

    const float* FindFloat(FastPropertyName name) const;
    const Vector4f* FindVector(FastPropertyName name) const;
    const Matrix4x4f* FindMatrix(FastPropertyName name) const;
    TexEnv* GetTexEnv(FastPropertyName name) const;
    const TextureProperty* FindTextureProperty(FastPropertyName name) const;
    bool HasProperty(FastPropertyName name) const;

    void AddColorProperty(FastPropertyName name) { m_ColorIDs.insert(name.index); }
    bool IsColorProperty(FastPropertyName name) const { return m_ColorIDs.count(name.index) != 0; }

    TextureProperty& GetOrCreateTextureProperty(FastPropertyName name);
    // A texture entry with no scale-offset and texel-size companions (a shader's default properties).
    TexEnv* AddTextureWithoutCompanions(FastPropertyName name);
    TexEnv* SetTexture(FastPropertyName name, ShaderTexture* texture);
    TexEnv* SetTextureWithPlacement(FastPropertyName name, ShaderTexture* texture, float scaleX, float scaleY,
                                    float offsetX, float offsetY, float pivotX, float pivotY, float rotation);
    void SetTextureScale(FastPropertyName name, float x, float y);
    void SetTextureOffset(FastPropertyName name, float x, float y);
    void SetTextureRotation(FastPropertyName name, float degrees);
    void SetTexturePlacementValue(FastPropertyName name, int index, float value);

    // Byte estimate for the memory statistics.
    int GetMemorySize() const;

    void SetOwner(PropertySheetOwner* owner) { m_Owner = owner; }
    PropertySheetOwner* GetOwner() const { return m_Owner; }

    const Floats& GetFloatsMap() const { return m_Floats; }
    const Vectors& GetVectorMap() const { return m_Vectors; }
    const Matrices& GetMatrixMap() const { return m_Matrices; }
    const TexEnvs& GetTexEnvsMap() const { return m_TexEnvs; }
    const ColorIDs& GetColorIDs() const { return m_ColorIDs; }

private:
    // The companion vector (texture name + suffix): the device's built-in vector of that name, or the
    // sheet's vector, inserted with the default when missing.
    float* CompanionVector(FastPropertyName texture, const char* suffix, const Vector4f& defaultValue);
    TexEnv* AssignTexture(FastPropertyName name, TextureProperty& property, ShaderTexture* texture, int line);

    Floats m_Floats;
    Vectors m_Vectors;
    Matrices m_Matrices;
    TexEnvs m_TexEnvs;
    ColorIDs m_ColorIDs;
    PropertySheetOwner* m_Owner = nullptr;
};

// Where a looked-up value came from.
enum PropertySource
{
    kPropertyFromSheet = 0,
    kPropertyFromGlobal = 1,
    kPropertyFromBuiltin = 2,
    kPropertyUnset = 3,
    kPropertyNotFound = 4,
};

// Lookups through the sheet (may be null), the global sheet and the device's built-ins. A built-in ID is
// answered only by the table of its own kind; another kind gives the default value (source 4).
const float* LookupFloat(const PropertySheet* sheet, FastPropertyName name, int* outSource = nullptr);
const Vector4f* LookupVector(const PropertySheet* sheet, FastPropertyName name, int* outSource = nullptr);
const Matrix4x4f* LookupMatrix(const PropertySheet* sheet, FastPropertyName name, int* outSource = nullptr);
// (current dimension, texture-generation mode) of a texture property; (-1, -1) when nothing is found.
void LookupTextureInfo(const PropertySheet* sheet, FastPropertyName name, int& outDimension, int& outTexGen);
// An environment with a texture of the required dimension (5: any), else the default one of that dimension.
TexEnv* LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int requiredDimension,
                     int* outSource = nullptr);

// The engine-wide sheet (null before InitializeHueframe).
PropertySheet* GetGlobalProperties();
// The default environment of a dimension (0..5).
TexEnv* GetDefaultTexEnv(int dimension);

// The built-in environment of a built-in texture index, or null without a device.
TexEnv* GetBuiltinTexEnv(int index);
