#include "Classes/Tests/ShellTestSupport.h"
#include "Classes/XCCaller.h"
#include "Runtime/BaseClasses/ClassIDs.h"
#include "Runtime/GUI/GUIManager.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Mono/MonoIncludes.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Mono/ScriptingHost.h"

#include <gtest/gtest.h>

// The managed runtime handles its own segmentation faults and keeps memory until the process ends.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:allow_user_segv_handler=1:detect_leaks=0";
}

namespace
{
// What the running player holds once it has started, looked at just before it shuts down.
struct Started
{
    bool managerInSlot = false;
    std::vector<std::string> assemblyNames;
    std::vector<bool> imageLoaded;
    std::string gameObjectClass;
    std::string idListClass;
    void* idListRecord = nullptr;
    bool backgroundMethodFound = false;
    std::vector<std::string> callerLines;
};
Started gStarted;

void LookAtTheRunningPlayer()
{
    MonoManager* manager = GetMonoManagerPtr();
    gStarted.managerInSlot = manager != nullptr && manager->GetClassID() == ClassID(MonoManager);
    if (!manager)
        return;
    gStarted.assemblyNames = manager->GetAssemblyNames();
    for (size_t i = 0; i < gStarted.assemblyNames.size(); ++i)
        gStarted.imageLoaded.push_back(manager->GetAssemblyImage((int)i) != nullptr);
    if (MonoClass* klass = manager->GetClassForClassID(ClassID(GameObject)))
        gStarted.gameObjectClass = mono_class_get_name(klass);
    if (MonoObject* list = ToMono(GetGUIIDState().inGameWindowsObject))
    {
        gStarted.idListClass = mono_class_get_name(mono_object_get_class(list));
        gStarted.idListRecord = reinterpret_cast<PointerHoldingManagedObject*>(list)->nativeRecord;
    }
    gStarted.backgroundMethodFound = XCCallerGet("iOSEvents:ApplicationDidEnterBackground") != nullptr;
    ConsoleCapture console;
    XCCallerCall("iOSEvents:NoSuchEvent");
    XCCallerCall("iOSEvents:fbGotFriends");
    gStarted.callerLines = console.Lines();
}
} // namespace

TEST(PlayerEngineStart, TheScriptingManagerFromMainDataLoadsTheAssembliesAndBindsTheEngine)
{
    ShellFixtureState state;
    DeviceFacts facts;
    facts.frameCount = 3;
    facts.screenScale = 1.0f;
    ASSERT_EQ(0, InProcessPlayer::Run(VANTLE_TEST_BUNDLE_DIR, facts, state, &LookAtTheRunningPlayer));
    EXPECT_TRUE(gStarted.managerInSlot);
    // The player's assemblies, then the test probes the lit cube's level reports through.
    std::vector<std::string> names = GetDefaultScriptAssemblyNames();
    names.push_back("TestProbes.dll");
    EXPECT_EQ(names, gStarted.assemblyNames);
    // Every assembly but the editor's slot.
    EXPECT_EQ((std::vector<bool>{true, false, true, true, true, true, true}), gStarted.imageLoaded);
    EXPECT_EQ("GameObject", gStarted.gameObjectClass);
    // The in-game windows' list has its managed list, which points back at it.
    EXPECT_EQ("IDList", gStarted.idListClass);
    EXPECT_EQ(&GetGUIIDState().inGameWindows, gStarted.idListRecord);
    // The script-method caller finds the game's methods; what it cannot call it says, and goes on.
    EXPECT_TRUE(gStarted.backgroundMethodFound);
    auto said = [](const std::string& text)
    {
        for (const std::string& line : gStarted.callerLines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(said("The game has no script method iOSEvents:NoSuchEvent to call"));
    EXPECT_TRUE(said("The script method iOSEvents:fbGotFriends needs arguments and was called without"));
    ResetXCCaller();
    ResetPlayerHooks();
    state.TearDown();
}
