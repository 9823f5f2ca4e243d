// Material.SetColor by name (the engine's material behind the bindings) against an empty internal call of
// the same shape; Mesh.vertices set and get of 10,000 positions against Buffer.BlockCopy of the same bytes.
#include "Runtime/Filters/Mesh/LodMesh.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Utilities/LogAssert.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>

extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
MonoClass* gLoops = nullptr;
MonoObject* gMaterial = nullptr;
MonoObject* gMesh = nullptr;
constexpr int kCalls = 1000;

void EmptySetColor(MonoObject*, MonoString*, const ColorRGBAf*) {}

template <class Thunk> Thunk LoopThunk(const char* name, int parameters)
{
    MonoMethod* method = mono_class_get_method_from_name(gLoops, name, parameters);
    if (method == nullptr)
    {
        std::fprintf(stderr, "MeshApiLoops.%s is missing\n", name);
        std::exit(1);
    }
    return reinterpret_cast<Thunk>(mono_method_get_unmanaged_thunk(method));
}

typedef float (*MaterialLoop)(MonoObject*, int, MonoException**);
typedef int (*MeshRound)(MonoObject*, MonoException**);

void RunMaterialLoop(benchmark::State& state, const char* name)
{
    MaterialLoop loop = LoopThunk<MaterialLoop>(name, 2);
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        benchmark::DoNotOptimize(loop(gMaterial, kCalls, &exception));
    }
    state.SetItemsProcessed(state.iterations() * kCalls);
}

void RunMeshRound(benchmark::State& state, const char* name)
{
    MeshRound round = LoopThunk<MeshRound>(name, 1);
    for (auto _ : state)
    {
        MonoException* exception = nullptr;
        benchmark::DoNotOptimize(round(gMesh, &exception));
    }
    state.SetItemsProcessed(state.iterations());
}

void MaterialSetColorByName(benchmark::State& state)
{
    RunMaterialLoop(state, "SetColorByName");
}
BENCHMARK(MaterialSetColorByName);

void EmptyInternalCallSetColorByName(benchmark::State& state)
{
    RunMaterialLoop(state, "EmptySetColorByName");
}
BENCHMARK(EmptyInternalCallSetColorByName);

void MeshVerticesSetGet10000(benchmark::State& state)
{
    RunMeshRound(state, "VerticesSetGet");
}
BENCHMARK(MeshVerticesSetGet10000);

void BlockCopySetGet10000(benchmark::State& state)
{
    RunMeshRound(state, "BlockCopySetGet");
}
BENCHMARK(BlockCopySetGet10000);
} // namespace

int main(int argc, char** argv)
{
    SetConsoleStream(stderr);
    if (!StartScriptingHost(VANTLE_BENCH_DATA_DIR, GetDefaultScriptAssemblyNames(),
                            []
                            {
                                RegisterClass_Shader();
                                RegisterClass_Material();
                                RegisterClass_Mesh();
                            }))
        return 1;
    mono_add_internal_call("VantleHost.Benchmarks.MeshApiLoops::EmptySetColor",
                           reinterpret_cast<const void*>(&EmptySetColor));
    MonoAssembly* loops = mono_domain_assembly_open(mono_domain_get(), VANTLE_BENCH_MESH_LOOPS);
    gLoops =
        loops ? mono_class_from_name(mono_assembly_get_image(loops), "VantleHost.Benchmarks", "MeshApiLoops")
              : nullptr;
    if (gLoops == nullptr)
    {
        std::fprintf(stderr, "cannot load %s\n", VANTLE_BENCH_MESH_LOOPS);
        return 1;
    }
    gMaterial = GetOrCreateManagedWrapper(Material::CreateNew());
    gMesh = GetOrCreateManagedWrapper(Object::Produce<Mesh>());
    if (gMaterial == nullptr || gMesh == nullptr)
    {
        std::fprintf(stderr, "no managed material or mesh\n");
        return 1;
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
