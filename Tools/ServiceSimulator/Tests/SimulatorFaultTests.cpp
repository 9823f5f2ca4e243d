/*
 * Follows a fault plan from its text to the bytes that leave, in memory and without a socket. Plan
 * text is parsed into rules, the rules pick faults for a request, and the faults then act on an
 * answer: an error status replaces it, a body fault alters it, and a delivery fault changes how it
 * is written. The helpers build requests and answers, and record writes and sleeps in place of
 * performing them. Rules carry their own request counts, so a test that selects faults depends on
 * the order of its requests.
 */
#include "Tools/ServiceSimulator/SimulatorFaults.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace
{
SimulatorRequest FaultRequest(const std::string& method, const std::string& path)
{
    SimulatorRequest request;
    request.method = method;
    request.path = path;
    return request;
}

SimulatorResponse FaultAnswer(const std::string& body)
{
    // The status stays at the response's default, which the status test expects to be 200.
    SimulatorResponse response;
    response.headers.emplace_back("Content-Type", "application/json");
    response.body = body;
    return response;
}

// Takes the fault out of each parsed rule and drops its request pattern and its count. So "assets
// truncate" acts on an answer here although no request is there to match it. A line that doesn't
// parse fails the test, but the faults of the other lines are still returned.
std::vector<SimulatorFault> FaultsOf(const std::string& plan)
{
    std::vector<std::string> errors;
    std::vector<SimulatorFault> faults;
    for (const SimulatorFaultRule& rule : ParseSimulatorFaults(plan, errors))
        faults.push_back(rule.fault);
    EXPECT_TRUE(errors.empty()) << plan << ": " << (errors.empty() ? "" : errors[0]);
    return faults;
}

// What one rule makes of an answer's body.
std::string Altered(const std::string& rule, const std::string& body,
                    std::vector<std::string>* notes = nullptr)
{
    SimulatorResponse response = FaultAnswer(body);
    // Takes the notes when the caller passed no vector, since ApplySimulatorFaults needs one to
    // write to.
    std::vector<std::string> kept;
    ApplySimulatorFaults(FaultsOf(rule), response, notes != nullptr ? *notes : kept);
    return response.body;
}

// The pieces a delivery writes and the sleeps before them, in order ("sleep 600", "write 12").
struct Delivery
{
    // Writes and sleeps share one list, so a test can check which came first and not just how many
    // there were.
    std::vector<std::string> steps;
    std::string sent;
    // What WriteSimulatorAnswer returned: true once the full answer went out, false when a reset
    // cut it.
    bool whole = false;
};

Delivery Deliver(const SimulatorResponse& response)
{
    Delivery delivery;
    // The sleep is recorded, not slept, so a delay of 600 ms costs the test no time. The writer
    // reports success for each piece, so a false result comes from the response's faults and not
    // from a failed write.
    delivery.whole = WriteSimulatorAnswer(
        response,
        [&delivery](const char* data, size_t length)
        {
            delivery.steps.push_back("write " + std::to_string(length));
            delivery.sent.append(data, length);
            return true;
        },
        [&delivery](int milliseconds) { delivery.steps.push_back("sleep " + std::to_string(milliseconds)); });
    return delivery;
}
} // namespace

TEST(SimulatorFaultPlan, EachFaultIsReadWithItsValuesAndHowOften)
{
    struct Case
    {
        const char* line;
        SimulatorFault::Kind kind;
        // A number the line doesn't give is expected as -1, as the second one of "delay 600".
        long long first, second;
        SimulatorFaultRule::Often often;
        // Stays 0 for a rule that holds always. "once" has no kind of its own: it is read as First
        // with a count of 1.
        long long count;
    } cases[] = {
        {"/account/ delay 600", SimulatorFault::Delay, 600, -1, SimulatorFaultRule::Always, 0},
        {"assets drip 16 50 always", SimulatorFault::Drip, 16, 50, SimulatorFaultRule::Always, 0},
        {"saves reset", SimulatorFault::Reset, -1, -1, SimulatorFaultRule::Always, 0},
        {"saves reset 10 once", SimulatorFault::Reset, 10, -1, SimulatorFaultRule::First, 1},
        {"* status 503 first 3", SimulatorFault::Status, 503, -1, SimulatorFaultRule::First, 3},
        {"purchases signature every 2", SimulatorFault::Signature, -1, -1, SimulatorFaultRule::Every, 2},
        {"/Device/ truncate 100 after 1", SimulatorFault::Truncate, 100, -1, SimulatorFaultRule::After, 1},
        {"/Device/ corrupt   # a comment", SimulatorFault::Corrupt, -1, -1, SimulatorFaultRule::Always, 0},
        {"/time/ clock -3600", SimulatorFault::Clock, -3600, -1, SimulatorFaultRule::Always, 0},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> errors;
        const std::vector<SimulatorFaultRule> rules = ParseSimulatorFaults(c.line, errors);
        // Stops the test here when the line gave no rule, because the checks below index rules[0].
        ASSERT_EQ(1u, rules.size()) << c.line << (errors.empty() ? "" : ": " + errors[0]);
        EXPECT_EQ(c.kind, rules[0].fault.kind) << c.line;
        EXPECT_EQ(c.first, rules[0].fault.first) << c.line;
        EXPECT_EQ(c.second, rules[0].fault.second) << c.line;
        EXPECT_EQ(c.often, rules[0].often) << c.line;
        EXPECT_EQ(c.count, rules[0].count) << c.line;
    }
    std::vector<std::string> errors;
    // The rule's text is its line without the comment and the blanks before it. Other tests tell
    // faults apart by this text, and the simulator's request records show it too, so a change of
    // its form reaches them all.
    EXPECT_EQ("/Device/ corrupt",
              ParseSimulatorFaults("/Device/ corrupt   # a comment", errors)[0].fault.text);
}

