// The Hueframe scanner and parser over arbitrary text: no crash, no hang, and every failed parse leaves a
// parse error in the error list.
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <cstdint>
#include <cstdlib>

// Beside the committed seeds, each of them with one number at a time at the limits of its kind.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeNumberSeedsOf(*argc, *argv, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShaderErrors errors;
    const int platform = (size & 1) ? 7 : 8; // OpenGL ES 1.1 or 2.0: sub-programs kept or chosen
    std::unique_ptr<ParsedShader> shader =
        HueframeParse(reinterpret_cast<const char*>(data), size, platform, errors);
    if (!shader)
    {
        bool parseError = false;
        for (const ShaderError& e : errors.GetErrors())
            parseError |= !e.warning && e.message.compare(0, 13, "Parse error: ") == 0;
        if (!parseError)
            abort();
    }
    // Names, tags and keywords interned by this input go, so that memory stays flat over a long run.
    CleanupHueframe();
    return 0;
}
