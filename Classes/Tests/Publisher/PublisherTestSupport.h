/*
 * Sets up the common ground of the publisher tests: a temporary folder, a settable clock, known
 * device facts and freshly reset clients for each test. The clients read time through the function
 * pointers of PublisherClock, so a test moves hours by assigning a number. Polling in
 * RunPublisherUntil runs on real time instead, because the network and the writer thread do not
 * follow the test's clock. File helpers first wait for pending durable writes, and
 * PublisherRequests turns the simulator's log into JSON that tests can compare.
 */
#pragma once

#include "Classes/ZorMetrics.h"
#include "Classes/ZorShared.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/RunLoop.h"
#include "Platform/Services/Keychain.h"
#include "Runtime/Utilities/DurableWrites.h"
#include "Runtime/Utilities/FileUtilities.h"
#include "Runtime/Utilities/PlatformFolders.h"
#include "Tools/ServiceSimulator/Support/ServiceSimulatorProcess.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

// The publisher clients' tests: a sandbox of their own, a clock the test sets, UTC as local time.
struct PublisherClock
{
    // Returns a reference to a function-local static, so all test sources share one value and can
    // assign to it directly.
    static time_t& Now()
    {
        static time_t now = 1000;
        return now;
    }
    static double& Seconds()
    {
        static double seconds = 0.0;
        return seconds;
    }
    static time_t ReadNow() { return Now(); }
    static double ReadSeconds() { return Seconds(); }
};

void ResetPublisherClients();
// The bundle folder of the test process (its build settings file lies there).
std::string GetPublisherTestBundle();

class PublisherTest : public ::testing::Test
{
protected:
    // The order matters: the folders, facts and clock are in place before the clients are reset,
    // so a client starts with the values of this test and not of the previous one.
    void SetUp() override
    {
        // UTC as local time keeps the expected utcOffset at "+0" on any machine.
        setenv("TZ", "UTC", 1);
        tzset();
        char name[] = "/tmp/vantle-publisher-XXXXXX";
        // mkdtemp replaces the X letters in the array itself, which is why the name is a writable
        // array and not a literal.
        root = mkdtemp(name);
        SetSandboxRoot(root + "/sandbox");
        CreateDirectoryRecursive(root + "/sandbox/Documents");
        facts = DeviceFacts();
        facts.keychain = root + "/Keychain";
        SetDeviceFacts(facts);
        ResetKeychain();
        PublisherClock::Now() = 1000;
        PublisherClock::Seconds() = 0.0;
        ZorClock clock;
        clock.now = &PublisherClock::ReadNow;
        clock.seconds = &PublisherClock::ReadSeconds;
        SetZorClock(clock);
        ResetPublisherClients();
    }
    // Resets the clients first, while their sandbox, clock and facts still exist, and only then
    // takes these away.
    void TearDown() override
    {
        ResetPublisherClients();
        RunLoop::Main().Reset();
        SetZorClock(ZorClock());
        DeleteFileOrDirectory(root);
        SetDeviceFacts(DeviceFacts());
        ResetKeychain();
    }
    void Apply() { SetDeviceFacts(facts); }
    void UseSimulator(const ServiceSimulatorProcess& simulator)
    {
        // Kept in the facts member, so a test that changes another fact and calls Apply again does
        // not lose the certificate.
        facts.trustedCertificates = simulator.GetAuthorityPath();
        Apply();
    }
    std::string Documents(const std::string& name) const { return root + "/sandbox/Documents/" + name; }
    std::string EventFile(int index) const
    {
        return Documents("ZorMetrics/zv-metrics-" + std::to_string(index) + ".evt");
    }

    std::string root;
    DeviceFacts facts;
};

// A file the clients write goes to the disk on the writer thread: the test reads and writes it after that.
inline std::string ReadPublisherFile(const std::string& path)
{
    WaitForDurableWrites(path);
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline void WritePublisherFile(const std::string& path, const std::string& text)
{
    WaitForDurableWrites(path);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// Turns "%5B" into "[". A percent sign with fewer than two characters after it is copied as it
// stands, and two characters that do not begin a hex number make std::stoi throw.
inline std::string PercentDecode(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '%' && i + 2 < text.size())
        {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            out += text[i];
    return out;
}

// Runs the main run loop, with the step between, until the condition holds or the seconds pass.
inline bool RunPublisherUntil(const std::function<bool()>& condition, const std::function<void()>& step,
                              double seconds = 10.0)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline and before the first step, so one that already
    // holds returns true at once. A condition that is always false makes this a plain wait of the
    // given length.
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > end)
            return false;
        if (step)
            step();
        // Short slices let callbacks on the main run loop arrive between two checks.
        RunLoop::Main().RunInMode(0.005, false);
    }
    return true;
}

// The simulator's log lines of one path, as JSON.
inline std::vector<nlohmann::json> PublisherRequests(const ServiceSimulatorProcess& simulator,
                                                     const std::string& path)
{
    std::vector<nlohmann::json> requests;
    for (const std::string& line : simulator.ReadRequestLines())
    {
        // Parsing without exceptions gives a discarded value for a malformed line, for instance
        // one still being written, and the next line skips it.
        nlohmann::json entry = nlohmann::json::parse(line, nullptr, false);
        if (!entry.is_discarded() && entry.value("path", std::string()) == path)
            requests.push_back(entry);
    }
    return requests;
}
