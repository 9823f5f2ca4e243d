// Internal calls of VantleEngine.Texture, Texture2D and RenderTexture, through the texture services of
// the rendering subsystem.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingUtility.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/RegisterInternalCalls.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Mono/MonoManager.h"
#include <cstdint>
#include <utility>

namespace
{
typedef BindingServices::Texture TextureServices;
typedef BindingServices::RenderTexture RenderTextureServices;

Object* ResolveOrRaise(MonoObject* self, int classID)
{
    Object* object = ManagedObjectToEngineObjectOfClass(self, classID);
    if (object == nullptr)
        RaiseNullReferenceException();
    return object;
}

// A texture service on the resolved receiver; a gone receiver raises, a missing service answers zero.
template <class Result, class Member, class... Args>
Result CallTexture(MonoObject* self, int classID, Member TextureServices::*member, Args&&... args)
{
    Object* texture = ResolveOrRaise(self, classID);
    const Member function = GetBindingServices().texture.*member;
    if (texture == nullptr || function == nullptr)
        return Result();
    return function(*texture, std::forward<Args>(args)...);
}

template <class Result, class Member, class... Args>
Result CallRenderTexture(MonoObject* self, Member RenderTextureServices::*member, Args&&... args)
{
    Object* texture = ResolveOrRaise(self, ClassID(RenderTexture));
    const Member function = GetBindingServices().renderTexture.*member;
    if (texture == nullptr || function == nullptr)
        return Result();
    return function(*texture, std::forward<Args>(args)...);
}

// A script coordinate as a pixel coordinate: truncated, NaN as 0, held inside the int range.
int PixelCoordinate(float value)
{
    if (!(value == value))
        return 0;
    if (value <= -2147483648.0f)
        return INT32_MIN;
    if (value >= 2147483647.0f)
        return INT32_MAX;
    return int(value);
}

// Depth-buffer bits as scripts give them: none, 16 bits, or 24 with stencil.
int DepthBitsToFormat(int bits)
{
    return bits <= 0 ? 0 : (bits <= 16 ? 1 : 2);
}

// ---------------------------------------------------------------------------------------------------
// RenderTexture

MonoObject* RenderTexture_GetTemporary(int width, int height, int depthBits, int format, int readWrite)
{
    const RenderTextureServices& services = GetBindingServices().renderTexture;
    if (!services.getTemporary)
        return nullptr;
    return GetOrCreateManagedWrapper(
        services.getTemporary(width, height, DepthBitsToFormat(depthBits), format, readWrite));
}

void RenderTexture_ReleaseTemporary(MonoObject* texture)
{
    const RenderTextureServices& services = GetBindingServices().renderTexture;
    if (services.releaseTemporary)
        services.releaseTemporary(ManagedObjectToEngineObjectOfClass(texture, ClassID(RenderTexture)));
}

void MarkCreatedByScript(Object& texture)
{
    if (GetBindingServices().renderTexture.markCreatedByScript)
        GetBindingServices().renderTexture.markCreatedByScript(texture);
}

void RenderTexture_Internal_CreateRenderTexture(MonoObject* self)
{
    CreateEngineObjectForManagedObject(self, ClassID(RenderTexture), nullptr, nullptr, &MarkCreatedByScript);
}

bool RenderTexture_INTERNAL_CALL_Create(MonoObject* self)
{
    return CallRenderTexture<bool>(self, &RenderTextureServices::create);
}

void RenderTexture_INTERNAL_CALL_Release(MonoObject* self)
{
    CallRenderTexture<void>(self, &RenderTextureServices::release);
}

void RenderTexture_INTERNAL_CALL_DiscardContents(MonoObject* self)
{
    CallRenderTexture<void>(self, &RenderTextureServices::discardContents);
}

int RenderTexture_Internal_GetWidth(MonoObject* self)
{
    return CallRenderTexture<int>(self, &RenderTextureServices::getWidth);
}

void RenderTexture_Internal_SetWidth(MonoObject* self, int width)
{
    CallRenderTexture<void>(self, &RenderTextureServices::setWidth, width);
}

int RenderTexture_Internal_GetHeight(MonoObject* self)
{
    return CallRenderTexture<int>(self, &RenderTextureServices::getHeight);
}

void RenderTexture_Internal_SetHeight(MonoObject* self, int height)
{
    CallRenderTexture<void>(self, &RenderTextureServices::setHeight, height);
}

void RenderTexture_set_depth(MonoObject* self, int bits)
{
    CallRenderTexture<void>(self, &RenderTextureServices::setDepthFormat, DepthBitsToFormat(bits));
}

void RenderTexture_set_format(MonoObject* self, int format)
{
    CallRenderTexture<void>(self, &RenderTextureServices::setColorFormat, format);
}

void RenderTexture_Internal_SetSRGBReadWrite(MonoObject* self, int srgb)
{
    CallRenderTexture<void>(self, &RenderTextureServices::setSRGBReadWrite, ManagedBool(srgb));
}

void RenderTexture_set_isPowerOfTwo(MonoObject*, int) {}

MonoObject* RenderTexture_get_active()
{
    const RenderTextureServices& services = GetBindingServices().renderTexture;
    return services.getActive ? GetOrCreateManagedWrapper(services.getActive()) : nullptr;
}

void RenderTexture_set_active(MonoObject* texture)
{
    const RenderTextureServices& services = GetBindingServices().renderTexture;
    if (services.setActive)
        services.setActive(ManagedObjectToEngineObjectOfClass(texture, ClassID(RenderTexture)));
}

// ---------------------------------------------------------------------------------------------------
// Texture2D

struct TextureParameters
{
    int width, height, format;
    bool mipMaps, linear;
};

bool SetUpScriptTexture(Object& texture, void* userData)
{
    const TextureParameters& p = *static_cast<const TextureParameters*>(userData);
    const TextureServices& services = GetBindingServices().texture;
    return services.setUp && services.setUp(texture, p.width, p.height, p.format, p.mipMaps, p.linear);
}

void Texture2D_Internal_Create(MonoObject* self, int width, int height, int format, int mipMaps, int linear)
{
    TextureParameters parameters{width, height, format, ManagedBool(mipMaps), ManagedBool(linear)};
    if (CreateEngineObjectForManagedObject(self, ClassID(Texture2D), &SetUpScriptTexture, &parameters) ==
        nullptr)
        RaiseVantleException("Failed to create texture because of invalid parameters.");
}

// The texture when its pixels may be accessed; raises (null reference, or not readable) otherwise.
Object* ReadableTextureOrRaise(MonoObject* self)
{
    Object* texture = ResolveOrRaise(self, ClassID(Texture2D));
    if (texture == nullptr)
        return nullptr;
    const TextureServices& services = GetBindingServices().texture;
    if (!services.isReadable || !services.isReadable(*texture))
    {
        RaiseVantleException("Texture '%s' is not readable, the texture memory can not be accessed from "
                             "scripts. You can make the texture readable in the Texture Import Settings.",
                             texture->GetName());
        return nullptr;
    }
    return texture;
}

int Texture2D_get_format(MonoObject* self)
{
    return CallTexture<int>(self, ClassID(Texture2D), &TextureServices::getFormat);
}

void Texture2D_Apply(MonoObject* self, int updateMipMaps, int makeNoLongerReadable)
{
    Object* texture = ReadableTextureOrRaise(self);
    if (texture == nullptr)
        return;
    const TextureServices& services = GetBindingServices().texture;
    if (ManagedBool(makeNoLongerReadable) && services.makeUnreadable)
        services.makeUnreadable(*texture);
    const int format = services.getFormat ? services.getFormat(*texture) : 0;
    if (services.apply)
        services.apply(*texture, !IsCompressedTextureFormat(format) && ManagedBool(updateMipMaps));
}

void Texture2D_INTERNAL_CALL_ReadPixels(MonoObject* self, const Rectf* source, int destX, int destY,
                                        int recalculateMipMaps)
{
    Object* texture = ReadableTextureOrRaise(self);
    const TextureServices& services = GetBindingServices().texture;
    if (texture != nullptr && services.readPixels)
        services.readPixels(*texture, PixelCoordinate(source->x), PixelCoordinate(source->y),
                            PixelCoordinate(source->width), PixelCoordinate(source->height), destX, destY,
                            ManagedBool(recalculateMipMaps));
}

MonoArray* Texture2D_EncodeToPNG(MonoObject* self)
{
    Object* texture = ReadableTextureOrRaise(self);
    const TextureServices& services = GetBindingServices().texture;
    std::vector<uint8_t> bytes;
    if (texture == nullptr || !services.encodeToPNG || !services.encodeToPNG(*texture, bytes))
        return nullptr;
    return ManagedArrayFromPOD(bytes.data(), (int)bytes.size(), GetMonoManager().GetCommonClasses().byte, 1);
}

bool Texture2D_LoadImage(MonoObject* self, MonoArray* data)
{
    Object* texture = ResolveOrRaise(self, ClassID(Texture2D));
    const TextureServices& services = GetBindingServices().texture;
    if (texture == nullptr || !services.loadImage)
        return false;
    const int length = GetManagedArrayLengthOrZero(data);
    const uint8_t* bytes = length > 0 ? mono_array_addr(data, uint8_t, 0) : nullptr;
    const int format = services.getFormat ? services.getFormat(*texture) : 0;
    // DXT-formatted textures get their loaded image compressed again.
    const bool compress = format == 10 || format == 11 || format == 12;
    return services.loadImage(*texture, bytes, (size_t)length, compress);
}

// ---------------------------------------------------------------------------------------------------
// Texture

int Texture_Internal_GetWidth(MonoObject* self)
{
    return CallTexture<int>(self, ClassID(Texture), &TextureServices::getDataWidth);
}

int Texture_Internal_GetHeight(MonoObject* self)
{
    return CallTexture<int>(self, ClassID(Texture), &TextureServices::getDataHeight);
}

void Texture_set_filterMode(MonoObject* self, int mode)
{
    CallTexture<void>(self, ClassID(Texture), &TextureServices::setFilterMode, mode);
}

void Texture_set_wrapMode(MonoObject* self, int mode)
{
    CallTexture<void>(self, ClassID(Texture), &TextureServices::setWrapMode, mode);
}
} // namespace

