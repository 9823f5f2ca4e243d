#pragma once

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include <cstdint>

// Xorshift128 with the engine's seeding, unit draws and ranges. Not thread safe: each user that draws
// from its own thread keeps its own generator.
class RandomGenerator
{
public:
    explicit RandomGenerator(uint32_t seed = 0) { SetSeed(seed); }

    // x = seed and each next word = previous * 1812433253 + 1.
    void SetSeed(uint32_t seed);
    uint32_t Next();
    // A float in [0, 1]; both ends are reachable.
    float GetFloat();
    // a * u + b * (1 - u) for a unit draw u: b for u = 0, a for u = 1.
    float RangeFloat(float a, float b);
    // a < b: [a, b); a > b: (b, a]; a == b: a without a draw.
    int RangeInt(int a, int b);

    uint32_t x, y, z, w;
};

Vector2f RandomOnUnitCircle(RandomGenerator& random);
Vector3f RandomOnUnitSphere(RandomGenerator& random);
Vector2f RandomInsideUnitCircle(RandomGenerator& random);
Vector3f RandomInsideUnitSphere(RandomGenerator& random);

// The script API's generator; seeded from the clock before the engine starts.
RandomGenerator& GetGlobalRandomGenerator();
