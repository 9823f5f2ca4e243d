/*
 * Checks how values cross between the natives and the game's scripts: texts handed to the managed
 * side, arguments passed to script methods, and script methods looked up by a "Class:Method"
 * description. The test game's callbacks write what they received as lines, which the tests read
 * back through TakeScriptCallbacks. The last test calls the profiler's natives directly.
 */
#include "Classes/ProfilerNatives.h"
#include "Classes/Tests/Services/ServiceTestSupport.h"
#include "Classes/XCCaller.h"

#include <gtest/gtest.h>

TEST(PluginConventions, StringResultsAreHeapCopiesAndAMissingTextIsNull)
{
    char* copy = CopyResultString(std::string("caf\xC3\xA9"));
    // TakeResult ends with std::free, so the copy has to be allocated to match it.
    EXPECT_EQ("caf\xC3\xA9", TakeResult(copy));
    // Null stays null on the way out, but becomes an empty text on the way in.
    EXPECT_EQ(nullptr, CopyResultString(static_cast<const char*>(nullptr)));
    EXPECT_EQ("", NativeArgumentText(nullptr));
}

TEST(PluginConventions, IntFloatAndStringArgumentsReachTheScriptAsValues)
{
    ServiceTestFolder folder;
    IOSProfilerData data;
    data.verts = 1200;
    data.tris = 400;
    data.memory_used = 65536;
    data.cpu_player = 1.5f;
    data.cpu_waits_gpu = 0.25f;
    data.frametime = 16.5f;
    data.memory_allocated = 99; // not sent
    IOSProfilerData::UpdateProfilerData(data);
    EXPECT_EQ((std::vector<std::string>{"Stats 1200 400 65536 1.5 0.25 16.5"}), TakeScriptCallbacks());

    int quantity = 3;
    // A string goes in as the managed object itself, an int as the address of its value.
    void* arguments[] = {XCCallerGetMonoString("com.vantle.gold\xC3\xA9"), &quantity};
    XCCallerCall("AppStoreEvents:Callback_TransactionStarted", arguments);
    EXPECT_EQ((std::vector<std::string>{"TransactionStarted com.vantle.gold\xC3\xA9 3"}),
              TakeScriptCallbacks());
}

TEST(PluginConventions, ADescriptionNamingNoMethodIsResolvedOnceLoggedOnceAndNeverInvoked)
{
    ServiceTestFolder folder;
    EXPECT_NE(nullptr, XCCallerGet("AppStoreEvents:Callback_RecievedProductDataResponse"));
    EXPECT_EQ(XCCallerGet("AppStoreEvents:Callback_RecievedProductDataResponse"),
              XCCallerGet("AppStoreEvents:Callback_RecievedProductDataResponse"));
    for (int i = 0; i < 3; ++i)
        XCCallerCall("AppStoreEvents:Callback_NoSuchCallback");
    // Three calls give one line, so a failed lookup is remembered just as a found method is.
    EXPECT_EQ(1, CountServiceLog(TakeServiceLog(),
                                 "The game has no script method AppStoreEvents:Callback_NoSuchCallback"));
    EXPECT_TRUE(TakeScriptCallbacks().empty());
}

TEST(ProfilerNatives, TimesAreNotAvailableAndMemoryGrowsWithTouchedPages)
{
    EXPECT_EQ(-1.0f, Profiler_CPUTime());
    EXPECT_EQ(-1.0f, Profiler_GPUTime());
    const int before = get_memory_usage();
    EXPECT_GT(before, 0);
    std::vector<char> block(64 * 1024 * 1024);
    for (size_t i = 0; i < block.size(); i += 4096)
        block[i] = char(i);
    asm volatile("" : : "r"(block.data()) : "memory"); // the optimiser keeps the touched pages
    // Half of the 64 MiB block is enough to pass, which leaves room for memory given back
    // meanwhile.
    EXPECT_GT(get_memory_usage(), before + 32 * 1024 * 1024);
}
