/*
 * Keeps one observer table per notification name and calls an observer when that notification is
 * posted. The constructor numbers the registered notification identifiers and sizes the tables to
 * match. Adding, removing and posting then find their table through that number, so an identifier
 * registered after construction keeps -1 and has no table. Within a table, observers are keyed by
 * the target's instance ID, with 0 for no target.
 */
#include "Runtime/BaseClasses/NotificationManager.h"
#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include <string>

IMPLEMENT_CLASS_WITH_CUSTOM_PRODUCE(NotificationManager, nullptr, nullptr)

Object* NotificationManager::ProduceInstance(MemLabelId label, ObjectCreationMode mode)
{
    void* memory = AllocateLabelledAligned(sizeof(NotificationManager), alignof(NotificationManager), label,
                                           0, "Runtime/Misc/NotificationManager", 13);
    return new (memory) NotificationManager(label, mode);
}

NotificationManager::NotificationManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode)
{
    // The map drops duplicate names and sorts the rest, so the numbers don't depend on static
    // initialisation order. Names B, A, B give A 0 and B 1, and both B identifiers share table 1.
    std::map<std::string, int> sorted;
    std::vector<MessageIdentifier*>& registered = MessageIdentifier::GetRegisteredMessages();
    for (const MessageIdentifier* identifier : registered)
        if (identifier->options & MessageIdentifier::kUseNotificationManager)
            sorted.emplace(identifier->messageName, 0);
    int index = 0;
    for (auto& entry : sorted)
        entry.second = index++;
    m_Tables.resize(sorted.size());
    for (MessageIdentifier* identifier : registered)
        if (identifier->options & MessageIdentifier::kUseNotificationManager)
            identifier->messageID = sorted[identifier->messageName];
}

NotificationManager::~NotificationManager()
{
    for (ObserverTable& table : m_Tables)
        table.clear();
    m_Tables.clear();
}

NotificationManager::ObserverTable* NotificationManager::GetTable(const MessageIdentifier& message)
{
    // The option is tested as well as the range, because a message numbered for the message
    // handler could have an index that also fits here.
    if (!(message.options & MessageIdentifier::kUseNotificationManager) || message.messageID < 0 ||
        static_cast<size_t>(message.messageID) >= m_Tables.size())
        return nullptr;
    return &m_Tables[message.messageID];
}

void NotificationManager::AddObserver(const MessageIdentifier& message, NotificationCallback* callback,
                                      void* userData, Object* target)
{
    ObserverTable* table = GetTable(message);
    if (table == nullptr)
    {
        ErrorString(FormatString("%s is not a notification and can not be observed", message.messageName));
        return;
    }
    // The multimap accepts repeats and keeps equal keys in insertion order, so adding the same
    // observer twice stores two entries.
    table->emplace(target ? target->GetInstanceID() : 0, Observer{userData, callback});
}

bool NotificationManager::RemoveObserversWithUserData(const MessageIdentifier& message, void* userData)
{
    ObserverTable* table = GetTable(message);
    if (table == nullptr)
        return false;
    bool removed = false;
    for (auto it = table->begin(); it != table->end();)
    {
        if (it->second.userData == userData)
        {
            // The erased iterator is invalid afterwards, so the loop goes on from the one erase
            // returns.
            it = table->erase(it);
            removed = true;
        }
        else
            ++it;
    }
    return removed;
}

void NotificationManager::PostNotification(const MessageIdentifier& message, Object* target)
{
    ObserverTable* table = GetTable(message);
    if (table == nullptr)
        return;
    const int key = target ? target->GetInstanceID() : 0;
    auto it = table->lower_bound(key);
    // lower_bound gives the first entry whose key is not below the wanted one. With entries for 8
    // and 12, a post for 10 lands on 12 and is dropped here.
    if (it == table->end() || it->first != key)
        return;
    // The callback may change the table.
    Observer observer = it->second;
    if (observer.callback)
        observer.callback(target, observer.userData);
}

NotificationManager* GetNotificationManagerPtr()
{
    Object* manager = GetManagerPtrFromContext(ManagerContext::kNotificationManager);
    if (manager == nullptr || !manager->IsDerivedFrom<NotificationManager>())
        return nullptr;
    return static_cast<NotificationManager*>(manager);
}
