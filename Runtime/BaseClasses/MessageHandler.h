#pragma once

#include "Runtime/BaseClasses/MessageData.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Component;

typedef void MessageCallback(Component* receiver, int messageIndex, MessageData& data);
typedef bool ScriptWillHandleMessageFunction(Component* receiver, int messageIndex);

// The process-wide table of which classes handle which messages. Classes register native callbacks
// per message; script behaviours register one script-dispatch pair. MessageHandler::Initialize lets
// classes inherit their bases' callbacks and builds one support bit per (class, message).
class MessageHandler
{
public:
    // Numbers the identifiers that are not notifications by name (engine start).
    void InitializeMessageIdentifiers();

    void RegisterMessageCallback(int classID, const MessageIdentifier& message, MessageCallback* callback,
                                 int parameterType);
    void RegisterScriptMessageCallbacks(int classID, MessageCallback* dispatch,
                                        ScriptWillHandleMessageFunction* willHandle);

    // Builds the support table (graphics initialisation, after the class initialisation callbacks).
    void Initialize();

    // Support bit of (class, message); false outside the table.
    bool HasMessageCallback(int classID, int messageIndex) const
    {
        if (classID < 0 || classID >= m_ClassCount || messageIndex < 0 || messageIndex >= m_MessageCount)
            return false;
        size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(messageIndex) * m_ClassCount;
        return (m_SupportedMessages[bit >> 5] >> (bit & 31)) & 1;
    }
    // Switches the support bit of (class, message) at run time; nothing outside the table.
    void SetMessageSupported(int classID, int messageIndex, bool supported)
    {
        if (classID < 0 || classID >= m_ClassCount || messageIndex < 0 || messageIndex >= m_MessageCount)
            return;
        size_t bit = static_cast<size_t>(classID) + static_cast<size_t>(messageIndex) * m_ClassCount;
        if (supported)
            m_SupportedMessages[bit >> 5] |= 1u << (bit & 31);
        else
            m_SupportedMessages[bit >> 5] &= ~(1u << (bit & 31));
    }
    // True when the class has its own (or an inherited) native callback for the message.
    bool HasNativeCallback(int classID, int messageIndex) const;
    bool HasScriptDispatch(int classID) const;

    // Calls the class's callback for the message, else its script dispatch function.
    void HandleMessage(Component* receiver, int classID, int messageIndex, MessageData& data) const;
    // The class's script will-handle answer; false without script functions.
    bool ScriptWillHandleMessage(Component* receiver, int classID, int messageIndex) const;

    // Table access for the script host.
    int GetMessageCount() const { return m_MessageCount; }
    const MessageIdentifier* GetMessageForID(int messageIndex) const;
    const char* MessageIDToName(int messageIndex) const;
    int MessageIDToParameter(int messageIndex) const;
    int MessageNameToIndex(const std::string& name) const;
    int GetClassCount() const { return m_ClassCount; }

private:
    struct ClassEntry
    {
        std::vector<MessageCallback*> callbacks;
        std::vector<int> parameterTypes;
        MessageCallback* scriptDispatch = nullptr;
        ScriptWillHandleMessageFunction* scriptWillHandle = nullptr;
    };

    bool EnsureWorkingEntry(int classID);

    std::vector<uint32_t> m_SupportedMessages;
    std::vector<ClassEntry> m_Classes;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
    std::vector<MessageIdentifier> m_Messages;
    std::map<std::string, int> m_MessageNameToIndex;

    std::vector<ClassEntry> m_WorkingClasses;
    int m_LargestComponentClassID = -1; // computed on the first registration
};

MessageHandler& GetMessageHandler();

// Registration helpers for class initialisation callbacks.
#define REGISTER_MESSAGE_VOID(CLASS, MESSAGE, METHOD)                                                        \
    GetMessageHandler().RegisterMessageCallback(                                                             \
        CLASS::GetClassIDStatic(), MESSAGE,                                                                  \
        [](Component* receiver, int, MessageData&) { static_cast<CLASS*>(receiver)->METHOD(); }, 0)

#define REGISTER_MESSAGE(CLASS, MESSAGE, METHOD, PARAMETER_CPP_TYPE, PARAMETER_TYPE)                         \
    GetMessageHandler().RegisterMessageCallback(                                                             \
        CLASS::GetClassIDStatic(), MESSAGE,                                                                  \
        [](Component* receiver, int, MessageData& data)                                                      \
        { static_cast<CLASS*>(receiver)->METHOD(data.GetData<PARAMETER_CPP_TYPE>()); },                      \
        PARAMETER_TYPE)
