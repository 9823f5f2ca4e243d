#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include <map>
#include <vector>

// Lets engine code watch for a notification message about one particular object. Only identifiers
// with the notification option can be observed. Main thread only.
class NotificationManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NotificationManager, GlobalGameManager)

    typedef void NotificationCallback(Object* target, void* userData);

    // Numbers the notification identifiers registered so far by name.
    NotificationManager(MemLabelId label, ObjectCreationMode mode);

    // Target null observes posts made without a target.
    void AddObserver(const MessageIdentifier& message, NotificationCallback* callback, void* userData,
                     Object* target);
    // Removes the message's observers with this user data, whatever their target.
    bool RemoveObserversWithUserData(const MessageIdentifier& message, void* userData);
    // Calls the earliest observer registered for the target (only that one).
    void PostNotification(const MessageIdentifier& message, Object* target);

protected:
    ~NotificationManager() override;

private:
    struct Observer
    {
        void* userData;
        NotificationCallback* callback;
    };
    typedef std::multimap<int, Observer> ObserverTable;

    ObserverTable* GetTable(const MessageIdentifier& message);

    std::vector<ObserverTable> m_Tables;
};

// Manager-context slot 12, or null.
NotificationManager* GetNotificationManagerPtr();

void RegisterClass_NotificationManager();
