#pragma once

#include "Runtime/Filters/Particles/ParticleStruct.h"
#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/RandomGenerator.h"

struct LegacyParticleVertex;

// One frame of the animator's per-particle work, with its constants computed
// once.
struct LegacyAnimatorStep
{
    float deltaTime = 0.0f;
    float damping = 1.0f;             // velocity factor for the frame
    float growth = 1.0f;              // size factor for the frame
    Vector3f axis = Vector3f::zero;   // rotation axis times the delta
    Vector3f force = Vector3f::zero;  // constant force times the delta
    Vector3f random = Vector3f::zero; // bound of the random force times the delta
    ColorRGBA32 colors[5];            // from death to birth
    bool animateColor = true;
};

// Ages the particles (a dead one takes the last one's place), then colours,
// moves and grows each survivor with three draws of random (x, y, z, in
// survivor order), widening [lo, hi] by the new positions.
void AnimateLegacyParticles(ParticleArray& particles, const LegacyAnimatorStep& step, RandomGenerator& random,
                            Vector3f& lo, Vector3f& hi);

// What the ellipsoid emitter's new particles of one emission start from.
struct LegacyEmission
{
    Vector3f velocity;          // base velocity
    Matrix3x3f rotation;        // the emitter's rotation
    Vector3f previous, current; // emitter positions last and this frame
    float deltaTime;
    float minEnergy, maxEnergy, minSize, maxSize, minEmitterRange;
    Vector3f ellipsoid, rndVelocity, tangentVelocity;
    float angularVelocity, rndAngularVelocity;
    bool rndRotation;
};

// Particles [first, count) as the ellipsoid emitter makes them one by one, with
// the same draws of random in the same order, the box widened by each position.
// False (nothing done) without the eight-wide paths.
bool InitLegacyEllipsoidParticles(Particle* particles, size_t first, size_t count,
                                  const LegacyEmission& emission, RandomGenerator& random, MinMaxAABB& box);

// Billboard quads (no rotation, no texture sheet) from particle first on, up to
// the first rotated particle or the last group of eight; returns where it
// stopped. Nothing without the eight-wide paths.
size_t BuildLegacyBillboards(const Particle* particles, size_t first, size_t count, const Matrix4x4f& toView,
                             float sizeScale, float sizeOffset, LegacyParticleVertex* out);

// Whether the eight-wide paths run (processors with AVX2). Tests turn them off
// to compare both.
bool LegacyParticleWidePaths();
void SetLegacyParticleWidePaths(bool on);

// Whether the animator's and the billboards' eight-wide paths go sixteen wide
// (processors with AVX-512). Tests turn them off to compare both.
bool LegacyParticleSixteenWidePaths();
void SetLegacyParticleSixteenWidePaths(bool on);
