#pragma once

#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Geometry/Plane.h"
#include "Runtime/Graphics/ParticleSystem/ParticleSystemParticle.h"
#include "Runtime/Math/RandomGenerator.h"
#include "Runtime/Utilities/LinkedList.h"

class Mesh;
class Transform;
class ParticleSystem;
class Component;

// What the particle system needs of physics: the gravity of the physics settings (null: (0, −9.81, 0)).
struct ParticleSystemServices
{
    Vector3f (*getGravity)() = nullptr;
};
ParticleSystemServices& GetParticleSystemServices();

// One draw in [0, 1): the low 23 bits of the next value times the float just above 2^−23.
inline float Random01(RandomGenerator& random)
{
    return random.GetFloat();
}

// The particle's random value and two draws of a generator seeded with its bits.
void GetParticleRandomTriple(float randomValue, float out[3]);

// A two-float record serialized as "Vector2f".
struct ParticleSpeedRange
{
    float x = 0.0f;
    float y = 1.0f;
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool MightContainPPtr() { return false; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(x, "x");
        transfer.Transfer(y, "y");
    }
};

class ParticleSystemModule
{
public:
    explicit ParticleSystemModule(bool enabled) : m_Enabled(enabled) {}
    virtual ~ParticleSystemModule() = default;
    // Clamps parameters after a transfer and rebuilds curve forms.
    virtual void CheckConsistency() {}
    virtual const char* GetName() const = 0;

    bool GetEnabled() const { return m_Enabled; }
    void SetEnabled(bool enabled) { m_Enabled = enabled; }

protected:
    template <class TransferFunction> void TransferEnabled(TransferFunction& transfer)
    {
        transfer.Transfer(m_Enabled, "enabled");
        transfer.Align();
    }
    bool m_Enabled;
};

#define PARTICLE_MODULE_NAME(NAME)                                                                           \
    static const char* GetTypeString()                                                                       \
    {                                                                                                        \
        return #NAME;                                                                                        \
    }                                                                                                        \
    const char* GetName() const override                                                                     \
    {                                                                                                        \
        return #NAME;                                                                                        \
    }

class InitialModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(InitialModule)
    InitialModule();
    void CheckConsistency() override;

    void ResetSeed(const ParticleSystemSettings& settings);
    void Start(const ParticleSystemSettings& settings, const ParticlePlaybackState& state,
               ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t first, float time);
    void Update(const ParticleSystemSettings& settings, const ParticlePlaybackState& state,
                ParticleSystemParticles& ps, size_t first, size_t count, float dt) const;
    // Update with the gravity of GetGravity.
    void Update(const Vector3f& gravity, ParticleSystemParticles& ps, size_t first, size_t count,
                float dt) const;
    Vector3f GetGravity(const ParticleSystemSettings& settings, const ParticlePlaybackState& state) const;

    MinMaxCurve& GetLifeTimeCurve() { return m_Lifetime; }
    const MinMaxCurve& GetLifeTimeCurve() const { return m_Lifetime; }
    MinMaxCurve& GetSpeedCurve() { return m_Speed; }
    const MinMaxCurve& GetSpeedCurve() const { return m_Speed; }
    MinMaxGradient& GetColor() { return m_Color; }
    MinMaxCurve& GetSizeCurve() { return m_Size; }
    const MinMaxCurve& GetSizeCurve() const { return m_Size; }
    MinMaxCurve& GetRotationCurve() { return m_Rotation; }
    float GetGravityModifier() const { return m_GravityModifier; }
    void SetGravityModifier(float value) { m_GravityModifier = value; }
    float GetInheritVelocity() const { return m_InheritVelocity; }
    void SetInheritVelocity(float value) { m_InheritVelocity = value; }
    int GetMaxNumParticles() const { return m_MaxNumParticles; }
    void SetMaxNumParticles(int value) { m_MaxNumParticles = value; }
    RandomGenerator& GetRandom() { return m_Random; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The initial module always runs: a write stores it enabled.
        m_Enabled = true;
        TransferEnabled(transfer);
        transfer.Transfer(m_Lifetime, "startLifetime");
        transfer.Transfer(m_Speed, "startSpeed");
        transfer.Transfer(m_Color, "startColor");
        transfer.Transfer(m_Size, "startSize");
        transfer.Transfer(m_Rotation, "startRotation");
        transfer.Transfer(m_GravityModifier, "gravityModifier");
        transfer.Transfer(m_InheritVelocity, "inheritVelocity");
        transfer.Transfer(m_MaxNumParticles, "maxNumParticles");
    }

