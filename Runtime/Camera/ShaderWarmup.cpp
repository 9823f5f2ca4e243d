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

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

namespace
{
// The pass's program whose variants the warm-up draws: the one with more of them (the fragment one on a tie).
Program* WarmupProgram(Pass& pass)
{
    Program* vertex = pass.GetState().GetProgram(kParsedProgramSlotVertex);
    Program* fragment = pass.GetState().GetProgram(kParsedProgramSlotFragment);
    if (!vertex || (fragment && fragment->GetVariantCount() >= vertex->GetVariantCount()))
        return fragment;
    return vertex;
}
// One draw of the spread warm-up: a pass of a shader, with a program variant's keywords (-1: none).
struct WarmupDraw
{
    int shader;
    int sub;
    int pass;
    int variant;
};

struct WarmupRun
{
    bool running = false;
    double start = 0;
    std::vector<WarmupDraw> draws;
    size_t next = 0;
    int shaderCount = 0;
    int combinations = 0;
};

WarmupRun gWarmup;

// The warm-up's draws for the shaders loaded now, in order: each normal pass once, and each program's
// variants once, through the first pass that uses it.
void PlanWarmup(WarmupRun& run)
{
    run.draws.clear();
    run.next = 0;
    run.shaderCount = 0;
    run.combinations = 0;
    std::set<const Pass*> seenPasses;
    std::set<const Program*> seenPrograms;
    std::vector<Object*> objects;
    Object::FindObjectsOfClassSorted(ClassID(Shader), &objects, true);
    for (Object* object : objects)
    {
        IntShader* compiled = static_cast<Shader*>(object)->GetCompiledShader();
        if (!compiled)
            continue;
        const int id = object->GetInstanceID();
        const std::vector<SubShader*>& subs = compiled->GetSubShaders();
        for (int s = 0; s < (int)subs.size(); ++s)
            for (int p = 0; p < subs[s]->GetPassCount(); ++p)
            {
                Pass* pass = subs[s]->GetPass(p);
                if (!pass || pass->GetType() != kPassNormal || !seenPasses.insert(pass).second)
                    continue;
                Program* program = WarmupProgram(*pass);
                if (!program)
                    run.draws.push_back({id, s, p, -1});
                else if (seenPrograms.insert(program).second)
                    for (int v = 0; v < program->GetVariantCount(); ++v)
                        run.draws.push_back({id, s, p, v});
            }
        ++run.shaderCount;
    }
}

// The pass of a planned draw, when its shader is still loaded as it was.
Pass* FindWarmupPass(const WarmupDraw& draw, Shader*& shader)
{
    Object* object = Object::IDToPointerNoLock(draw.shader);
    shader = object && object->IsDerivedFrom(ClassID(Shader)) ? static_cast<Shader*>(object) : nullptr;
    IntShader* compiled = shader ? shader->GetCompiledShader() : nullptr;
    if (!compiled || draw.sub >= (int)compiled->GetSubShaders().size())
        return nullptr;
    SubShader* sub = compiled->GetSubShaders()[draw.sub];
    return draw.pass < sub->GetPassCount() ? sub->GetPass(draw.pass) : nullptr;
}
// Puts the draws' vertices (three zeroed ones of every channel) in the dynamic buffer; false when it has no
// room.
bool PrepareWarmupVertices(DynamicVBO& vbo)
{
    const uint32_t allChannels = (1u << kShaderChannelCount) - 1;
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(allChannels, 3, 0, kDrawTriangleStrip, &vertices, &indices))
        return false;
    std::memset(vertices, 0, size_t(3 * GetVertexChannelsStride(allChannels)));
    vbo.ReleaseChunk(3, 0);
    return true;
}

// Makes up to count of the run's next draws; the matrices and keywords are as they were after.
void DrawWarmup(WarmupRun& run, size_t count)
{
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& vbo = device.GetDynamicVBO();
    DeviceMatrixState savedMatrices(device);
    LoadFullScreenOrthoMatrix(-1.0f, 100.0f, false);
    const ShaderKeywordSet savedKeywords = GetActiveShaderKeywords();
    for (size_t drawn = 0; drawn < count && run.next < run.draws.size(); ++drawn)
    {
        const WarmupDraw& draw = run.draws[run.next++];
        Shader* shader = nullptr;
        Pass* pass = FindWarmupPass(draw, shader);
        if (!pass)
            continue;
        if (draw.variant >= 0)
        {
            Program* program = WarmupProgram(*pass);
            if (!program || draw.variant >= program->GetVariantCount())
                continue;
            GetActiveShaderKeywords() = program->GetKeywords(draw.variant);
        }
        if (const ChannelAssigns* channels = pass->ApplyPass(&shader->GetDefaultProperties()))
            vbo.DrawChunk(*channels, 1);
        ++run.combinations;
    }
    GetActiveShaderKeywords() = savedKeywords;
    savedMatrices.Restore();
}

void ReportWarmup(const WarmupRun& run)
{
    PrintConsole("Shader warmup: %i shaders %i combinations %.3fs\n", run.shaderCount, run.combinations,
                 GetTimeSinceStartup() - run.start);
}
} // namespace

void Shader::WarmupAllShaders()
{
    // Its own run: a spread warm-up under way goes on where it was.
    WarmupRun run;
    run.start = GetTimeSinceStartup();
    if (!PrepareWarmupVertices(GetGfxDevice().GetDynamicVBO()))
        return;
    PlanWarmup(run);
    DrawWarmup(run, run.draws.size());
    ReportWarmup(run);
}

bool Shader::WarmupShadersStep(int combinations, bool restart)
{
    WarmupRun& run = gWarmup;
    if (!run.running || restart)
    {
        run.start = GetTimeSinceStartup();
        PlanWarmup(run);
        run.running = true;
    }
    if (!PrepareWarmupVertices(GetGfxDevice().GetDynamicVBO()))
    {
        run = WarmupRun();
        return false;
    }
    DrawWarmup(run, size_t(std::max(combinations, 1)));
    if (run.next < run.draws.size())
        return true;
    ReportWarmup(run);
    run = WarmupRun();
    return false;
}
