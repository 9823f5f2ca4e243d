/*
 * Manages textures that the GPU draws into, from their stored description to their device
 * surfaces. The setters for size, format and mode work only while no surfaces exist; Create checks
 * the description against the device, makes the colour and depth surfaces and adds their size to a
 * shared total, which DestroySurfaces reduces again. SetActive creates surfaces on demand and
 * passes them to SetActiveSurfaces, which binds them and updates viewport and flip state.
 * FinishLoading enters each texture in a global list, so that ReleaseAll can reach it. Without a
 * graphics device, creating and binding do nothing.
 */
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/Image.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

IMPLEMENT_CLASS(RenderTexture)
IMPLEMENT_OBJECT_SERIALIZE(RenderTexture)

namespace
{
const char* const kRenderTextureSource = "Runtime/Graphics/RenderTexture";

List<ListNode<RenderTexture>>& GetRenderTextures()
{
    // Being local to the function, the list is constructed at the first call, whatever the order
    // of static initialisation.
    static List<ListNode<RenderTexture>> list;
    return list;
}

// Running total of GetMemorySize for created textures: Create adds to it, DestroySurfaces
// subtracts.
size_t s_DeviceMemory = 0;

bool IsDepthFormat(int format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

int ColorBytesPerPixel(int format)
{
    static const int kBytes[kRenderTextureFormatCount] = {4, 4, 8, 4, 2, 2, 2, 4, 4, 8, 8};
    // A format outside the table is counted as 4 bytes instead of reading past its end.
    return format >= 0 && format < kRenderTextureFormatCount ? kBytes[format] : 4;
}

int DepthBytesPerPixel(int depthFormat)
{
    // Matches DepthBitsToDepthFormat: format 1 takes 2 bytes, format 2 takes 4, and anything else
    // counts as no depth.
    return depthFormat == 1 ? 2 : depthFormat == 2 ? 4 : 0;
}

bool SizeIsPowerOfTwo(int w, int h)
{
    return IsPowerOfTwo(uint32_t(w)) && IsPowerOfTwo(uint32_t(h));
}

// The OpenGL ES devices render mip chains into power-of-two targets.
bool SupportsMipMappedRenderTextures()
{
    return GetGraphicsCaps().hasRenderToTexture;
}

bool SupportsDepthTexture(int colorFormat)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The range test has to stand before the array access, since the format may be out of bounds.
    return caps.hasNativeDepthTexture && colorFormat >= 0 && colorFormat < kRenderTextureFormatCount &&
           caps.supportsRenderTextureFormat[colorFormat];
}

// OpenGL render targets are never stored upside down.
bool RenderTargetsNeverFlipped()
{
    // With no device the answer is true, which also turns CorrectVerticalTexelSize into a no-op.
    return !IsGfxDevice() || GetGfxDevice().UsesOpenGLTextureCoords();
}

void LogRenderTextureError(const char* message, const Object* context)
{
    LogMessage(message, 0, kRenderTextureSource, __LINE__, kLogModeError, context ? context->GetInstanceID() : 0);
}
} // namespace

int DepthBitsToDepthFormat(int bits)
{
    // For example, 16 bits give format 1, 24 bits give format 2, and zero or less means no depth
    // buffer.
    return bits <= 0 ? 0 : bits <= 16 ? 1 : 2;
}

RenderTexture::RenderTexture(MemLabelId label, ObjectCreationMode mode) : Texture(label, mode)
{
    m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // Reserves a second texture ID for depth. It is attached to a surface only when Create sets
    // m_DepthTextureInUse.
    if (IsGfxDevice())
        m_DepthTexID = GetGfxDevice().CreateTextureID();
}

RenderTexture::~RenderTexture()
{
    // Surfaces go first, while the depth texture ID they may use still exists. Leaving the list
    // keeps ReleaseAll from visiting a dead texture.
    Release();
    m_ListNode.RemoveFromList();
    if (m_DepthTexID && IsGfxDevice())
        GetGfxDevice().FreeTextureID(m_DepthTexID);
}

template <class TransferFunction> void RenderTexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Width, "m_Width");
    transfer.Transfer(m_Height, "m_Height");
    transfer.Transfer(m_DepthFormat, "m_DepthFormat");
    transfer.Transfer(m_ColorFormat, "m_ColorFormat");
    transfer.Transfer(m_IsCubemap, "m_IsCubemap");
    transfer.Transfer(m_MipMap, "m_MipMap");
    transfer.Transfer(m_SRGB, "m_SRGB");
    transfer.Align();
    transfer.Transfer(m_TextureSettings, "m_TextureSettings");
}

