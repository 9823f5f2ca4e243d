#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Tests/ScriptHostEnvironment.h"
#include "Runtime/Serialize/FileCache.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include <gtest/gtest.h>

namespace
{
MonoClass* EngineClass(const char* name)
{
    return mono_class_from_name(GetMonoManager().GetAssemblyImage(0), "VantleEngine", name);
}
} // namespace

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
    EXPECT_EQ(behaviour->GetMethodTable().size(),
              ScriptMethodCache::kFixedEntryCount +
                  static_cast<size_t>(GetMessageHandler().GetMessageCount()));
    EXPECT_EQ(behaviour->GetDirectCallTable().size(), behaviour->GetMethodTable().size());

    MonoScript* plain = manager.CreateScriptForClass(EngineClass("GameObject"));
    plain->SetClassIdentity("GameObject", "VantleEngine", "VantleEngine.dll");
    plain->Rebuild();
    EXPECT_EQ(plain->GetScriptKind(), MonoScript::kOtherScript);
    EXPECT_TRUE(plain->GetMethodTable().empty());

    EXPECT_EQ(manager.FindScriptByClass(EngineClass("MonoBehaviour")), behaviour);
    EXPECT_EQ(manager.FindScriptByClassName("GameObject"), plain);
    EXPECT_EQ(manager.FindScriptByFullName("GameObject", "VantleEngine", "VantleEngine.dll"), plain);
    EXPECT_EQ(manager.FindScriptByFullName("MonoBehaviour", "VantleEngine", "VantleEngine"), behaviour);
    EXPECT_EQ(manager.FindScriptByFullName("MonoBehaviour", "", "VantleEngine"), nullptr);

    // A class the named assembly does not hold.
    plain->SetClassIdentity("Missing", "VantleEngine", "VantleEngine.dll");
    plain->Rebuild();
    EXPECT_EQ(plain->GetScriptKind(), MonoScript::kClassNotFound);

    // A script that went away is dropped from the set while it is searched.
    const size_t before = manager.GetScripts().size();
    DestroySingleObject(behaviour);
    EXPECT_EQ(manager.FindScriptByClassName("NoSuchScript"), nullptr);
    EXPECT_EQ(manager.GetScripts().size(), before - 1);
    DestroySingleObject(plain);
}

TEST(MonoScript, EngineClassIDOfScriptingClass)
{
    EXPECT_EQ(GetEngineClassIDOfScriptingClass(EngineClass("TextAsset")), ClassID(TextAsset));
    EXPECT_EQ(GetEngineClassIDOfScriptingClass(EngineClass("Object")), ClassID(Object));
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