private:
    MinMaxCurve m_Lifetime;
    MinMaxCurve m_Speed;
    MinMaxGradient m_Color;
    MinMaxCurve m_Size;
    MinMaxCurve m_Rotation;
    float m_GravityModifier;
    float m_InheritVelocity;
    int m_MaxNumParticles;
    RandomGenerator m_Random;
};

class EmissionModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(EmissionModule)
    EmissionModule();
    void CheckConsistency() override;

    static void Emit(EmissionState& e, int& count, int& rateCount, const EmissionData& data,
                     const Vector3f& v, float t0, float t1, float dt, float length);
    static float EvaluateRate(const EmissionData& data, float length, float time, float multiplier);
    static int CountBursts(const EmissionData& data, float from, float to);

    EmissionData& GetData() { return m_Data; }
    const EmissionData& GetData() const { return m_Data; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Data.type, "m_Type");
        transfer.Transfer(m_Data.rate, "rate");
        static const char* const kCounts[] = {"cnt0", "cnt1", "cnt2", "cnt3"};
        static const char* const kTimes[] = {"time0", "time1", "time2", "time3"};
        for (int i = 0; i < EmissionData::kMaxNumBursts; ++i)
            transfer.Transfer(m_Data.burstParticleCount[i], kCounts[i]);
        for (int i = 0; i < EmissionData::kMaxNumBursts; ++i)
            transfer.Transfer(m_Data.burstTime[i], kTimes[i]);
        transfer.Transfer(m_Data.burstCount, "m_BurstCount");
        transfer.Align();
    }

private:
    EmissionData m_Data;
};

// A triangle of the emitting mesh: its area and its three vertices.
struct MeshTriangleRecord
{
    float area;
    UInt16 indices[3];
};

class ShapeModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(ShapeModule)
    enum
    {
        kSphere = 0,
        kSphereShell,
        kHemiSphere,
        kHemiSphereShell,
        kCone,
        kBox,
        kMesh,
    };
    enum
    {
        kVertex = 0,
        kEdge,
        kTriangle,
    };

    ShapeModule();
    ~ShapeModule() override;
    void CheckConsistency() override;

    void AwakeFromLoad(ParticleSystem* system, const ParticleSystemSettings& settings);
    void UpdateMeshLink(ParticleSystem* system);
    void BuildTriangleTable();
    void ClearMesh() { m_CachedMesh = nullptr; }
    void Start(const ParticleSystemSettings& settings, const ParticlePlaybackState& state,
               ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t first);

    int GetType() const { return m_Type; }
    void SetType(int type) { m_Type = type; }
    float GetRadius() const { return m_Radius; }
    void SetRadius(float r) { m_Radius = r; }
    float GetAngle() const { return m_Angle; }
    void SetAngle(float a) { m_Angle = a; }
    void SetBox(const Vector3f& box)
    {
        m_BoxX = box.x;
        m_BoxY = box.y;
        m_BoxZ = box.z;
    }
    Vector3f GetBox() const { return Vector3f(m_BoxX, m_BoxY, m_BoxZ); }
    int GetPlacementMode() const { return m_PlacementMode; }
    void SetPlacementMode(int mode) { m_PlacementMode = mode; }
    void SetMesh(int meshInstanceID) { m_Mesh.SetInstanceID(meshInstanceID); }
    void SetRandomDirection(bool on) { m_RandomDirection = on; }
    const dynamic_array<MeshTriangleRecord>& GetTriangleTable() const { return m_Triangles; }
    float GetTotalArea() const { return m_TotalArea; }
    Mesh* GetCachedMesh() const { return m_CachedMesh; }
    RandomGenerator& GetRandom() { return m_Random; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Type, "type");
        transfer.Transfer(m_Radius, "radius");
        transfer.Transfer(m_Angle, "angle");
        transfer.Transfer(m_BoxX, "boxX");
        transfer.Transfer(m_BoxY, "boxY");
        transfer.Transfer(m_BoxZ, "boxZ");
        transfer.Transfer(m_PlacementMode, "placementMode");
        transfer.Transfer(m_Mesh, "m_Mesh");
        transfer.Transfer(m_RandomDirection, "randomDirection");
        transfer.Align();
    }

