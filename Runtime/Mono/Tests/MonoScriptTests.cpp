/*
 * Checks how script assets are tied to managed classes, how the scripting manager finds them, and
 * how scripts, text assets and the manager itself are stored. Lookup tests go through the one
 * manager returned by GetMonoManager, so what a test adds to its script set has to leave it again.
 * Storage is checked in two ways: the type tree gives field names and order, and byte sequences
 * built by hand give the exact layout. Fields without setters get their values by reading such a
 * sequence, and writing the object back must reproduce it.
 */
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Tests/ScriptHostEnvironment.h"
#include "Runtime/TextAssets/TextAsset.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/Tests/StreamBytes.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <gtest/gtest.h>

TEST(MonoScript, ScriptsMadeForClassesAreFoundByClassAndName)
{
    ScriptingManager& manager = GetMonoManager();
    MonoScript* behaviour = manager.CreateScriptForClass(EngineClass("MonoBehaviour"));
    ASSERT_NE(behaviour, nullptr);
    EXPECT_EQ(behaviour->GetScriptClassName(), "MonoBehaviour");
    EXPECT_EQ(behaviour->GetNameSpace(), "VantleEngine");
    EXPECT_EQ(behaviour->GetAssemblyName(), "VantleEngine");
    EXPECT_EQ(behaviour->GetScriptFullClassName(), "VantleEngine.MonoBehaviour");
    // "VantleEngine" is no listed file name: the runtime's loaded assembly of that name serves.
    EXPECT_EQ(behaviour->GetScriptClass(), EngineClass("MonoBehaviour"));
    EXPECT_EQ(behaviour->GetScriptKind(), MonoScript::kBehaviourScript);
    // The table has one slot for each fixed entry and one for each message the handler knows. The
    // size is computed from the handler, so registering another message does not break this check.
    EXPECT_EQ(behaviour->GetMethodTable().size(),
              ScriptMethodCache::kFixedEntryCount +
                  static_cast<size_t>(GetMessageHandler().GetMessageCount()));
    // Equal sizes mean that an index valid in one table is also within the other.
    EXPECT_EQ(behaviour->GetDirectCallTable().size(), behaviour->GetMethodTable().size());

    MonoScript* plain = manager.CreateScriptForClass(EngineClass("GameObject"));
    plain->SetClassIdentity("GameObject", "VantleEngine", "VantleEngine.dll");
    // The kind is read after Rebuild, which follows each change of identity in this test. The
    // class now resolves through the new assembly name but is no behaviour, so the script has no
    // method table.
    plain->Rebuild();
    EXPECT_EQ(plain->GetScriptKind(), MonoScript::kOtherScript);
    EXPECT_TRUE(plain->GetMethodTable().empty());

    EXPECT_EQ(manager.FindScriptByClass(EngineClass("MonoBehaviour")), behaviour);
    EXPECT_EQ(manager.FindScriptByClassName("GameObject"), plain);
    EXPECT_EQ(manager.FindScriptByFullName("GameObject", "VantleEngine", "VantleEngine.dll"), plain);
    EXPECT_EQ(manager.FindScriptByFullName("MonoBehaviour", "VantleEngine", "VantleEngine"), behaviour);
    // The namespace is part of the key: the right class and assembly with an empty namespace must
    // not match.
    EXPECT_EQ(manager.FindScriptByFullName("MonoBehaviour", "", "VantleEngine"), nullptr);

    // A class the named assembly does not hold.
    plain->SetClassIdentity("Missing", "VantleEngine", "VantleEngine.dll");
    plain->Rebuild();
    EXPECT_EQ(plain->GetScriptKind(), MonoScript::kClassNotFound);

    // A script that went away is dropped from the set while it is searched.
    const size_t before = manager.GetScripts().size();
    DestroySingleObject(behaviour);
    // A name that no script has keeps the search from stopping at a match before it reaches the
    // destroyed entry. The other script is still alive, so the set shrinks by exactly one.
    EXPECT_EQ(manager.FindScriptByClassName("NoSuchScript"), nullptr);
    EXPECT_EQ(manager.GetScripts().size(), before - 1);
    DestroySingleObject(plain);
}

TEST(MonoScript, EngineClassIDOfScriptingClass)
{
    EXPECT_EQ(GetEngineClassIDOfScriptingClass(EngineClass("TextAsset")), ClassID(TextAsset));
    EXPECT_EQ(GetEngineClassIDOfScriptingClass(EngineClass("Object")), ClassID(Object));
    // A managed class without an engine counterpart and a null class both give -1, so callers can
    // test for one value.
    EXPECT_EQ(GetEngineClassIDOfScriptingClass(mono_get_string_class()), -1);
    EXPECT_EQ(GetEngineClassIDOfScriptingClass(nullptr), -1);
}

namespace
{
std::vector<std::string> ChildNames(const TypeTree& node)
{
    std::vector<std::string> names;
    for (const TypeTree& child : node.m_Children)
        names.push_back(child.m_Name);
    return names;
}
} // namespace

