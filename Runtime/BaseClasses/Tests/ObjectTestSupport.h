#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/NamedObject.h"
#include "Runtime/Utilities/LogAssert.h"
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

// The test program registers every class of the engine table, as engine start does: the object model's
// own classes for real, the others as stand-ins (components, managers and named assets that record what
// happens to them). Message callbacks are registered for the stand-ins as the engine's classes do.

// What happened, in order: "<tag> <event> <value>".
std::vector<std::string>& Events();

class FakeComponent;
// Called after each recorded component event and each native message callback (cleared by the fixture).
std::function<void(FakeComponent&, const std::string&)>& EventHook();

class FakeComponent : public Component
{
public:
    FakeComponent(MemLabelId label, ObjectCreationMode mode, int classID)
        : Component(label, mode), m_FakeClassID(classID)
    {
    }
    int GetClassID() const override { return m_FakeClassID; }

    void FinishLoading(int mode) override { Record("FinishLoading", mode); }
    void Deactivate(int mode) override { Record("Deactivate", mode); }
    void WillDestroy() override { Record("WillDestroy", 0); }
    int GetSupportedMessages() override { return supportedMessages; }
    void SupportedMessagesDidChange(int mask) override { Record("SupportedMessagesDidChange", mask); }
    void Reset() override { Record("Reset", 0); }
    void ResetFromContext() override { Record("ResetFromContext", 0); }

    void Record(const char* what, int value);
    std::string Tag() const { return tag.empty() ? GetClassName() : tag; }

    std::string tag;
    int supportedMessages = 0;
    std::set<std::string> scriptMethods; // methods of a script behaviour's script

private:
    int m_FakeClassID;
};

class FakeGlobalManager : public GlobalGameManager
{
public:
    FakeGlobalManager(MemLabelId label, ObjectCreationMode mode, int classID)
        : GlobalGameManager(label, mode), m_FakeClassID(classID)
    {
    }
    int GetClassID() const override { return m_FakeClassID; }

private:
    int m_FakeClassID;
};

class FakeLevelManager : public LevelGameManager
{
public:
    FakeLevelManager(MemLabelId label, ObjectCreationMode mode, int classID)
        : LevelGameManager(label, mode), m_FakeClassID(classID)
    {
    }
    int GetClassID() const override { return m_FakeClassID; }

private:
    int m_FakeClassID;
};

class FakeNamedObject : public NamedObject
{
public:
    FakeNamedObject(MemLabelId label, ObjectCreationMode mode, int classID)
        : NamedObject(label, mode), m_FakeClassID(classID)
    {
    }
    int GetClassID() const override { return m_FakeClassID; }

private:
    int m_FakeClassID;
};

struct LogRecord
{
    std::string message;
    std::string file;
    int line;
    unsigned mode;
    int instanceID;
};

// Collects every logged message while it lives (the console output is dropped).
class LogRecorder
{
public:
    LogRecorder();
    ~LogRecorder();
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    static std::vector<LogRecord>& Records();
    void Clear() { Records().clear(); }
    size_t Count() const { return Records().size(); }
    size_t CountContaining(const std::string& text) const;
    // The first record containing the text, or null.
    const LogRecord* Find(const std::string& text) const;

private:
    FILE* m_Null;
};

// Logs of the start-up done by the test environment.
const std::vector<LogRecord>& StartupLogs();
// The instance ID of the first run-time object of the process.
int FirstRuntimeInstanceID();

// The children function installed for the tests: children by parent.
std::map<GameObject*, std::vector<GameObject*>>& TestHierarchy();

// A fixture that destroys what it made and records logs.
class ObjectTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    template <class T = Object> T* Make(int classID)
    {
        Object* object = Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
        EXPECT_NE(object, nullptr) << classID;
        if (object)
            m_Made.push_back(object);
        return static_cast<T*>(object);
    }
    GameObject* MakeGameObject(const char* name = "");
    FakeComponent* MakeComponent(int classID, const char* tag = "");
    FakeComponent* AddComponent(GameObject& go, int classID, const char* tag = "");
    // Destroys now an object made by the fixture.
    void Destroy(Object* object);

    LogRecorder m_Log;
    std::vector<Object*> m_Made;
};

// The object's stream form, written and read through its virtual transfers (no type trees).
dynamic_array<UInt8> WriteObject(Object& object, TransferInstructionFlags flags = 0);
size_t ReadObject(Object& object, const dynamic_array<UInt8>& bytes, TransferInstructionFlags flags = 0);
// Reads a component's game-object reference as a file without file IDs would give it.
void ReadGameObjectReference(Component& component, int instanceID);

// Script dispatch of the stand-in MonoBehaviour: records "<tag> script <message>".
void FakeScriptDispatch(Component* receiver, int messageIndex, MessageData& data);
bool FakeScriptWillHandle(Component* receiver, int messageIndex);
