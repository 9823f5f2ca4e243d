/*
 * Drives the queue of durable writes with a gate: a first job blocks the writer thread until the
 * test opens it, so what is queued behind it can be examined while nothing moves. Results are
 * collected in locals captured by reference, which is why each test waits for its jobs before it
 * reads them or returns. The last test queues real file writes and listens to the log, since a
 * failure there comes from a job and not from the queuing call.
 */
#include "Platform/Device/AtomicFileWrite.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/LogListener.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <mutex>
#include <sstream>
#include <thread>
#include <unistd.h>
#include <vector>

// The writer thread runs the jobs in their order, off the caller's thread; a reader of a path waits for that
// path's jobs only, the finish for all; a caller queuing faster than the disk is held back; a queued write
// replaces the file whole and its failure reaches the log.
namespace
{
namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The listener is a plain function with no context argument, so what it hears goes to globals; the
// mutex is needed because lines can come from the writer thread while the test reads.
std::mutex gHeardMutex;
std::vector<std::string> gHeard;

// Trailing newlines are cut so that a line can be compared whole with the failure text. Text
// beyond 511 characters is cut off by vsnprintf.
void Hear(LogType, const char* format, va_list args)
{
    char text[512];
    vsnprintf(text, sizeof text, format, args);
    std::string line = text;
    while (!line.empty() && line.back() == '\n')
        line.pop_back();
    std::lock_guard<std::mutex> lock(gHeardMutex);
    gHeard.push_back(line);
}

// A job takes a copy of opened and waits on it; set_value on open lets it go. The order of the
// members matters: opened is made from open, so open must be constructed first.
struct Gate
{
    std::promise<void> open;
    std::shared_future<void> opened = open.get_future().share();
};

// The process id keeps test processes running at the same time apart, and removing the folder
// first clears what an earlier process with that id may have left.
fs::path FreshFolder(const char* name)
{
    const fs::path folder = fs::temp_directory_path() / (name + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    return folder;
}

// A file that cannot be opened reads as empty text, so compare the result with text that is not
// empty.
std::string ReadWritten(const fs::path& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
} // namespace

TEST(DurableWrites, JobsRunInOrderOffTheCallerAndAReaderWaitsOnlyForItsPath)
{
    Gate gate;
    std::mutex mutex;
    std::vector<std::string> ran;
    std::atomic<bool> onCaller{false};
    const std::thread::id caller = std::this_thread::get_id();
    auto job = [&](const std::string& name)
    {
        // The name is copied since the job runs after this call has returned; everything else is
        // held by reference and must outlive the queue's work.
        return [&, name]
        {
            onCaller = onCaller || std::this_thread::get_id() == caller;
            std::lock_guard<std::mutex> lock(mutex);
            ran.push_back(name);
        };
    };
    // a1 holds the writer at the gate, with b and a2 behind it. The expected order a1, b, a2 shows
    // one queue for all paths, not one for each.
    QueueDurableWrite("a",
                      [&, opened = gate.opened]
                      {
                          opened.wait();
                          job("a1")();
                      });
    QueueDurableWrite("b", job("b"));
    QueueDurableWrite("a", job("a2"));

    // Nothing is queued for "c": its reader goes on at once while "a" is held.
    WaitForDurableWrites("c");
    auto readerOfB = std::async(std::launch::async, [] { WaitForDurableWrites("b"); });
    auto readerOfA = std::async(std::launch::async, [] { WaitForDurableWrites("a"); });
    EXPECT_EQ(std::future_status::timeout, readerOfB.wait_for(100ms)) << "b is queued behind the held a1";
    // No further wait is needed: this reader has already had the 100 ms spent on the other.
    EXPECT_EQ(std::future_status::timeout, readerOfA.wait_for(0ms));
    gate.open.set_value();
    // The ten seconds are only a limit for a hang; the reader returns once a2, the last job, is
    // done.
    EXPECT_EQ(std::future_status::ready, readerOfA.wait_for(10s));
    readerOfB.get();
    FinishDurableWrites();
    // Read without the mutex, which is allowed only because FinishDurableWrites has left no job
    // that could still add to it.
    EXPECT_EQ((std::vector<std::string>{"a1", "b", "a2"}), ran);
    EXPECT_FALSE(onCaller);
}

TEST(DurableWrites, ACallerQueuingFasterThanTheWriterIsHeldBackAndNothingIsLost)
{
    Gate gate;
    QueueDurableWrite("held", [opened = gate.opened] { opened.wait(); });
    std::atomic<int> queued{0};
    std::vector<int> ran;
    auto caller = std::async(std::launch::async,
                             [&]
                             {
                                 for (int i = 0; i < 200; ++i)
                                 {
                                     // The vector has no lock: the jobs run one after another on
                                     // the writer thread, and the test looks at it only after the
                                     // finish.
                                     QueueDurableWrite("many", [&ran, i] { ran.push_back(i); });
                                     // Counted after the queuing call returns, so a call that is
                                     // being held back is not included and the count stays below
                                     // 200.
                                     ++queued;
                                 }
                             });
    EXPECT_EQ(std::future_status::timeout, caller.wait_for(200ms));
    EXPECT_LT(queued.load(), 200) << "the queue is bounded";
    gate.open.set_value();
    // The caller must be done before the finish below; otherwise the finish could return while
    // jobs were still to be queued.
    caller.get();
    FinishDurableWrites();
    ASSERT_EQ(200u, ran.size());
    for (int i = 0; i < 200; ++i)
        EXPECT_EQ(i, ran[i]);
}

TEST(DurableWrites, AQueuedWriteReplacesTheFileWholeAndAFailureIsLogged)
{
    AddLogListener(&Hear);
    const fs::path folder = FreshFolder("durable-writes-");
    const fs::path target = folder / "Keychain";
    for (const char* text : {"one", "two", "three"})
        QueueFileWriteAtomically(target.string(), text, 0600, "not heard");
    WaitForDurableWrites(target.string());
    EXPECT_EQ("three", ReadWritten(target));
    size_t entries = 0;
    for (const auto& entry : fs::directory_iterator(folder))
        entries += entry.path() != target;
    EXPECT_EQ(0u, entries) << "nothing is left beside the file";
    EXPECT_EQ(0600u, (unsigned)fs::status(target).permissions() & 0777u);

    // A folder stands where the file would go: the old one stays and the failure text is logged once.
    const fs::path blocked = folder / "blocked";
    // The child keeps the folder non-empty, and a file cannot be renamed over a folder, so this
    // write has to fail.
    fs::create_directories(blocked / "inside");
    QueueFileWriteAtomically(blocked.string(), "four", 0600, "the blocked file could not be written");
    // The failure is logged by the writer, so the queue must be finished before the heard lines
    // are counted.
    FinishDurableWrites();
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    std::lock_guard<std::mutex> lock(gHeardMutex);
    EXPECT_EQ(1, std::count(gHeard.begin(), gHeard.end(), "the blocked file could not be written"));
    EXPECT_EQ(0, std::count(gHeard.begin(), gHeard.end(), "not heard"));
    fs::remove_all(folder);
}