TEST(SimulatorFaultPlan, ABadLineIsNamedAndLeftOutWhileTheOthersHold)
{
    const std::string plan = "# the plan\n"
                             "\n"
                             "/account/ delay 600\n"
                             "/account/ dely 600\n"
                             "accounts delay\n"
                             "nowhere delay 5\n"
                             "* status 200\n"
                             "* drip 0 10\n"
                             "* delay -5\n"
                             "* reset 10 twice\n"
                             "* corrupt every\n"
                             "* corrupt every 0\n"
                             "* delay 5 once more\n"
                             "saves status 500\n";
    std::vector<std::string> errors;
    const std::vector<SimulatorFaultRule> rules = ParseSimulatorFaults(plan, errors);
    ASSERT_EQ(2u, rules.size());
    EXPECT_EQ("/account/ delay 600", rules[0].fault.text);
    EXPECT_EQ("saves status 500", rules[1].fault.text);
    const std::vector<std::string> expected = {
        "line 4: unknown fault 'dely'",
        "line 5: the fault 'delay' needs 1 number",
        "line 6: unknown requests 'nowhere' (a path prefix, * or a service)",
        "line 7: an error status is 400 to 599, not 200",
        "line 8: a drip needs at least one byte a piece",
        "line 9: the fault 'delay' takes no negative number",
        "line 10: unknown 'twice' (always, once, first <n>, every <n>, after <n>)",
        "line 11: 'every' needs a count",
        "line 12: 'every' needs a count",
        "line 13: unexpected 'more'",
    };
    EXPECT_EQ(expected, errors);
}

TEST(SimulatorFaultPlan, RulesCountTheRequestsTheyMatchAndHitAsOftenAsTheySay)
{
    std::vector<std::string> errors;
    // Not const, because selecting faults advances the counts kept in the rules. The steps below
    // share these rules, so moving or adding one changes the expected hits of those after it.
    std::vector<SimulatorFaultRule> rules = ParseSimulatorFaults("/account/ delay 1 once\n"
                                                                 "accounts status 503 every 2\n"
                                                                 "assets corrupt after 1\n"
                                                                 "saves signature first 2\n"
                                                                 "* delay 7\n",
                                                                 errors);
    ASSERT_TRUE(errors.empty());
    const struct
    {
        const char* method;
        const char* path;
        // In the plan's order. A rule counts a request it matches even when it doesn't hit:
        // "accounts ... every 2" sees /account/, /time/, /account/, /account/ as its requests 1 to
        // 4 and hits on 2 and 4. /time/ is no match for the prefix /account/, but it does belong
        // to the accounts service. "assets corrupt after 1" lets /Device/ pass as its first
        // request and hits /databases/ as its second.
        std::vector<std::string> hits;
    } sequence[] = {
        {"POST", "/account/", {"/account/ delay 1 once", "* delay 7"}},
        {"POST", "/time/", {"accounts status 503 every 2", "* delay 7"}},
        {"POST", "/account/", {"* delay 7"}},
        {"POST", "/account/", {"accounts status 503 every 2", "* delay 7"}},
        {"GET", "/Device/Low/cars-Low-1", {"* delay 7"}},
        {"GET", "/databases/main/version.json", {"assets corrupt after 1", "* delay 7"}},
        {"POST", "/restore/", {"saves signature first 2", "* delay 7"}},
        {"POST", "/saveack/", {"saves signature first 2", "* delay 7"}},
        {"POST", "/save/", {"* delay 7"}},
        // A POST to no service's path is no asset request.
        {"POST", "/nowhere", {"* delay 7"}},
    };
    for (const auto& step : sequence)
    {
        std::vector<std::string> hits;
        for (const SimulatorFault& fault : SelectSimulatorFaults(rules, FaultRequest(step.method, step.path)))
            hits.push_back(fault.text);
        EXPECT_EQ(step.hits, hits) << step.method << " " << step.path;
    }
}