private:
    void EmitFromPrimitive(ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t first);
    void EmitFromMesh(ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t first);
    void ApplyToParticle(ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t i, const Vector3f& p,
                         Vector3f d);
    // ApplyToParticle after the random direction's draw.
    static void PlaceParticle(ParticleSystemParticles& ps, const Matrix4x4f& emitter, size_t i,
                              const Vector3f& p, Vector3f d);

    int m_Type;
    float m_Radius;
    float m_Angle;
    float m_BoxX, m_BoxY, m_BoxZ;
    int m_PlacementMode;
    PPtr<Mesh> m_Mesh;
    Mesh* m_CachedMesh;
    dynamic_array<MeshTriangleRecord> m_Triangles;
    float m_TotalArea;
    ListNode<Component> m_MeshNode;
    bool m_RandomDirection;
    RandomGenerator m_Random;
};

class SizeModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(SizeModule)
    SizeModule() : ParticleSystemModule(false) {}
    void Update(const ParticleSystemParticles& ps, float* size) const;
    MinMaxCurve& GetCurve() { return m_Curve; }
    const MinMaxCurve& GetCurve() const { return m_Curve; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Curve, "curve");
    }

private:
    MinMaxCurve m_Curve;
};

class RotationModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(RotationModule)
    RotationModule() : ParticleSystemModule(false) {}
    void Update(ParticleSystemParticles& ps, size_t first, size_t count) const;
    MinMaxCurve& GetCurve() { return m_Curve; }
    const MinMaxCurve& GetCurve() const { return m_Curve; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Curve, "curve");
    }

private:
    MinMaxCurve m_Curve;
};

class ColorModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(ColorModule)
    ColorModule() : ParticleSystemModule(false) {}
    void Update(const ParticleSystemParticles& ps, ColorRGBA32* color) const;
    MinMaxGradient& GetGradient() { return m_Gradient; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Gradient, "gradient");
    }

private:
    MinMaxGradient m_Gradient;
};

class UVModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(UVModule)
    UVModule();
    void CheckConsistency() override;
    void Update(const ParticleSystemParticles& ps, float* sheetFrame) const;
    void UpdateTiles(ParticlePlaybackState& state) const
    {
        state.tilesX = m_TilesX;
        state.tilesY = m_TilesY;
    }
    float EvaluateFrame(const ParticleSystemParticles& ps, size_t i) const;

    MinMaxCurve& GetCurve() { return m_Curve; }
    void SetTiles(int x, int y)
    {
        m_TilesX = x;
        m_TilesY = y;
    }
    int GetTilesX() const { return m_TilesX; }
    int GetTilesY() const { return m_TilesY; }
    void SetAnimationType(int type) { m_AnimationType = type; }
    void SetRowIndex(int row) { m_RowIndex = row; }
    int GetRowIndex() const { return m_RowIndex; }
    void SetCycles(float cycles) { m_Cycles = cycles; }
    float GetCycles() const { return m_Cycles; }
    void SetRandomRow(bool on) { m_RandomRow = on; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Curve, "frameOverTime");
        transfer.Transfer(m_TilesX, "tilesX");
        transfer.Transfer(m_TilesY, "tilesY");
        transfer.Transfer(m_AnimationType, "animationType");
        transfer.Transfer(m_RowIndex, "rowIndex");
        transfer.Transfer(m_Cycles, "cycles");
        transfer.Transfer(m_RandomRow, "randomRow");
        transfer.Align();
    }

private:
    MinMaxCurve m_Curve;
    int m_TilesX;
    int m_TilesY;
    int m_AnimationType;
    int m_RowIndex;
    float m_Cycles;
    bool m_RandomRow;
};

class VelocityModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(VelocityModule)
    VelocityModule() : ParticleSystemModule(false), m_InWorldSpace(false) {}
    void Update(const ParticleSystemSettings& settings, const ParticlePlaybackState& state,
                ParticleSystemParticles& ps, size_t first, size_t count) const;
    // The velocity every particle gets when all three curves are constants; false otherwise.
    bool GetConstantVelocity(const ParticleSystemSettings& settings, const ParticlePlaybackState& state,
                             Vector3f& u) const;
    MinMaxCurve& GetX() { return m_X; }
    MinMaxCurve& GetY() { return m_Y; }
    MinMaxCurve& GetZ() { return m_Z; }
    void SetInWorldSpace(bool on) { m_InWorldSpace = on; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_X, "x");
        transfer.Transfer(m_Y, "y");
        transfer.Transfer(m_Z, "z");
        transfer.Transfer(m_InWorldSpace, "inWorldSpace");
        transfer.Align();
    }

