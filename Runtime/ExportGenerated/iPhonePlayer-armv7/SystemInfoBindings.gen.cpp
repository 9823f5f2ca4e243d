// Internal calls of VantleEngine.SystemInfo: the graphics device's capabilities and the device's model
// and gyroscope.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/PlatformInputServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"

static MonoString* SystemInfo_get_graphicsDeviceVersion()
{
    return CreateManagedString(GetGraphicsCaps().fixedVersionString.c_str());
}

static MonoBoolean SystemInfo_get_supportsRenderTextures()
{
    return RenderTexture::IsEnabled() ? 1 : 0;
}

// A format outside the capabilities' table is not supported.
static MonoBoolean SystemInfo_SupportsRenderTextureFormat(int format)
{
    if (!RenderTexture::IsEnabled() || format < 0 || format >= kRenderTextureFormatCount)
        return 0;
    return GetGraphicsCaps().supportsRenderTextureFormat[format] ? 1 : 0;
}

static MonoString* SystemInfo_get_deviceModel()
{
    const PlatformInputServices& services = GetPlatformInputServices();
    return CreateManagedString(services.getDeviceModel ? services.getDeviceModel() : "");
}

static MonoBoolean SystemInfo_get_supportsGyroscope()
{
    const PlatformInputServices& services = GetPlatformInputServices();
    return services.isGyroAvailable && services.isGyroAvailable() ? 1 : 0;
}

void RegisterSystemInfoInternalCalls()
{
    RegisterInternalCall("VantleEngine.SystemInfo::get_graphicsDeviceVersion",
                         &SystemInfo_get_graphicsDeviceVersion);
    RegisterInternalCall("VantleEngine.SystemInfo::get_supportsRenderTextures",
                         &SystemInfo_get_supportsRenderTextures);
    RegisterInternalCall("VantleEngine.SystemInfo::SupportsRenderTextureFormat",
                         &SystemInfo_SupportsRenderTextureFormat);
    RegisterInternalCall("VantleEngine.SystemInfo::get_deviceModel", &SystemInfo_get_deviceModel);
    RegisterInternalCall("VantleEngine.SystemInfo::get_supportsGyroscope", &SystemInfo_get_supportsGyroscope);
}
