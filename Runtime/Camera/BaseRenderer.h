#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/AABB.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"
#include "Runtime/Serialize/SerializationTypes.h"
#include "Runtime/Utilities/dynamic_array.h"

class Component;
class LODGroup;
class Material;
class Shader;
class ChannelAssigns;

typedef int SceneHandle;
constexpr SceneHandle kInvalidSceneHandle = -1;

// What the render loops, the culler and the scene keep per renderer.
struct TransformInfo
{
    Matrix4x4f worldMatrix;
    AABB worldAABB;
    AABB localAABB;
    float invScale = 1.0f;
    int transformType = 0;
};

// Per-renderer property values that apply to its own draws only.
struct RendererPropertyBlock
{
    enum
    {
        kFloat = 257,
        kVector = 1025,
        kMatrix = 1028,
    };
    struct Entry
    {
        int nameID;
        UInt16 type;
        int offset; // into values, in floats
    };
    dynamic_array<Entry> entries;
    dynamic_array<float> values;

    void AddFloat(int nameID, float value);
    void AddVector(int nameID, const float value[4]);
    void AddMatrix(int nameID, const float value[16]);
};

// The property names a subshader's passes use (the shader side fills this; null: none listed).
typedef void SubShaderPropertyNamesFunction(Shader& shader, int subShaderIndex, dynamic_array<int>& outNames);
void SetSubShaderPropertyNamesFunction(SubShaderPropertyNamesFunction* function);
SubShaderPropertyNamesFunction* GetSubShaderPropertyNamesFunction();
// The player's: the properties the passes of the compiled subshader read (fixed-function values, texture
// stages, the programs' uniforms and samplers).
void CollectSubShaderPropertyNames(Shader& shader, int subShaderIndex, dynamic_array<int>& names);

class BaseRenderer
{
public:
    enum
    {
        kRendererMesh = 1,
        kRendererSkinnedMesh = 2,
        kRendererParticle = 4,
    };

    explicit BaseRenderer(int kind);
    virtual ~BaseRenderer();

    virtual void Render(int subsetIndex, const ChannelAssigns& channels) = 0;
    virtual void UpdateTransformInfo() = 0;
    virtual void RendererBecameVisible() { m_IsVisibleInScene = true; }
    virtual void RendererBecameInvisible() { m_IsVisibleInScene = false; }
    virtual int GetLayer() const = 0;
    virtual float GetSortingFudge() const { return 0.0f; }
    virtual int GetMaterialCount() const = 0;
    virtual PPtr<Material> GetMaterial(int index) const = 0;
    virtual int GetSubsetIndex(int materialIndex) const { return materialIndex; }
    virtual int GetStaticBatchIndex() const { return 0; }

    // What the renderer component implements for the scene registry and the LOD groups.
    virtual Component* GetRendererComponent() = 0;
    virtual SceneHandle GetSceneHandle() const = 0;
    virtual void SetSceneHandle(SceneHandle handle) = 0;
    virtual LODGroup* GetLODGroup() const = 0;
    virtual void SetLODGroup(LODGroup* group) = 0;

    void GetWorldAABB(AABB& out);
    const TransformInfo& GetTransformInfo() const { return m_TransformInfo; }
    // Brings the transform information up to date when either dirty flag is set.
    void UpdateTransformInfoIfDirty();

    int GetLightmapIndex() const { return m_LightmapIndex == 255 ? -1 : m_LightmapIndex; }
    void SetLightmapIndex(int index);
    bool IsLightmapped() const { return m_LightmapIndex < 254; }
    Vector4f GetLightmapScaleOffsetForDrawing() const;
    const Vector4f& GetLightmapST() const { return m_LightmapST; }
    void SetLightmapST(const Vector4f& st) { m_LightmapST = st; }
    UInt8 GetRendererKind() const { return m_RendererKind; }
    bool GetCastShadows() const { return m_CastShadows; }
    bool GetReceiveShadows() const { return m_ReceiveShadows; }
    void SetCastShadows(bool on) { m_CastShadows = on; }
    void SetReceiveShadows(bool on) { m_ReceiveShadows = on; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }
    bool IsTransformInfoDirty() const { return m_TransformDirty; }
    bool IsBoundsDirty() const { return m_BoundsDirty; }
    void SetTransformDirty() { m_TransformDirty = true; }
    void SetBoundsDirty() { m_BoundsDirty = true; }

    RendererPropertyBlock* GetPropertyBlock() const { return m_CustomProperties; }
    // The renderer keeps the block (ownership stays with the renderer component).
    void SetPropertyBlock(RendererPropertyBlock* block) { m_CustomProperties = block; }

    // Writes the block's values that the subshader uses into the material (they stay there for later
    // objects with it); true whenever there is a block, so the draw ends any batch around it.
    bool ApplyPropertyBlock(Material& material, Shader& shader, int subShaderIndex);

protected:
    Vector4f m_LightmapST;
    UInt8 m_RendererKind;
    UInt8 m_LightmapIndex;
    bool m_CastShadows;
    bool m_ReceiveShadows;
    bool m_IsVisibleInScene;
    bool m_TransformDirty;
    bool m_BoundsDirty;
    TransformInfo m_TransformInfo;
    RendererPropertyBlock* m_CustomProperties;
};
