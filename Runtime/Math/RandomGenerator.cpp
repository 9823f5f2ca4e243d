#include "Runtime/Math/RandomGenerator.h"
#include <cmath>
#include <cstring>
#include <ctime>

void RandomGenerator::SetSeed(uint32_t seed)
{
    x = seed;
    y = x * 1812433253u + 1u;
    z = y * 1812433253u + 1u;
    w = z * 1812433253u + 1u;
}

int RandomGenerator::RangeInt(int a, int b)
{
    if (a < b)
    {
        const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
        return static_cast<int>(static_cast<uint32_t>(a) + Next() % span);
    }
    if (a > b)
    {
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
    const float z = random.RangeFloat(-1.0f, 1.0f);
    const float angle = random.RangeFloat(0.0f, 6.2831855f);
    const float r = std::sqrt(1.0f - z * z);
    return Vector3f(r * std::cos(angle), r * std::sin(angle), z);
}

Vector2f RandomInsideUnitCircle(RandomGenerator& random)
{
    const Vector2f point = RandomOnUnitCircle(random);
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
    static RandomGenerator generator(static_cast<uint32_t>(std::time(nullptr)));
    return generator;
}

// Seeds it during static initialisation, before the process's entry point.
[[maybe_unused]] static const bool gGlobalRandomGeneratorSeeded = (GetGlobalRandomGenerator(), true);
