// Shader construction over arbitrary text on the recording device: a text either builds a compiled
// shader whose every pass can be applied with its default properties, or gives none; nothing crashes.
#include "External/hueframe/Library/HueframeLibrary.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "External/hueframe/Library/ShaderConstruction.h"
#include "External/hueframe/Library/ShaderErrors.h"
#include "Runtime/GfxDevice/RecordingGfxDevice.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace
{
RecordingGfxDevice* gDevice = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Beside the committed seeds, each of them with one number at a time at the limits of its kind.
    WriteExtremeNumberSeedsOf(*argc, *argv, 0);
    SetConsoleStream(std::fopen("/dev/null", "w"));
    GetGraphicsCaps().hasRenderToTexture = true;
    GetGraphicsCaps().npot = 1;
    gDevice = new RecordingGfxDevice();
    SetGfxDevice(gDevice);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    InitializeHueframe();
    ShaderErrors errors;
    std::unique_ptr<ParsedShader> parsed;
    IntShader* shader = ParseShaderFromText(reinterpret_cast<const char*>(data), size, parsed, errors, 8);
    if (shader)
    {
        if (shader->GetSubShaderCount() == 0)
            abort();
        shader->PostLoad();
        for (int s = 0; s < shader->GetSubShaderCount(); ++s)
        {
            SubShader& sub = shader->GetSubShader(s);
            for (int p = 0; p < sub.GetTotalPassCount(); ++p)
                sub.GetPass(p)->ApplyPass(shader->GetDefaultProperties());
        }
        delete shader;
    }
    gDevice->ClearCalls();
    parsed.reset();
    CleanupHueframe();
    return 0;
}
