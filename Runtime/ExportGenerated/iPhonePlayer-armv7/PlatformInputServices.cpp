#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlatformInputServices.h"

PlatformInputServices& GetPlatformInputServices()
{
    static PlatformInputServices services;
    return services;
}
