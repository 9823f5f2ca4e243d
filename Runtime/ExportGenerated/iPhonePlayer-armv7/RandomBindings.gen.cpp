// Internal calls of VantleEngine.Random, all on the global generator.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Math/RandomGenerator.h"

static void Random_set_seed(int seed)
{
    GetGlobalRandomGenerator().SetSeed(static_cast<uint32_t>(seed));
}

static float Random_get_value()
{
    return GetGlobalRandomGenerator().GetFloat();
}

static float Random_Range(float min, float max)
{
    return GetGlobalRandomGenerator().RangeFloat(min, max);
}

static int Random_RandomRangeInt(int min, int max)
{
    return GetGlobalRandomGenerator().RangeInt(min, max);
}

void RegisterRandomInternalCalls()
{
    RegisterInternalCall("VantleEngine.Random::set_seed", &Random_set_seed);
    RegisterInternalCall("VantleEngine.Random::get_value", &Random_get_value);
    RegisterInternalCall("VantleEngine.Random::Range", &Random_Range);
    RegisterInternalCall("VantleEngine.Random::RandomRangeInt", &Random_RandomRangeInt);
}
