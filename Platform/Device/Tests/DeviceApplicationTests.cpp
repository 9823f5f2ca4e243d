#include "Platform/Device/DeviceApplication.h"
#include "Platform/Device/DeviceFacts.h"
#include "Platform/Device/DeviceScreen.h"
#include "Platform/Device/DisplayLink.h"
#include "Platform/Device/RunLoop.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/Utilities/Tests/LogCapture.h"

#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> gCalls;
std::unique_ptr<DisplayLink> gLink;
// The frame at which the delegate's frame logs "the answer came" (0: none).
int gAnswerFrame = 0;

struct RecordingDelegate : ApplicationDelegate
{
    bool DidFinishLaunchingWithOptions(const DeviceLaunchOptions& options) override
    {
        gCalls.push_back("launch " + options.localNotification);
        gLink.reset(new DisplayLink(
            []
            {
                gCalls.push_back("frame " + std::to_string(GetDeviceFrameCount()));
                if (GetDeviceFrameCount() == gAnswerFrame)
                    LogMessage("Queue: the answer came", 0, __FILE__, __LINE__, kLogModeLog);
            }));
        gLink->AddToMainRunLoop();
        return false;
    }
    bool HandleOpenURL(const std::string& url) override
    {
        gCalls.push_back("url " + url);
        return true;
    }
    void WillResignActive() override { gCalls.push_back("resign"); }
    void DidBecomeActive() override { gCalls.push_back("active"); }
    void DidEnterBackground() override { gCalls.push_back("background"); }
    void WillEnterForeground() override { gCalls.push_back("foreground"); }
    void DidReceiveMemoryWarning() override { gCalls.push_back("memory"); }
    void WillTerminate() override
    {
        gCalls.push_back("terminate");
        gLink.reset();
    }
    ~RecordingDelegate() override { gCalls.push_back("destroyed"); }
};

ApplicationDelegate* CreateRecordingDelegate()
{
    return new RecordingDelegate;
}

struct RotationRecorder : DeviceViewController
{
    int allowed = 3;
    bool ShouldAutorotateToInterfaceOrientation(int o) override
    {
        gCalls.push_back("should " + std::to_string(o));
        return o == allowed;
    }
    void WillRotateToInterfaceOrientation(int o, double) override
    {
        gCalls.push_back("will " + std::to_string(o));
    }
    void DidRotateFromInterfaceOrientation(int o) override { gCalls.push_back("did " + std::to_string(o)); }
};

struct DeviceApplicationTest : ::testing::Test
{
    void SetUp() override
    {
        SetMainThread(Thread::CurrentThreadID());
        ResetDeviceApplication();
        ResetDeviceScreen();
        ResetDeviceFrameCount();
        gCalls.clear();
        gAnswerFrame = 0;
        RegisterApplicationDelegateClass("RecordingDelegate", &CreateRecordingDelegate);
    }
    void TearDown() override
    {
        ResetDeviceApplication();
        ResetDeviceScreen();
    }
};
} // namespace

TEST_F(DeviceApplicationTest, RunsTheConfiguredFramesWithScriptedEventsThenTerminates)
{
    DeviceFacts facts;
    facts.frameCount = 3;
    SetDeviceFacts(facts);
    DeviceLaunchOptions options;
    options.hasLocalNotification = true;
    options.localNotification = "note";
    SetDeviceLaunchOptions(options);
    ASSERT_TRUE(LoadInputScript(
        "2 resign-active\n2 enter-background # both in frame 2\n3 open-url vantle://x\n", "script"));
    char name[] = "player";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(0, DeviceApplicationMain(1, argv, nullptr, "RecordingDelegate"));
    // Events of a frame are queued at its start and handled once the frame is done.
    EXPECT_EQ((std::vector<std::string>{"launch note", "active", "frame 1", "frame 2", "resign", "background",
                                        "frame 3", "url vantle://x", "terminate", "destroyed"}),
              gCalls);
}

