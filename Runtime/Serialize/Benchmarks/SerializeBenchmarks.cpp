// Reading a level-sized serialized file: 10 000 small objects and 10 MB of array data, against a plain
// read of the same bytes; and the main thread's stall per frame while thread-loaded objects are
// integrated under each budget of the preload manager.
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tools/Common/SerializedFileWriter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

// Lies below the maximum class ID of 221 that GetLevelFile registers.
constexpr int CLASS_BenchAsset = 200;
constexpr int kSmallObjects = 10000;
constexpr int kArrayObjects = 10;
// The total across the array objects, not the size of one: 10,485,760 bytes over 10 objects is
// 1,048,576 bytes, or 262,144 floats, in each.
constexpr size_t kArrayBytes = 10u << 20;

// Mixes the field kinds a reader has to handle: a string name from the base, plain numbers, a
// one-byte bool, an object reference and a bulk array.
class BenchAsset : public NamedObject
{
    REGISTER_DERIVED_CLASS(BenchAsset, NamedObject)
    DECLARE_OBJECT_SERIALIZE(BenchAsset)
    BenchAsset(MemLabelId label, ObjectCreationMode mode) : NamedObject(label, mode) {}

    SInt32 m_Layer = 0;
    float m_Weights[4] = {};
    bool m_Enabled = true;
    PPtr<Object> m_Next;
    std::vector<float> m_Samples;

protected:
    ~BenchAsset() override {}
};

template <class TransferFunction> void BenchAsset::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_Layer);
    // The weights are transferred as four separate values, which exercises many small reads and
    // not one block read.
    for (float& w : m_Weights)
        transfer.Transfer(w, "w");
    TRANSFER(m_Enabled);
    // The bool takes one byte, so the stream is aligned again before the reference that follows.
    transfer.Align();
    TRANSFER(m_Next);
    TRANSFER(m_Samples);
}

IMPLEMENT_CLASS(BenchAsset)
IMPLEMENT_OBJECT_SERIALIZE(BenchAsset)

