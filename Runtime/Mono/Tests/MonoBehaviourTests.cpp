/*
 * Checks a script component that has no script instance behind it: its defaults, where its name is
 * kept, the warning for a missing script and its stored form. Each test produces its objects with
 * Object::Produce and destroys them itself at the end. The layout test compares one component's
 * written bytes with a hand-built sequence and then reads that sequence into a second component,
 * so writer and reader are held to the same expectation.
 */
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/Tests/ScriptHostEnvironment.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include <gtest/gtest.h>

namespace
{
// Takes the direct children in tree order and leaves deeper levels out, so comparing the result
// checks both the set of top-level fields and their order.
std::vector<std::string> Names(const TypeTree& tree)
{
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    return names;
}
} // namespace

TEST(MonoBehaviour, NewComponentDefaultsAndItsOwnName)
{
    MonoBehaviour* behaviour = Object::Produce<MonoBehaviour>();
    EXPECT_TRUE(behaviour->GetEnabled());
    EXPECT_TRUE(behaviour->GetUsesGUILayout());
    EXPECT_EQ(behaviour->GetScriptKind(), -1);
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    EXPECT_EQ(behaviour->GetSupportedMessages(), 0);
    EXPECT_STREQ(behaviour->GetName(), "");
    behaviour->SetName("Tuner");
    EXPECT_STREQ(behaviour->GetName(), "Tuner");

    // On a game object the name is the game object's.
    GameObject* go = Object::Produce<GameObject>();
    go->Reset();
    go->SetName("Car");
    go->AddComponentInternal(behaviour);
    EXPECT_STREQ(behaviour->GetName(), "Car");
    behaviour->SetName("Renamed");
    EXPECT_STREQ(go->GetName(), "Renamed");
    DestroySingleObject(behaviour);
    DestroySingleObject(go);
}

TEST(MonoBehaviour, MissingScriptIsReportedEachTimeItIsSetAgain)
{
    MonoBehaviour* behaviour = Object::Produce<MonoBehaviour>();
    // Empties the captured log, so that entries from before this point are not counted below.
    TakeCapturedLog();
    // Both calls pass the same null reference. A SetScript that returned early on an unchanged
    // value would give one report instead of two.
    behaviour->SetScript(PPtr<MonoScript>(0));
    behaviour->SetScript(PPtr<MonoScript>(0));
    int reports = 0;
    for (const CapturedLog& entry : TakeCapturedLog())
        if (entry.message == "The referenced script on this Behaviour is missing!")
        {
            ++reports;
            EXPECT_EQ(entry.mode, unsigned(kLogModeWarning));
            EXPECT_EQ(entry.instanceID, behaviour->GetInstanceID());
        }
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(behaviour->GetInstance(), nullptr);
    DestroySingleObject(behaviour);
}

// The stored layout byte for byte, and the type tree, which ends after "m_Name" without a script instance.
TEST(MonoBehaviour, StoredLayoutUpToTheName)
{
    MonoBehaviour* behaviour = Object::Produce<MonoBehaviour>();
    behaviour->SetName("Tuner");
    behaviour->SetEnabled(false);
    behaviour->SetScriptReference(PPtr<MonoScript>(4242));
    ExpectedBytes expected;
    // The game object reference is 0 because the component was added to none. Align pads after the
    // one-byte flag, before the script reference.
    expected.Ref(0).Bool(false).Align().Ref(4242).Str("Tuner");
    EXPECT_TRUE(SameBytes(StreamBytesOf(*behaviour), expected));

    TypeTree tree;
    TypeTreeTransfer typeTree(tree, 0, behaviour, int(sizeof(MonoBehaviour)));
    behaviour->VirtualTransfer(typeTree);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "MonoBehaviour");
    EXPECT_EQ(Names(tree), (std::vector<std::string>{"m_GameObject", "m_Enabled", "m_Script", "m_Name"}));

    // Reading the same bytes gives the fields back (the script reference does not resolve here).
    MonoBehaviour* copy = Object::Produce<MonoBehaviour>();
    dynamic_array<UInt8> bytes;
    bytes.assign(expected.Bytes().begin(), expected.Bytes().end());
    MemoryCacheReader source(bytes);
    StreamReadTransfer reader;
    reader.SetupRead(source, 0, bytes.size(), 0);
    copy->VirtualTransfer(reader);
    // An end position equal to the size shows that the reader used up the whole input, with no
    // field skipped at the end.
    EXPECT_EQ(reader.End(), bytes.size());
    EXPECT_FALSE(copy->GetEnabled());
    EXPECT_EQ(copy->GetScriptInstanceID(), 4242);
    EXPECT_STREQ(copy->GetName(), "Tuner");
    DestroySingleObject(behaviour);
    DestroySingleObject(copy);
}
