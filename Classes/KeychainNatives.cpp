#include "Classes/KeychainNatives.h"
#include "Classes/PluginNatives.h"
#include "Platform/Services/Keychain.h"

#include <climits>
#include <memory>
#include <uuid/uuid.h>

namespace
{
std::unique_ptr<KeychainItemWrapper> gKeychainWrapper;

// The attribute numbers of the script's keychain enumeration.
const char* const kKeychainAttributeKeys[] = {"value",    "accessGroup", "description", "comment",
                                              "label",    "account",     "service",     "invisible",
                                              "negative", "created",     "modified"};
const int kKeychainStringLast = 6;
const int kKeychainBooleanFirst = 7, kKeychainBooleanLast = 8;
const int kKeychainDateFirst = 9, kKeychainDateLast = 10;

bool IsKeychainAttributeIn(int attribute, int first, int last)
{
    return attribute >= first && attribute <= last;
}

std::string NewPlatformUUID()
{
    uuid_t bytes;
    uuid_generate(bytes);
    char text[37];
    uuid_unparse_upper(bytes, text);
    return text;
}
} // namespace

PLUGIN_NATIVE void KeychainCreateWrapper(const char* identifier)
{
    if (gKeychainWrapper)
        return;
    const std::string name = NativeArgumentText(identifier);
    gKeychainWrapper.reset(new KeychainItemWrapper(name));
    // Opening only reads: the service attribute reaches the keychain with the item's first write, so that
    // a look at an empty slot writes nothing.
    gKeychainWrapper->SetPendingString(kKeychainAttributeKeys[6], name);
}

PLUGIN_NATIVE char* KeychainReadString(int attribute)
{
    if (!gKeychainWrapper || !IsKeychainAttributeIn(attribute, 0, kKeychainStringLast))
        return nullptr;
    const std::string* value = gKeychainWrapper->FindString(kKeychainAttributeKeys[attribute]);
    return value != nullptr ? CopyResultString(*value) : nullptr;
}

// The stored boolean is the negation of the script's: true reads back exactly when the platform's false
// is stored, as items already written by the game expect.
PLUGIN_NATIVE NativeBool KeychainReadBoolean(int attribute)
{
    if (!gKeychainWrapper || !IsKeychainAttributeIn(attribute, kKeychainBooleanFirst, kKeychainBooleanLast))
        return 0;
    const bool* value = gKeychainWrapper->FindBoolean(kKeychainAttributeKeys[attribute]);
    return ToNativeBool(value != nullptr && !*value);
}

// Seconds since 1970, saturated to the 32-bit range (times past 2038 read as the largest value).
PLUGIN_NATIVE int KeychainReadTimestamp(int attribute)
{
    if (!gKeychainWrapper || !IsKeychainAttributeIn(attribute, kKeychainDateFirst, kKeychainDateLast))
        return 0;
    const int64_t* value = gKeychainWrapper->FindDate(kKeychainAttributeKeys[attribute]);
    if (value == nullptr)
        return 0;
    if (*value > INT_MAX)
        return INT_MAX;
    if (*value < INT_MIN)
        return INT_MIN;
    return int(*value);
}

PLUGIN_NATIVE void KeychainWriteString(int attribute, const char* value)
{
    if (gKeychainWrapper && IsKeychainAttributeIn(attribute, 0, kKeychainStringLast))
        gKeychainWrapper->SetString(kKeychainAttributeKeys[attribute], NativeArgumentText(value));
}

PLUGIN_NATIVE void KeychainWriteBoolean(int attribute, NativeBool value)
{
    if (gKeychainWrapper && IsKeychainAttributeIn(attribute, kKeychainBooleanFirst, kKeychainBooleanLast))
        gKeychainWrapper->SetBoolean(kKeychainAttributeKeys[attribute], value == 0);
}

PLUGIN_NATIVE void KeychainWriteTimestamp(int attribute, int seconds)
{
    if (gKeychainWrapper && IsKeychainAttributeIn(attribute, kKeychainDateFirst, kKeychainDateLast))
        gKeychainWrapper->SetDate(kKeychainAttributeKeys[attribute], int64_t(seconds));
}

PLUGIN_NATIVE int KeychainDestroyWrapper()
{
    gKeychainWrapper.reset();
    return 0;
}

std::string GetInstallationUUID()
{
    KeychainCreateWrapper("uuid");
    std::string uuid;
    if (const std::string* account = gKeychainWrapper->FindString(kKeychainAttributeKeys[5]))
        uuid = *account;
    if (uuid.empty())
    {
        uuid = NewPlatformUUID();
        gKeychainWrapper->SetString(kKeychainAttributeKeys[5], uuid);
    }
    // Closed even when a script had opened it before the call.
    KeychainDestroyWrapper();
    return uuid;
}

PLUGIN_NATIVE char* GetUUID()
{
    return CopyResultString(GetInstallationUUID());
}

void ResetKeychainNatives()
{
    gKeychainWrapper.reset();
}
