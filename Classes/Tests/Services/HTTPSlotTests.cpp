#include "Classes/Tests/Services/ServiceTestSupport.h"
#include "Platform/Device/URLLoading.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace
{
struct SlotFixture
{
    SlotFixture() : simulator(folder.root + "/simulator") { folder.UseSimulator(simulator); }
    bool WaitDone(int slot, double seconds = 10.0)
    {
        return RunUntil([slot] { return HTTPIsDone(slot) != 0; }, seconds);
    }
    ServiceTestFolder folder;
    ServiceSimulatorProcess simulator;
};
} // namespace

TEST(HTTPSlots, NineStartsTakeSlotsZeroToSevenThenNoneAndAFreedSlotIsTakenFirst)
{
    ServiceTestFolder folder;
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(i, HTTPStartRequest("https://127.0.0.1:9/", "GET"));
    EXPECT_EQ(-1, HTTPStartRequest("https://127.0.0.1:9/", "GET"));
    EXPECT_EQ(0, HTTPFinishRequest(3));
    EXPECT_EQ(0, HTTPFinishRequest(5));
    EXPECT_EQ(3, HTTPStartRequest("https://127.0.0.1:9/", "GET"));
    EXPECT_EQ(5, HTTPStartRequest("https://127.0.0.1:9/", "GET"));
    // A request not yet started has its initial values.
    EXPECT_EQ(0, HTTPIsDone(3));
    EXPECT_EQ(0, HTTPStatus(3));
    EXPECT_EQ("<null>", TakeResult(HTTPError(3)));
    EXPECT_EQ("<null>", TakeResult(HTTPResponse(3)));
    for (int i = 0; i < 8; ++i)
        HTTPFinishRequest(i);
    // Empty slots and indexes outside 0..7.
    for (int index : {2, 8, -1})
    {
        EXPECT_EQ(1, HTTPIsDone(index));
        EXPECT_EQ(0, HTTPStatus(index));
        EXPECT_EQ("<null>", TakeResult(HTTPResponse(index)));
        EXPECT_EQ("<null>", TakeResult(HTTPGetHeader(index, "Content-Type")));
        EXPECT_EQ("<null>", TakeResult(HTTPGetCookie(index, "a")));
        HTTPAddHeader(index, "X", "y");
        HTTPStart(index);
    }
    EXPECT_EQ(0, HTTPFinishRequest(2));
    EXPECT_EQ(8, HTTPFinishRequest(8));
    EXPECT_EQ(-1, HTTPFinishRequest(-1));
}

TEST(HTTPSlots, AFormPostSendsHeadersAndFieldsAndReadsHeadersAndCookiesByExactName)
{
    SlotFixture f;
    ASSERT_TRUE(f.simulator.IsRunning());
    f.simulator.WriteFile(
        "rules.txt", "POST /account 201 header=Content-Type:text/plain header=X-Session:abc "
                     "header=x-session:lower header=Set-Cookie:session=first;%20Path=/ "
                     "header=Set-Cookie:Session=upper header=Set-Cookie:session=second body=welcome back\n");
    const int slot = HTTPStartRequest(f.simulator.GetURL("/account?token=hidden").c_str(), "POST");
    HTTPAddHeader(slot, "X-Device", "iPhone4,1");
    HTTPPostItem(slot, "name", "J\xC3\xBCrgen & Co");
    HTTPPostItem(slot, "empty", nullptr);
    HTTPStart(slot);
    ASSERT_TRUE(f.WaitDone(slot));
    EXPECT_EQ("<null>", TakeResult(HTTPError(slot)));
    EXPECT_EQ(201, HTTPStatus(slot));
    EXPECT_EQ("welcome back", TakeResult(HTTPResponse(slot)));
    EXPECT_EQ("text/plain", TakeResult(HTTPGetContentType(slot)));
    EXPECT_EQ("abc", TakeResult(HTTPGetHeader(slot, "X-Session")));
    EXPECT_EQ("lower", TakeResult(HTTPGetHeader(slot, "x-session")));
    EXPECT_EQ("<null>", TakeResult(HTTPGetHeader(slot, "X-SESSION")));
    EXPECT_EQ("first", TakeResult(HTTPGetCookie(slot, "session")));
    EXPECT_EQ("upper", TakeResult(HTTPGetCookie(slot, "Session")));
    EXPECT_EQ("<null>", TakeResult(HTTPGetCookie(slot, "Path")));
    EXPECT_EQ(0, HTTPFinishRequest(slot));

    const std::vector<std::string> lines = f.simulator.ReadRequestLines();
    ASSERT_EQ(1u, lines.size());
    const nlohmann::json request = nlohmann::json::parse(lines[0]);
    EXPECT_EQ("POST", request["method"]);
    EXPECT_EQ("/account", request["path"]);
    EXPECT_EQ("iPhone4,1", request["headers"]["X-Device"]);
    // No compressed answer is asked for, no cookie is sent.
    EXPECT_FALSE(request["headers"].contains("Accept-Encoding"));
    EXPECT_FALSE(request["headers"].contains("Cookie"));
    EXPECT_EQ(nlohmann::json::parse(R"([["name", "J\u00fcrgen & Co"], ["empty", ""]])"), request["form"]);
    // The URL is logged without its query.
    const std::vector<std::string> log = TakeServiceLog();
    EXPECT_EQ(0, CountServiceLog(log, "hidden"));
}

