/*
 * Implements the out-of-line part of a 128-bit xorshift generator: seeding, jumping ahead, integer
 * ranges and points on or in a circle and sphere. The state is the four words x, y, z, w, and the
 * draws advance it through Next, so the number and order of draws in a function are part of its
 * result. Skip reaches the same state as repeated Next calls by multiplying the state with
 * precomputed bit matrices.
 */
#include "Runtime/Math/RandomGenerator.h"
#include <cmath>
#include <cstring>
#include <ctime>

// The state is never all zero, which the xorshift step could not leave: seed 0 gives x = 0 but y =
// 1.
void RandomGenerator::SetSeed(uint32_t seed)
{
    x = seed;
    y = x * 1812433253u + 1u;
    z = y * 1812433253u + 1u;
    w = z * 1812433253u + 1u;
}

namespace
{
// Column i of the matrix of 2^j steps: the state that 2^j steps make of the state with only bit i set
// (bit 32·k + b is bit b of word k of x, y, z, w).
struct SkipTables
{
    static constexpr int kPowers = 32;
    uint32_t columns[kPowers][128][4];

    SkipTables()
    {
        for (int i = 0; i < 128; ++i)
        {
            uint32_t s[4] = {0, 0, 0, 0};
            s[i / 32] = 1u << (i % 32);
            RandomGenerator g;
            g.x = s[0];
            g.y = s[1];
            g.z = s[2];
            g.w = s[3];
            g.Next();
            columns[0][i][0] = g.x;
            columns[0][i][1] = g.y;
            columns[0][i][2] = g.z;
            columns[0][i][3] = g.w;
        }
        // Applying the 2^(j-1) matrix to its own columns squares it, which gives the columns for
        // 2^j steps.
        for (int j = 1; j < kPowers; ++j)
            for (int i = 0; i < 128; ++i)
                Apply(j - 1, columns[j - 1][i], columns[j][i]);
    }
    // out = (matrix j) · in.
    void Apply(int j, const uint32_t in[4], uint32_t out[4]) const
    {
        // Collected in a local because Skip passes the same array as in and out. Matrix times
        // vector over GF(2) is the xor of the columns whose bits are set in the input.
        uint32_t r[4] = {0, 0, 0, 0};
        for (int k = 0; k < 4; ++k)
            for (uint32_t bits = in[k]; bits != 0; bits &= bits - 1)
            {
                const uint32_t* c = columns[j][k * 32 + __builtin_ctz(bits)];
                r[0] ^= c[0];
                r[1] ^= c[1];
                r[2] ^= c[2];
                r[3] ^= c[3];
            }
        std::memcpy(out, r, sizeof(r));
    }
};
} // namespace

void RandomGenerator::Skip(uint64_t count)
{
    if (count < 256)
    {
        while (count-- > 0)
            Next();
        return;
    }
    static const SkipTables tables;
    uint32_t s[4] = {x, y, z, w};
    const uint32_t low = uint32_t(count);
    // Powers of one matrix commute, so the order of the bits does not matter: 300 = 256 + 32 + 8 +
    // 4 takes four products.
    for (int j = 0; j < SkipTables::kPowers; ++j)
        if ((low >> j) & 1u)
            tables.Apply(j, s, s);
    // Each 2^32 steps beyond: twice the largest power.
    for (uint64_t high = count >> 32; high != 0; --high)
    {
        tables.Apply(SkipTables::kPowers - 1, s, s);
        tables.Apply(SkipTables::kPowers - 1, s, s);
    }
    x = s[0];
    y = s[1];
    z = s[2];
    w = s[3];
}

int RandomGenerator::RangeInt(int a, int b)
{
    if (a < b)
    {
        // Unsigned subtraction keeps spans beyond INT_MAX exact: from -2000000000 to 2000000000 it
        // is 4000000000.
        const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
        return static_cast<int>(static_cast<uint32_t>(a) + Next() % span);
    }
    if (a > b)
    {
        // For (5, 2) the span is 3 and the results are 5, 4 and 3.
        const uint32_t span = static_cast<uint32_t>(a) - static_cast<uint32_t>(b);
        return static_cast<int>(static_cast<uint32_t>(a) - Next() % span);
    }
    return a;
}

Vector2f RandomOnUnitCircle(RandomGenerator& random)
{
    const float angle = random.RangeFloat(0.0f, 6.2831855f);
    return Vector2f(std::cos(angle), std::sin(angle));
}

Vector3f RandomOnUnitSphere(RandomGenerator& random)
{
    // A uniform height gives a uniform point, since slices of equal height cover equal areas of a
    // sphere.
    const float z = random.RangeFloat(-1.0f, 1.0f);
    const float angle = random.RangeFloat(0.0f, 6.2831855f);
    const float r = std::sqrt(1.0f - z * z);
    return Vector3f(r * std::cos(angle), r * std::sin(angle), z);
}

Vector2f RandomInsideUnitCircle(RandomGenerator& random)
{
    const Vector2f point = RandomOnUnitCircle(random);
    // The square root evens out the density: a quarter of the area lies within half the radius,
    // and 0.25 maps to 0.5.
    const float s = std::pow(random.RangeFloat(0.0f, 1.0f), 0.5f);
    return Vector2f(point.x * s, point.y * s);
}

Vector3f RandomInsideUnitSphere(RandomGenerator& random)
{
    const Vector3f point = RandomOnUnitSphere(random);
    const float s = std::pow(random.GetFloat(), 0.33333334f);
    return Vector3f(point.x * s, point.y * s, point.z * s);
}

RandomGenerator& GetGlobalRandomGenerator()
{
    // Built on first use, so static initialisers elsewhere can call this in any order.
    static RandomGenerator generator(static_cast<uint32_t>(std::time(nullptr)));
    return generator;
}

// Seeds it during static initialisation, before the process's entry point.
[[maybe_unused]] static const bool gGlobalRandomGeneratorSeeded = (GetGlobalRandomGenerator(), true);
