/*
 * Runs the simulator as a separate process for each test and checks a fault from both ends: what
 * an HTTPS client receives, and what the simulator wrote about the request in its record. Tests
 * steer the running process through files in its folder, such as the plan, the catalogue and a
 * bundle. The process counts requests against the plan, so the order in which a test sends them
 * decides which ones are hit.
 */
#include "Tools/ServiceSimulator/Support/ServiceSimulatorProcess.h"

#include <chrono>
#include <curl/curl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

// The fault plan on the wire: the running simulator (faults.txt of its folder) answered through libcurl.
namespace
{
namespace fs = std::filesystem;

struct WireAnswer
{
    // The outcome of the transfer, apart from the HTTP status: an injected 503 still gives
    // CURLE_OK, while a connection cut in the middle gives an error here.
    CURLcode result = CURLE_OK;
    long status = 0;
    std::string body;
    int pieces = 0; // the body's arrivals
    double seconds = 0;
};

// libcurl calls this for each part of the body that arrives. Returning fewer bytes than it was
// given would make libcurl abort the transfer. The data has no terminating zero, so its length
// must be passed along.
size_t TakeWirePiece(char* data, size_t size, size_t count, void* answer)
{
    WireAnswer& a = *static_cast<WireAnswer*>(answer);
    a.body.append(data, size * count);
    ++a.pieces;
    return size * count;
}

WireAnswer Send(const ServiceSimulatorProcess& simulator, const std::string& path,
                const std::string& form = "")
{
    WireAnswer answer;
    CURL* curl = curl_easy_init();
    const std::string url = simulator.GetURL(path);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // The simulator's certificate comes from its own authority, so libcurl's default check needs
    // the authority file from the simulator's folder to accept it.
    curl_easy_setopt(curl, CURLOPT_CAINFO, simulator.GetAuthorityPath().c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 30L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &TakeWirePiece);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    // A form makes the request a POST, and without one it stays a GET. Callers that need a POST
    // must therefore pass some field, as the restore request does with "all=1".
    if (!form.empty())
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, form.c_str());
    const auto start = std::chrono::steady_clock::now();
    answer.result = curl_easy_perform(curl);
    answer.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &answer.status);
    curl_easy_cleanup(curl);
    return answer;
}

// The "faults" of each request's record, by path, in order.
std::vector<std::string> RecordedFaults(const ServiceSimulatorProcess& simulator, const std::string& path)
{
    std::vector<std::string> faults;
    for (const std::string& line : simulator.ReadRequestLines())
    {
        const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
        if (record.value("path", std::string()) != path)
            continue;
        // A request that no fault hit gives an empty text and keeps its place in the list, so the
        // result also shows how many requests reached the path. Several faults on one request are
        // joined with "; ".
        std::string text;
        if (record.contains("faults"))
            for (const nlohmann::json& fault : record["faults"])
                text += (text.empty() ? "" : "; ") + fault.get<std::string>();
        faults.push_back(text);
    }
    return faults;
}

class SimulatorWire : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's
        // folders.
        folder = fs::temp_directory_path() / ("vantle-simulator-wire-" + std::to_string(::getpid()));
        // Must come before the simulator starts: files left by an earlier run with the same
        // process id would otherwise act as this test's plan or add to its request records.
        fs::remove_all(folder);
        simulator.reset(new ServiceSimulatorProcess(folder.string()));
        // False when no port could be read from the simulator's folder in about six seconds (300
        // tries, 20 ms apart). Without a port the URLs would lead nowhere, so the test ends here.
        ASSERT_TRUE(simulator->IsRunning());
        // WriteFile creates files but no folders, so the bundle's folder has to exist first.
        fs::create_directories(folder / "assets" / "Device" / "Low");
        simulator->WriteFile("assets/Device/Low/cars-Low-1", bundle);
    }
    void TearDown() override
    {
        // Stops the simulator and waits for its end before the folder goes, so that it can't write
        // there during the removal.
        simulator.reset();
        fs::remove_all(folder);
    }

    // The body the simulator gives for /rd.php and /rating/check, which has to match it byte for
    // byte.
    const std::string page = "<html><body>ok</body></html>";
    const std::string bundle = std::string(4000, 'b') + "the bundle's end";
    fs::path folder;
    std::unique_ptr<ServiceSimulatorProcess> simulator;
};
} // namespace