TEST_F(DeviceApplicationTest, UnknownDelegateClassEndsWithStatusOne)
{
    ScopedLogCapture log;
    char name[] = "player";
    char* argv[] = {name, nullptr};
    EXPECT_EQ(1, DeviceApplicationMain(1, argv, nullptr, "NoSuchController"));
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(DeviceApplicationTest, BadInputScriptLinesAreReportedAndSkipped)
{
    ScopedLogCapture log;
    EXPECT_FALSE(LoadInputScript("0 terminate\nfive terminate\n2 dance\n3 memory-warning\n", "script"));
    EXPECT_TRUE(log.Contains("script:1: bad input script line"));
    EXPECT_TRUE(log.Contains("script:2:"));
    EXPECT_TRUE(log.Contains("script:3:"));
    EXPECT_FALSE(log.Contains("script:4:"));
}

TEST_F(DeviceApplicationTest, TurningTheDeviceAsksTheRootViewControllerFirst)
{
    RotationRecorder controller;
    SetDeviceRootViewController(&controller);
    int notifications = 0;
    BeginGeneratingDeviceOrientationNotifications();
    AddDeviceNotificationObserver("UIDeviceOrientationDidChangeNotification",
                                  [&](const void*) { ++notifications; });
    DeviceSetOrientation(4); // refused
    EXPECT_EQ(1, GetDeviceInterfaceOrientation());
    DeviceSetOrientation(3);
    EXPECT_EQ(3, GetDeviceInterfaceOrientation());
    DeviceSetOrientation(5); // face up: the interface stays
    EXPECT_EQ(3, GetDeviceInterfaceOrientation());
    EXPECT_EQ(5, GetDeviceOrientation());
    EXPECT_EQ(3, notifications);
    EXPECT_EQ((std::vector<std::string>{"should 4", "should 3", "will 3", "did 1"}), gCalls);
    SetDeviceRootViewController(nullptr);
}

// wait-log holds the run's end past the frame count until the line comes, takes a line said before its frame,
// and once its real time has run out ends the run saying so once.
TEST_F(DeviceApplicationTest, WaitLogHoldsTheEndUntilTheLineOrItsTimeRunsOut)
{
    struct Case
    {
        int answerFrame;
        const char* wait;
        int lastFrame; // 0: past the frame count, by the clock
        bool ranOut;
    } cases[] = {
        {12, "2 wait-log 60 the answer came", 12, false},
        {1, "2 wait-log 60 the answer came", 3, false},
        {0, "2 wait-log 0.3 the answer came", 0, true},
        {0, "5 wait-log 60 the answer came", 3, false}, // after the frame count: never started
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.wait);
        ResetDeviceApplication();
        ResetDeviceFrameCount();
        gCalls.clear();
        gAnswerFrame = c.answerFrame;
        DeviceFacts facts;
        facts.frameCount = 3;
        SetDeviceFacts(facts);
        ScopedLogCapture log;
        ASSERT_TRUE(LoadInputScript(std::string(c.wait) + "\n", "script"));
        char name[] = "player";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(0, DeviceApplicationMain(1, argv, nullptr, "RecordingDelegate"));
        std::vector<int> frames;
        for (const std::string& call : gCalls)
            if (call.rfind("frame ", 0) == 0)
                frames.push_back(std::stoi(call.substr(6)));
        ASSERT_FALSE(frames.empty());
        if (c.lastFrame > 0)
            EXPECT_EQ(c.lastFrame, frames.back());
        else
            EXPECT_GT(frames.back(), 3);
        EXPECT_EQ(
            c.ranOut ? 1u : 0u,
            log.CountContaining("wait-log: no log line held 'the answer came' within 0.3 s of real time"));
    }
}