void RenderTexture::FinishLoading(int mode)
{
    Super::FinishLoading(mode);
    m_Width = std::max(m_Width, 1);
    m_Height = std::max(m_Height, 1);
    if (IsDepthFormat(m_ColorFormat))
        m_MipMap = false;
    // Done before the wrap check below, which needs the final height: a 256x100 cube map becomes
    // 256x256 and so passes as power of two.
    if (m_IsCubemap)
        m_Height = m_Width;
    // Repeat wrapping is kept only for power-of-two sizes, and depth formats always clamp.
    if ((!SizeIsPowerOfTwo(m_Width, m_Height) && m_TextureSettings.m_WrapMode == kTexWrapRepeat) ||
        IsDepthFormat(m_ColorFormat))
        m_TextureSettings.m_WrapMode = kTexWrapClamp;
    // Removing the node first keeps the texture in the list once, even when this method runs
    // again.
    m_ListNode.RemoveFromList();
    GetRenderTextures().PushBack(m_ListNode);
    ResetTexelSize();
}

bool RenderTexture::RefuseWhileLoaded(const char* message) const
{
    // Returns true when the caller must leave its field alone. Changing the description under live
    // surfaces would make it disagree with them and with the memory that was counted for them.
    if (!IsCreated())
        return false;
    LogRenderTextureError(message, this);
    return true;
}

void RenderTexture::SetWidth(int width)
{
    if (RefuseWhileLoaded("Resizing of render texture that is loaded not supported!"))
        return;
    m_Width = width;
    ResetTexelSize();
}

void RenderTexture::SetHeight(int height)
{
    if (RefuseWhileLoaded("Resizing of render texture that is loaded not supported!"))
        return;
    m_Height = height;
    ResetTexelSize();
}

void RenderTexture::SetColorFormat(int format)
{
    if (RefuseWhileLoaded("Changing format of render texture that is loaded not supported!"))
        return;
    // Without a device the default value is stored unresolved. The HDR default is not translated
    // here; GetTempBuffer does that before it calls.
    if (format == kRTFormatDefault && IsGfxDevice())
        format = GetGfxDevice().GetDefaultRenderTextureFormat();
    m_ColorFormat = format;
    if (IsDepthFormat(format))
        m_TextureSettings.m_Aniso = 0;
}

void RenderTexture::SetDepthFormat(int format)
{
    if (RefuseWhileLoaded("Setting depth of render texture that is loaded not supported!"))
        return;
    m_DepthFormat = format;
}

void RenderTexture::SetSRGB(bool srgb)
{
    if (RefuseWhileLoaded("Changing srgb mode of render texture that is loaded not supported!"))
        return;
    // Uses the format current at this moment, so the colour format has to be set first. A later
    // format change does not re-evaluate the flag.
    m_SRGB = KeepsSRGB(srgb, m_ColorFormat);
}

bool RenderTexture::KeepsSRGB(bool requested, int colorFormat)
{
    const int noSRGB = IsGfxDevice() ? GetGfxDevice().GetDefaultHDRRenderTextureFormat() : kRTFormatARGBHalf;
    // All three conditions must hold, so in gamma space a request for sRGB is always stored as
    // false.
    return requested && GetActiveColorSpace() == kLinearColorSpace && colorFormat != noSRGB;
}

void RenderTexture::SetCubemap(bool cubemap)
{
    if (RefuseWhileLoaded("Setting cubemap mode of render texture that is loaded not supported!"))
        return;
    m_IsCubemap = cubemap;
}

void RenderTexture::ResetTexelSize()
{
    SetUVScale(1.0f, 1.0f);
    NotifyUVScaleChanged();
    // A zero side would divide by zero, so the old texel size stays. Otherwise a 256x128 texture
    // gets 1/256 and 1/128, both positive, which undoes any earlier vertical sign flip.
    if (m_Width != 0 && m_Height != 0)
        SetTexelSize(1.0f / m_Width, 1.0f / m_Height);
}

void RenderTexture::ApplySettings()
{
    // This changes the stored setting, not just what the device receives, so anisotropy remains 0
    // afterwards.
    if (IsDepthFormat(m_ColorFormat) || m_DepthTextureInUse)
        m_TextureSettings.m_Aniso = 0;
    m_TextureSettings.ApplyToDevice(m_TexID, GetDimension(), HasMipMaps(), GetActiveTextureColorSpace());
    if (m_DepthTextureInUse)
        m_TextureSettings.ApplyToDevice(m_DepthTexID, GetDimension(), HasMipMaps(),
                                        GetActiveTextureColorSpace());
    NotifyMipBiasChanged();
}