TEST(MonoScript, SerializedFormLeavesTheTextOut)
{
    MonoScript* script = Object::Produce<MonoScript>();
    script->SetName("Racer");
    // The text is set so that its absence means something: it must be missing from the tree below
    // and come back empty in the copy.
    script->SetText("not serialized");
    script->SetClassIdentity("Racer", "Game.Cars", "Assembly-CSharp.dll");

    TypeTree tree;
    TypeTreeTransfer typeTree(tree, 0, script, int(sizeof(MonoScript)));
    script->VirtualTransfer(typeTree);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "MonoScript");
    EXPECT_EQ(tree.m_Version, 4);
    EXPECT_EQ(ChildNames(tree),
              (std::vector<std::string>{"m_Name", "m_ExecutionOrder", "m_PropertiesHash", "m_ClassName",
                                        "m_Namespace", "m_AssemblyName", "m_IsEditorScript"}));

    dynamic_array<UInt8> buffer;
    MemoryCacheWriter sink(buffer);
    StreamWriteTransfer writer;
    writer.SetupWrite(sink, 0);
    script->VirtualTransfer(writer);
    // Writing has to be completed before the buffer is read back; if it fails, the assertion ends
    // the test before the reader is set up.
    ASSERT_TRUE(writer.CompleteWriting());

    MonoScript* copy = Object::Produce<MonoScript>();
    MemoryCacheReader source(buffer);
    StreamReadTransfer reader;
    reader.SetupRead(source, 0, buffer.size(), 0);
    copy->VirtualTransfer(reader);
    EXPECT_EQ(reader.End(), buffer.size());
    EXPECT_STREQ(copy->GetName(), "Racer");
    EXPECT_EQ(copy->GetScriptClassName(), "Racer");
    EXPECT_EQ(copy->GetNameSpace(), "Game.Cars");
    EXPECT_EQ(copy->GetAssemblyName(), "Assembly-CSharp.dll");
    EXPECT_EQ(copy->GetText(), "");
    DestroySingleObject(script);
    DestroySingleObject(copy);
}

TEST(ScriptingManager, SerializedFields)
{
    MonoManager& manager = GetMonoManager();
    TypeTree tree;
    TypeTreeTransfer typeTree(tree, 0, &manager, int(sizeof(MonoManager)));
    manager.VirtualTransfer(typeTree);
    EXPECT_EQ(tree.m_Name, "Base");
    EXPECT_EQ(tree.m_Type, "MonoManager");
    EXPECT_EQ(tree.m_Version, 2);
    EXPECT_EQ(ChildNames(tree), (std::vector<std::string>{"m_Scripts", "m_AssemblyNames"}));
}

// Stored layouts byte for byte (a round trip alone passes with fields in the wrong order).
TEST(MonoScript, StoredLayoutsOfScriptsTextAssetsAndTheScriptingManager)
{
    // Fields without setters come in through the reader; the getters show where each one landed.
    ExpectedBytes scriptBytes;
    // The sequence is name, execution order, properties hash, class name, namespace, assembly name
    // and editor flag. The order is negative to show that its sign survives, and the hash is above
    // 0x7fffffff, so it has to be handled as unsigned.
    scriptBytes.Str("Racer")
        .I32(-5)
        .U32(0x9abcdef0u)
        .Str("Racer")
        .Str("Game.Cars")
        .Str("Assembly-CSharp.dll");
    // The editor flag is the last field, and no padding is expected after it.
    scriptBytes.Bool(true);
    MonoScript* script = Object::Produce<MonoScript>();
    script->SetText("not stored");
    {
        dynamic_array<UInt8> bytes;
        bytes.assign(scriptBytes.Bytes().begin(), scriptBytes.Bytes().end());
        MemoryCacheReader source(bytes);
        StreamReadTransfer reader;
        reader.SetupRead(source, 0, bytes.size(), 0);
        script->VirtualTransfer(reader);
        EXPECT_EQ(reader.End(), bytes.size());
    }
    EXPECT_STREQ(script->GetName(), "Racer");
    EXPECT_EQ(script->GetExecutionOrder(), -5);
    EXPECT_EQ(script->GetPropertiesHash(), 0x9abcdef0u);
    EXPECT_EQ(script->GetScriptClassName(), "Racer");
    EXPECT_EQ(script->GetNameSpace(), "Game.Cars");
    EXPECT_EQ(script->GetAssemblyName(), "Assembly-CSharp.dll");
    EXPECT_TRUE(script->IsEditorScript());
    // Writing the object that was just read must give the same bytes, so the text set above may
    // not appear in them.
    EXPECT_TRUE(SameBytes(StreamBytesOf(*script), scriptBytes));

    TextAsset* text = Object::Produce<TextAsset>();
    text->SetName("notes");
    text->SetText("line one\nline");
    ExpectedBytes textBytes;
    textBytes.Str("notes").Str("line one\nline").Str(""); // m_PathName follows the text
    EXPECT_TRUE(SameBytes(StreamBytesOf(*text), textBytes));

    MonoManager& manager = GetMonoManager();
    ASSERT_FALSE(manager.GetAssemblyNames().empty());
    // Adds a known script, so the stored reference list has at least one entry whatever the set
    // held before.
    manager.AddScript(script);
    ExpectedBytes managerBytes;
    // Each list is stored as a count followed by its elements. The expectation is built from the
    // live manager in its own iteration order, because the contents depend on the host
    // environment.
    managerBytes.I32(int32_t(manager.GetScripts().size()));
    for (const PPtr<MonoScript>& stored : manager.GetScripts())
        managerBytes.Ref(stored.GetInstanceID());
    managerBytes.I32(int32_t(manager.GetAssemblyNames().size()));
    for (const std::string& name : manager.GetAssemblyNames())
        managerBytes.Str(name);
    EXPECT_TRUE(SameBytes(StreamBytesOf(manager), managerBytes));
    // The manager outlives this test, so the script is taken out of its set while the object still
    // exists to build the PPtr from; destroying it first would leave a stale entry behind.
    manager.GetScripts().erase(PPtr<MonoScript>(script));
    DestroySingleObject(script);
    DestroySingleObject(text);
}
