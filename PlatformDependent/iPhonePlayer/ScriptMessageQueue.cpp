#include "PlatformDependent/iPhonePlayer/ScriptMessageQueue.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Graphics/Transform/Transform.h"
#include "Runtime/Misc/PlayerHooks.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoUtility.h"
#include "Runtime/Utilities/LogAssert.h"
#include <cstring>
#include <string>

// ---------------------------------------------------------------------------------------------------
// Strings and arguments

ScriptMessageString::ScriptMessageString(const char* text)
{
    if (text != nullptr)
        Assign(text, static_cast<int32_t>(std::strlen(text)));
}

ScriptMessageString::ScriptMessageString(const ScriptMessageString& other)
{
    Assign(other.m_Data, other.m_Length);
}

ScriptMessageString& ScriptMessageString::operator=(const ScriptMessageString& other)
{
    if (this != &other)
        Assign(other.m_Data, other.m_Length);
    return *this;
}

ScriptMessageString::~ScriptMessageString()
{
    delete[] m_Data;
}

void ScriptMessageString::Assign(const char* text, int32_t length)
{
    char* copy = nullptr;
    if (text != nullptr && length > 0)
    {
        copy = new char[static_cast<size_t>(length) + 1];
        std::memcpy(copy, text, static_cast<size_t>(length));
        copy[length] = 0;
    }
    delete[] m_Data;
    m_Data = copy;
    m_Length = copy ? length : 0;
}

ScriptMessageArgument::ScriptMessageArgument(const char* text)
    : kind(kString), intValue(-1), floatValue(-1.0f), stringValue(text)
{
}

ScriptMessageArgument::ScriptMessageArgument(const ScriptMessageArgument& other)
{
    CopyFrom(other);
}

ScriptMessageArgument& ScriptMessageArgument::operator=(const ScriptMessageArgument& other)
{
    if (this != &other)
    {
        Clear();
        CopyFrom(other);
    }
    return *this;
}

ScriptMessageArgument::~ScriptMessageArgument()
{
    Clear();
}

void ScriptMessageArgument::MakeArray(int32_t count)
{
    Clear();
    kind = kArray;
    elementCount = count > 0 ? count : 0;
    elements = elementCount ? new ScriptMessageArgument[static_cast<size_t>(elementCount)] : nullptr;
}

void ScriptMessageArgument::CopyFrom(const ScriptMessageArgument& other)
{
    kind = other.kind;
    intValue = other.intValue;
    floatValue = other.floatValue;
    stringValue = other.stringValue;
    elementCount = other.elements ? other.elementCount : 0;
    elements = elementCount ? new ScriptMessageArgument[static_cast<size_t>(elementCount)] : nullptr;
    for (int32_t i = 0; i < elementCount; ++i)
        elements[i] = other.elements[i];
}

void ScriptMessageArgument::Clear()
{
    delete[] elements;
    elements = nullptr;
    elementCount = 0;
    stringValue = ScriptMessageString();
}

// ---------------------------------------------------------------------------------------------------
// The queue

ScriptMessageQueue& GetScriptMessageQueue()
{
    static ScriptMessageQueue* queue = new ScriptMessageQueue();
    return *queue;
}

void AppendScriptMessage(const QueuedScriptMessage& message)
{
    ScriptMessageQueue& queue = GetScriptMessageQueue();
    queue.mutex.Lock();
    queue.messages.push_back(message);
    queue.mutex.Unlock();
}

extern "C" __attribute__((visibility("default"))) void
QueueScriptMessage(const char* objectName, const char* methodName, const char* message)
{
    QueuedScriptMessage entry;
    entry.objectName = ScriptMessageString(objectName);
    entry.methodName = ScriptMessageString(methodName);
    entry.argument = ScriptMessageArgument(message);
    AppendScriptMessage(entry);
}

namespace
{
int gConversionDepth = 0;
}

MonoObject* ConvertMessageArgument(const ScriptMessageArgument& argument)
{
    MonoObject* result = nullptr;
    if (++gConversionDepth <= 10)
    {
        MonoManager* manager = GetMonoManagerPtr();
        const CommonScriptingClasses* common = manager ? &manager->GetCommonClasses() : nullptr;
        MonoDomain* domain = mono_domain_get();
        switch (argument.kind)
        {
        case ScriptMessageArgument::kInteger:
        {
            int32_t value = argument.intValue;
            result = common && common->int32 ? mono_value_box(domain, common->int32, &value) : nullptr;
            break;
        }
        case ScriptMessageArgument::kFloat:
        {
            float value = argument.floatValue;
            result =
                common && common->floatSingle ? mono_value_box(domain, common->floatSingle, &value) : nullptr;
            break;
        }
        case ScriptMessageArgument::kString:
            result = reinterpret_cast<MonoObject*>(CreateManagedString(argument.stringValue.c_str()));
            break;
        case ScriptMessageArgument::kArray:
        {
            MonoArray* array = mono_array_new(domain, mono_get_object_class(),
                                              static_cast<uintptr_t>(argument.elementCount));
            for (int32_t i = 0; i < argument.elementCount; ++i)
                mono_array_setref(array, i, ConvertMessageArgument(argument.elements[i]));
            result = reinterpret_cast<MonoObject*>(array);
            break;
        }
        default:
            break;
        }
    }
    --gConversionDepth;
    return result;
}

void SendMessage(ScriptMessageQueue& queue)
{
    // The lock is held for the whole drain; it is recursive, so a message queued during delivery on this
    // thread goes in and is delivered by the same drain. Plug-in threads wait until the drain is done.
    queue.mutex.Lock();
    for (size_t index = 0; index < queue.messages.size(); ++index)
    {
        // Copies: the storage may grow while a message is delivered.
        const std::string objectName = queue.messages[index].objectName.c_str();
        const std::string methodName = queue.messages[index].methodName.c_str();
        Transform* target = FindActiveTransformByPath(objectName.c_str());
        if (target == nullptr)
        {
            PrintConsole("SendMessage: object %s not found!\n", objectName.c_str());
            continue;
        }
        GameObject* go = target->GetGameObjectPtr();
        MonoObject* argument = ConvertMessageArgument(queue.messages[index].argument);
        if (go == nullptr || !SendScriptMessage(*go, methodName.c_str(), argument))
            PrintConsole("SendMessage: object %s does not have receiver for function %s!\n",
                         objectName.c_str(), methodName.c_str());
    }
    queue.messages.clear();
    queue.mutex.Unlock();
}

namespace
{
void DeliverScriptMessages()
{
    if (IsScriptingRuntimeInitialized())
        SendMessage(GetScriptMessageQueue());
}
} // namespace

void InstallScriptMessageDelivery()
{
    GetPlayerHooks().shell.deliverScriptMessages = &DeliverScriptMessages;
}
