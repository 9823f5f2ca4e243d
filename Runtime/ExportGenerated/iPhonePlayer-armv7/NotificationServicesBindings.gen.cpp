// Internal calls of VantleEngine.NotificationServices and VantleEngine.iPhoneKeyboard: remote-notification
// registration, the device token, and the release of a keyboard record.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/InputRecordLayouts.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlatformInputServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"

// Gives scripts the device token as a managed byte array, passes on registration for remote
// notifications and releases keyboard records. The first two go through the callbacks in
// PlatformInputServices, each tested before use, so a platform layer that leaves one unset gets a
// null token or a request without effect, not a crash.
static MonoArray* NotificationServices_get_deviceToken()
{
    const PlatformInputServices& s = GetPlatformInputServices();
    const uint8_t* bytes = s.getDeviceTokenBytes ? s.getDeviceTokenBytes() : nullptr;
    if (!bytes)
        return nullptr;
    // Asked for only once there are bytes. Without a length callback the length is 0.
    const int length = s.getDeviceTokenLength ? s.getDeviceTokenLength() : 0;
    // The final 1 is the element size, matching the byte class.
    return ManagedArrayFromPOD(bytes, length, mono_get_byte_class(), 1);
}

static void NotificationServices_RegisterForRemoteNotificationTypes(int types)
{
    const PlatformInputServices& s = GetPlatformInputServices();
    // Without the callback the request is dropped silently, and the script sees no exception.
    if (s.registerForRemoteNotifications)
        s.registerForRemoteNotifications(types);
}

static void iPhoneKeyboard_Destroy(MonoObject* self)
{
    DestroyKeyboardRecord(self);
}

void RegisterNotificationServicesInternalCalls()
{
    RegisterInternalCall("VantleEngine.NotificationServices::get_deviceToken",
                         &NotificationServices_get_deviceToken);
    RegisterInternalCall("VantleEngine.NotificationServices::RegisterForRemoteNotificationTypes",
                         &NotificationServices_RegisterForRemoteNotificationTypes);
    RegisterInternalCall("VantleEngine.iPhoneKeyboard::Destroy", &iPhoneKeyboard_Destroy);
}
