// The scripting manager as the data tool writes it into mainData, byte for byte.
#include "Runtime/Misc/PlayerClassRegistration.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/ScriptingHost.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(ScriptingManagerLayout, TheScriptSetThenTheAssemblyNames)
{
    InitializeClassesWithoutEngine(&RegisterScriptHostClasses);
    MonoManager* manager = Object::Produce<MonoManager>();
    MonoScript* first = Object::Produce<MonoScript>();
    MonoScript* second = Object::Produce<MonoScript>();
    manager->GetScripts().insert(PPtr<MonoScript>(second));
    manager->GetScripts().insert(PPtr<MonoScript>(first));
    manager->SetAssemblyNames({"VantleEngine.dll", "VantleEditor.dll", "Assembly-CSharp.dll"});

    // The set in instance-ID order, then the names.
    ExpectedBytes expected;
    const int low = std::min(first->GetInstanceID(), second->GetInstanceID());
    const int high = std::max(first->GetInstanceID(), second->GetInstanceID());
    expected.I32(2).Ref(low).Ref(high);
    expected.I32(3).Str("VantleEngine.dll").Str("VantleEditor.dll").Str("Assembly-CSharp.dll");
    EXPECT_TRUE(SameBytes(StreamBytesOf(*manager), expected));

    DestroySingleObject(first);
    DestroySingleObject(second);
    DestroySingleObject(manager);
}