size_t RenderTexture::GetMemorySize() const
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const bool depthTexture = (m_ColorFormat == kRTFormatDepth && caps.hasNativeDepthTexture) ||
                              (m_ColorFormat == kRTFormatShadowMap && caps.hasNativeDepthTexture);
    // A depth format with native support has no separate colour storage, so only the depth part
    // below is counted. Example with 4 bytes per pixel, 256x256, mip maps and depth format 1:
    // 262144 colour, plus 87381 for the mip chain, plus 131072 depth, gives 480597 bytes before
    // the object's own size.
    size_t color =
        depthTexture ? 0 : size_t(ColorBytesPerPixel(m_ColorFormat)) * size_t(m_Width) * size_t(m_Height);
    if (m_IsCubemap)
        color *= 6;
    // The smaller mip levels together add about a third: 1/4 + 1/16 + 1/64 and so on.
    if (m_MipMap && SupportsMipMappedRenderTextures())
        color += color / 3;
    return color + size_t(m_Width) * size_t(m_Height) * size_t(DepthBytesPerPixel(m_DepthFormat)) +
           sizeof(*this);
}

size_t RenderTexture::GetDeviceMemory()
{
    return s_DeviceMemory;
}

void RenderTexture::DestroySurfaces()
{
    if (!IsCreated())
        return;
    // Computed again from the current fields, so it equals what Create added only if they have not
    // changed since. The clamp at zero keeps the unsigned total from wrapping round.
    const size_t size = GetMemorySize();
    s_DeviceMemory = s_DeviceMemory > size ? s_DeviceMemory - size : 0;
    if (IsGfxDevice())
    {
        GfxDevice& device = GetGfxDevice();
        if (m_ColorSurface)
            device.DestroyRenderSurface(m_ColorSurface);
        if (m_DepthSurface)
            device.DestroyRenderSurface(m_DepthSurface);
    }
    // Cleared even without a device, so the texture no longer counts as having surfaces.
    m_ColorSurface = m_DepthSurface = nullptr;
}

bool RenderTexture::IsEnabled()
{
    return IsGfxDevice() && GetGraphicsCaps().hasRenderToTexture;
}

