#pragma once

#include <vector>

// Parameter type codes of messages (also the kind of MessageData). A class ID (1-99999) means an
// engine object of that class.
enum MessageParameterType
{
    kNoMessageParameter = 0,
    kIntMessageParameter = 100000,
    kBoolMessageParameter = 100001,
    kFloatMessageParameter = 100002,
    kScriptObjectMessageParameter = 100003, // a controller-collider hit record made on the script side
    kCollisionMessageParameter = 100004,
};

// One engine message. Identifiers are process-wide constants constructed at static initialisation;
// each appends itself to the list of registered identifiers.
struct MessageIdentifier
{
    enum Options
    {
        kNoOptions = 0,
        kSendToScripts = 1,          // also delivered to script methods of the same name
        kUseNotificationManager = 2, // a notification: handled by the notification manager
        kDontSendToDisabled = 4,     // scripts receive it only while their behaviour is enabled
    };

    const char* messageName;
    const char* scriptParamName; // the script-side class a script method's parameter must have, or null
    int messageID;               // index in the handler's (or the notification manager's) table; -1 before
    int parameterClassId;
    int options;

    MessageIdentifier(const char* name, int options = kNoOptions, int parameterType = kNoMessageParameter,
                      const char* scriptParamName = nullptr);

    // Every identifier constructed so far, in construction order (created on first use).
    static std::vector<MessageIdentifier*>& GetRegisteredMessages();
    // Engine shutdown: forgets the list.
    static void CleanupRegisteredMessages();
};
