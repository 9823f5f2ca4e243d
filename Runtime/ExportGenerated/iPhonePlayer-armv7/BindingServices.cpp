#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"

BindingServices& GetBindingServices()
{
    static BindingServices services;
    return services;
}