TEST_F(SimulatorWire, AResetCutsTheAnswerShortAndADripOrADelayStillDeliversItWhole)
{
    simulator->WriteFile("faults.txt", "/rd.php reset 5\n"
                                       "/rating/check drip 4 20\n"
                                       "/Device/ delay 700\n");
    const WireAnswer reset = Send(*simulator, "/rd.php");
    EXPECT_NE(CURLE_OK, reset.result) << "a reset is an error to the client, not an end";
    // Checks that what arrived is a beginning of the page. An empty body passes too, because a
    // reset may discard bytes the client hasn't read yet.
    EXPECT_EQ(0u, page.find(reset.body)) << reset.body;
    EXPECT_LE(reset.body.size(), 5u) << "no more than the head and five bytes of the body went out";
    const WireAnswer dripped = Send(*simulator, "/rating/check");
    EXPECT_EQ(CURLE_OK, dripped.result) << curl_easy_strerror(dripped.result);
    EXPECT_EQ(page, dripped.body);
    // The 28 bytes of the page leave in pieces of at most 4, but some may arrive together, so the
    // exact number isn't checked.
    EXPECT_GT(dripped.pieces, 1) << "the body came in pieces";
    const WireAnswer delayed = Send(*simulator, "/Device/Low/cars-Low-1");
    EXPECT_EQ(CURLE_OK, delayed.result) << curl_easy_strerror(delayed.result);
    EXPECT_EQ(bundle, delayed.body);
    // A lower bound only: the answer cannot come before the delay is over, however loaded the machine.
    EXPECT_GE(delayed.seconds, 0.7);
    EXPECT_EQ(std::vector<std::string>{"/rd.php reset 5"}, RecordedFaults(*simulator, "/rd.php"));
    EXPECT_EQ(std::vector<std::string>{"/Device/ delay 700"},
              RecordedFaults(*simulator, "/Device/Low/cars-Low-1"));
}

TEST_F(SimulatorWire, AnErrorStatusLeavesTheRequestUnservedOnlyAsOftenAsThePlanSays)
{
    simulator->WriteFile("store.txt", "product com.vantle.gold | Gold | A pile | 0.99 | en_US | $ | USD\n");
    simulator->WriteFile("faults.txt", "store status 503 once\n");
    const WireAnswer refused = Send(*simulator, "/store/purchase", "id=com.vantle.gold&quantity=1");
    EXPECT_EQ(CURLE_OK, refused.result);
    EXPECT_EQ(503, refused.status);
    EXPECT_EQ("{\"error\":\"injected status 503\"}", refused.body);
    const WireAnswer bought = Send(*simulator, "/store/purchase", "id=com.vantle.gold&quantity=1");
    EXPECT_EQ(200, bought.status);
    // Only the purchase that was answered was made.
    const nlohmann::json restored =
        nlohmann::json::parse(Send(*simulator, "/store/restore", "all=1").body, nullptr, false);
    // A body that isn't JSON parses to a discarded value and doesn't throw, so it is caught here
    // before the lookup below.
    ASSERT_TRUE(restored.is_object());
    EXPECT_EQ(1u, restored["transactions"].size());
    EXPECT_EQ((std::vector<std::string>{"store status 503 once", ""}),
              RecordedFaults(*simulator, "/store/purchase"));
}

TEST_F(SimulatorWire, ABundleIsServedTruncatedOrCorruptedAndAChangedPlanCountsAfresh)
{
    // Both rules count the same requests. The first is truncated and not yet corrupted, the second
    // is corrupted and no longer truncated.
    simulator->WriteFile("faults.txt", "assets truncate 100 once\nassets corrupt after 1\n");
    const WireAnswer truncated = Send(*simulator, "/Device/Low/cars-Low-1");
    EXPECT_EQ(CURLE_OK, truncated.result) << "a truncated file is sent whole at its length";
    EXPECT_EQ(bundle.substr(0, 100), truncated.body);
    const WireAnswer corrupted = Send(*simulator, "/Device/Low/cars-Low-1");
    ASSERT_EQ(bundle.size(), corrupted.body.size());
    EXPECT_NE(bundle, corrupted.body);
    // This is the third request for the bundle, yet "once" hits again, because a new plan starts
    // its counts from zero.
    simulator->WriteFile("faults.txt", "assets truncate 10 once\n");
    EXPECT_EQ(bundle.substr(0, 10), Send(*simulator, "/Device/Low/cars-Low-1").body);
    EXPECT_EQ(bundle, Send(*simulator, "/Device/Low/cars-Low-1").body);
    simulator->WriteFile("faults.txt", "");
    EXPECT_EQ(bundle, Send(*simulator, "/Device/Low/cars-Low-1").body);
    EXPECT_EQ((std::vector<std::string>{"assets truncate 100 once", "assets corrupt after 1",
                                        "assets truncate 10 once", "", ""}),
              RecordedFaults(*simulator, "/Device/Low/cars-Low-1"));
}
