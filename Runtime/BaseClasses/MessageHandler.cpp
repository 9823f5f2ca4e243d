#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/BaseObject.h"
#include "Runtime/Utilities/LogAssert.h"
#include <algorithm>
#include <cstring>

namespace
{
bool SameScriptParameter(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

const char* const kIdentifierSource = "Runtime/BaseClasses/MessageIdentifier";
} // namespace

MessageHandler& GetMessageHandler()
{
    static MessageHandler* handler = new MessageHandler();
    return *handler;
}

void MessageHandler::InitializeMessageIdentifiers()
{
    std::map<std::string, MessageIdentifier*> sorted;
    std::vector<MessageIdentifier*>& registered = MessageIdentifier::GetRegisteredMessages();
    for (MessageIdentifier* identifier : registered)
    {
        if (identifier->options & MessageIdentifier::kUseNotificationManager)
            continue;
        auto [it, inserted] = sorted.emplace(identifier->messageName, identifier);
        if (inserted)
            continue;
        const MessageIdentifier& first = *it->second;
        const std::string conflict =
            std::string("There are conflicting definitions of the message: ") + identifier->messageName +
            ". The parameter of one message has to be the same across all definitions "
            "of that message.";
        if (first.parameterClassId != identifier->parameterClassId)
            LogMessage(conflict, 0, kIdentifierSource, 55, kLogModeError);
        if (!SameScriptParameter(first.scriptParamName, identifier->scriptParamName))
            LogMessage(conflict, 0, kIdentifierSource, 63, kLogModeError);
        if (first.options != identifier->options)
            LogMessage(std::string("There are conflicting options of the message: ") +
                           identifier->messageName,
                       0, kIdentifierSource, 70, kLogModeError);
    }

    m_Messages.clear();
    m_MessageNameToIndex.clear();
    for (const auto& [name, identifier] : sorted)
    {
        int index = static_cast<int>(m_Messages.size());
        m_Messages.push_back(*identifier);
        m_Messages.back().messageID = index;
        m_MessageNameToIndex[name] = index;
    }
    for (MessageIdentifier* identifier : registered)
    {
        auto it = m_MessageNameToIndex.find(identifier->messageName);
        if (it != m_MessageNameToIndex.end())
            identifier->messageID = it->second;
    }
}

bool MessageHandler::EnsureWorkingEntry(int classID)
{
    if (m_LargestComponentClassID < 0)
    {
        std::vector<int> components;
        Object::FindAllDerivedClasses(ClassID(Component), components, false);
        m_LargestComponentClassID = components.empty() ? -1 : components.back();
    }
    if (m_WorkingClasses.size() < static_cast<size_t>(m_LargestComponentClassID + 1))
        m_WorkingClasses.resize(m_LargestComponentClassID + 1);
    if (classID < 0 || static_cast<size_t>(classID) >= m_WorkingClasses.size())
    {
        ErrorString(
            FormatString("Class ID %d is not a component class and can not receive messages", classID));
        return false;
    }
    return true;
}

void MessageHandler::RegisterMessageCallback(int classID, const MessageIdentifier& message,
                                             MessageCallback* callback, int parameterType)
{
    if (message.messageID < 0)
    {
        ErrorString(
            FormatString("The message %s has no index and can not be registered", message.messageName));
        return;
    }
    if (!EnsureWorkingEntry(classID))
        return;
    ClassEntry& entry = m_WorkingClasses[classID];
    const size_t index = static_cast<size_t>(message.messageID);
    if (entry.callbacks.size() < index + 1)
    {
        entry.callbacks.resize(index + 1, nullptr);
        entry.parameterTypes.resize(index + 1, 0);
    }
    entry.callbacks[index] = callback;
    entry.parameterTypes[index] = parameterType;
}

void MessageHandler::RegisterScriptMessageCallbacks(int classID, MessageCallback* dispatch,
                                                    ScriptWillHandleMessageFunction* willHandle)
{
    if (!EnsureWorkingEntry(classID))
        return;
    m_WorkingClasses[classID].scriptDispatch = dispatch;
    m_WorkingClasses[classID].scriptWillHandle = willHandle;
}

void MessageHandler::Initialize()
{
    std::vector<int> concrete;
    Object::FindAllDerivedClasses(ClassID(Object), concrete, true);
    const size_t size = concrete.empty() ? 0 : static_cast<size_t>(concrete.back()) + 1;
    if (m_WorkingClasses.size() < size)
        m_WorkingClasses.resize(size);

    const int count = static_cast<int>(m_WorkingClasses.size());
    for (int c = 0; c < count; ++c)
    {
        if (Object::GetClassInfo(c) == nullptr)
            continue;
        ClassEntry& entry = m_WorkingClasses[c];
        for (int b = Object::GetSuperClassID(c); b > 0; b = Object::GetSuperClassID(b))
        {
            if (b >= count)
                continue;
            const ClassEntry& base = m_WorkingClasses[b];
            if (entry.callbacks.size() < base.callbacks.size())
            {
                entry.callbacks.resize(base.callbacks.size(), nullptr);
                entry.parameterTypes.resize(base.callbacks.size(), 0);
            }
            for (size_t m = 0; m < base.callbacks.size(); ++m)
            {
                if (entry.callbacks[m] == nullptr && base.callbacks[m] != nullptr)
                {
                    entry.callbacks[m] = base.callbacks[m];
                    entry.parameterTypes[m] = base.parameterTypes[m];
                }
            }
            if (entry.scriptDispatch == nullptr)
            {
                entry.scriptDispatch = base.scriptDispatch;
                entry.scriptWillHandle = base.scriptWillHandle;
            }
        }
    }

    m_Classes.swap(m_WorkingClasses);
    m_WorkingClasses.clear();
    m_ClassCount = count;
    m_MessageCount = static_cast<int>(m_Messages.size());
    const size_t bits = static_cast<size_t>(m_ClassCount) * m_MessageCount;
    m_SupportedMessages.assign((bits + 31) / 32, 0);

    for (int c = 0; c < m_ClassCount; ++c)
    {
        const ClassEntry& entry = m_Classes[c];
        for (int m = 0; m < m_MessageCount; ++m)
        {
            const MessageIdentifier& message = m_Messages[m];
            const bool hasCallback = static_cast<size_t>(m) < entry.callbacks.size() && entry.callbacks[m];
            bool supported = hasCallback ||
                             (entry.scriptDispatch && (message.options & MessageIdentifier::kSendToScripts));
            if (hasCallback)
            {
                const int registeredType = entry.parameterTypes[m];
                if (registeredType != 0 && registeredType != message.parameterClassId)
                {
                    LogMessage(
                        FormatString("The message: %s in the class with classID: %d uses a parameter type "
                                     "that is different from the message's parameter type: %d != %d.",
                                     message.messageName, c, registeredType, message.parameterClassId),
                        0, "Runtime/BaseClasses/MessageHandler", 153, kLogModeError);
                    supported = false;
                }
            }
            if (supported)
            {
                size_t bit = static_cast<size_t>(c) + static_cast<size_t>(m) * m_ClassCount;
                m_SupportedMessages[bit >> 5] |= 1u << (bit & 31);
            }
        }
    }
}

bool MessageHandler::HasNativeCallback(int classID, int messageIndex) const
{
    if (classID < 0 || classID >= m_ClassCount || messageIndex < 0)
        return false;
    const ClassEntry& entry = m_Classes[classID];
    return static_cast<size_t>(messageIndex) < entry.callbacks.size() &&
           entry.callbacks[messageIndex] != nullptr;
}

bool MessageHandler::HasScriptDispatch(int classID) const
{
    if (classID < 0 || classID >= m_ClassCount)
        return false;
    return m_Classes[classID].scriptDispatch != nullptr;
}

void MessageHandler::HandleMessage(Component* receiver, int classID, int messageIndex,
                                   MessageData& data) const
{
    if (classID < 0 || classID >= m_ClassCount || messageIndex < 0 || messageIndex >= m_MessageCount)
        return;
    const ClassEntry& entry = m_Classes[classID];
    if (static_cast<size_t>(messageIndex) < entry.callbacks.size() && entry.callbacks[messageIndex])
        entry.callbacks[messageIndex](receiver, messageIndex, data);
    else if (entry.scriptDispatch)
        entry.scriptDispatch(receiver, messageIndex, data);
}

bool MessageHandler::ScriptWillHandleMessage(Component* receiver, int classID, int messageIndex) const
{
    if (classID < 0 || classID >= m_ClassCount || m_Classes[classID].scriptWillHandle == nullptr)
        return false;
    return m_Classes[classID].scriptWillHandle(receiver, messageIndex);
}

const MessageIdentifier* MessageHandler::GetMessageForID(int messageIndex) const
{
    if (messageIndex < 0 || static_cast<size_t>(messageIndex) >= m_Messages.size())
        return nullptr;
    return &m_Messages[messageIndex];
}

const char* MessageHandler::MessageIDToName(int messageIndex) const
{
    const MessageIdentifier* message = GetMessageForID(messageIndex);
    return message ? message->messageName : "";
}

int MessageHandler::MessageIDToParameter(int messageIndex) const
{
    const MessageIdentifier* message = GetMessageForID(messageIndex);
    return message ? message->parameterClassId : 0;
}

int MessageHandler::MessageNameToIndex(const std::string& name) const
{
    auto it = m_MessageNameToIndex.find(name);
    return it != m_MessageNameToIndex.end() ? it->second : -1;
}
