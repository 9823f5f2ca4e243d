#pragma once

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include <cstdint>
#include <cstring>

// Xorshift128 with the engine's seeding, unit draws and ranges. Not thread safe: each user that draws
// from its own thread keeps its own generator.
class RandomGenerator
{
public:
    explicit RandomGenerator(uint32_t seed = 0) { SetSeed(seed); }

    // x = seed and each next word = previous * 1812433253 + 1.
    void SetSeed(uint32_t seed);
    uint32_t Next();
    // The state after count calls of Next, in a few thousand steps (the generator is linear over GF(2)).
    void Skip(uint64_t count);
    // A float in [0, 1]; both ends are reachable.
    float GetFloat();
    // a * u + b * (1 - u) for a unit draw u: b for u = 0, a for u = 1.
    float RangeFloat(float a, float b);
    // a < b: [a, b); a > b: (b, a]; a == b: a without a draw.
    int RangeInt(int a, int b);

    uint32_t x, y, z, w;
};

// Inline: particle loops draw several times per particle.
inline uint32_t RandomGenerator::Next()
{
    const uint32_t t = x ^ (x << 11);
    x = y;
    y = z;
    z = w;
    w = w ^ (w >> 19) ^ t ^ (t >> 8);
    return w;
}

inline float RandomGenerator::GetFloat()
{
    // The float of bit pattern 0x34000001, one unit above 2^-23: 0x7FFFFF comes out as exactly 1.
    const uint32_t bits = 0x34000001u;
    float scale;
    std::memcpy(&scale, &bits, sizeof(scale));
    return static_cast<float>(Next() & 0x7FFFFFu) * scale;
}

// Evaluated in double precision and narrowed once, so that equal bounds give exactly that value (in float
// arithmetic a * u + a * (1 - u) can miss a by one unit).
inline float RandomGenerator::RangeFloat(float a, float b)
{
    const double u = GetFloat();
    return static_cast<float>(a * u + b * (1.0 - u));
}

Vector2f RandomOnUnitCircle(RandomGenerator& random);
Vector3f RandomOnUnitSphere(RandomGenerator& random);
Vector2f RandomInsideUnitCircle(RandomGenerator& random);
Vector3f RandomInsideUnitSphere(RandomGenerator& random);

// The script API's generator; seeded from the clock before the engine starts.
RandomGenerator& GetGlobalRandomGenerator();
