#include "Runtime/Utilities/Tests/RunCommand.h"
#include "Classes/Tests/CareerSaveFiles.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// The real player on the career kill bundle (the profile manager, the account manager with no service to
// reach, and a loop that records races and saves the career on every frame), killed with SIGKILL at 200
// random moments of its save loop on one sandbox. Every restart loads a career holding at least the races of
// the last save that had finished before the kill (the old career or a newer one), never a fresh career and
// never a refused file; vantle-save-dump finds the save's digest good after the last kill.
namespace
{
namespace fs = std::filesystem;

const char kKey[] = "career-kill-key";
constexpr int kKills = 200;

struct PlayerProcess
{
    pid_t pid = -1;
    fs::path log;
};

PlayerProcess StartPlayer(const fs::path& bundle, const fs::path& log)
{
    PlayerProcess process;
    process.log = log;
    const std::string player = (bundle / "vantle-player").string();
    // The last run's output goes before this one starts, so that no wait reads it.
    std::error_code code;
    fs::remove(log, code);
    process.pid = ::fork();
    if (process.pid == 0)
    {
        const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0)
        {
            ::dup2(fd, 1);
            ::dup2(fd, 2);
            ::close(fd);
        }
        if (::chdir(bundle.c_str()) != 0)
            ::_exit(126);
        ::execl(player.c_str(), player.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return process;
}

// Waits until the player's output holds the text or the player ended; true when the text came.
bool WaitFor(const PlayerProcess& process, const std::string& text, double seconds)
{
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until)
    {
        if (ReadFileBytes(process.log).find(text) != std::string::npos)
            return true;
        int status = 0;
        if (::waitpid(process.pid, &status, WNOHANG) == process.pid)
            return ReadFileBytes(process.log).find(text) != std::string::npos;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

void Kill(const PlayerProcess& process)
{
    ::kill(process.pid, SIGKILL);
    int status = 0;
    ::waitpid(process.pid, &status, 0);
}

bool HasRejectedFile(const fs::path& sandbox)
{
    for (const auto& entry : fs::recursive_directory_iterator(sandbox))
        if (entry.path().filename().string().find(".rejected-") != std::string::npos)
            return true;
    return false;
}

// A fresh copy of the player and a kill bundle's data, with its signing key.
fs::path MakeKillBundle(const std::string& name, const fs::path& data)
{
    const fs::path bundle = fs::temp_directory_path() / ("vantle-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(bundle);
    fs::create_directories(bundle);
    fs::copy_file(VANTLE_PLAYER_PATH, bundle / "vantle-player");
    fs::copy(data / "Data", bundle / "Data", fs::copy_options::recursive);
    std::ofstream(bundle / "Device.txt") << "screenScale = 1\nframeCount = 0\n";
    std::ofstream(bundle / "BuildConfiguration.txt") << "AccountSigningKey = " << kKey << "\n";
    return bundle;
}

// The number after the last occurrence of the text (a line's middle too); -1 when there is none.
long LastNumberAfterText(const std::string& output, const std::string& text)
{
    const size_t at = output.rfind(text);
    return at == std::string::npos ? -1 : std::stol(output.substr(at + text.size()));
}

// vantle-save-dump finds the save's digest good.
void ExpectGoodDigest(const fs::path& bundle)
{
    EXPECT_FALSE(HasRejectedFile(bundle / "Sandbox"));
    const fs::path save = FindSave(bundle / "Sandbox");
    ASSERT_FALSE(save.empty());
    const CommandResult dump = RunCommand("{ " + std::string(VANTLE_SAVE_DUMP_PATH) + " --bundle '" +
                                          bundle.string() + "' '" + save.string() + "' 2>/dev/null; }");
    EXPECT_EQ(0, dump.status) << dump.output;
    EXPECT_EQ(0u, dump.output.rfind("digest ok\n", 0)) << dump.output;
}

} // namespace

TEST(CareerKillPlayer, EveryRestartAfterAKillLoadsTheOldOrTheNewCareerNeverAFreshOne)
{
    const fs::path bundle = MakeKillBundle("career-kill", VANTLE_TEST_BUNDLE_DIR);

    // The first run makes the career, records its first races and saves them.
    const fs::path log = bundle / "output.txt";
    PlayerProcess first = StartPlayer(bundle, log);
    ASSERT_GT(first.pid, 0);
    const bool saved = WaitFor(first, kCareerSavedLine, 120.0);
    Kill(first);
    std::string output = ReadFileBytes(log);
    ASSERT_TRUE(saved) << output;
    ASSERT_NE(std::string::npos, output.find("made a new career for 'anon' because there is no save"))
        << output;
    long lastSaved = LastNumberAfter(output, kCareerSavedLine);
    ASSERT_GE(lastSaved, 1);

    // A fixed seed: the same moments on every run, reported on failure.
    std::mt19937 random(94);
    std::uniform_int_distribution<int> moment(0, 120);
    for (int kill = 0; kill < kKills; ++kill)
    {
        const int delay = moment(random);
        PlayerProcess run = StartPlayer(bundle, log);
        ASSERT_GT(run.pid, 0);
        const bool inUse = WaitFor(run, kCareerInUseLine, 120.0);
        if (inUse)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        Kill(run);
        output = ReadFileBytes(log);
        ASSERT_TRUE(inUse) << "restart " << kill << ": " << output;
        ASSERT_EQ(std::string::npos, output.find("made a new career"))
            << "restart " << kill << ": " << output;
        ASSERT_EQ(std::string::npos, output.find("is refused")) << "restart " << kill << ": " << output;
        const long loaded = LastNumberAfter(output, kCareerInUseLine);
        // The last save that finished, or the one that was being written when the process died.
        ASSERT_GE(loaded, lastSaved) << "restart " << kill << " loaded an older career";
        ASSERT_LE(loaded, lastSaved + 1) << "restart " << kill;
        const long savedNow = LastNumberAfter(output, kCareerSavedLine);
        lastSaved = savedNow >= 0 ? savedNow : loaded;
    }
    ExpectGoodDigest(bundle);
    if (!::testing::Test::HasFailure())
        fs::remove_all(bundle);
}

// The store's saves: a journalled purchase, a bought car with its purchase logged, its delivery queued and the
// first car's paint, livery and plate changed, then the delivery finished. After every kill the journal holds
// the last purchase written (or the one being written), and the career the cars, deliveries and the first car's
// paint, livery and plate of the last save or of the one being written, each car with its purchase.
struct StoreSave
{
    long cars = -1;
    long deliveries = -1;
    bool queued = false;
    long customised = -1; // the step whose paint, livery and plate the current car holds

    // The save after this one: the delivery finished, or the next car bought with its delivery queued and the
    // car customised again (a later step: a purchase journalled but not saved skips a number).
    StoreSave Next() const
    {
        return queued ? StoreSave{cars, deliveries - 1, false, customised}
                      : StoreSave{cars + 1, deliveries + 1, true, customised + 1};
    }
    bool Holds(long c, long d) const { return c == cars && d == deliveries; }
};

// The last "career saved: cars C deliveries D queued|finished customised N" line (cars -1 when there is none).
StoreSave LastStoreSave(const std::string& output)
{
    StoreSave save;
    const std::string prefix = "career saved: cars ";
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0)
        {
            std::istringstream fields(line.substr(prefix.size()));
            std::string word, kind;
            fields >> save.cars >> word >> save.deliveries >> kind >> word >> save.customised;
            save.queued = kind == "queued";
        }
    return save;
}
TEST(CareerKillPlayer, AKillDuringTheStoresSavesLosesNoPurchaseCarDeliveryPaintLiveryOrPlate)
{
    const fs::path bundle = MakeKillBundle("store-kill", VANTLE_STORE_KILL_BUNDLE_DIR);
    const fs::path log = bundle / "output.txt";
    PlayerProcess first = StartPlayer(bundle, log);
    ASSERT_GT(first.pid, 0);
    const bool saved = WaitFor(first, "career saved: cars ", 120.0);
    Kill(first);
    std::string output = ReadFileBytes(log);
    ASSERT_TRUE(saved) << output;
    const long starterCars = LastNumberAfterText(output, "career in use: cars ");
    ASSERT_GE(starterCars, 0) << output;
    StoreSave last = LastStoreSave(output);
    std::string previous = output;
    long lastWritten = LastNumberAfter(output, "journal written: transaction ");
    ASSERT_GE(lastWritten, 1) << output;

    std::mt19937 random(517);
    std::uniform_int_distribution<int> moment(0, 120);
    for (int kill = 0; kill < kKills; ++kill)
    {
        const int delay = moment(random);
        PlayerProcess run = StartPlayer(bundle, log);
        ASSERT_GT(run.pid, 0);
        const bool inUse = WaitFor(run, "career in use: cars ", 120.0);
        if (inUse)
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        Kill(run);
        output = ReadFileBytes(log);
        ASSERT_TRUE(inUse) << "restart " << kill << ": " << output;
        ASSERT_EQ(std::string::npos, output.find("made a new career")) << "restart " << kill << ": " << output;
        ASSERT_EQ(std::string::npos, output.find("is refused")) << "restart " << kill << ": " << output;
        const long journalled = LastNumberAfterText(output, "journal in use: transaction ");
        ASSERT_GE(journalled, lastWritten) << "restart " << kill << " lost a journalled purchase";
        ASSERT_LE(journalled, lastWritten + 1) << "restart " << kill;
        const size_t at = output.rfind("career in use: cars ");
        const std::string inUseLine = output.substr(at, output.find('\n', at) - at);
        const long cars = LastNumberAfterText(inUseLine, "career in use: cars ");
        const long deliveries = LastNumberAfterText(inUseLine, " deliveries ");
        ASSERT_TRUE(last.Holds(cars, deliveries) || last.Next().Holds(cars, deliveries))
            << "restart " << kill << " loaded " << cars << " cars and " << deliveries << " deliveries after a save of "
            << last.cars << " and " << last.deliveries << (last.queued ? " (queued)" : " (finished)")
            << "; the run before ended:\n" << previous.substr(previous.size() > 1500 ? previous.size() - 1500 : 0);
        ASSERT_EQ(cars - starterCars, LastNumberAfterText(inUseLine, " purchases "))
            << "restart " << kill << ": a car without its purchase, or a purchase without its car";
        // Paint, livery and plate are of one step (-1: of two), the one saved with the cars loaded.
        const long customised = LastNumberAfterText(inUseLine, " customised ");
        if (last.Holds(cars, deliveries) || !last.Next().queued)
            ASSERT_EQ(last.customised, customised) << "restart " << kill << ": " << inUseLine;
        else
            ASSERT_GT(customised, last.customised) << "restart " << kill << ": " << inUseLine;
        previous = output;
        const StoreSave now = LastStoreSave(output);
        // A run that logged no save starts its own step on what it loaded: its next save queues a delivery.
        last = now.cars >= 0 ? now : StoreSave{cars, deliveries, false, customised};
        const long writtenNow = LastNumberAfter(output, "journal written: transaction ");
        lastWritten = writtenNow >= 0 ? writtenNow : journalled;
    }
    ExpectGoodDigest(bundle);
    if (!::testing::Test::HasFailure())
        fs::remove_all(bundle);
}