TEST_F(DeviceApplicationTest, ABadWaitLogLineIsReported)
{
    ScopedLogCapture log;
    EXPECT_FALSE(LoadInputScript("2 wait-log soon ready\n3 wait-log 0 ready\n4 wait-log 5\n5 wait-log 9999 x\n"
                                 "6 hold-log soon ready\n7 hold-log 0 ready\n8 hold-log 5\n9 hold-log 5 ready |  | x\n",
                                 "script"));
    for (const char* where :
         {"script:1:", "script:2:", "script:3:", "script:4:", "script:5:", "script:6:", "script:7:", "script:8:"})
        EXPECT_TRUE(log.Contains(std::string(where) + " bad input script line")) << where;
}

// hold-log holds the script's clock at its frame until the line is said, for an even number of frames: the lines
// after it, and the run's end, come as many frames later as it held; a line said before its frame costs no
// frame; one never said holds it until its real time runs out, said once, and the script goes on.
TEST_F(DeviceApplicationTest, HoldLogHoldsTheScriptsClockUntilTheLineIsSaid)
{
    struct Case
    {
        int answerFrame; // the frame whose work says the line (0: never)
        const char* hold;
        int held;           // the frames held; -1: by the real clock, at least one
        bool ranOut;
    } cases[] = {
        {1, "3 hold-log 60 the answer came", 0, false},  // said before its frame
        {3, "3 hold-log 60 the answer came", 2, false},  // said in its own frame: one more to an even count
        {9, "3 hold-log 60 the answer came", 8, false},  // said while it holds, seen at frame 10: on from 12
        {10, "3 hold-log 60 the answer came", 8, false}, // seen at frame 11, the eighth held
        {9, "3 hold-log 60 no answer | the answer came", 8, false}, // either text ends it
        {9, "3 hold-log 60 the answer came | no answer", 8, false},
        {0, "3 hold-log 0.3 the answer came", -1, true}, // never said
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.hold);
        ResetDeviceApplication();
        ResetDeviceFrameCount();
        gCalls.clear();
        gAnswerFrame = c.answerFrame;
        DeviceFacts facts;
        facts.frameCount = 6;
        SetDeviceFacts(facts);
        ScopedLogCapture log;
        // A line of the hold's frame before it, one after it, and two of later frames.
        ASSERT_TRUE(LoadInputScript("2 open-url before\n3 open-url same-frame-before\n" + std::string(c.hold) +
                                        "\n3 open-url same-frame-after\n4 open-url next\n6 open-url last\n",
                                    "script"));
        char name[] = "player";
        char* argv[] = {name, nullptr};
        EXPECT_EQ(0, DeviceApplicationMain(1, argv, nullptr, "RecordingDelegate"));
        // The frame each line played at.
        std::map<std::string, int> playedAt;
        int frame = 0, lastFrame = 0;
        for (const std::string& call : gCalls)
            if (call.rfind("frame ", 0) == 0)
                lastFrame = frame = std::stoi(call.substr(6));
            else if (call.rfind("url ", 0) == 0)
                playedAt[call.substr(4)] = frame;
        const int held = DeviceScriptHeldFrames();
        if (c.held >= 0)
            EXPECT_EQ(c.held, held);
        else
            EXPECT_GT(held, 0);
        EXPECT_EQ(0, held % 2);
        EXPECT_EQ(2, playedAt["before"]);
        EXPECT_EQ(3, playedAt["same-frame-before"]);
        EXPECT_EQ(3 + held, playedAt["same-frame-after"]);
        EXPECT_EQ(4 + held, playedAt["next"]);
        EXPECT_EQ(6 + held, playedAt["last"]);
        EXPECT_EQ(6 + held, lastFrame) << "the run's end comes as many frames later";
        EXPECT_EQ(c.ranOut ? 1u : 0u,
                  log.CountContaining("hold-log: no log line held 'the answer came' within 0.3 s of real time"));
        const std::string hold = c.hold, text = hold.substr(hold.find(' ', 11) + 1);
        const bool told = log.Console().find("-> hold-log: the script held " + std::to_string(held) +
                                             " frames at its frame 3 for '" + text + "'") != std::string::npos;
        EXPECT_EQ(held > 0, told);
    }
}
