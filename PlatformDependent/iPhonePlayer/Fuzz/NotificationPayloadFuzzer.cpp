// The remote-notification payload reader over arbitrary bytes: a payload it accepts is an object within
// the limits, and the record made from it never reaches beyond what was read.
#include "PlatformDependent/iPhonePlayer/NotificationPayload.h"
#include "PlatformDependent/iPhonePlayer/iPhoneNotifications.h"
#include "Runtime/Serialize/Fuzz/FuzzSeeds.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
int Depth(const PayloadValue& v)
{
    int deepest = 0;
    for (const PayloadValue& item : v.items)
        deepest = std::max(deepest, Depth(item));
    for (const PayloadValue& value : v.values)
        deepest = std::max(deepest, Depth(value));
    return (v.type == PayloadValue::kArray || v.type == PayloadValue::kObject) ? deepest + 1 : deepest;
}
} // namespace

// Beside the committed seeds, each of them with one number at a time at the limits of its kind.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteExtremeNumberSeedsOf(*argc, *argv, 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    PayloadValue payload;
    std::string error;
    if (!ReadNotificationPayload(text, payload, error))
    {
        if (error.empty())
            abort();
        return 0;
    }
    if (size > kMaxPayloadBytes || payload.type != PayloadValue::kObject || Depth(payload) > kMaxPayloadDepth)
        abort();
    std::unique_ptr<RemoteNotificationRecord> record(ParseRemoteNotification(payload));
    if (record->userInfo && record->userInfo->Find("aps"))
        abort();
    return 0;
}
