/*
 * Collects push and local notification state in one NotificationState, which the callbacks fill
 * and the getters read. A remote payload goes from text through ReadNotificationPayload and
 * ParseRemoteNotification into an owned record, appended in order of arrival. Registering clears
 * the old token and error before it asks the device. The calendar numbers and identifiers sit in
 * two maps that are filled together, one for each direction of lookup.
 */
#include "PlatformDependent/iPhonePlayer/iPhoneNotifications.h"
#include "Platform/Device/DeviceInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneDeviceInfo.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cmath>
#include <cstdlib>
#include <map>

namespace
{
struct NotificationState
{
    bool hasToken = false;
    std::vector<uint8_t> token;
    std::string error;
    std::vector<std::unique_ptr<LocalNotificationRecord>> local;
    std::vector<std::unique_ptr<RemoteNotificationRecord>> remote;
    std::map<int, std::string> numberToIdentifier;
    std::map<std::string, int> identifierToNumber;
};

NotificationState& State()
{
    static NotificationState state;
    return state;
}

// The platform's calendar identifiers by number; from 7 on only from system 4.0.
const char* const kCalendars[] = {"gregorian", "buddhist", "chinese", "hebrew", "islamic", "islamic-civil",
                                  "japanese",  "roc",      "persian", "indian", "iso8601"};

// Accepts a number, a boolean or a string and gives 0 for other types. The string "12abc" reads as
// 12, since strtod stops at the first character it can't use.
int IntegerValue(const PayloadValue& v)
{
    double d = 0;
    if (v.type == PayloadValue::kNumber)
        d = v.number;
    else if (v.type == PayloadValue::kBool)
        d = v.boolean ? 1 : 0;
    else if (v.type == PayloadValue::kString)
        d = std::strtod(v.text.c_str(), nullptr);
    // NaN and out-of-range values are dealt with before the cast, whose result would be undefined
    // for them. 3e9 becomes INT32_MAX, and 2.9 is cut to 2.
    if (std::isnan(d))
        return 0;
    if (d < -2147483648.0)
        return INT32_MIN;
    if (d > 2147483647.0)
        return INT32_MAX;
    return (int)d;
}

bool BoolValue(const PayloadValue& v)
{
    if (v.type == PayloadValue::kBool)
        return v.boolean;
    // Other types go through the integer, so the string "1" is true and the number 0.5 is false.
    return IntegerValue(v) != 0;
}
} // namespace

void SetDeviceToken(const uint8_t* bytes, int length)
{
    NotificationState& s = State();
    // hasToken tells an empty token from none: a non-null pointer with length 0 is a token of zero
    // bytes, a null pointer is no token.
    s.hasToken = bytes != nullptr && length >= 0;
    // With a null pointer or no length both ends are equal, so the old bytes are simply cleared.
    s.token.assign(bytes, bytes && length > 0 ? bytes + length : bytes);
}

int GetDeviceTokenLength()
{
    return State().hasToken ? (int)State().token.size() : 0;
}

const uint8_t* GetDeviceTokenBytes()
{
    static const uint8_t kEmpty = 0;
    if (!State().hasToken)
        return nullptr;
    // data() of an empty vector may be null, which here would read as no token, so a static byte
    // stands in. Callers must go by the length before reading.
    return State().token.empty() ? &kEmpty : State().token.data();
}

void PlatformRegisterForRemoteNotifications(int types)
{
    // Clearing comes before the request, so an answer delivered during that call isn't wiped.
    State().error.clear();
    SetDeviceToken(nullptr, 0);
    DeviceRegisterForRemoteNotificationTypes(types);
}

void SetRemoteNotificationRegistrationError(const std::string& description)
{
    // An empty description is replaced because an empty error text means that no failure was
    // recorded.
    State().error = description.empty() ? "unknown error" : description;
}

const std::string& GetRemoteNotificationRegistrationError()
{
    return State().error;
}

// Returns a new record that the caller must own. Fields that are missing or of the wrong type keep
// the record's defaults.
RemoteNotificationRecord* ParseRemoteNotification(const PayloadValue& payload)
{
    RemoteNotificationRecord* record = new RemoteNotificationRecord;
    for (size_t i = 0; i < payload.keys.size(); ++i)
    {
        if (payload.keys[i] != "aps")
        {
            // Created at the first custom key: a payload with "aps" and "level" gets a userInfo
            // holding just "level".
            if (!record->userInfo)
            {
                record->userInfo.reset(new PayloadValue);
                record->userInfo->type = PayloadValue::kObject;
            }
            record->userInfo->keys.push_back(payload.keys[i]);
            record->userInfo->values.push_back(payload.values[i]);
            continue;
        }
        const PayloadValue& aps = payload.values[i];
        if (const PayloadValue* alert = aps.Find("alert"))
        {
            if (alert->type == PayloadValue::kObject)
            {
                if (const PayloadValue* body = alert->Find("body"))
                    if (body->type == PayloadValue::kString)
                        record->alertBody = body->text;
                // Only an alert in object form can change hasAction; a plain string alert leaves
                // it true.
                if (const PayloadValue* showView = alert->Find("show-view"))
                    record->hasAction = BoolValue(*showView);
            }
            else if (alert->type == PayloadValue::kString)
                record->alertBody = alert->text;
        }
        if (const PayloadValue* badge = aps.Find("badge"))
            record->badgeNumber = IntegerValue(*badge);
        if (const PayloadValue* sound = aps.Find("sound"))
            if (sound->type == PayloadValue::kString)
                record->soundName = sound->text;
    }
    return record;
}

void ReceiveLocalNotification(const std::string& notification)
{
    State().local.emplace_back(new LocalNotificationRecord(notification));
}

bool ReceiveRemoteNotification(const std::string& payload)
{
    PayloadValue value;
    std::string error;
    if (!ReadNotificationPayload(payload, value, error))
    {
        ErrorString(FormatString("A remote notification was dropped: %s", error.c_str()));
        return false;
    }
    State().remote.emplace_back(ParseRemoteNotification(value));
    return true;
}

const std::vector<std::unique_ptr<LocalNotificationRecord>>& GetLocalNotifications()
{
    return State().local;
}

const std::vector<std::unique_ptr<RemoteNotificationRecord>>& GetRemoteNotifications()
{
    return State().remote;
}

void BuildCalendarTables(const std::string& systemVersion)
{
    NotificationState& s = State();
    // Both maps are emptied first, so a rebuild for an older system drops entries. Version 4.0
    // gives numbers 0 to 10 and version 3.2 gives 0 to 6, where "persian" then looks up as -1.
    s.numberToIdentifier.clear();
    s.identifierToNumber.clear();
    const int count = CompareVersionStrings(systemVersion, "4.0") >= 0 ? 11 : 7;
    for (int i = 0; i < count; ++i)
    {
        s.numberToIdentifier[i] = kCalendars[i];
        s.identifierToNumber[kCalendars[i]] = i;
    }
}

int GetCalendarTableSize()
{
    return (int)State().numberToIdentifier.size();
}

std::string CalendarIdentifierForNumber(int number)
{
    auto it = State().numberToIdentifier.find(number);
    return it == State().numberToIdentifier.end() ? std::string() : it->second;
}

int CalendarNumberForIdentifier(const std::string& identifier)
{
    auto it = State().identifierToNumber.find(identifier);
    return it == State().identifierToNumber.end() ? -1 : it->second;
}

void ResetNotifications()
{
    // Replacing the state destroys the records, so pointers to them taken from the getters become
    // invalid.
    State() = NotificationState();
}
