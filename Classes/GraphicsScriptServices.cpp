/*
 * Fills the script bindings' table of function slots with small adapters onto the engine's screen,
 * lightmap, texture, render texture and drawing code. Bindings hold plain Object references, so an
 * adapter casts to the concrete class and forwards the call. Managers are looked up at each call
 * and not at installation, so they may appear or vanish later; without one, getters answer 0, null
 * or an empty list and setters do nothing.
 */
#include "Classes/GraphicsScriptServices.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLayers/GUITexture.h"
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/BindingServices.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/LightmapSettings.h"
#include "Runtime/Graphics/RenderBufferManager.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/Material.h"

namespace
{
// The casts here are unchecked: an object of another class is undefined behaviour, so the class
// has to be settled before a slot is called.
Texture& AsTexture(Object& o)
{
    return static_cast<Texture&>(o);
}
Texture2D& AsTexture2D(Object& o)
{
    return static_cast<Texture2D&>(o);
}
RenderTexture& AsRenderTexture(Object& o)
{
    return static_cast<RenderTexture&>(o);
}
// The pointer forms let null through, for slots where a missing object is a valid argument.
RenderTexture* AsRenderTexturePtr(Object* o)
{
    return static_cast<RenderTexture*>(o);
}
Texture* AsTexturePtr(Object* o)
{
    return static_cast<Texture*>(o);
}

void InstallScreenServices()
{
    BindingServices::Screen& s = GetBindingServices().screen;
    s.getWidth = [] { return GetScreenManagerPtr() ? GetScreenManagerPtr()->GetWidth() : 0; };
    s.getHeight = [] { return GetScreenManagerPtr() ? GetScreenManagerPtr()->GetHeight() : 0; };
    s.getOrientation = [] { return GetScreenManagerPtr() ? GetScreenManagerPtr()->GetOrientation() : 0; };
}

void InstallLightmapServices()
{
    typedef BindingServices::Lightmaps::Entry Entry;
    BindingServices::Lightmaps& l = GetBindingServices().lightmaps;
    // The list is cleared first, so the caller sees no old entries even when there are no
    // settings. Lightmaps travel as instance IDs, which loads no texture.
    l.get = [](std::vector<Entry>& out)
    {
        out.clear();
        if (const LightmapSettings* settings = GetLightmapSettingsPtr())
            for (const LightmapData& data : settings->GetLightmaps())
                out.push_back(Entry{data.m_Lightmap.instanceID, data.m_IndirectLightmap.instanceID});
    };
    l.set = [](const std::vector<Entry>& entries)
    {
        LightmapSettings* settings = GetLightmapSettingsPtr();
        if (!settings)
            return;
        // Replaces the whole list: two entries leave exactly two lightmaps, and an empty vector
        // removes them all. Fields other than the two IDs keep their defaults.
        std::vector<LightmapData> lightmaps(entries.size());
        for (size_t i = 0; i < entries.size(); ++i)
        {
            lightmaps[i].m_Lightmap.instanceID = entries[i].lightmap;
            lightmaps[i].m_IndirectLightmap.instanceID = entries[i].indirectLightmap;
        }
        settings->SetLightmaps(lightmaps);
    };
    l.setMode = [](int mode)
    {
        if (LightmapSettings* settings = GetLightmapSettingsPtr())
            settings->SetLightmapsMode(mode);
    };
}

void InstallTextureServices()
{
    BindingServices::Texture& t = GetBindingServices().texture;
    t.getDataWidth = [](Object& o) { return AsTexture(o).GetDataWidth(); };
    t.getDataHeight = [](Object& o) { return AsTexture(o).GetDataHeight(); };
    t.setFilterMode = [](Object& o, int mode) { AsTexture(o).SetFilterMode(mode); };
    t.setWrapMode = [](Object& o, int mode) { AsTexture(o).SetWrapMode(mode); };
    t.setUp = [](Object& o, int width, int height, int format, bool mipMaps, bool linear)
    {
        Texture2D& texture = AsTexture2D(o);
        // A failed allocation returns before the colour space is touched. The mip map choice is
        // passed as a flag and not as a bool.
        if (!texture.CreateImage(width, height, format, mipMaps ? Texture2D::kMipMapFlag : 0, 1))
            return false;
        // Linear data is stored as colour space 0 and other data as 1, so the script's flag is
        // inverted here.
        texture.SetColorSpaceNoApply(linear ? 0 : 1);
        return true;
    };
    t.getFormat = [](Object& o) { return AsTexture2D(o).GetTextureFormat(); };
    t.isReadable = [](Object& o) { return AsTexture2D(o).IsReadable(); };
    // Sets both flags together: the pixels can no longer be read, and the texture is marked as one
    // that cannot be reloaded.
    t.makeUnreadable = [](Object& o)
    {
        AsTexture2D(o).SetIsReadable(false);
        AsTexture2D(o).SetIsUnreloadable(true);
    };
    t.apply = [](Object& o, bool rebuildMipMaps)
    {
        // Rebuilding derives the smaller levels from the changed base level before uploading; the
        // other path uploads the image as it stands.
        if (rebuildMipMaps)
            AsTexture2D(o).RebuildMipMapsAndUpload();
        else
            AsTexture2D(o).UploadChangedImage();
    };
    t.readPixels = [](Object& o, int x, int y, int width, int height, int destX, int destY, bool mipMaps)
    {
        // The active target may be stored upside down, and the copy has to know that to pick the
        // right rows. Without a device it counts as not flipped.
        const bool flipped = IsGfxDevice() && GetGfxDevice().IsRenderTargetFlipped();
        AsTexture2D(o).ReadPixels(0, x, y, width, height, destX, destY, flipped, mipMaps);
    };
    t.encodeToPNG = [](Object& o, std::vector<uint8_t>& bytes) { return AsTexture2D(o).EncodeToPNG(bytes); };
    t.loadImage = [](Object& o, const uint8_t* bytes, size_t length, bool compress)
    { return LoadImageIntoTexture(AsTexture2D(o), bytes, length, compress, false); };
}

void InstallRenderTextureServices()
{
    BindingServices::RenderTexture& r = GetBindingServices().renderTexture;
    r.create = [](Object& o) { return AsRenderTexture(o).Create(); };
    r.markCreatedByScript = [](Object& o) { AsRenderTexture(o).SetCreatedByScript(true); };
    r.release = [](Object& o) { AsRenderTexture(o).Release(); };
    r.discardContents = [](Object& o) { AsRenderTexture(o).DiscardContents(); };
    r.getWidth = [](Object& o) { return AsRenderTexture(o).GetWidth(); };
    r.getHeight = [](Object& o) { return AsRenderTexture(o).GetHeight(); };
    r.setWidth = [](Object& o, int width) { AsRenderTexture(o).SetWidth(width); };
    r.setHeight = [](Object& o, int height) { AsRenderTexture(o).SetHeight(height); };
    r.setDepthFormat = [](Object& o, int format) { AsRenderTexture(o).SetDepthFormat(format); };
    r.setColorFormat = [](Object& o, int format) { AsRenderTexture(o).SetColorFormat(format); };
    r.setSRGBReadWrite = [](Object& o, bool srgb) { AsRenderTexture(o).SetSRGB(srgb); };
    // The return type is spelled out because the slot hands back an Object pointer, while the
    // lambda would otherwise deduce the derived one.
    r.getActive = []() -> Object* { return RenderTexture::GetActive(); };
    // The sRGB write state follows the target, so it is applied after the switch. Null is passed
    // on to both calls.
    r.setActive = [](Object* o)
    {
        RenderTexture::SetActive(AsRenderTexturePtr(o), -1, 0);
        RenderTexture::ApplySRGBWrite(AsRenderTexturePtr(o));
    };
    // Null when there is no pool, so the caller must test the result. A buffer obtained here goes
    // back through releaseTemporary.
    r.getTemporary = [](int width, int height, int depthFormat, int format, int readWrite) -> Object*
    {
        RenderBufferManager* pool = GetRenderBufferManagerPtr();
        // Scripts' temporaries are never cube maps and always carry the discard hint.
        return pool ? pool->GetTempBuffer(width, height, depthFormat, format, false, true, readWrite)
                    : nullptr;
    };
    r.releaseTemporary = [](Object* o)
    {
        if (RenderBufferManager* pool = GetRenderBufferManagerPtr())
            pool->ReleaseTempBuffer(AsRenderTexturePtr(o));
    };
}

// The bindings resolve with the class checked: sources are textures, destinations render textures.
void InstallDrawingServices()
{
    BindingServices::Drawing& d = GetBindingServices().drawing;
    d.blitCopy = [](Object* source, Object* destination)
    { ImageFilters::BlitCopy(AsTexturePtr(source), AsRenderTexturePtr(destination)); };
    // The material is a reference and so required here, whereas drawTexture takes a pointer that
    // may be null.
    d.blit = [](Object* source, Object* destination, Object& material, int pass, bool setRenderTarget)
    {
        ImageFilters::Blit(AsTexturePtr(source), AsRenderTexturePtr(destination),
                           &static_cast<Material&>(material), pass, setRenderTarget);
    };
    d.drawTexture = [](const Rectf& screenRect, Object* texture, const Rectf& sourceRect, int left, int right,
                       int top, int bottom, const ColorRGBA32& color, Object* material)
    {
        DrawGUITexture(screenRect, AsTexturePtr(texture), sourceRect, left, right, top, bottom, color,
                       static_cast<Material*>(material));
    };
}
} // namespace

// Each installer writes its own group of the shared table, so their order does not matter. The
// adapters capture nothing, and a second call stores the same functions again.
void InstallGraphicsScriptServices()
{
    InstallScreenServices();
    InstallLightmapServices();
    InstallTextureServices();
    InstallRenderTextureServices();
    InstallDrawingServices();
}