bool RenderTexture::Create()
{
    if (!IsEnabled())
        return false;
    // Surfaces from an earlier Create go first, while size and format still describe them; the
    // shrinking below may change the size.
    DestroySurfaces();
    if (m_Width <= 0 || m_Height <= 0)
    {
        LogRenderTextureError("RenderTexture.Create failed: width & height must be larger than 0", this);
        return false;
    }
    // Stays valid through the shrinking below, because halving a power of two with a floor of 4
    // gives a power of two again.
    const bool pot = SizeIsPowerOfTwo(m_Width, m_Height);
    if (m_IsCubemap && (!pot || m_Width != m_Height))
    {
        LogRenderTextureError(
            "RenderTexture.Create failed: cube maps must be power of two and width must match height", this);
        return false;
    }
    GfxDevice& device = GetGfxDevice();
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (!device.IsRenderTargetSupported(m_Width, m_Height, m_ColorFormat, m_DepthFormat))
    {
        // Only power-of-two sizes are shrunk to fit; other sizes fail.
        if (!pot)
        {
            LogRenderTextureError("RenderTexture.Create failed: requested size is too large.", this);
            return false;
        }
        if (caps.maxRenderTextureSize <= 3)
        {
            LogRenderTextureError("RenderTexture.Create failed: maxRenderTextureSize is too small", this);
            return false;
        }
        // The current size is already known to be refused, so it is halved before the next test.
        // If the device accepts 1024 at most, 4096x4096 goes to 2048 and then 1024. A side stops
        // at 4 while the other goes on: 8192x16 becomes 4096x8, then 2048x4. The smaller size
        // stays in the texture, so callers must read it back.
        do
        {
            m_Width = std::max(m_Width / 2, 4);
            m_Height = std::max(m_Height / 2, 4);
        } while (!device.IsRenderTargetSupported(m_Width, m_Height, m_ColorFormat, m_DepthFormat) &&
                 (m_Width > 4 || m_Height > 4));
        ResetTexelSize();
    }
    // The range is tested before the format indexes the capability array.
    if (m_ColorFormat < 0 || m_ColorFormat >= kRenderTextureFormatCount ||
        !caps.supportsRenderTextureFormat[m_ColorFormat])
    {
        LogRenderTextureError("RenderTexture.Create failed: format unsupported.", this);
        return false;
    }
    if (!pot && caps.npot == 0)
    {
        LogRenderTextureError("RenderTexture.Create failed: non-power-of-two sizes not supported.", this);
        return false;
    }
    if (m_IsCubemap && (!caps.hasRenderToCubemap || !caps.hasCubeMaps || IsDepthFormat(m_ColorFormat)))
    {
        LogRenderTextureError("RenderTexture.Create failed: cubemap not supported.", this);
        return false;
    }

    TextureID colorTex = 0, depthTex = 0;
    if ((m_ColorFormat == kRTFormatDepth || m_ColorFormat == kRTFormatShadowMap) &&
        caps.hasNativeDepthTexture)
    {
        // For a native depth format the main texture ID goes to the depth surface, so sampling
        // this texture reads depth. The colour surface then gets ID 0.
        depthTex = m_TexID;
        m_DepthTextureInUse = false;
    }
    else
    {
        colorTex = m_TexID;
        // Colour textures with a depth buffer can expose that depth through the second ID. Cube
        // maps are left out, and ApplySettings later reads this flag to decide whether both IDs
        // get the sampler settings.
        m_DepthTextureInUse = !m_IsCubemap && m_DepthFormat != 0 && SupportsDepthTexture(m_ColorFormat);
        if (m_DepthTextureInUse)
            depthTex = m_DepthTexID;
    }
    // Bits given to the colour surface: 1 for a cube map, 2 for mip maps, 4 for sRGB. A mip-mapped
    // sRGB texture that is no cube map passes 6.
    uint32_t flags = 0;
    if (SupportsMipMappedRenderTextures() && pot && m_MipMap)
        flags |= 2;
    if (m_IsCubemap)
        flags |= 1;
    if (m_SRGB)
        flags |= 4;
    m_ColorSurface = device.CreateRenderColorSurface(colorTex, m_Width, m_Height, m_ColorFormat, flags);
    m_DepthSurface = device.CreateRenderDepthSurface(depthTex, m_Width, m_Height, m_DepthFormat,
                                                     m_ColorFormat == kRTFormatShadowMap ? 8u : 0u);
    // One surface is enough to succeed; creation fails only when both are missing.
    if (!m_ColorSurface && !m_DepthSurface)
    {
        LogRenderTextureError("RenderTexture.Create failed", this);
        return false;
    }
    // Counted only after success and after any shrinking, so the total reflects the final size.
    s_DeviceMemory += GetMemorySize();
    SetColorSpaceNoApply(m_SRGB ? 1 : 0);
    ApplySettings();
    ResetTexelSize();
    return true;
}

void RenderTexture::Release()
{
    // A texture still bound is reported and unbound first, so the device does not keep pointing at
    // one whose surfaces are gone.
    if (IsGfxDevice() && GetGfxDevice().GetActiveRenderTexture() == this)
    {
        LogRenderTextureError("Releasing render texture that is set to be RenderTexture.active!", this);
        GetGfxDevice().SetActiveRenderTexture(nullptr);
    }
    DestroySurfaces();
}

void RenderTexture::DiscardContents()
{
    if (!IsCreated() || !IsGfxDevice())
        return;
    if (m_ColorSurface)
        GetGfxDevice().DiscardContents(m_ColorSurface);
    if (m_DepthSurface)
        GetGfxDevice().DiscardContents(m_DepthSurface);
}

void RenderTexture::ReleaseAll()
{
    // Unbinding first keeps Release from reporting the active texture as an error.
    SetActive(nullptr, -1, 0);
    for (ListNode<RenderTexture>& node : GetRenderTextures())
        node.GetData()->Release();
}

RenderTexture* RenderTexture::GetActive()
{
    return IsGfxDevice() ? GetGfxDevice().GetActiveRenderTexture() : nullptr;
}

