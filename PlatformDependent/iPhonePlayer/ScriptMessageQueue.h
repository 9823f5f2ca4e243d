#pragma once

#include "Runtime/Threads/Mutex.h"
#include <cstdint>
#include <mono/metadata/object-forward.h>
#include <vector>

// The queue from native plug-in code to scripts: a target object name, a script method name and one
// argument per message, delivered by the player loop once per frame. Any thread may queue; only the
// main thread drains.

// An owned copy of a C string (data null when empty or absent).
class ScriptMessageString
{
public:
    ScriptMessageString() = default;
    explicit ScriptMessageString(const char* text);
    ScriptMessageString(const ScriptMessageString& other);
    ScriptMessageString& operator=(const ScriptMessageString& other);
    ~ScriptMessageString();

    int32_t GetLength() const { return m_Length; }
    const char* GetData() const { return m_Data; }
    // The text, or the empty string when absent.
    const char* c_str() const { return m_Data ? m_Data : ""; }

private:
    void Assign(const char* text, int32_t length);
    int32_t m_Length = 0;
    char* m_Data = nullptr;
};

// One argument: none, an integer, a float, a text or an array of nested arguments.
struct ScriptMessageArgument
{
    enum Kind
    {
        kNone = 1,
        kInteger = 2,
        kFloat = 3,
        kString = 4,
        kArray = 5
    };

    int32_t kind = kNone;
    int32_t intValue = 0;
    float floatValue = 0.0f;
    ScriptMessageString stringValue;
    int32_t elementCount = 0;
    ScriptMessageArgument* elements = nullptr;

    ScriptMessageArgument() = default;
    // A text argument (the form plug-ins use).
    explicit ScriptMessageArgument(const char* text);
    ScriptMessageArgument(const ScriptMessageArgument& other);
    ScriptMessageArgument& operator=(const ScriptMessageArgument& other);
    ~ScriptMessageArgument();

    // Turns the argument into an array of count default elements.
    void MakeArray(int32_t count);

private:
    void CopyFrom(const ScriptMessageArgument& other);
    void Clear();
};

struct QueuedScriptMessage
{
    ScriptMessageString objectName;
    ScriptMessageString methodName;
    ScriptMessageArgument argument;
};

struct ScriptMessageQueue
{
    Mutex mutex;
    std::vector<QueuedScriptMessage> messages;
};

// The process-wide queue, created on first use and never destroyed.
ScriptMessageQueue& GetScriptMessageQueue();
// Appends one message (names and text copied); callable from any thread.
void AppendScriptMessage(const QueuedScriptMessage& message);
// The per-frame drain (main thread): every message queued before it began goes to the script components
// of its target object, in arrival order; messages queued meanwhile wait for the next drain.
void SendMessage(ScriptMessageQueue& queue);
// The managed value of an argument; nesting deeper than 10 gives null.
MonoObject* ConvertMessageArgument(const ScriptMessageArgument& argument);

// Fills the shell's hook: the player loop drains the queue each frame.
void InstallScriptMessageDelivery();

// The plain C entry point of native plug-ins.
extern "C" void QueueScriptMessage(const char* objectName, const char* methodName, const char* message);