private:
    MinMaxCurve m_X, m_Y, m_Z;
    bool m_InWorldSpace;
};

class ForceModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(ForceModule)
    ForceModule() : ParticleSystemModule(false), m_InWorldSpace(false), m_RandomizePerFrame(false) {}
    void Update(const ParticleSystemSettings& settings, const ParticlePlaybackState& state,
                ParticleSystemParticles& ps, size_t first, size_t count, float dt);
    // The velocity change of one step of dt when all three curves are constants; false otherwise.
    bool GetConstantStep(const ParticleSystemSettings& settings, const ParticlePlaybackState& state, float dt,
                         Vector3f& step) const;
    // The per-frame draws of n particles that constant curves do not use.
    void SkipPerFrameDraws(size_t n);
    MinMaxCurve& GetX() { return m_X; }
    MinMaxCurve& GetY() { return m_Y; }
    MinMaxCurve& GetZ() { return m_Z; }
    void SetInWorldSpace(bool on) { m_InWorldSpace = on; }
    void SetRandomizePerFrame(bool on) { m_RandomizePerFrame = on; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_X, "x");
        transfer.Transfer(m_Y, "y");
        transfer.Transfer(m_Z, "z");
        transfer.Transfer(m_InWorldSpace, "inWorldSpace");
        transfer.Transfer(m_RandomizePerFrame, "randomizePerFrame");
        transfer.Align();
    }

private:
    MinMaxCurve m_X, m_Y, m_Z;
    bool m_InWorldSpace;
    bool m_RandomizePerFrame;
    RandomGenerator m_Random;
};

class ClampVelocityModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(ClampVelocityModule)
    ClampVelocityModule() : ParticleSystemModule(false), m_SeparateAxis(false), m_Dampen(1.0f) {}
    void CheckConsistency() override;
    void Update(ParticleSystemParticles& ps, size_t first, size_t count) const;
    // The magnitude limit in its polynomial form, or null when the clamp is per axis or keyframed.
    const MinMaxCurve* GetOptimizedMagnitude() const
    {
        return !m_SeparateAxis && m_Magnitude.isOptimized ? &m_Magnitude : nullptr;
    }
    float GetDampen() const { return m_Dampen; }
    MinMaxCurve& GetX() { return m_X; }
    MinMaxCurve& GetY() { return m_Y; }
    MinMaxCurve& GetZ() { return m_Z; }
    MinMaxCurve& GetMagnitude() { return m_Magnitude; }
    void SetSeparateAxis(bool on) { m_SeparateAxis = on; }
    void SetDampen(float d) { m_Dampen = d; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_X, "x");
        transfer.Transfer(m_Y, "y");
        transfer.Transfer(m_Z, "z");
        transfer.Transfer(m_Magnitude, "magnitude");
        transfer.Transfer(m_SeparateAxis, "separateAxis");
        transfer.Align();
        transfer.Transfer(m_Dampen, "dampen");
    }

private:
    // The magnitude clamp of whole groups of four; the index where the particle-by-particle loop goes on.
    size_t UpdateFourAtATime(ParticleSystemParticles& ps, size_t first, size_t count) const;
    MinMaxCurve m_X, m_Y, m_Z, m_Magnitude;
    bool m_SeparateAxis;
    float m_Dampen;
};

// The speed-mapped modules share their layout: a curve or gradient, then the speed range.
class SizeBySpeedModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(SizeBySpeedModule)
    SizeBySpeedModule() : ParticleSystemModule(false) {}
    void CheckConsistency() override;
    void Update(const ParticleSystemParticles& ps, float* size) const;
    MinMaxCurve& GetCurve() { return m_Curve; }
    const MinMaxCurve& GetCurve() const { return m_Curve; }
    ParticleSpeedRange& GetRange() { return m_Range; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Curve, "curve");
        transfer.Transfer(m_Range, "range");
    }

private:
    MinMaxCurve m_Curve;
    ParticleSpeedRange m_Range;
};

class RotationBySpeedModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(RotationBySpeedModule)
    RotationBySpeedModule() : ParticleSystemModule(false) {}
    void CheckConsistency() override;
    void Update(ParticleSystemParticles& ps, size_t first, size_t count) const;
    MinMaxCurve& GetCurve() { return m_Curve; }
    const MinMaxCurve& GetCurve() const { return m_Curve; }
    ParticleSpeedRange& GetRange() { return m_Range; }
    const ParticleSpeedRange& GetRange() const { return m_Range; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Curve, "curve");
        transfer.Transfer(m_Range, "range");
    }

private:
    MinMaxCurve m_Curve;
    ParticleSpeedRange m_Range;
};

class ColorBySpeedModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(ColorBySpeedModule)
    ColorBySpeedModule() : ParticleSystemModule(false) {}
    void CheckConsistency() override;
    void Update(const ParticleSystemParticles& ps, ColorRGBA32* color) const;
    MinMaxGradient& GetGradient() { return m_Gradient; }
    ParticleSpeedRange& GetRange() { return m_Range; }
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Gradient, "gradient");
        transfer.Transfer(m_Range, "range");
    }

private:
    MinMaxGradient m_Gradient;
    ParticleSpeedRange m_Range;
};

class CollisionModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(CollisionModule)
    enum
    {
        kMaxNumPlanes = 6
    };
    CollisionModule();
    void CheckConsistency() override;
    void ClearPlanes();
    void UpdatePlanes(const ParticleSystemSettings& settings, const ParticlePlaybackState& state);
    // The particles [first, last) of count; a killed particle's slot takes the last particle, and last and
    // count drop by one.
    void Update(const ParticleSystemSettings& settings, ParticlePlaybackState& state,
                ParticleSystemParticles& ps, size_t first, size_t& last, size_t& count, float dt) const;

    void SetPlane(int index, int transformInstanceID) { m_Planes[index].SetInstanceID(transformInstanceID); }
    int GetPlaneCount() const { return m_NumPlanes; }
    // Update changes nothing without a plane or with a type other than 0.
    bool CollidesAnything() const { return m_Type == 0 && m_NumPlanes > 0; }
    const Plane& GetPlane(int index) const { return m_WorldPlanes[index]; }
    void SetType(int type) { m_Type = type; }
    void SetDampen(float v) { m_Dampen = v; }
    void SetBounce(float v) { m_Bounce = v; }
    void SetEnergyLoss(float v) { m_EnergyLossOnCollision = v; }
    void SetMinKillSpeed(float v) { m_MinKillSpeed = v; }
    float GetDampen() const { return m_Dampen; }
    float GetBounce() const { return m_Bounce; }
    float GetEnergyLoss() const { return m_EnergyLossOnCollision; }

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(m_Type, "type");
        static const char* const kNames[] = {"plane0", "plane1", "plane2", "plane3", "plane4", "plane5"};
        for (int i = 0; i < kMaxNumPlanes; ++i)
            transfer.Transfer(m_Planes[i], kNames[i]);
        transfer.Transfer(m_Dampen, "dampen");
        transfer.Transfer(m_Bounce, "bounce");
        transfer.Transfer(m_EnergyLossOnCollision, "energyLossOnCollision");
        transfer.Transfer(m_MinKillSpeed, "minKillSpeed");
    }

private:
    int m_Type;
    PPtr<Transform> m_Planes[kMaxNumPlanes];
    Plane m_WorldPlanes[kMaxNumPlanes];
    int m_NumPlanes;
    float m_Dampen;
    float m_Bounce;
    float m_EnergyLossOnCollision;
    float m_MinKillSpeed;
};

class SubModule : public ParticleSystemModule
{
public:
    PARTICLE_MODULE_NAME(SubModule)
    SubModule() : ParticleSystemModule(false) {}

    void Update(const ParticleSystemSettings& settings, ParticlePlaybackState& state,
                ParticleSystemParticles& ps, size_t first, size_t count, float dt) const;
    bool HasSubEmitter(int index) const;
    void GetSubEmitters(ParticleSystem* out[kSubEmitterCount]) const;
    static void RemoveDuplicates(ParticleSystem* list[kSubEmitterCount]);
    void SetSubEmitter(int index, int instanceID);

    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.TransferWithTypeString(m_SubEmitters[0], "subEmitterBirth", "PPtr<ParticleSystem>");
        transfer.TransferWithTypeString(m_SubEmitters[1], "subEmitterDeath", "PPtr<ParticleSystem>");
        transfer.TransferWithTypeString(m_SubEmitters[2], "subEmitterCollision", "PPtr<ParticleSystem>");
    }