void RenderTexture::SetActive(RenderTexture* rt, int face, int flags)
{
    if (!IsGfxDevice())
        return;
    // A texture that cannot be created is treated as null, so rendering falls back to the default
    // target.
    if (rt && IsEnabled() && !rt->IsCreated() && !rt->Create())
        rt = nullptr;
    if (!IsEnabled() || !rt)
    {
        SetActiveSurfaces(1, nullptr, nullptr, nullptr, 0, 0, face, flags);
        return;
    }
    RenderSurfaceHandle color = rt->m_ColorSurface;
    // Width and height are read after Create, which may have reduced them, so the viewport fits
    // the real surfaces.
    SetActiveSurfaces(1, &color, rt->m_DepthSurface, rt, rt->m_Width, rt->m_Height, face, flags);
}

bool RenderTexture::SetActiveSurfaces(int count, RenderSurfaceHandle* colorSurfaces,
                                      RenderSurfaceHandle depthSurface, RenderTexture* rt, int width,
                                      int height, int face, int flags)
{
    if (!IsGfxDevice())
        return false;
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceHandle none = nullptr;
    // Both cases turn into one null colour surface without depth, so colorSurfaces[0] can be read
    // below without a check.
    if (!IsEnabled() || !colorSurfaces)
    {
        colorSurfaces = &none;
        count = 1;
        depthSurface = nullptr;
    }
    // Read before the new targets are set, otherwise the comparison below would always find them
    // equal.
    const RenderSurfaceHandle previousColor = device.GetActiveRenderColorSurface(0);
    const RenderSurfaceHandle previousDepth = device.GetActiveRenderDepthSurface();
    // Caller bits 2, 4 and 8 become device bits 1, 2 and 8. Bit 1 is not forwarded; it tells this
    // method to keep the viewport. Flags of 7 therefore send 3 and leave the viewport alone.
    const uint32_t deviceFlags = ((flags & 2) ? 1u : 0u) | ((flags & 4) ? 2u : 0u) | ((flags & 8) ? 8u : 0u);
    device.SetRenderTargetsWithFlags(count, colorSurfaces, depthSurface, face, deviceFlags);
    // The same colour and depth surfaces need no new viewport or flip state, so false reports no
    // change. A null colour surface never takes this exit, so switching to the default target
    // always refreshes the state.
    if (colorSurfaces[0] == previousColor && depthSurface == previousDepth && colorSurfaces[0])
        return false;
    device.SetActiveRenderTexture(rt);
    const bool bound = colorSurfaces[0] || depthSurface;
    if (!(flags & 1))
    {
        // A depth surface alone also counts as bound. With nothing bound, the viewport returns to
        // the window rectangle, if there is a render manager.
        if (bound)
            device.SetViewport(0, 0, width, height);
        else if (RenderManager* manager = GetRenderManagerPtr())
        {
            const Rectf& r = manager->GetWindowRect();
            device.SetViewport(int(r.x), int(r.y), int(r.width), int(r.height));
        }
    }
    device.SetRenderTargetFlipped(bound && !RenderTargetsNeverFlipped());
    return true;
}

void RenderTexture::CorrectVerticalTexelSize(RenderTexture* rt, bool positive)
{
    if (!rt || RenderTargetsNeverFlipped())
        return;
    const float y = rt->GetTexelSizeY();
    // Negates only when the sign is wrong, so repeated calls are harmless: 1/256 with positive
    // false becomes -1/256 and then stays.
    if ((y < 0.0f && positive) || (y > 0.0f && !positive))
        rt->SetTexelSizeY(-y);
}

void RenderTexture::ApplySRGBWrite(RenderTexture* rt)
{
    // A null texture means the default target, which counts as sRGB in linear space. In gamma
    // space the conversion is always off.
    if (IsGfxDevice())
        GetGfxDevice().SetSRGBWrite(GetActiveColorSpace() == kLinearColorSpace && (!rt || rt->m_SRGB));
}

void RenderTexture::GrabPixels(int x, int y, int width, int height)
{
    // Create may fail or yield only depth, so the colour surface is checked again below.
    if (!m_ColorSurface && !m_DepthSurface)
        Create();
    if (!m_ColorSurface || !IsGfxDevice())
        return;
    // A negative origin cuts off the part outside: y = -10 with height 100 becomes y = 0 with
    // height 90.
    if (y < 0)
    {
        height += y;
        y = 0;
    }
    if (x < 0)
    {
        width += x;
        x = 0;
    }
    width = std::min(width, m_Width);
    height = std::min(height, m_Height);
    // Clipping can leave nothing: x = -50 with width 40 gives -10, and the grab is skipped.
    if (width <= 0 || height <= 0)
        return;
    GetGfxDevice().GrabIntoRenderTexture(m_ColorSurface, m_DepthSurface, x, y, width, height);
}
