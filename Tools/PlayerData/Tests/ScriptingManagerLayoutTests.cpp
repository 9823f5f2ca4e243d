// The scripting manager as the data tool writes it into mainData, byte for byte, and read without a
// managed runtime.
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace
{
// Lines caught while Record is the log callback. The list is shared by the whole process, so a
// test empties it before installing the callback.
std::vector<std::string> gLogged;
void Record(const std::string& message, const std::string&, LogType)
{
    gLogged.push_back(message);
}

struct ScriptingManagerLayout : ::testing::Test
{
    static void SetUpTestSuite() { InitializeClassesWithoutEngine(&RegisterScriptHostClasses); }
};
} // namespace

TEST_F(ScriptingManagerLayout, TheScriptSetThenTheAssemblyNames)
{
    MonoManager* manager = Object::Produce<MonoManager>();
    MonoScript* first = Object::Produce<MonoScript>();
    MonoScript* second = Object::Produce<MonoScript>();
    // Inserted second first, so the bytes expected below cannot come from insertion order.
    manager->GetScripts().insert(PPtr<MonoScript>(second));
    manager->GetScripts().insert(PPtr<MonoScript>(first));
    manager->SetAssemblyNames({"VantleEngine.dll", "VantleEditor.dll", "Assembly-CSharp.dll"});

    // The set in instance-ID order, then the names.
    ExpectedBytes expected;
    // Nothing is assumed about which of the two objects got the lower instance ID.
    const int low = std::min(first->GetInstanceID(), second->GetInstanceID());
    const int high = std::max(first->GetInstanceID(), second->GetInstanceID());
    // Each list is led by its 32-bit count: 2 before the references, 3 before the names.
    expected.I32(2).Ref(low).Ref(high);
    expected.I32(3).Str("VantleEngine.dll").Str("VantleEditor.dll").Str("Assembly-CSharp.dll");
    EXPECT_TRUE(SameBytes(StreamBytesOf(*manager), expected));

    DestroySingleObject(first);
    DestroySingleObject(second);
    DestroySingleObject(manager);
}

// The data tool and the fuzz targets read the manager without a managed runtime.
TEST_F(ScriptingManagerLayout, WithoutTheScriptingRuntimeNothingIsLoaded)
{
    MonoManager* manager = Object::Produce<MonoManager>();
    manager->SetAssemblyNames(GetDefaultScriptAssemblyNames());
    gLogged.clear();
    SetLogCallback(&Record, false);
    // Loading from disk must log nothing. That is checked before ReloadAssembly runs, since that
    // call adds the one line expected below.
    manager->FinishLoading(kDidLoadFromDisk);
    EXPECT_TRUE(gLogged.empty());
    EXPECT_EQ(MonoManager::kReloadEngineAssemblyMissing,
              manager->ReloadAssembly(manager->GetAvailableAssemblyMask()));
    // Taken off before the comparison, so the clean-up at the end is not recorded.
    SetLogCallback(nullptr, false);
    // The whole list is compared, so a second line or a repeated one fails too.
    EXPECT_EQ((std::vector<std::string>{
                  "Script assemblies cannot be loaded before the scripting runtime has started"}),
              gLogged);
    // After the refused reload, lookups by index and by class ID answer null.
    EXPECT_EQ(nullptr, manager->GetAssemblyImage(0));
    EXPECT_EQ(nullptr, manager->GetClassForClassID(1));
    DestroySingleObject(manager);
}