TEST(SimulatorFaultPlan, EachRequestBelongsToItsService)
{
    // The match is on more than a word in the path: /purchase/ belongs to purchases, but
    // /store/purchase to store. A GET of a bundle counts as assets, while a POST to an unknown
    // path has the empty service name, which a plan can still reach through * or a path prefix.
    const struct
    {
        const char* method;
        const char* path;
        const char* service;
    } cases[] = {
        {"POST", "/account/", "accounts"},    {"POST", "/time/", "accounts"},
        {"POST", "/save/", "saves"},          {"POST", "/saveack/", "saves"},
        {"POST", "/report/", "saves"},        {"POST", "/restore/", "saves"},
        {"POST", "/purchase/", "purchases"},  {"POST", "/store/purchase", "store"},
        {"POST", "/zor/portal", "publisher"}, {"POST", "/analytics/event", "analytics"},
        {"POST", "/ads/content/open", "ads"}, {"POST", "/social/signin", "social"},
        {"GET", "/rd.php", "rating"},         {"GET", "/Device/High/cars-High-1", "assets"},
        {"POST", "/somewhere", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.service, SimulatorServiceOf(FaultRequest(c.method, c.path))) << c.method << " " << c.path;
}

TEST(SimulatorFaultAnswers, AStatusFaultReplacesTheWholeAnswer)
{
    SimulatorResponse response = FaultAnswer("{\"aid\":\"a1\"}");
    response.headers.emplace_back("Set-Cookie", "session=s1");
    // Without a status fault the call returns false and the answer keeps its status. In the next
    // call the status fault is second in the list, so it has to be found behind a fault of another
    // kind.
    EXPECT_FALSE(SimulatorFaultStatus(FaultsOf("* delay 5"), response));
    EXPECT_EQ(200, response.status);
    ASSERT_TRUE(SimulatorFaultStatus(FaultsOf("* delay 5\n* status 503"), response));
    EXPECT_EQ(503, response.status);
    EXPECT_EQ("{\"error\":\"injected status 503\"}", response.body);
    ASSERT_EQ(1u, response.headers.size()) << "no session cookie of the unserved answer";
    EXPECT_EQ("Content-Type", response.headers[0].first);
}

// The first character of the signature changes and the rest of the answer stays: 0 becomes 1, 9
// becomes 0, a becomes b, A becomes B. Length and alphabet hold, so a client gets as far as
// comparing the signature and doesn't stop at a malformed one. Both names, "sig" and "signature",
// are covered, with and without a blank after the colon.
TEST(SimulatorFaultAnswers, ASpoiltSignatureStaysOfItsAlphabetAndDiffersInOneCharacter)
{
    const struct
    {
        const char* body;
        const char* spoilt;
    } cases[] = {
        {"{\"aid\":\"a1\",\"sig\":\"0f3a\"}", "{\"aid\":\"a1\",\"sig\":\"1f3a\"}"},
        {"{\"sig\": \"9f3a\",\"n\":1}", "{\"sig\": \"0f3a\",\"n\":1}"},
        // The asset database's header line signs the entries of the next line.
        {"{\"version\":\"2\",\"signature\":\"ab12\"}\n[{\"name\":\"cars\"}]\n",
         "{\"version\":\"2\",\"signature\":\"bb12\"}\n[{\"name\":\"cars\"}]\n"},
        {"{\"payload\":\"x\",\"signature\":\"AAAA\"}", "{\"payload\":\"x\",\"signature\":\"BAAA\"}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.spoilt, Altered("* signature", c.body)) << c.body;
    // An answer without a signature passes unchanged, and a note says so. Otherwise a rule that
    // had no effect would look like one that worked.
    std::vector<std::string> notes;
    EXPECT_EQ("{\"time\":5}", Altered("* signature", "{\"time\":5}", &notes));
    EXPECT_EQ(std::vector<std::string>{"signature: none in the answer"}, notes);
}

TEST(SimulatorFaultAnswers, ABundleIsTruncatedOrCorrupted)
{
    const std::string bundle = "0123456789abcdefghij";
    // Without a number half of the body is kept, here 10 of 20 bytes. A length beyond the body,
    // such as 400, leaves it whole and doesn't pad it.
    EXPECT_EQ("0123456789", Altered("assets truncate", bundle));
    EXPECT_EQ("0123", Altered("assets truncate 4", bundle));
    EXPECT_EQ(bundle, Altered("assets truncate 400", bundle));
    const std::string corrupted = Altered("assets corrupt", bundle);
    ASSERT_EQ(bundle.size(), corrupted.size());
    // Counts the differing bytes, so the test also fails if a second byte changes. The middle of
    // 20 bytes is index 20 / 2 = 10.
    size_t changed = 0;
    for (size_t i = 0; i < bundle.size(); ++i)
        changed += bundle[i] != corrupted[i] ? 1 : 0;
    EXPECT_EQ(1u, changed);
    EXPECT_NE(bundle[10], corrupted[10]) << "the middle byte";
}

TEST(SimulatorFaultAnswers, TheClockMovesTheServersTimeByItsSeconds)
{
    // The body is parsed and the number compared, so spacing in the rewritten JSON doesn't matter.
    // The seconds are added with their sign: 1000000000 - 1000 = 999999000.
    EXPECT_EQ(1000003600,
              nlohmann::json::parse(Altered("/time/ clock 3600", "{\"time\":1000000000}"))["time"]);
    EXPECT_EQ(999999000,
              nlohmann::json::parse(Altered("/time/ clock -1000", "{\"time\":1000000000}"))["time"]);
    std::vector<std::string> notes;
    EXPECT_EQ("{\"error\":\"no session\"}", Altered("/time/ clock 60", "{\"error\":\"no session\"}", &notes));
    EXPECT_EQ(std::vector<std::string>{"clock: no time in the answer"}, notes);
}

TEST(SimulatorFaultDelivery, AnAnswerIsDelayedTrickledOrCutShortAsItsFaultsSay)
{
    SimulatorResponse response = FaultAnswer("0123456789abcdefghij");
    // Built from the response before a delivery fault is set. The comparisons below therefore also
    // show that delay, drip and reset leave the head as it was, with the full Content-Length even
    // when the body is cut.
    const std::string head = SimulatorResponseHead(response);
    ASSERT_NE(std::string::npos, head.find("Content-Length: 20\r\n"));
    const std::string whole = head + response.body;
    {
        SCOPED_TRACE("untouched: all at once");
        const Delivery d = Deliver(response);
        EXPECT_TRUE(d.whole);
        EXPECT_EQ(whole, d.sent);
        EXPECT_EQ(std::vector<std::string>{"write " + std::to_string(whole.size())}, d.steps);
    }
    {
        SCOPED_TRACE("delayed: the wait comes first, then all of it");
        // Each block works on a copy. The delivery settings are kept in the response, so setting
        // them on the shared one would carry a delay over into the drip and reset blocks.
        SimulatorResponse delayed = response;
        SetSimulatorDelivery(FaultsOf("* delay 600"), delayed);
        const Delivery d = Deliver(delayed);
        EXPECT_TRUE(d.whole);
        EXPECT_EQ(whole, d.sent);
        EXPECT_EQ((std::vector<std::string>{"sleep 600", "write " + std::to_string(whole.size())}), d.steps);
    }
    {
        SCOPED_TRACE("dripped: every piece at most the drip's bytes, a wait before each");
        SimulatorResponse dripped = response;
        SetSimulatorDelivery(FaultsOf("* drip 16 50"), dripped);
        const Delivery d = Deliver(dripped);
        EXPECT_TRUE(d.whole);
        EXPECT_EQ(whole, d.sent);
        // Each piece makes two steps, a sleep and a write, and the piece count is the size divided
        // by 16, rounded up. The head is dripped along with the body. For 100 bytes that gives 7
        // pieces and 14 steps. The even number also keeps d.steps[i + 1] within range in the loop.
        ASSERT_EQ(2 * ((whole.size() + 15) / 16), d.steps.size());
        for (size_t i = 0; i < d.steps.size(); i += 2)
        {
            EXPECT_EQ("sleep 50", d.steps[i]);
            // The last piece holds what is left, from 1 to 16 bytes: for a size of 100 it is 99 %
            // 16 + 1 = 4, and for 96 it is 95 % 16 + 1 = 16, where a plain 96 % 16 would give 0.
            EXPECT_EQ(i + 2 < d.steps.size() ? "write 16"
                                             : "write " + std::to_string((whole.size() - 1) % 16 + 1),
                      d.steps[i + 1]);
        }
    }
    {
        SCOPED_TRACE("reset: the head and part of the body, not all of it");
        for (const char* rule : {"* reset 5", "* reset"})
        {
            SimulatorResponse reset = response;
            SetSimulatorDelivery(FaultsOf(rule), reset);
            const Delivery d = Deliver(reset);
            EXPECT_FALSE(d.whole) << rule;
            // The number counts bytes of the body, after a complete head. Without one, half of the
            // body goes out, 10 of 20 bytes.
            EXPECT_EQ(head + response.body.substr(0, std::string(rule) == "* reset 5" ? 5 : 10), d.sent)
                << rule;
        }
    }
}
