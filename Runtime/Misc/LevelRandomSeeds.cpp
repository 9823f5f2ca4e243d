/*
 * Keeps one seeder for each generator from 0 to 4 and calls it on request, ignoring other numbers
 * and slots without a seeder.
 */
#include "Runtime/Misc/LevelLoadingHooks.h"

namespace
{
constexpr int kGeneratorCount = 5;
LevelRandomSeeder* gSeeders[kGeneratorCount] = {};
} // namespace

void SetLevelRandomSeeder(int generator, LevelRandomSeeder* seeder)
{
    if (generator >= 0 && generator < kGeneratorCount)
        gSeeders[generator] = seeder;
}

void SeedLevelRandomGenerator(int generator, unsigned seed)
{
    if (generator >= 0 && generator < kGeneratorCount && gSeeders[generator])
        gSeeders[generator](seed);
}