namespace
{
struct LevelFile
{
    std::string path;
    size_t size = 0;
    int objects = 0;
};

// Builds the file on first use and returns the same description afterwards. It also registers the
// classes, so a benchmark has to call it before it creates a manager or reads an object.
const LevelFile& GetLevelFile()
{
    static LevelFile level = []
    {
        // Sends console output to the null device so that logging does not mix with the benchmark
        // report.
        SetConsoleStream(fopen("/dev/null", "w"));
        RegisterMaximumClassID(221);
        // Base classes are registered before the classes derived from them, and all of them before
        // InitializeAllClasses and the first Produce.
        RegisterClass_EditorExtension();
        RegisterClass_NamedObject();
        RegisterClass_BenchAsset();
        Object::InitializeAllClasses();

        LevelFile file;
        file.path = "/tmp/vantle-serialize-bench.level";
        SerializedFileWriter writer("level");
        std::vector<BenchAsset*> made;
        for (int i = 0; i < kSmallObjects + kArrayObjects; i++)
        {
            BenchAsset* asset = Object::Produce<BenchAsset>();
            asset->SetName(("object " + std::to_string(i)).c_str());
            asset->m_Layer = i;
            // Links each object to the one made before it, so that every object but the first
            // carries a real reference to resolve.
            if (!made.empty())
                asset->m_Next = PPtr<Object>(made.back());
            if (i >= kSmallObjects)
                asset->m_Samples.assign(kArrayBytes / kArrayObjects / sizeof(float), float(i));
            // Local IDs start at 1, so the file holds 1 to 10,010. The reading loops below count
            // over the same range.
            writer.AddObject(i + 1, *asset);
            made.push_back(asset);
        }
        writer.WriteToFile(file.path);
        // The source objects are removed once the file is written, so they don't stay in memory
        // during the measurements.
        for (BenchAsset* asset : made)
            DestroySingleObject(asset);
        file.size = QueryFileLength(file.path);
        file.objects = kSmallObjects + kArrayObjects;
        return file;
    }();
    return level;
}

// Works from IDs because the threaded loads hand back IDs and not pointers.
void DestroyAll(const std::vector<SInt32>& ids)
{
    for (SInt32 id : ids)
        DestroySingleObject(FindLoadedObjectByInstanceID(id));
}

void BM_PlainRead(benchmark::State& state)
{
    const LevelFile& level = GetLevelFile();
    // Allocated once outside the timed loop, so the baseline measures reading and not allocation.
    std::vector<char> buffer(level.size);
    for (auto _ : state)
    {
        int file = open(level.path.c_str(), O_RDONLY);
        size_t done = 0;
        while (done < level.size)
        {
            // pread may return fewer bytes than requested, so reading resumes at the offset
            // reached so far. End of file or an error ends the loop.
            ssize_t got = pread(file, buffer.data() + done, level.size - done, off_t(done));
            if (got <= 0)
                break;
            done += size_t(got);
        }
        close(file);
        // Marks the buffer as used, which keeps the compiler from discarding work whose result
        // nobody reads.
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(level.size));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// Every object read on the main thread, one at a time, as dereferencing does.
void BM_ReadLevelMainThread(benchmark::State& state)
{
    const LevelFile& level = GetLevelFile();
    for (auto _ : state)
    {
        // A new manager per iteration starts without the file opened or any object mapped, so that
        // setup is part of the measured time.
        PathNamePersistentManager manager(0, 2);
        std::vector<SInt32> ids;
        ids.reserve(size_t(level.objects));
        for (int i = 1; i <= level.objects; i++)
        {
            const SInt32 id = manager.PathLocalIDToInstanceID(level.path, i);
            benchmark::DoNotOptimize(manager.LoadObject(id));
            ids.push_back(id);
        }
        // Destroying the objects is necessary before the next iteration but is not part of
        // reading, so the clock is stopped around it.
        state.PauseTiming();
        DestroyAll(ids);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(level.size));
    state.SetItemsProcessed(int64_t(state.iterations()) * level.objects);
}
BENCHMARK(BM_ReadLevelMainThread)->Unit(benchmark::kMillisecond);

// The read path alone: the same file read again into the objects already in memory (file cache,
// cached reader and transfers, without producing and registering objects).
void BM_ReadLevelIntoLoadedObjects(benchmark::State& state)
{
    const LevelFile& level = GetLevelFile();
    PathNamePersistentManager manager(0, 2);
    std::vector<Object*> objects;
    std::vector<SInt32> ids;
    // Loads everything once before timing begins; the timed loop then rereads into these same
    // objects.
    for (int i = 1; i <= level.objects; i++)
    {
        ids.push_back(manager.PathLocalIDToInstanceID(level.path, i));
        objects.push_back(manager.LoadObject(ids.back()));
    }
    for (auto _ : state)
        for (Object* object : objects)
            manager.ReloadFromDisk(object);
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(level.size));
    state.SetItemsProcessed(int64_t(state.iterations()) * level.objects);
    DestroyAll(ids);
}
BENCHMARK(BM_ReadLevelIntoLoadedObjects)->Unit(benchmark::kMillisecond);

// The level read on a loading thread and integrated at once, as a blocking level load does.
void BM_ReadLevelThreaded(benchmark::State& state)
{
    const LevelFile& level = GetLevelFile();
    for (auto _ : state)
    {
        PathNamePersistentManager manager(0, 2);
        std::vector<SInt32> locals, ids;
        std::thread loader([&] { manager.LoadObjectsThreaded(level.path, locals, ids, -1, false, nullptr); });
        // Joining before integration keeps the two phases from overlapping, so the time is the sum
        // of both. It also makes the ID vectors, which the thread fills by reference, ready for
        // use here.
        loader.join();
        manager.IntegrateAllThreadedObjects();
        state.PauseTiming();
        DestroyAll(ids);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(level.size));
    state.SetItemsProcessed(int64_t(state.iterations()) * level.objects);
}
BENCHMARK(BM_ReadLevelThreaded)->Unit(benchmark::kMillisecond);

// The main thread integrates once per frame with the budget while the loading thread waits; the
// counters give the time spent in integration per frame.
void BM_IntegrationStallPerFrame(benchmark::State& state)
{
    const LevelFile& level = GetLevelFile();
    // The benchmark argument is in milliseconds and the manager takes seconds: 2 becomes 0.002.
    const double budget = double(state.range(0)) / 1000.0;
    double worst = 0, total = 0;
    int64_t frames = 0;
    for (auto _ : state)
    {
        PathNamePersistentManager manager(0, 2);
        std::vector<SInt32> locals, ids;
        std::atomic<bool> done{false};
        std::thread loader(
            [&]
            {
                manager.LoadObjectsThreaded(level.path, locals, ids, -1, false, nullptr);
                // The flag is set after this wait returns and not right after loading. The main
                // loop therefore keeps integrating until nothing is pending; if it stopped
                // earlier, this thread would have no one to wait for.
                manager.WaitForThreadedIntegration();
                done = true;
            });
        while (!done)
        {
            const auto start = std::chrono::steady_clock::now();
            manager.IntegrateThreadedObjects(budget);
            const double stall =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            // Calls under 10 microseconds are taken as frames with nothing to integrate. Counting
            // them would pull the mean towards zero and inflate the number of frames.
            if (stall > 1e-5)
            {
                worst = std::max(worst, stall);
                total += stall;
                frames++;
            }
            // The rest of a 60 Hz frame.
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        // The loader has to finish before its ID vector is read and before the manager it uses
        // goes out of scope.
        loader.join();
        state.PauseTiming();
        DestroyAll(ids);
        state.ResumeTiming();
    }
    // The maximum and the mean run over all iterations together, converted from seconds: a worst
    // stall of 0.003 is reported as 3. If no call passed the threshold, the mean is 0 and not a
    // division by zero. Frames are divided by iterations, so 40 frames in 8 iterations give 5 per
    // level.
    state.counters["stall_max_ms"] = worst * 1000;
    state.counters["stall_mean_ms"] = frames ? total * 1000 / double(frames) : 0;
    state.counters["frames_per_level"] = double(frames) / double(state.iterations());
}
// The arguments are budgets in milliseconds. Real time is used because the main thread sleeps
// between frames and the loading happens on another thread, neither of which its CPU time would
// show.
BENCHMARK(BM_IntegrationStallPerFrame)
    ->Arg(2)
    ->Arg(4)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

BENCHMARK_MAIN();
