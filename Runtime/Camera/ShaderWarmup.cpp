#include "External/hueframe/Library/GpuProgramVariants.h"
#include "External/hueframe/Library/IntShader.h"
#include "External/hueframe/Library/ParsedShader.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/PlatformServices.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Shaders/VBO.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>
#include <set>
#include <vector>

void Shader::WarmupAllShaders()
{
    const double start = GetTimeSinceStartup();
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    const uint32_t allChannels = (1u << kShaderChannelCount) - 1;
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(allChannels, 3, 0, kDrawTriangleStrip, &vertices, &indices))
        return;
    std::memset(vertices, 0, size_t(3 * GetVertexChannelsStride(allChannels)));
    vbo.ReleaseChunk(3, 0);

    DeviceMatrixState savedMatrices(device);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false);

    std::set<const Pass*> seenPasses;
    std::set<const Program*> seenPrograms;
    int shaderCount = 0;
    int combinations = 0;
    std::vector<Object*> objects;
    Object::FindObjectsOfClassSorted(ClassID(Shader), &objects, true);
    for (Object* object : objects)
    {
        Shader* shader = static_cast<Shader*>(object);
        IntShader* compiled = shader->GetCompiledShader();
        if (!compiled)
            continue;
        const ShaderKeywordSet savedKeywords = GetActiveShaderKeywords();
        const PropertySheet* properties = &shader->GetDefaultProperties();
        auto draw = [&](Pass& pass)
        {
            if (const ChannelAssigns* channels = pass.ApplyPass(properties))
                vbo.DrawChunk(*channels, 1);
            ++combinations;
        };
        for (SubShader* sub : compiled->GetSubShaders())
            for (int p = 0; p < sub->GetPassCount(); ++p)
            {
                Pass* pass = sub->GetPass(p);
                if (!pass || pass->GetType() != kPassNormal || !seenPasses.insert(pass).second)
                    continue;
                Program* vertex = pass->GetState().GetProgram(kParsedProgramSlotVertex);
                Program* fragment = pass->GetState().GetProgram(kParsedProgramSlotFragment);
                Program* program = vertex;
                if (!vertex || (fragment && fragment->GetVariantCount() >= vertex->GetVariantCount()))
                    program = fragment;
                if (!program)
                {
                    draw(*pass);
                    continue;
                }
                if (!seenPrograms.insert(program).second)
                    continue;
                for (int v = 0; v < program->GetVariantCount(); ++v)
                {
                    GetActiveShaderKeywords() = program->GetKeywords(v);
                    draw(*pass);
                }
            }
        GetActiveShaderKeywords() = savedKeywords;
        ++shaderCount;
    }
    PrintConsole("Shader warmup: %i shaders %i combinations %.3fs\n", shaderCount, combinations,
                 GetTimeSinceStartup() - start);
    savedMatrices.Restore();
}