void RegisterTextureInternalCalls()
{
    RegisterInternalCall("VantleEngine.RenderTexture::GetTemporary", &RenderTexture_GetTemporary);
    RegisterInternalCall("VantleEngine.RenderTexture::ReleaseTemporary", &RenderTexture_ReleaseTemporary);
    RegisterInternalCall("VantleEngine.RenderTexture::Internal_CreateRenderTexture",
                         &RenderTexture_Internal_CreateRenderTexture);
    RegisterInternalCall("VantleEngine.RenderTexture::INTERNAL_CALL_Create",
                         &RenderTexture_INTERNAL_CALL_Create);
    RegisterInternalCall("VantleEngine.RenderTexture::INTERNAL_CALL_Release",
                         &RenderTexture_INTERNAL_CALL_Release);
    RegisterInternalCall("VantleEngine.RenderTexture::INTERNAL_CALL_DiscardContents",
                         &RenderTexture_INTERNAL_CALL_DiscardContents);
    RegisterInternalCall("VantleEngine.RenderTexture::Internal_GetWidth", &RenderTexture_Internal_GetWidth);
    RegisterInternalCall("VantleEngine.RenderTexture::Internal_SetWidth", &RenderTexture_Internal_SetWidth);
    RegisterInternalCall("VantleEngine.RenderTexture::Internal_GetHeight", &RenderTexture_Internal_GetHeight);
    RegisterInternalCall("VantleEngine.RenderTexture::Internal_SetHeight", &RenderTexture_Internal_SetHeight);
    RegisterInternalCall("VantleEngine.RenderTexture::set_depth", &RenderTexture_set_depth);
    RegisterInternalCall("VantleEngine.RenderTexture::set_format", &RenderTexture_set_format);
    RegisterInternalCall("VantleEngine.RenderTexture::Internal_SetSRGBReadWrite",
                         &RenderTexture_Internal_SetSRGBReadWrite);
    RegisterInternalCall("VantleEngine.RenderTexture::set_isPowerOfTwo", &RenderTexture_set_isPowerOfTwo);
    RegisterInternalCall("VantleEngine.RenderTexture::get_active", &RenderTexture_get_active);
    RegisterInternalCall("VantleEngine.RenderTexture::set_active", &RenderTexture_set_active);
    RegisterInternalCall("VantleEngine.Texture2D::Internal_Create", &Texture2D_Internal_Create);
    RegisterInternalCall("VantleEngine.Texture2D::get_format", &Texture2D_get_format);
    RegisterInternalCall("VantleEngine.Texture2D::Apply", &Texture2D_Apply);
    RegisterInternalCall("VantleEngine.Texture2D::INTERNAL_CALL_ReadPixels",
                         &Texture2D_INTERNAL_CALL_ReadPixels);
    RegisterInternalCall("VantleEngine.Texture2D::EncodeToPNG", &Texture2D_EncodeToPNG);
    RegisterInternalCall("VantleEngine.Texture2D::LoadImage", &Texture2D_LoadImage);
    RegisterInternalCall("VantleEngine.Texture::Internal_GetWidth", &Texture_Internal_GetWidth);
    RegisterInternalCall("VantleEngine.Texture::Internal_GetHeight", &Texture_Internal_GetHeight);
    RegisterInternalCall("VantleEngine.Texture::set_filterMode", &Texture_set_filterMode);
    RegisterInternalCall("VantleEngine.Texture::set_wrapMode", &Texture_set_wrapMode);
}