TEST(HTTPSlots, ATimeoutEndsTheRequestWithAnErrorAndFreeingARunningRequestStopsIt)
{
    SlotFixture f;
    f.simulator.WriteFile("rules.txt", "GET /slow 200 delay=3000 body=late\n");
    const int slot = HTTPStartRequest(f.simulator.GetURL("/slow").c_str(), "GET");
    HTTPSetTimeout(slot, 0.5f);
    HTTPStart(slot);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(f.WaitDone(slot, 2.5));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(2500));
    EXPECT_EQ("The request timed out", TakeResult(HTTPError(slot)));
    EXPECT_EQ(0, HTTPStatus(slot));
    EXPECT_EQ("<null>", TakeResult(HTTPResponse(slot)));
    HTTPFinishRequest(slot);

    const int running = HTTPStartRequest(f.simulator.GetURL("/slow").c_str(), "GET");
    HTTPStart(running);
    RunUntil([] { return false; }, 0.2);
    EXPECT_EQ(0, HTTPIsDone(running));
    EXPECT_EQ(0, HTTPFinishRequest(running));
    EXPECT_EQ(0u, URLConnection::GetRunningCount());
    EXPECT_EQ(running, HTTPStartRequest("https://127.0.0.1:9/", "GET"));
}

TEST(HTTPSlots, AnAnswerCutOffMidBodyIsAFailedTransferWithoutStatusOrAnswer)
{
    SlotFixture f;
    // The head and five bytes of the body, then the connection reset.
    f.simulator.WriteFile("faults.txt", "/rating/check reset 5\n");
    const int slot = HTTPStartRequest(f.simulator.GetURL("/rating/check").c_str(), "GET");
    HTTPStart(slot);
    ASSERT_TRUE(f.WaitDone(slot));
    EXPECT_EQ(0, HTTPStatus(slot)) << "the head's 200 is no status of a failed transfer";
    EXPECT_NE("<null>", TakeResult(HTTPError(slot)));
    EXPECT_EQ("<null>", TakeResult(HTTPResponse(slot)));
    HTTPFinishRequest(slot);
}

TEST(HTTPSlots, AServerWhoseCertificateIsNotTrustedIsRefused)
{
    SlotFixture f;
    ServiceSimulatorProcess stranger(f.folder.root + "/stranger");
    ASSERT_TRUE(stranger.IsRunning());
    const int slot = HTTPStartRequest(stranger.GetURL("/rating/check").c_str(), "GET");
    HTTPStart(slot);
    ASSERT_TRUE(f.WaitDone(slot));
    EXPECT_NE("<null>", TakeResult(HTTPError(slot)));
    EXPECT_EQ(0, HTTPStatus(slot));
    EXPECT_TRUE(stranger.ReadRequestLines().empty());
    HTTPFinishRequest(slot);

    // The trusted one answers the same request.
    const int trusted = HTTPStartRequest(f.simulator.GetURL("/rating/check").c_str(), "GET");
    HTTPStart(trusted);
    ASSERT_TRUE(f.WaitDone(trusted));
    EXPECT_EQ("<null>", TakeResult(HTTPError(trusted)));
    EXPECT_EQ(200, HTTPStatus(trusted));
    HTTPFinishRequest(trusted);
}

TEST(HTTPSlots, ADroppedConnectionFails)
{
    SlotFixture f;
    f.simulator.WriteFile("rules.txt", "* /gone 200 drop\n");
    const int slot = HTTPStartRequest(f.simulator.GetURL("/gone").c_str(), "POST");
    HTTPPostItem(slot, "a", "1");
    HTTPStart(slot);
    ASSERT_TRUE(f.WaitDone(slot));
    EXPECT_NE("<null>", TakeResult(HTTPError(slot)));
    EXPECT_EQ(0, HTTPStatus(slot));
    HTTPFinishRequest(slot);
}

TEST(HTTPSlots, AProcessEndingWithARequestInFlightExitsCleanly)
{
    ServiceTestFolder folder;
    // The slots outlive the loader among the process's statics: a running request is released last.
    EXPECT_EXIT(
        {
            const int slot = HTTPStartRequest("http://127.0.0.1:9/", "GET");
            HTTPStart(slot);
            if (URLConnection::GetRunningCount() != 1)
                std::_Exit(2);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
