#pragma once

#include "Runtime/Filters/Particles/ParticleStruct.h"
#include "Runtime/Filters/Renderer.h"

class ParticleEmitter;

// A tile of the texture sheet: u and v offsets, width and height.
struct UVFrame
{
    float u, v, width, height;
};

// The sheet animation of the legacy renderer, serialized as "UVAnimation".
struct UVAnimation
{
    int xTile = 1;
    int yTile = 1;
    float cycles = 1.0f;
    static const char* GetTypeString() { return "UVAnimation"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(xTile, "x Tile", 0x800);
        transfer.Transfer(yTile, "y Tile", 0x800);
        transfer.Transfer(cycles, "cycles", 0x800);
    }
};

// The legacy particles' vertex: position, normal, colour, uv (channel mask 15).
struct LegacyParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float uv[2];
};
static_assert(sizeof(LegacyParticleVertex) == 36);

// What one draw of the legacy particles needs of the camera and the renderer.
struct LegacyParticleDrawParams
{
    Matrix4x4f particleToView;
    Vector3f cameraVelocity = Vector3f::zero; // in particle space
    Vector3f flatA = Vector3f::zAxis;         // modes 4 and 5: the square's up axis
    Vector3f flatB = Vector3f::xAxis;         // and its right axis
    float sizeScale = 0.0f;                   // the size limit L(z) = sizeScale·z + sizeOffset
    float sizeOffset = 1e30f;
};

// Draws the particles of the emitter on its game object as one quad each, built in view space.
class ParticleRenderer : public Renderer
{
    REGISTER_DERIVED_CLASS(ParticleRenderer, Renderer)
    DECLARE_OBJECT_SERIALIZE(ParticleRenderer)

public:
    enum
    {
        kBillboard = 0,
        kStretchForward = 1,
        kSortedBillboard = 2,
        kStretch = 3,
        kHorizontalBillboard = 4,
        kVerticalBillboard = 5,
        kMaxFrameCount = 65536,
    };

    ParticleRenderer(MemLabelId label, ObjectCreationMode mode);

    void FinishLoading(int mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void UpdateRenderer() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    void GenerateUVFrames();
    int GetFrameCount() const { return m_NumFrames; }
    const UVFrame* GetFrames() const { return m_Frames.data(); }

    // Four vertices per particle into out (exposed for tests).
    void BuildQuads(const ParticleArray& particles, const LegacyParticleDrawParams& params,
                    LegacyParticleVertex* out) const;
    // Back to front by view depth (ascending key), stable; the order stays in the array.
    static void SortParticles(ParticleArray& particles, const Matrix4x4f& particleToView);

    float cameraVelocityScale = 0.0f;
    int stretchParticles = kBillboard;
    float lengthScale = 2.0f;
    float velocityScale = 0.0f;
    float maxParticleSize = 0.25f;
    UVAnimation uvAnimation;

protected:
    ~ParticleRenderer() override;

private:
    ParticleEmitter* GetEmitter() const;
    void ComputeBounds();

    int m_NumFrames = 0;
    dynamic_array<UVFrame> m_Frames;
};

template <class TransferFunction> void ParticleRenderer::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(cameraVelocityScale, "m_CameraVelocityScale");
    transfer.Transfer(stretchParticles, "m_StretchParticles", 0x800);
    transfer.Transfer(lengthScale, "m_LengthScale", 0x800);
    transfer.Transfer(velocityScale, "m_VelocityScale");
    transfer.Transfer(maxParticleSize, "m_MaxParticleSize");
    transfer.Transfer(uvAnimation, "UV Animation");
}

// The transform side of a draw (kept apart from the device code): the no-scale local-to-world matrix, and
// a direction turned into the transform's space; identity and unchanged without a transform.
Matrix4x4f LegacyParticleLocalToWorldNoScale(const Component& component);
Vector3f LegacyParticleInverseTransformDirection(const Component& component, const Vector3f& direction);

void RegisterClass_ParticleRenderer();