private:
    // The references as instance IDs, resolved when needed.
    struct SubEmitterRef
    {
        SInt32 instanceID = 0;
        static const char* GetTypeString() { return "PPtr<ParticleSystem>"; }
        static constexpr bool MightContainPPtr() { return true; }
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.TransferPPtr(instanceID);
        }
    };
    SubEmitterRef m_SubEmitters[kSubEmitterCount];
};

// The death record (when a death sub-emitter exists and there is room), then particle count − 1 over i.
void ParticleKill(ParticlePlaybackState& state, const ParticleSystemSettings& settings,
                  ParticleSystemParticles& ps, size_t i, size_t& count);
void EmitSubParticles(EmissionState& e, const ParticleSystemSettings& settings, ParticlePlaybackState& state,
                      const ParticleSystemParticles& ps, int subEmitter, size_t i, float t0, float dt,
                      float length);

// One step's motion when every enabled motion module has a form the lane passes cover: constant velocity
// and force, polynomial rotation curves, the magnitude clamp with a polynomial limit. Null curves are
// modules that are off.
struct ParticleMotionPlan
{
    float dt = 0.0f;
    Vector3f gravityStep = Vector3f::zero;
    bool velocity = false;
    Vector3f velocityAdd = Vector3f::zero;
    bool force = false;
    Vector3f forceStep = Vector3f::zero;
    const MinMaxCurve* rotation = nullptr;
    const MinMaxCurve* clamp = nullptr;
    float clampDampen = 0.0f;
    const MinMaxCurve* bySpeed = nullptr;
    ParticleSpeedRange bySpeedRange;
};

// InitialModule::Update, then the planned modules in their order, then the ages, positions and rotations
// over the step, for [first, count); the dead stay in the buffer. The same bits as the modules one by one.
// With firstStepDeaths, two steps one after the other, each particle's deaths[i − first] telling whether
// its lifetime fell below 0 in the first.
void MoveParticles(const ParticleMotionPlan& plan, ParticleSystemParticles& ps, size_t first, size_t count,
                   UInt8* firstStepDeaths = nullptr);

// What ParticleSystem::StartParticles does to each new particle after the initial and shape modules, for
// particles that live through their part of the step: motion holds the gravity and the force for a step of
// 1 (each particle's step is its fraction of dt), the rest are that call's arguments.
struct ParticleStartPlan
{
    ParticleMotionPlan motion;
    float startSpeed = 1.0f;
    float accumulator = 0.0f;
    float interval = 0.0f;
    long rateCount = 0;
    float dt = 0.0f;
    float stepsRemaining = 0.0f;
    Vector3f emitterVelocity = Vector3f::zero;
    Vector3f inherited = Vector3f::zero;
};

// The new particles [first, first + n) of whole groups of lanes (n a multiple of GetParticleMotionLanes()),
// k the index of first among the new ones.
void StartParticlesInLanes(const ParticleStartPlan& plan, ParticleSystemParticles& ps, size_t first, size_t n,
                           size_t k);

// What ShapeModule does to the new particles [first, first + n) (n a multiple of GetParticleMotionLanes(),
// no axis of rotation kept) with their points and directions (the random one drawn already): the
// normalized direction takes the particle's speed, both through the emitter, and the particle moves by
// the point's offset from the emitter.
void PlaceParticlesInLanes(const Matrix4x4f& emitter, const Vector3f* points, const Vector3f* directions,
                           ParticleSystemParticles& ps, size_t first, size_t n);

// MinMaxAABB::Encapsulate of the positions from the first, into lo and hi, for whole groups of lanes: the
// number of particles taken, 0 (lo and hi unchanged) where the lanes cannot tell a bound's bits.
size_t EncapsulateInLanes(const Vector3f* position, size_t count, Vector3f& lo, Vector3f& hi);

// Lanes of MoveParticles: 8 (AVX2, where the processor has it) or 4 (SSE2); 0 when neither is built, and
// then the caller runs the modules one by one. Set picks a width for tests (8 falls back to 4 without AVX2).
int GetParticleMotionLanes();
void SetParticleMotionLanes(int lanes);
